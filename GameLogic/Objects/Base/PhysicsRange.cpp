/*
 * Answers range questions with a plain yes or no and never clamps a value; only the position check
 * looks beyond its argument, at the loaded collision cells.
 */
#include "GameLogic/Objects/Base/PhysicsRange.h"

#include "Core/math/CVector.h"
#include "Engine/landscape/CollisionCells.h"

#include <cmath>

namespace ai {

namespace {

// NaN fails both comparisons, so no separate test for it is needed.
bool Within(float value, float low, float high)
{
    return value >= low && value <= high;
}

}  // namespace

bool IsPlaceablePosition(const CVector& position)
{
    const float limit = kPhysicsCoordinateLimit;
    if (!Within(position.x, -limit, limit) || !Within(position.y, -limit, limit) || !Within(position.z, -limit, limit))
        return false;
    const CollisionCells* cells = GetCollisionCells();
    if (!cells || cells->GetSize() <= 0)
        return true;
    // With a size of 1000, x and z may run from -1000 to 2000.
    const float size = float(cells->GetSize()) * CollisionCells::kCellSize;
    return Within(position.x, -size, 2.0f * size) && Within(position.z, -size, 2.0f * size);
}

bool IsPhysicalSize(float size)
{
    return size > 0.0f && size <= kPhysicsSizeLimit;
}

bool IsPhysicalScale(float scale)
{
    return scale > 0.0f && scale <= kPhysicsScaleLimit;
}

}  // namespace ai
