// Reading a profile file into a document, telling a file that does not open from one that does
// not parse, as the profile's and the manager's messages do. Profile files are written with
// tkx::WriteXmlFile (atomically replaced).
#pragma once
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"

namespace ai {

using ProfileDocument = tkx::cmn::XmlDocumentRead;

inline ProfileDocument ReadProfileDocument(const CStr& path)
{
    return tkx::cmn::ReadXmlDocument(path.c_str());
}

inline bool IsProfileElement(const ref_ptr<tkx::cmn::XmlNode>& node)
{
    return node && !node->IsNull() && node->IsType(tkx::cmn::XML_ELEMENT);
}

// The document's top-level element "Profile"; an empty handle when there is none.
ref_ptr<tkx::cmn::XmlNode> FindProfileRoot(tkx::cmn::XmlFile* document);

}  // namespace ai
