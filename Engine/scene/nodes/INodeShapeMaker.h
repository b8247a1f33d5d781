// The live world's collision shapes of scene nodes. A model node that blocks movement asks the
// game's dynamic scene for a shape around its model bounds (a box and a sphere, owned by the
// node); the shape arrives with a count of 0 and the node takes the first reference. The game
// installs its maker in the game interface record (GameInterface.h); without one a node stays
// without a shape.
#pragma once

class ICellShape;
class SgNode;

class INodeShapeMaker {
public:
    // A new shape for the node, or null when the live world cannot make one.
    virtual ICellShape* CreateNodeShape(SgNode* node) = 0;

protected:
    virtual ~INodeShapeMaker() = default;
};
