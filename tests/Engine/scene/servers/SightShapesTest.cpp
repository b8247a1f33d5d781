// The sight indicators' line shapes: their pieces, their closing points and the ground they
// follow.
#include "Engine/scene/servers/SightShapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sightshapestest {

// The shapes that the ground tests run through; a new shape is covered by them only once it is
// added here.
constexpr SightShape kShapes[] = {SightShape::kCircle, SightShape::kSight, SightShape::kFlower, SightShape::kArrow};

// The factors for x and z differ, so exchanged coordinates give a wrong height.
float Slope(float x, float z)
{
    return 0.25f * x + 0.5f * z;
}

// Where the frame puts a point of the shape.
CVector World(const CMatrix& frame, const CVector& p)
{
    // Points are row vectors, with the translation in the fourth row. Height is left at 0 because
    // the ground depends on x and z alone.
    return {frame.m41 + p.x * frame.m11 + p.z * frame.m31, 0.0f, frame.m43 + p.x * frame.m13 + p.z * frame.m33};
}

CMatrix At(float x, float y, float z)
{
    CMatrix frame = CMatrix::Identity();
    frame.m41 = x, frame.m42 = y, frame.m43 = z;
    return frame;
}

TEST(SightShapes, EachShapeHasItsPiecesAndTheCircleCloses)
{
    const struct {
        SightShape shape;
        size_t lines;
    } cases[] = {{SightShape::kCircle, 16}, {SightShape::kSight, 18}, {SightShape::kFlower, 20}, {SightShape::kArrow, 7}};
    for (const auto& c : cases) {
        const auto lines = BuildSightShape(c.shape, 4.0f, At(0, 0, 0), [](float, float) { return 0.0f; });
        EXPECT_EQ(c.lines, lines.size()) << int(c.shape);
    }
    const auto circle = BuildSightShape(SightShape::kCircle, 4.0f, At(0, 0, 0), [](float, float) { return 0.0f; });
    // The last end point only has to meet the first start point within rounding, so it is compared
    // with a tolerance.
    EXPECT_NEAR(circle.back().b.x, circle.front().a.x, 1e-4f);
    EXPECT_NEAR(circle.back().b.z, circle.front().a.z, 1e-4f);
    EXPECT_FLOAT_EQ(4.0f, circle.front().a.x);
    // The cross reaches 1.1 r each way.
    const auto sight = BuildSightShape(SightShape::kSight, 4.0f, At(0, 0, 0), [](float, float) { return 0.0f; });
    EXPECT_FLOAT_EQ(-4.4f, sight[16].a.x);
    EXPECT_FLOAT_EQ(4.4f, sight[17].b.z);
}

TEST(SightShapes, SizeZeroGivesPointsAtTheCentresGroundHeight)
{
    for (SightShape shape : kShapes)
        for (const SightLine& line : BuildSightShape(shape, 0.0f, At(8, 1, 4), Slope))
            for (const CVector& p : {line.a, line.b}) {
                EXPECT_FLOAT_EQ(0.0f, p.x) << int(shape);
                EXPECT_FLOAT_EQ(0.0f, p.z) << int(shape);
                // Heights are relative to the node: the ground at (8, 4) is 2 + 2 = 4, less the
                // node's height of 1, plus the half unit of clearance, which gives 3.5.
                EXPECT_FLOAT_EQ(Slope(8, 4) - 1.0f + kHeightAboveGround, p.y) << int(shape);
            }
}

TEST(SightShapes, OnASlopeEveryPointIsHalfAUnitAboveTheGround)
{
    // The arrow turns with the node; a quarter turn about y.
    CMatrix turned = At(10, 3, 20);
    // This maps a local (x, z) to (10 + z, 20 - x), so (6, 0) lands at (10, 14). The ground there
    // is 2.5 + 7 = 9.5, and the local height must be 9.5 + 0.5 - 3 = 7.
    turned.m11 = 0.0f, turned.m13 = -1.0f, turned.m31 = 1.0f, turned.m33 = 0.0f;
    for (SightShape shape : kShapes) {
        const CMatrix frame = shape == SightShape::kArrow ? turned : At(10, 3, 20);
        for (const SightLine& line : BuildSightShape(shape, 6.0f, frame, Slope))
            for (const CVector& p : {line.a, line.b}) {
                const CVector world = World(frame, p);
                // Adding the node's height of 3 turns the local height into a world height.
                EXPECT_NEAR(Slope(world.x, world.z) + kHeightAboveGround, p.y + 3.0f, 1e-4f) << int(shape);
            }
    }
}

TEST(SightShapes, TheFlowersGapsLieOnTheAxes)
{
    const auto lines = BuildSightShape(SightShape::kFlower, 10.0f, At(0, 0, 0), [](float, float) { return 0.0f; });
    // Each quarter's notch: two lines from the ring inwards to the axis' neighbourhood; no arc
    // line crosses an axis.
    for (const SightLine& line : lines) {
        // A line crosses the positive x axis when its ends have different signs in z and both lie
        // at x above 0. Crossings count only beyond 9 of the radius 10, since the notch lines
        // further in may reach the axis.
        const bool crossesX = (line.a.z > 0.0f) != (line.b.z > 0.0f) && line.a.x > 0.0f && line.b.x > 0.0f;
        const bool crossesZ = (line.a.x > 0.0f) != (line.b.x > 0.0f) && line.a.z > 0.0f && line.b.z > 0.0f;
        EXPECT_FALSE(crossesX && std::hypot(line.b.x, line.b.z) > 9.0f);
        EXPECT_FALSE(crossesZ && std::hypot(line.b.x, line.b.z) > 9.0f);
    }
}

}  // namespace sightshapestest
