/*
 * Configures SgRadiusItemNode for the projectors server and ties the attachment to the node's
 * lifetime. Parameters, rendering and bounds come from the base, driven by the layout, which makes
 * GetParamIds list the radius but not 10240.
 */
#include "Engine/scene/nodes/SgProjectorNode.h"

#include "Engine/scene/nodes/NodeServerLink.h"

#include <bit>

namespace sgprojectornode {

// 10240 a value the server gives meaning to (0), 10241 the radius as float bits (10).
constexpr RadiusItemLayout kLayout = {tkx::tkxApplication::kProjectorsServer, SgProjectorNode::kFirstParam,
                                      SgProjectorNode::kParamCount, SgProjectorNode::kRadiusParam,
                                      false, {0, std::bit_cast<int32_t>(10.0f), 0}};

}  // namespace sgprojectornode

tkx::Class SgProjectorNode::s_class = {"SgProjectorNode", sizeof(SgProjectorNode),
    tkx::CreateInstanceOf<SgProjectorNode>, &SgNode::StaticClass};

SgProjectorNode::SgProjectorNode() : SgRadiusItemNode(sgprojectornode::kLayout)
{
    AttachNodeToServer(*this, Server());
}

SgProjectorNode::SgProjectorNode(const SgProjectorNode& other) : SgRadiusItemNode(other)
{
    // Attaching follows the base copy, because Server() needs the layout to find the server.
    AttachNodeToServer(*this, Server());
}

SgProjectorNode::~SgProjectorNode()
{
    // Pairs with the attachment made in either constructor.
    ReleaseNodeLinks(*this, Server());
}

Object* SgProjectorNode::Clone() const
{
    return new SgProjectorNode(*this);
}
