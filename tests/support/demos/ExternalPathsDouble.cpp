/*
 * Reads named paths from an XML file into a map and answers lookups by name from it. The scoped
 * class puts the double's class record into the kernel's registry and takes the same record out
 * again, so the class can be made by name only in between.
 */
#include "support/demos/ExternalPathsDouble.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/ref_ptr.h"
#include "Core/scoped_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"

#include <cstdio>

namespace testsupport {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class ExternalPathsDouble::s_class = {"ExternalPaths", sizeof(ExternalPathsDouble),
                                           tkx::CreateInstanceOf<ExternalPathsDouble>, &Object::StaticClass};

void ExternalPathsDouble::LoadFromFile(const CStr& path)
{
    // Cleared before the file is opened, so a file that can't be read leaves no paths rather than
    // those of the previous level.
    m_paths.clear();
    scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
    if (!file->Open(path.c_str(), tkx::FILE_READ) || !file->IsOpen())
        return;
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    document->Load(file.get());
    file->Close();
    const ref_ptr<XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    const ref_ptr<XmlNode> entry(document->CreateNode(tkx::cmn::XML_EMPTY));
    const ref_ptr<XmlNode> point(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (document->GetErrorText() || !document->FirstChild(root.get(), "Paths"))
        return;
    // The one entry node is moved from sibling to sibling, as the point node is below, so neither
    // keeps an earlier element.
    for (bool found = root->FirstChild(entry.get(), "Path"); found; found = entry->NextSibling(entry.get(), "Path")) {
        const char* name = entry->GetAttribute("Name");
        // A path without a name is skipped, and of two with the same name the first one stays.
        if (!name || !*name || m_paths.contains(name))
            continue;
        // The lookup makes the entry, so a path without points is still known and GetPath gives it
        // back empty without a warning.
        tkx::Vector<ai::PathPoint>& points = m_paths[name];
        for (bool more = entry->FirstChild(point.get(), "Point"); more; more = point->NextSibling(point.get(), "Point"))
            if (const char* coord = point->GetAttribute("coord")) {
                ai::PathPoint p;
                // The two numbers are x and z: "12.5 40" gives x 12.5 and z 40.
                std::sscanf(coord, "%f %f", &p.x, &p.z);
                points.push_back(p);
            }
    }
}

const tkx::Vector<ai::PathPoint>& ExternalPathsDouble::GetPath(const CStr& name) const
{
    const auto found = m_paths.find(name.c_str());
    if (found != m_paths.end())
        return found->second;
    // An unknown name is logged and answered with the empty list, so the caller always gets a
    // valid reference.
    tkx::LogLine(tkx::LOG_INFO, CStr("Warning: external path name = '") + name + "' doesn't exist");
    return m_empty;
}

ScopedExternalPaths::ScopedExternalPaths()
{
    tkx::g_Kernel->RegisterClass(ExternalPathsDouble::StaticClass());
}

ScopedExternalPaths::~ScopedExternalPaths()
{
    tkx::g_Kernel->UnregisterClass(ExternalPathsDouble::StaticClass());
}

}  // namespace testsupport
