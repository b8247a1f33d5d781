// What the scene uses of the landscape: the terrain height under a point (terrain-relative
// nodes stand on it), the move of the collision geometries attached to a node when its world
// transform changes, the terrain's height range over a box of cells (the visibility grid's
// culling boxes), the height range of one cell (the shadow-map fitting) and the removal of a
// node's geometries from the collision cells it leaves, and the ray test of one cell with the
// landscape as the scene node that a trace answers for terrain. The landscape of the current
// world implements it.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

class CVector;
struct AABB;
class SgNode;

class ISceneLandscape {
public:
    // The terrain height under (x, z); the nodes pass -1 and 1 for the last two arguments.
    virtual float GetHeightClamped(float x, float z, int cellHint, int clamp) = 0;
    // Moves the geometries listed in the node's parameter 4357 to its world transform.
    virtual void MoveNodeCollision(SgNode* node) = 0;
    // Sets the box's min y and max y to the lowest and highest terrain under its x and z range,
    // then raises max y by 128 plus the margin.
    virtual void FitBoxHeight(AABB& box, float margin) = 0;
    // Takes the geometries of the node's parameter 4357 out of the lists of cell (x, z); with
    // last, also destroys them and empties the parameter.
    virtual void UnlinkNodeCollision(SgNode* node, int x, int z, bool last) = 0;
    // The lowest and highest terrain height of landscape cell (x, z); an empty range (low above
    // high) outside the grid.
    virtual void GetCellHeightBounds(float& low, float& high, int cellCol, int cellRow) const = 0;
    // Whether the ray from origin along the unit direction meets the terrain of landscape cell
    // (cellCol, cellRow); t, the distance along the ray, is written only on a hit.
    virtual bool TraceCell(float& t, int cellCol, int cellRow, const CVector& origin, const CVector& direction,
                           bool ignored) const = 0;
    // Draws the depth of the cells (keys z x 65536 + x) with the current view and projection,
    // colour writes off and the alpha test left off.
    virtual void RenderShadowMapCells(tkx::Vector<int32_t> cells) = 0;
    // The landscape as a scene node (of the class Landscape).
    virtual SgNode* GetTerrainNode() = 0;

protected:
    virtual ~ISceneLandscape() = default;
};
