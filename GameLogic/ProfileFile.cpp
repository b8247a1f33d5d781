#include "GameLogic/ProfileFile.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/scoped_ptr.h"

namespace ai {

ProfileDocument ReadProfileDocument(const CStr& path)
{
    ProfileDocument result;
    scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
    // A registered file that is gone from the disk opens as a proxy without an open file.
    if (!file->Open(path.c_str(), tkx::FILE_READ) || !file->IsOpen())
        return result;
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    document->Load(file.get());
    file->Close();
    if (const char* error = document->GetErrorText()) {
        result.status = ProfileDocument::Status::CannotParse;
        result.parseError = error;
        return result;
    }
    result.status = ProfileDocument::Status::Read;
    result.document = document;
    return result;
}

ref_ptr<tkx::cmn::XmlNode> FindProfileRoot(tkx::cmn::XmlFile* document)
{
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = document->FirstChild(root.get(), "Profile"); found; found = root->NextSibling(root.get(), "Profile"))
        if (root->IsType(tkx::cmn::XML_ELEMENT))
            return root;
    return root;
}

}  // namespace ai
