// What scene nodes use of the landscape: the terrain height under a point (terrain-relative
// nodes stand on it) and the move of the collision geometries attached to a node when its world
// transform changes. The landscape of the current world implements it.
#pragma once

class SgNode;

class ISceneLandscape {
public:
    // The terrain height under (x, z); the nodes pass -1 and 1 for the last two arguments.
    virtual float GetHeightClamped(float x, float z, int cellHint, int clamp) = 0;
    // Moves the geometries listed in the node's parameter 4357 to its world transform.
    virtual void MoveNodeCollision(SgNode* node) = 0;

protected:
    virtual ~ISceneLandscape() = default;
};
