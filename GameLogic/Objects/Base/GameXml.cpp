#include "GameLogic/Objects/Base/GameXml.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/scoped_ptr.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/xml/XmlRead.h"

#include <cmath>

namespace ai {

DataRoot ReadDataRoot(const CStr& path, ParseErrorBrackets brackets, const char* name, const char* tag)
{
    scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
    // A registered file that is gone from the disk opens as a proxy without an open file.
    if (!file->Open(path.c_str(), tkx::FILE_READ) || !file->IsOpen()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: cannot open ") + path);
        return {};
    }
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    document->Load(file.get());
    file->Close();
    if (const char* error = document->GetErrorText()) {
        const bool spaced = brackets == ParseErrorBrackets::Spaced;
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: cannot parse ") + path + (spaced ? " ( " : " (") + error +
                                         (spaced ? " ) " : ")"));
        return {};
    }
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), name)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Tag <") + tag + "> not found in file: " + path);
        return {};
    }
    return {document, root};
}

bool ReadFiniteFloat(float& value, const tkx::cmn::XmlNode* node, const char* name)
{
    float read = value;
    if (!tkx::cmn::ReadXmlFloat(read, node, name) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

}  // namespace ai
