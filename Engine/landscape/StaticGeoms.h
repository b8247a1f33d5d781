// The wrappers of the static world's geoms as the landscape makes them (GeomObject.h): the
// terrain height grid, the water quads, the statics of a scene node's collision model and the
// boxes of the player pass map, each created by class name through the kernel (null when the
// class is not registered) with its geom in the given space; and the placement of a statics
// wrapper at its node's transform.
#pragma once
#include "Core/KernelAllocator.h"

#include <ode/common.h>

class CStr;
class CVector;
class GeomObject;
class GeomObjectLandscape;
class GeomObjectPassCell;
class GeomObjectStatics;
class GeomObjectWater;
class Quaternion;

namespace tkx {
class AnimatedModel;
}

namespace staticgeoms {

constexpr float kWaterQuadSize = 32.0f;
constexpr float kPassCellSize = 16.0f;
constexpr float kPassCellHeight = 50.0f;

// The height grid of n x n heights (row by row, 8 units apart), enabled at once: no cell holds
// it.
GeomObjectLandscape* MakeTerrain(dSpaceID space, const float* heights, int n);
// The two upward triangles of water cell (col, row) at the height; the grid owns the wrapper.
GeomObjectWater* MakeWaterQuad(dSpaceID space, int col, int row, float height);
// A box of 16 x 50 x 16 units centred on the point; the grid owns the wrapper.
GeomObjectPassCell* MakePassCell(dSpaceID space, const CVector& centre, bool slowZone);
// The statics of a collision model at the node's scale, appended to out: the triangle mesh
// first, then one wrapper per shape. A mesh whose triangles name a vertex beyond the list or
// whose vertices are not all finite, and a shape of an unknown kind, with a size that is negative
// or not a number or with a placement that is not finite, are logged with the node's name and
// left out.
void MakeStatics(dSpaceID space, const tkx::AnimatedModel& model, const CVector& scale, const CStr& nodeName,
                 tkx::Vector<GeomObjectStatics*>& out);
// The wrapper's local transform (its offset multiplied by the scale) followed by the node's
// rotation and position, written into the geom.
void Place(GeomObject& wrapper, const CVector& scale, const CVector& nodePosition, const Quaternion& nodeRotation);

}  // namespace staticgeoms
