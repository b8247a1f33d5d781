/*
 * Defines the class record of SgGameUnitNode, with SgAnimatedModelNode as its base class.
 */
#include "Engine/scene/nodes/SgGameUnitNode.h"

tkx::Class SgGameUnitNode::s_class = {"SgGameUnitNode", sizeof(SgGameUnitNode), tkx::CreateInstanceOf<SgGameUnitNode>,
                                      &SgAnimatedModelNode::StaticClass};
