/*
 * Configures SgRadiusItemNode for the point lights server. The layout handed to the base fixes the
 * server, the parameter run and its defaults, and the base then handles parameters, rendering and
 * bounds.
 */
#include "Engine/scene/nodes/SgPointLightSourceNode.h"

#include "Engine/scene/nodes/NodeServerLink.h"

#include <bit>

namespace sgpointlightsourcenode {

// 8448 and 8450 values the server gives meaning to (-1), 8449 the radius as float bits (10).
constexpr RadiusItemLayout kLayout = {tkx::tkxApplication::kLightsServer, SgPointLightSourceNode::kFirstParam,
                                      SgPointLightSourceNode::kParamCount, SgPointLightSourceNode::kRadiusParam,
                                      true, {-1, std::bit_cast<int32_t>(10.0f), -1}};

}  // namespace sgpointlightsourcenode

// The parent named here is SgNode, so SgRadiusItemNode does not appear in the runtime class chain.
tkx::Class SgPointLightSourceNode::s_class = {"SgPointLightSourceNode", sizeof(SgPointLightSourceNode),
    tkx::CreateInstanceOf<SgPointLightSourceNode>, &SgNode::StaticClass};

SgPointLightSourceNode::SgPointLightSourceNode() : SgRadiusItemNode(sgpointlightsourcenode::kLayout)
{
    // Server() reads the layout, which the base constructor has already set.
    AttachNodeToServer(*this, Server());
}

SgPointLightSourceNode::SgPointLightSourceNode(const SgPointLightSourceNode& other) : SgRadiusItemNode(other)
{
    // The copy attaches itself, to match the release in its own destructor.
    AttachNodeToServer(*this, Server());
}

SgPointLightSourceNode::~SgPointLightSourceNode()
{
    ReleaseNodeLinks(*this, Server());
}

Object* SgPointLightSourceNode::Clone() const
{
    return new SgPointLightSourceNode(*this);
}
