// RopeObj as data: its prototype's key BrokenModel and the Post elements of the object's element.
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/RopeObj.h"
#include "GameLogic/Objects/RopeObjPrototypeInfo.h"

namespace ai {

namespace {

// The separators between the names of a post's node path.
constexpr const char* kPathSeparators = "(), ;\t";

}  // namespace

bool RopeObjPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    // Set after the base has read the file, so that it overrides a body type given there; set
    // earlier, the file could win.
    SetBodyType(BODY_BOX);
    tkx::cmn::ReadXmlString(m_brokenModel, node, "BrokenModel");
    return true;
}

void RopeObj::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    ForEachChildElement(file, element, "Post", [this](tkx::cmn::XmlNode* entry) {
        RopePost post;
        tkx::cmn::ReadXmlString(post.serverObjName, entry, "ServerObjName");
        CStr path;
        // Without this attribute the path stays empty, and ResolvePost then refuses the post
        // unless it has an object name.
        if (tkx::cmn::ReadXmlString(path, entry, "NodesNameHierarchy"))
            tkx::SplitString(path.c_str(), post.nodesNameHierarchy, kPathSeparators);
        tkx::cmn::ReadXmlString(post.lpName, entry, "LpName");
        // The tie point starts at zero, which BuildRope rejects, so one that was never set is
        // caught there.
        ReadFiniteVector(post.tiePos, entry, "PostTiePos");
        // Object id and node keep their empty defaults until BuildRope resolves them. Posts are
        // appended to those already held.
        m_posts.push_back(post);
    });
}

void RopeObj::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Obj::SaveToXml(file, element);
    if (m_posts.size() != 2)
        return;
    for (const RopePost& post : m_posts) {
        // Only names and the tie point are written; the id and node are found again from them
        // after loading.
        ref_ptr<tkx::cmn::XmlNode> entry = NewElement(file, "Post");
        entry->SetAttribute("ServerObjName", post.serverObjName.c_str());
        entry->SetAttribute("NodesNameHierarchy", tkx::JoinStrings(post.nodesNameHierarchy).c_str());
        // Three decimals are kept: 12.34567 is saved as 12.346, so a reloaded tie point may shift
        // by up to about 0.0005 per axis.
        entry->SetAttribute("PostTiePos",
                            FormatStr("%.3f %.3f %.3f", double(post.tiePos.x), double(post.tiePos.y), double(post.tiePos.z))
                                .c_str());
        entry->SetAttribute("LpName", post.lpName.c_str());
        element->AppendChild(entry.get());
    }
}

}  // namespace ai
