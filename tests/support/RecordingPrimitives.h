// Physics debug primitives (Engine/landscape/PhysicsDebugDraw.h) that record what the drawing
// asks for: lines, triangles and boxes with the world matrix in force, and the placements.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Engine/landscape/PhysicsDebugDraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace test {

struct RecordedLine {
    CVector a, b;
    uint32_t colour;
};

// Records what the drawing asks for, the world matrix in force with each primitive.
class RecordingPrimitives final : public IDebugPrimitives {
public:
    void PushWorld(const CMatrix& world) override
    {
        stack.push_back(world);
        ++placements;
    }
    void PopWorld() override
    {
        ASSERT_FALSE(stack.empty());
        stack.pop_back();
    }
    void Line(const CVector& a, const CVector& b, uint32_t colour) override { lines.push_back({a, b, colour}); }
    void Triangle(const CVector& a, const CVector& b, const CVector& c, uint32_t) override
    {
        triangles.push_back({Place(a), Place(b), Place(c)});
    }
    void Box(const CVector& min, const CVector& max, uint32_t colour) override
    {
        boxes.push_back({min, max, colour});
        boxWorlds.push_back(stack.empty() ? CMatrix::Identity() : stack.back());
    }
    CVector Place(const CVector& p) const
    {
        if (stack.empty())
            return p;
        const CMatrix& m = stack.back();
        return m.TransformNormal(p) + CVector(m.m41, m.m42, m.m43);
    }

    std::vector<CMatrix> stack;
    // PushWorld calls: one per geom drawn at its own place.
    int placements = 0;
    std::vector<RecordedLine> lines;
    std::vector<std::vector<CVector>> triangles;
    std::vector<RecordedLine> boxes;
    std::vector<CMatrix> boxWorlds;
};

}  // namespace test
