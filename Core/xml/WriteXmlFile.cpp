#include "Core/xml/WriteXmlFile.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/scoped_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"
#include "platform/fs/AtomicReplace.h"
#include "platform/fs/FileSystem.h"

#include <string>

namespace tkx {

bool WriteXmlFile(IFile& file, const char* path, cmn::XmlFile* document, CStr& error)
{
    int systemError = 0;
    const std::string tempPath = platform::fs::CreateTempFileBeside(path, systemError);
    if (tempPath.empty()) {
        error = "WriteXmlFile: Cannot create temp file name, cant save cfg";
        return false;
    }
    const CStr tempName(tempPath.c_str());
    const auto fail = [&](const CStr& text) {
        platform::fs::DeleteFile(tempPath.c_str());
        error = text;
        return false;
    };
    if (!file.Open(tempPath.c_str(), FILE_WRITE) || !file.IsOpen())
        return fail(CStr("WriteXmlFile: Cannot save config because cannot open temp file ") + tempName);
    // The bytes must be on the disk before the rename makes them the target.
    if (!document || !document->Save(&file) || file.Flush() != 0) {
        file.Close();
        return fail(CStr("WriteXmlFile: Error occured while saving config in ") + tempName);
    }
    file.Close();
    if (platform::fs::ReplaceFile(tempPath.c_str(), path) != 0)
        return fail(CStr("WriteXmlFile: Cannot rename temp file ") + tempName + " to " + path);
    return true;
}

bool WriteXmlFile(const char* path, cmn::XmlFile* document, CStr& error)
{
    FileServer* server = g_Kernel->GetFileServer();
    scoped_ptr<IFile> file(server->CreateFile());
    if (!WriteXmlFile(*file, path, document, error))
        return false;
    server->AddFile(path);
    return true;
}

}  // namespace tkx
