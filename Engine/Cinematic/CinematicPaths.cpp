// The cinematic's path library: the folder, the path files and the selection of a path.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/ref_ptr.h"
#include "Core/scoped_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/Cinematic/Cinematic.h"

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// LoadFromFile joins the folder and the file name without a separator, so a folder that is not
// empty has to end in '/': "data/cine" is stored as "data/cine/". An empty folder stays empty, and
// the file name is then used as it stands.
void Cinematic::SetFolder(const CStr& folder)
{
    m_folder = folder;
    m_folder.NormalizePathSlashes();
    if (!m_folder.IsEmpty() && m_folder[m_folder.Length() - 1] != '/')
        m_folder += "/";
}

// Adds the paths of one file to those already loaded. True means that the file was opened and
// parsed and has a "Paths" root; elements left out along the way don't change the result.
bool Cinematic::LoadFromFile(const CStr& fileName)
{
    scoped_ptr<tkx::IFile> in(tkx::g_Kernel->GetFileServer()->CreateFile());
    CStr path = m_folder + fileName;
    if (!in->Open(path.c_str(), tkx::FILE_READ)) {
        // The bare name is the second try. Reassigning path here makes the later messages name the
        // file that was opened.
        path = fileName;
        if (!in->Open(path.c_str(), tkx::FILE_READ)) {
            tkx::LogLine(tkx::LOG_INFO, FormatStr("Error:Cinematic can't read file %s", fileName.c_str()));
            return false;
        }
    }
    ref_ptr<XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    const bool parsed = file->Load(in.get());
    in->Close();
    if (!parsed) {
        const char* error = file->GetErrorText();
        tkx::LogLine(tkx::LOG_INFO, FormatStr("Error:Cinematic can't %s (%s)", path.c_str(), error ? error : ""));
        return false;
    }
    ref_ptr<XmlNode> root(file->CreateNode(tkx::cmn::XML_EMPTY));
    if (!file->FirstChild(root.get(), "Paths")) {
        tkx::LogLine(tkx::LOG_INFO, FormatStr("Error:Cinematic can't find root node Paths in file %s", path.c_str()));
        return false;
    }
    ref_ptr<XmlNode> element(file->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = root->FirstChild(element.get(), "Path"); found;
         found = element->NextSibling(element.get(), "Path")) {
        const char* name = element->GetAttribute("Name");
        if (!name || !*name)
            continue;
        // A fresh object for each element, so a rejected path leaves nothing behind for the next
        // one.
        CameraPath read;
        if (!read.ReadFromXmlNode(file.get(), element.get())) {
            tkx::LogLine(tkx::LOG_INFO,
                         FormatStr("Error:Cinematic path %s in file %s has a point that is not a finite number", name,
                                   path.c_str()));
            continue;
        }
        // A path of the same name from an earlier file or element is replaced.
        m_paths[CStr(name)] = read;
    }
    return true;
}

const CameraPath& Cinematic::FindPath(const CStr& name) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const CameraPath empty;
    const auto found = m_paths.find(name);
    return found == m_paths.end() ? empty : found->second;
}

// Playback ends before the item's path is exchanged. An unknown name leaves the item without
// points, and UpdatePathItem then doesn't move the camera.
bool Cinematic::SelectPath(const CStr& name)
{
    Stop();
    const auto found = m_paths.find(name);
    if (found == m_paths.end()) {
        m_item.m_path.m_points.clear();
        m_item.m_name = CStr();
        return false;
    }
    m_item.m_path = found->second;
    m_item.m_name = name;
    return true;
}

void Cinematic::SetPathFromPos(const CVector& position, const Quaternion& rotation, const CStr& name)
{
    SelectPath(name);
    if (m_item.m_path.m_points.empty())
        return;
    // Changes the item's path and not m_paths, so selecting the name again brings the loaded first
    // point back. The points after the first keep their places.
    m_item.m_path.m_points.front().coord = position;
    m_item.m_path.m_points.front().rotation = rotation;
}
