#include "Engine/landscape/TerrainGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace terraingridtest {

// (n+1)^2 heights of vertex (x, z).
std::vector<float> Field(int n, const std::function<float(int, int)>& height)
{
    std::vector<float> heights;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            heights.push_back(height(x, z));
    return heights;
}

// A bowl 2 units deep at its middle and 30 at its rim, over a 16 x 16 height field.
std::vector<float> Bowl()
{
    return Field(16, [](int x, int z) {
        const float d = std::hypot(float(x) - 8.0f, float(z) - 8.0f) / 6.0f;
        return 2.0f + 28.0f * std::fmin(d * d, 1.0f);
    });
}

// The bowl's four middle water cells hold a lake at 83 steps (9.96); the rest is dry, as the far
// column and row of the map read 0 and would trace a shore of their own.
std::vector<int16_t> MiddleLake()
{
    std::vector<int16_t> water(16, 0);
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 2; ++col)
            water[size_t(row * 4 + col)] = 83;
    return water;
}

}  // namespace terraingridtest

using namespace terraingridtest;

TEST(TerrainGrid, HeightInterpolatesOverTheCellsTwoTriangles)
{
    const std::vector<float> heights = Field(4, [](int x, int z) { return 8.0f * float(x + z); });
    const TerrainGrid grid{heights.data(), 4};
    EXPECT_FLOAT_EQ(16.0f, grid.Height(8.0f, 8.0f));
    // Corners 0, 8, 8 and 16: 8 at the middle on either triangle.
    EXPECT_FLOAT_EQ(8.0f, grid.Height(4.0f, 4.0f));
    EXPECT_FLOAT_EQ(8.0f, grid.Height(3.0f, 5.0f));
    EXPECT_FLOAT_EQ(0.0f, grid.Height(32.0f, 4.0f));
    EXPECT_FLOAT_EQ(0.0f, grid.VertexHeight(5, 0));
}

TEST(TerrainGrid, NormalsBelongToTheFarCornerAndLeaveTheLastRowAndColumnUp)
{
    const int n = 8;
    const std::vector<float> ramp = Field(n, [](int x, int) { return 8.0f * float(x); });
    std::vector<CVector> normals(size_t(n + 1) * size_t(n + 1), CVector(9.0f, 9.0f, 9.0f));
    ComputeTerrainNormals(TerrainGrid{ramp.data(), n}, normals.data(), 0, 0, n, n);
    for (int row = 0; row <= n; ++row) {
        for (int col = 0; col <= n; ++col) {
            const CVector& normal = normals[size_t(row * (n + 1) + col)];
            if (row == n || col == n) {
                EXPECT_FLOAT_EQ(9.0f, normal.z) << col << " " << row;
            } else if (row == n - 1 || col == n - 1) {
                EXPECT_FLOAT_EQ(1.0f, normal.z) << col << " " << row;
            } else {
                EXPECT_NEAR(-0.707107f, normal.x, 1e-6f) << col << " " << row;
                EXPECT_NEAR(0.0f, normal.y, 1e-6f);
                EXPECT_NEAR(0.707107f, normal.z, 1e-6f);
            }
        }
    }
    const std::vector<float> flat = Field(n, [](int, int) { return 5.0f; });
    const CVector up = TerrainGrid{flat.data(), n}.Normal(20.0f, 30.0f);
    EXPECT_FLOAT_EQ(0.0f, up.x);
    EXPECT_FLOAT_EQ(1.0f, up.z);
}

TEST(ShoreTracer, ALakeInABowlGivesOneClosedLineAtWaterHeight)
{
    const std::vector<float> heights = Bowl();
    const std::vector<int16_t> water = MiddleLake();
    const tkx::Vector<ShorePolyline> lines = TraceShoreLines(TerrainGrid{heights.data(), 16}, ShoreWater{water.data(), 4});
    ASSERT_EQ(1u, lines.size());
    const ShorePolyline& line = lines[0];
    ASSERT_GT(line.size(), 4u);
    EXPECT_FLOAT_EQ(line.front().x, line.back().x);
    EXPECT_FLOAT_EQ(line.front().z, line.back().z);
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_FLOAT_EQ(83 * 0.12f, line[i].y);
        const float d = std::hypot(line[i].x - 64.0f, line[i].z - 64.0f) / 48.0f;
        EXPECT_NEAR(83 * 0.12f, 2.0f + 28.0f * d * d, 1.0f) << i;
        if (i > 0) {
            EXPECT_GT((line[i] - line[i - 1]).Length(), 10.0f) << i;
        }
    }
}

TEST(ShoreTracer, DryCellsAndStopCellsTraceNothing)
{
    const std::vector<float> heights = Bowl();
    const std::vector<int16_t> dry(16, 0);
    EXPECT_TRUE(TraceShoreLines(TerrainGrid{heights.data(), 16}, ShoreWater{dry.data(), 4}).empty());

    const std::vector<int16_t> water = MiddleLake();
    std::vector<uint32_t> everyCell;
    for (uint32_t row = 0; row < 4; ++row)
        for (uint32_t col = 0; col < 4; ++col)
            everyCell.push_back(col + (row << 16));
    std::sort(everyCell.begin(), everyCell.end());
    const ShoreWater stopped{water.data(), 4, everyCell.data(), everyCell.size()};
    EXPECT_TRUE(TraceShoreLines(TerrainGrid{heights.data(), 16}, stopped).empty());
}

namespace terraingridtest {

TEST(ShoreTracer, AWaterLevelOnACornerCrossesNoEdgeThere)
{
    // Row 5 sits at the water level on even columns and one unit above on odd ones, row 4 and
    // above higher, row 6 and below lower: every cell that straddles the level meets it on a
    // corner and crosses only one edge inside, which ends its trace.
    const float level = 83 * 0.12f;
    const std::vector<float> heights = Field(16, [level](int x, int z) {
        if (z < 5)
            return level + 2.0f;
        if (z == 5)
            return x % 2 == 0 ? level : level + 1.0f;
        return level - 2.0f;
    });
    // Water but along the far column and row, which read 0 beyond the map.
    std::vector<int16_t> water(16, 0);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            water[size_t(row * 4 + col)] = 83;
    const tkx::Vector<ShorePolyline> lines = TraceShoreLines(TerrainGrid{heights.data(), 16}, ShoreWater{water.data(), 4});
    EXPECT_TRUE(lines.empty());
    // One unit lower the level cuts the edges inside: a line along row 5.
    for (int16_t& value : water)
        value = value ? int16_t(75) : int16_t(0);
    EXPECT_EQ(1u, TraceShoreLines(TerrainGrid{heights.data(), 16}, ShoreWater{water.data(), 4}).size());
}

TEST(ShoreTracer, TheSecondHalfIsThinnedAgainstItsNeighbours)
{
    // A shore along z between height columns 4 and 5 (and round the map's far edges, where the
    // terrain drops to 0): the first seed, in cell (4, 0), leaves the map at once, so the whole
    // line is the second half, traced towards +z and put before the seed's point.
    const std::vector<float> heights = Field(16, [](int x, int) { return 2.0f * float(x); });
    const std::vector<int16_t> water(16, 83);
    const tkx::Vector<ShorePolyline> lines = TraceShoreLines(TerrainGrid{heights.data(), 16}, ShoreWater{water.data(), 4});
    ASSERT_EQ(1u, lines.size());
    const ShorePolyline& line = lines[0];
    ASSERT_GT(line.size(), 8u);
    EXPECT_NEAR(39.84f, line.back().x, 1e-3f);
    EXPECT_FLOAT_EQ(8.0f, line.back().z);
    EXPECT_NEAR(39.84f, line[line.size() - 2].x, 1e-3f);
    EXPECT_FLOAT_EQ(24.0f, line[line.size() - 2].z);
    for (size_t i = 1; i < line.size(); ++i)
        EXPECT_GT((line[i] - line[i - 1]).Length(), 10.0f) << i;
}

}  // namespace terraingridtest
