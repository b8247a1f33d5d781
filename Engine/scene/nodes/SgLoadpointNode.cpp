/*
 * Keeps a node on a link point of its parent by querying the parent's server in Tick and writing
 * the answer through the ordinary setters, which queue the node for update.
 */
#include "Engine/scene/nodes/SgLoadpointNode.h"

#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/NodeServerLink.h"

tkx::Class SgLoadpointNode::s_class = {"SgLoadpointNode", sizeof(SgLoadpointNode),
                                       tkx::CreateInstanceOf<SgLoadpointNode>, &SgNode::StaticClass};

SgLoadpointNode::SgLoadpointNode()
{
    RegisterNodeInScene(*this);
    SetSaveWithParent(false);
}

// The copy registers itself because SgNode's copy constructor leaves the registration bits at 0.
SgLoadpointNode::SgLoadpointNode(const SgLoadpointNode& other) : SgNode(other)
{
    RegisterNodeInScene(*this);
    SetSaveWithParent(false);
}

SgLoadpointNode::~SgLoadpointNode()
{
    ReleaseNodeLinks(*this, nullptr);
}

Object* SgLoadpointNode::Clone() const
{
    return new SgLoadpointNode(*this);
}

bool SgLoadpointNode::Tick(int, int, bool)
{
    if (GetServerItem() < 0)
        return false;
    LoadpointQuery query;
    query.node = this;
    query.item = GetServerItem();
    SgNode* parent = GetParentNode();
    // Without a parent the query keeps its starting values, which are still written to the node
    // below.
    if (parent)
        parent->GetServerItemParam(kLinkPointTransformParam, &query);
    SetOrigin(query.origin);
    SetRotation(query.rotation);
    SetScale(query.scale);
    if (parent)
        SetTickStart(parent->GetTickStart());
    return true;
}
