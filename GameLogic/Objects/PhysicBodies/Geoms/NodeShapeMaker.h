// The live world's maker of the intersection shapes of scene nodes (Engine's INodeShapeMaker.h):
// a model node that blocks movement gets a box and a probe sphere around its model bounds
// (IntersectionShape::InitFromNode), which the landscape links into its collision cells, so that
// the intersection queries meet the level's solid models. The game logic installs the one maker
// in the game interface record while it runs.
#pragma once
#include "Engine/scene/nodes/INodeShapeMaker.h"

namespace ai {

class NodeShapeMaker final : public INodeShapeMaker {
public:
    ICellShape* CreateNodeShape(SgNode* node) override;
};

}  // namespace ai
