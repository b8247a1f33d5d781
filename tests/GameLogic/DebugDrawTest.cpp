/*
 * Checks that debug lines, crosses, circles and text reach the canvas with the right points,
 * colours and order of calls. The drawing functions work through global services, so the fixture
 * installs a fake canvas and a fake terrain there and resets them afterwards. The fake terrain's
 * height depends on both coordinates, so y tells where the height was taken.
 */
#include "GameLogic/DebugDraw.h"
#include "support/DebugCanvasFake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gltest {
namespace {

using namespace ai;

using Line = test::DebugLine;
using CanvasFake = test::DebugCanvasFake;

// A slope: the height names the point it was asked for.
struct TerrainFake : ITerrainHeights {
    float GetHeight(float x, float z) override { return x + 2.0f * z; }
};

class DebugDrawing : public ::testing::Test {
protected:
    DebugDrawing() { GetDebugDrawServices() = {&canvas, &terrain}; }
    ~DebugDrawing() override { GetDebugDrawServices() = DebugDrawServices(); }
    // The fake's formula again, for expected values: (12, 0, -5) gives 12 - 10 = 2.
    static float Height(const CVector& p) { return p.x + 2.0f * p.z; }

    CanvasFake canvas;
    TerrainFake terrain;
};

void ExpectPoint(const CVector& p, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
    EXPECT_FLOAT_EQ(p.z, z);
}

TEST_F(DebugDrawing, LinesAndCrossesLieOnTheTerrain)
{
    AddDebugLine(CVector(1, 2, 3), CVector(4, 5, 6), 7);
    // The y values passed in are ignored: at x 1, z 2 the terrain is 5, and the lift of 0.5 gives
    // 5.5.
    DrawDebugLine(CVector(1, 99, 2), CVector(3, -99, 4), 0.5f, 8);
    // Size 4 puts the ends 2 from the centre on each axis; at x 12, z 22 the terrain is 56, and
    // the lift of 1 gives 57.
    DrawDebugCross(CVector(10, 99, 20), 9, 4.0f, 1.0f);
    ASSERT_EQ(canvas.lines.size(), 4u);
    ExpectPoint(canvas.lines[0].a, 1, 2, 3);
    ExpectPoint(canvas.lines[0].b, 4, 5, 6);
    ExpectPoint(canvas.lines[1].a, 1, 5.5f, 2);
    ExpectPoint(canvas.lines[1].b, 3, 11.5f, 4);
    ExpectPoint(canvas.lines[2].a, 12, 57, 22);
    ExpectPoint(canvas.lines[2].b, 8, 45, 18);
    ExpectPoint(canvas.lines[3].a, 8, 53, 22);
    ExpectPoint(canvas.lines[3].b, 12, 49, 18);
    EXPECT_EQ(canvas.lines[0].colour, 7u);
    EXPECT_EQ(canvas.lines[1].colour, 8u);
    EXPECT_EQ(canvas.lines[3].colour, 9u);

    // Without terrain the ground counts as 0, so only the lift remains.
    GetDebugDrawServices().terrain = nullptr;
    DrawDebugLine(CVector(1, 99, 2), CVector(3, 99, 4), 0.5f, 8);
    ExpectPoint(canvas.lines.back().a, 1, 0.5f, 2);
}

TEST_F(DebugDrawing, CircleIsAClosedRingOfFortySegments)
{
    const CVector centre(10, 0, -5);
    DrawDebugCircle(centre, 3, 2.0f);
    ASSERT_EQ(canvas.lines.size(), 40u);
    ExpectPoint(canvas.lines.front().a, 12, Height(CVector(12, 0, -5)) + 0.5f, -5);
    for (size_t i = 0; i < canvas.lines.size(); ++i) {
        const Line& line = canvas.lines[i];
        const float dx = line.b.x - centre.x, dz = line.b.z - centre.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 2.0f, 1e-5f) << i;
        EXPECT_FLOAT_EQ(line.b.y, Height(line.b) + 0.5f) << i;
        // Each segment starts where the one before ended; the last must return to the start.
        if (i > 0)
            ExpectPoint(line.a, canvas.lines[i - 1].b.x, canvas.lines[i - 1].b.y, canvas.lines[i - 1].b.z);
    }
    EXPECT_NEAR(canvas.lines.back().b.x, 12.0f, 1e-5f);
    EXPECT_NEAR(canvas.lines.back().b.z, -5.0f, 1e-5f);
    // The tenth of forty segments ends a quarter turn on, near z = -3, so the ring runs towards +z
    // first.
    EXPECT_GT(canvas.lines[9].b.z, -5.0f);
}

TEST_F(DebugDrawing, TextAtTheScreenPointBetweenOverlayStates)
{
    DrawDebugText(CVector(7, 0, 0), 0xFFu, 14.0f, "scout");
    const std::vector<std::string> expected = {"project 7.000000", "set states", "font Tahoma 14 0",
                                               "print 100 50 255 scout", "restore states"};
    EXPECT_EQ(canvas.calls, expected);
    // A depth of zero or less, or NaN, which fails every ordered comparison, stops the text after
    // the projection with no state changed.
    for (float depth : {0.0f, -3.0f, NAN}) {
        canvas.calls.clear();
        canvas.screen.z = depth;
        DrawDebugText(CVector(7, 0, 0), 0xFFu, 14.0f, "behind");
        EXPECT_EQ(canvas.calls, std::vector<std::string>{"project 7.000000"}) << depth;
    }
}

TEST(DebugDrawingAbsent, WithoutCanvasNothingIsDrawn)
{
    TerrainFake terrain;
    // Terrain is set and the canvas left null; the calls only have to return. No fixture cleans up
    // here, so the test resets the services itself.
    GetDebugDrawServices().terrain = &terrain;
    AddDebugLine(CVector(0, 0, 0), CVector(1, 1, 1), 1);
    DrawDebugCircle(CVector(0, 0, 0), 1, 1.0f);
    DrawDebugText(CVector(0, 0, 0), 1, 10.0f, "none");
    GetDebugDrawServices() = DebugDrawServices();
}

}  // namespace
}  // namespace gltest
