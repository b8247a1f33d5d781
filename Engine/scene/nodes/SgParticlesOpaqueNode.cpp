/*
 * Registers the opaque variant as a runtime class under SgParticlesNode, whose ticking, rendering
 * and parameters it inherits.
 */
#include "Engine/scene/nodes/SgParticlesOpaqueNode.h"

tkx::Class SgParticlesOpaqueNode::s_class = {"SgParticlesOpaqueNode", sizeof(SgParticlesOpaqueNode),
                                             tkx::CreateInstanceOf<SgParticlesOpaqueNode>,
                                             &SgParticlesNode::StaticClass};
