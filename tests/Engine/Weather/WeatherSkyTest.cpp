/*
 * Checks the geometry of the sky dome against points worked out by hand: the vertices that
 * MakeSkyVertex gives for a row and column, and the index list of MakeSkyIndices that joins them
 * into triangles.
 */
#include "Core/cvar/EngineConfig.h"
#include "Engine/Weather/WeatherManager.h"
#include "support/CVarOverride.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace weatherskytest {

TEST(WeatherSky, VertexAlphaHeightAndCoordinatesOnKnownPoints)
{
    test::CVarOverride radius(CVAR(weather_AtmoRadius), "20000");
    // Level size 2: b = 512, c = 256, step 25.6, h = 180.992, inner = 45.248, fade over 135.744.
    const struct {
        // x is (column - 10) x 25.6, and z the same by row, so 0 lies at -256 but the last, 19, at
        // 230.4.
        int row, column;
        float x, z;
        uint32_t alpha;
    } cases[] = {
        {10, 10, 0.0f, 0.0f, 255},          // the middle, opaque
        {10, 11, 25.6f, 0.0f, 255},         // inside the inner circle
        {10, 12, 51.2f, 0.0f, 244},         // 255 - 255 x 5.952 / 135.744 = 243.82
        {10, 17, 179.2f, 0.0f, 3},          // 255 - 255 x 133.952 / 135.744 = 3.37
        {0, 0, -256.0f, -256.0f, 0},        // the rim's corner, clear
        {19, 19, 230.4f, 230.4f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        const WeatherManager::SkyVertex v = WeatherManager::MakeSkyVertex(c.row, c.column, 2, 64.0f, 0.5f);
        EXPECT_NEAR(c.x, v.x, 1e-3f);
        EXPECT_NEAR(c.z, v.z, 1e-3f);
        // The height falls with the square of the distance: at the corner it is 64 - 131072 /
        // 20000 = 57.4464.
        EXPECT_NEAR(64.0f - (c.x * c.x + c.z * c.z) / 20000.0f, v.y, 1e-3f);
        EXPECT_EQ(c.alpha << 24, v.color);
        // The last argument shifts the first pair of coordinates and not the second: column 10
        // gives 3.0 and 2.5.
        EXPECT_FLOAT_EQ(0.5f + 0.25f * float(c.column), v.u0);
        EXPECT_FLOAT_EQ(0.5f + 0.25f * float(c.row), v.v0);
        EXPECT_FLOAT_EQ(0.25f * float(c.column), v.u1);
        EXPECT_FLOAT_EQ(0.25f * float(c.row), v.v1);
    }
}

TEST(WeatherSky, IndicesCoverTheGridInTwoTrianglesPerCell)
{
    std::vector<uint16_t> indices(WeatherManager::kSkyIndexCount);
    WeatherManager::MakeSkyIndices(indices.data());
    // 19 x 19 cells of 6 indices make 2166.
    ASSERT_EQ(2166u, indices.size());
    const struct {
        // A cell starts at index 6 x (19 x row + column) and at vertex 20 x row + column: row 18,
        // column 18 gives 2160 and 378.
        size_t first;
        uint16_t a, b, c;
    } triangles[] = {
        {0, 0, 21, 20}, {3, 0, 1, 21},                    // cell (0, 0)
        {6, 1, 22, 21}, {9, 1, 2, 22},                    // cell (0, 1)
        {6 * 19, 20, 41, 40},                             // row 1 starts at vertex 20
        {2160, 378, 399, 398}, {2163, 378, 379, 399},     // the last cell
    };
    for (const auto& t : triangles) {
        SCOPED_TRACE(t.first);
        EXPECT_EQ(t.a, indices[t.first]);
        EXPECT_EQ(t.b, indices[t.first + 1]);
        EXPECT_EQ(t.c, indices[t.first + 2]);
    }
    // The 20 x 20 vertices end at 399.
    EXPECT_EQ(399, *std::max_element(indices.begin(), indices.end()));
}

}  // namespace weatherskytest
