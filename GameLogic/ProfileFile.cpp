/*
 * Finds the top-level "Profile" of a parsed document, passing over nodes of that name that are not
 * elements.
 */
#include "GameLogic/ProfileFile.h"

namespace ai {

ref_ptr<tkx::cmn::XmlNode> FindProfileRoot(tkx::cmn::XmlFile* document)
{
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = document->FirstChild(root.get(), "Profile"); found; found = root->NextSibling(root.get(), "Profile"))
        if (root->IsType(tkx::cmn::XML_ELEMENT))
            return root;
    return root;
}

}  // namespace ai
