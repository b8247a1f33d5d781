#include "Core/xml/WriteXmlFile.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/file/RawFile.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"
#include "platform/fs/AtomicReplace.h"
#include "platform/fs/FileHandle.h"

#include <string>

namespace tkx {

namespace {
bool SaveAndReplace(const char* path, cmn::XmlFile* document, CStr& error)
{
    int systemError = 0;
    int descriptor = platform::fs::kInvalidFile;
    const std::string tempPath = platform::fs::CreateTempFileBeside(path, systemError, descriptor);
    if (tempPath.empty()) {
        error = "WriteXmlFile: Cannot create temp file name, cant save cfg";
        return false;
    }
    const CStr tempName(tempPath.c_str());
    const auto fail = [&](const CStr& text) {
        platform::fs::DiscardTempFile(tempPath);
        error = text;
        return false;
    };
    // Written through the descriptor mkstemp gave: the name is never opened again.
    RawFile file;
    file.TakeWritingDescriptor(descriptor);
    // The bytes must be on the disk before the rename makes them the target.
    const bool saved = document && document->Save(&file) && file.Flush() == 0;
    if (file.Close() != 0 || !saved)
        return fail(CStr("WriteXmlFile: Error occured while saving config in ") + tempName);
    if (platform::fs::ReplaceFile(tempPath.c_str(), path) != 0)
        return fail(CStr("WriteXmlFile: Cannot rename temp file ") + tempName + " to " + path);
    return true;
}
}  // namespace

bool WriteXmlFile(const char* path, cmn::XmlFile* document, CStr& error)
{
    if (!SaveAndReplace(path, document, error))
        return false;
    if (FileServer* server = g_Kernel->GetFileServer())
        server->AddFile(path);
    return true;
}

}  // namespace tkx
