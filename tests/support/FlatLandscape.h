// A landscape of one height for the scene tests and benchmarks: the terrain is the plane
// y = height, every cell's ray test meets that plane inside the cell, and the terrain node is a
// plain scene node of its own.
#pragma once
#include "Core/math/AABB.h"
#include "Core/math/CVector.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/nodes/SgNode.h"

#include <cmath>

namespace testsupport {

class FlatLandscape final : public ISceneLandscape {
public:
    explicit FlatLandscape(float terrainHeight = 0.0f) : height(terrainHeight) {}

    float GetHeightClamped(float, float, int, int) override { return height; }
    void MoveNodeCollision(SgNode*) override {}
    void FitBoxHeight(AABB& box, float margin) override
    {
        box.min.y = height;
        box.max.y = height + 128.0f + margin;
    }
    void UnlinkNodeCollision(SgNode*, int, int, bool) override {}
    void GetCellHeightBounds(float& low, float& high, int, int) const override
    {
        low = height;
        high = height;
    }
    bool TraceCell(float& t, int cellCol, int cellRow, const CVector& origin, const CVector& direction,
                   bool) const override
    {
        if (direction.y == 0.0f)
            return false;
        const float along = (height - origin.y) / direction.y;
        const CVector point = origin + direction * along;
        if (!(along >= 0.0f) || int(std::floor(point.x / 128.0f)) != cellCol ||
            int(std::floor(point.z / 128.0f)) != cellRow)
            return false;
        t = along;
        return true;
    }
    SgNode* GetTerrainNode() override { return &terrain; }
    void RenderShadowMapCells(tkx::Vector<int32_t>) override {}

    float height;
    SgNode terrain;
};

}  // namespace testsupport
