/*
 * Checks what the landscape answers to point, ray, box and cell questions on small height fields
 * made from lambdas. A test loads a level through the fixture, calls the landscape directly and
 * compares the answers with values worked out by hand. A height cell is 8 world units wide and a
 * level cell 128, so a level of size 1 has 16 height cells and 17 vertices a side. Places outside
 * the grid are asked for on purpose, because callers get a default there: height 0, a normal
 * pointing up or an empty range. Normals keep their upward part in z, although heights and rays
 * use y as up.
 */
#include "Core/math/AABB.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/world/WorldHolder.h"
#include "support/world/WorldTest.h"

#include <cmath>
#include <limits>

namespace landscapequeriestest {

using Spec = test::LevelFixtureSpec;

// Vertex (x, z) at 8 (x + z): every height cell has the corners 0, 8, 8, 16 above its first.
float Diagonal(int x, int z)
{
    return 8.0f * float(x + z);
}

class LandscapeQueriesTest : public test::WorldTest {
protected:
    // Vertex (x, z) gets the height the function returns for it, and levelSize counts cells of 16
    // height cells a side. ASSERT_TRUE needs a void function; a failure ends Load, not the test
    // that called it.
    void Load(std::function<float(int, int)> height, int levelSize = 1)
    {
        Spec spec;
        spec.levelSize = levelSize;
        spec.heightForm = Spec::HeightForm::Float;
        spec.height = std::move(height);
        ASSERT_TRUE(LoadFixture(spec));
    }
};

// The tolerance leaves room for expected values rounded to six digits: 0.707107 is about 2e-7 off
// the square root of one half.
void ExpectNormal(const CVector& expected, const CVector& normal, const char* where)
{
    EXPECT_NEAR(expected.x, normal.x, 1e-6f) << where;
    EXPECT_NEAR(expected.y, normal.y, 1e-6f) << where;
    EXPECT_NEAR(expected.z, normal.z, 1e-6f) << where;
}

}  // namespace landscapequeriestest

using namespace landscapequeriestest;

TEST_F(LandscapeQueriesTest, HeightInterpolatesTheCellAndAnswersZeroOutsideTheGrid)
{
    Load(Diagonal);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Inside the map the height of this field is simply x + z, so 4 + 4 gives 8 on either
    // triangle. The cell index is cut toward zero: -4 / 8 = -0.5 still falls in cell 0, while -8 /
    // 8 = -1 is outside. The far edge x = 128 gives index 16, one past the last cell. 1e30 has to
    // be turned away before it becomes an index, since converting a float beyond the int range is
    // undefined.
    const struct {
        const char* what;
        float x, z, height;
    } cases[] = {
        {"a vertex", 24.0f, 40.0f, 8.0f * 8.0f},
        {"the middle of a cell, first triangle", 4.0f, 4.0f, 8.0f},
        {"the middle of a cell, second triangle", 4.001f, 4.001f, 8.002f},
        {"the far edge", 8.0f * 16.0f, 8.0f, 0.0f},
        {"x = -4: cell 0 extended with fx = -0.5", -4.0f, 2.0f, -4.0f + 2.0f},
        {"x = -8: outside", -8.0f, 2.0f, 0.0f},
        {"far beyond the int range", 1e30f, 8.0f, 0.0f},
        {"far below it", -1e30f, 8.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.height, Terrain().GetHeight(c.x, c.z), 1e-4f) << c.what;
    // Not a number lies in no cell.
    EXPECT_FLOAT_EQ(0.0f, Terrain().GetHeight(nan, 4.0f));
    EXPECT_FLOAT_EQ(1.0f, Terrain().GetNormal(20.0f, nan).z);
    EXPECT_FLOAT_EQ(0.0f, Terrain().GetHeightClamped(-500.0f, 10.0f, -1, 0));
    EXPECT_FLOAT_EQ(16.0f, Terrain().GetHeightClamped(8.0f, 8.0f, -1, 1));
    EXPECT_FLOAT_EQ(16.0f * 8.0f, Terrain().GetVertexHeight(8, 8));
    // A side has vertices 0 to 16. Without a range check, (17, 0) would read entry 17, which is
    // vertex (0, 1) with height 8.
    EXPECT_FLOAT_EQ(0.0f, Terrain().GetVertexHeight(17, 0));
    EXPECT_EQ(17, Terrain().GetVertexCount());
}

TEST_F(LandscapeQueriesTest, HeightsFarBelowTheMapAreRaisedToTheFloor)
{
    // The height lies below both floors, so the answer shows which one the last argument picks:
    // -99999 for 0 and -999999 for 1.
    Load([](int, int) { return -5e6f; });
    EXPECT_FLOAT_EQ(-99999.0f, Terrain().GetHeightClamped(20.0f, 20.0f, -1, 0));
    EXPECT_FLOAT_EQ(-999999.0f, Terrain().GetHeightClamped(20.0f, 20.0f, -1, 1));
}

TEST_F(LandscapeQueriesTest, UnloadedLandscapeAnswersTheDefaults)
{
    Load(Diagonal);
    world->Unload();
    EXPECT_FLOAT_EQ(0.0f, Terrain().GetHeight(8.0f, 8.0f));
    EXPECT_FLOAT_EQ(0.0f, Terrain().GetHeightClamped(8.0f, 8.0f, -1, 1));
    ExpectNormal(CVector(0.0f, 0.0f, 1.0f), Terrain().GetNormal(20.0f, 20.0f), "unloaded");
    float t = 5.0f;
    // On the loaded field the ground at (4, 4) is 8 high and this ray starts 2 above it, so the
    // miss comes from the unloading alone.
    EXPECT_FALSE(Terrain().IntersectRayCell(t, 0, 0, CVector(4.0f, 10.0f, 4.0f), CVector(0.0f, -1.0f, 0.0f)));
    // With no vertices left the write must be dropped, and the list of heights stays empty.
    Terrain().SetHeight(16.0f, 16.0f, 3.0f);
    EXPECT_TRUE(Terrain().GetHeights().empty());
}

TEST_F(LandscapeQueriesTest, NormalsAreUpOnFlatGroundAndTiltAgainstARamp)
{
    Load([](int, int) { return 5.0f; });
    ExpectNormal(CVector(0.0f, 0.0f, 1.0f), Terrain().GetNormal(40.0f, 60.0f), "flat");

    // 8 units per cell along x; the last three rows of a loaded field repeat row N-3, so the
    // ramp is read well inside.
    world->Unload();
    Load([](int x, int) { return 8.0f * float(x); }, 2);
    const int n = Terrain().GetSize();
    // A rise of 8 over a cell of 8 units is a slope of 1, which gives (-1, 0, 1) divided by the
    // square root of 2.
    ExpectNormal(CVector(-0.707107f, 0.0f, 0.707107f), Terrain().GetNormal(44.0f, 60.0f), "ramp");
    // With n = 32 this x is 249, in column 31, which points up although the ramp goes on. Below,
    // -9 / 8 is cut to -1 and so lies outside.
    ExpectNormal(CVector(0.0f, 0.0f, 1.0f), Terrain().GetNormal(8.0f * float(n - 1) + 1.0f, 60.0f), "last column");
    ExpectNormal(CVector(0.0f, 0.0f, 1.0f), Terrain().GetNormal(-9.0f, 60.0f), "outside");

    // Loading computed them: row and column N-1 point up, the rest of the ramp tilts.
    const tkx::Vector<CVector>& normals = Terrain().GetNormals();
    // Normals lie row after row along z with n + 1 entries a row, so entry (x, z) is at z * stride
    // + x.
    const size_t stride = size_t(n + 1);
    for (int i = 0; i <= n; ++i) {
        ExpectNormal(CVector(0.0f, 0.0f, 1.0f), normals[size_t(i) * stride + size_t(n - 1)], "column N-1");
        ExpectNormal(CVector(0.0f, 0.0f, 1.0f), normals[size_t(n - 1) * stride + size_t(i)], "row N-1");
    }
    ExpectNormal(CVector(-0.707107f, 0.0f, 0.707107f), normals[10 * stride + 5], "entry (5, 10)");
}

TEST_F(LandscapeQueriesTest, SetHeightRefusesTheLastCellWhichGetHeightStillReads)
{
    Load([](int, int) { return 2.0f; });
    const int n = Terrain().GetSize();
    // For n = 16 this is 121, inside cell 15, the last one along the side.
    const float last = 8.0f * float(n - 1) + 1.0f;
    Terrain().SetHeight(last, 16.0f, 50.0f);
    Terrain().SetHeight(16.0f, last, 50.0f);
    Terrain().SetHeight(-9.0f, 16.0f, 50.0f);
    for (float h : Terrain().GetHeights())
        ASSERT_FLOAT_EQ(2.0f, h);
    EXPECT_FLOAT_EQ(2.0f, Terrain().GetHeight(last, 16.0f));

    // Inside, the vertex changes; the stored normal of its neighbour (13, 2), entry (12, 1),
    // tilts only once the normals are computed again.
    Terrain().SetHeight(8.0f * (n - 2) + 7.9f, 16.0f, 50.0f);
    // The position is cut to its cell, not rounded to the nearest vertex: 119.9 / 8 = 14.99
    // changes vertex 14.
    EXPECT_FLOAT_EQ(50.0f, Terrain().GetVertexHeight(n - 2, 2));
    // One whole row and 12 entries: 17 + 12 = 29. An entry holds the normal of the vertex one
    // further along both axes, so vertex (13, 2) is found at (12, 1).
    const size_t neighbour = size_t(n + 1) + size_t(n - 4);
    EXPECT_FLOAT_EQ(1.0f, Terrain().GetNormals()[neighbour].z);
    EXPECT_TRUE(Terrain().ComputeNormals(0, 0, n, n));
    // The ground now climbs from 2 to 50 within one cell of 8 units, far steeper than 45 degrees,
    // so the upward part shrinks well below 1.
    EXPECT_LT(Terrain().GetNormals()[neighbour].z, 0.6f);
    // Without a cell mesh the refresh has nothing to write.
    EXPECT_TRUE(Terrain().RefreshVertices(0, 0, n, n));
}

TEST_F(LandscapeQueriesTest, RaysHitOnlyFrontFacesAndTheFirstTriangleOfTheScan)
{
    Load([](int, int) { return 10.0f; });
    const CVector down(0.0f, -1.0f, 0.0f);
    // The ground is flat at 10, so a ray going down hits at its starting height minus 10. At (7,
    // 7) the fractions add up to 1.75, past the diagonal, which puts the hit on the second
    // triangle. The upward ray does cross the ground, but from behind.
    const struct {
        const char* what;
        CVector origin, direction;
        bool hit;
        float t;
    } cases[] = {
        {"straight down from 25 units", {20.0f, 35.0f, 44.0f}, down, true, 25.0f},
        {"straight down onto the second triangle", {7.0f, 12.0f, 7.0f}, down, true, 2.0f},
        {"horizontal above the ground", {20.0f, 30.0f, 20.0f}, {1.0f, 0.0f, 0.0f}, false, -1.0f},
        {"up from below the ground", {20.0f, 0.0f, 20.0f}, {0.0f, 1.0f, 0.0f}, false, -1.0f},
        {"down, beside the map", {200.0f, 30.0f, 20.0f}, down, false, -1.0f},
    };
    for (const auto& c : cases) {
        // No case expects 123, so a miss shows that IntersectRayCell itself overwrites t with -1.
        float t = 123.0f;
        EXPECT_EQ(c.hit, Terrain().IntersectRayCell(t, 0, 0, c.origin, c.direction)) << c.what;
        EXPECT_NEAR(c.t, t, 1e-4f) << c.what;
    }
    // TraceCell writes t only on a hit.
    float traced = 7.0f;
    EXPECT_FALSE(Terrain().TraceCell(traced, 0, 0, CVector(20.0f, 30.0f, 20.0f), CVector(1.0f, 0.0f, 0.0f), false));
    EXPECT_FLOAT_EQ(7.0f, traced);
    EXPECT_TRUE(Terrain().TraceCell(traced, 0, 0, CVector(20.0f, 30.0f, 20.0f), down, false));
    EXPECT_NEAR(20.0f, traced, 1e-4f);
}

TEST_F(LandscapeQueriesTest, RayAnswersTheFirstTriangleOfTheScanNotTheNearest)
{
    // A ridge 50 high along vertex row 13 (z = 104) on flat ground. The ray comes from z = 120
    // toward -z, sinking half a unit per unit: it meets the ridge's near slope about 16.6 units
    // out, leaves through its far slope (a back face) and meets the ground at z = 20, row 2,
    // which the scan reaches first.
    Load([](int, int z) { return z == 13 ? 50.0f : 0.0f; }, 2);
    // Ridge and ground hit both lie in cell (0, 0), which reaches to z = 128, so the one query has
    // both to choose from.
    const CVector origin(4.0f, 50.0f, 120.0f);
    const CVector direction = CVector(0.0f, -1.0f, -2.0f).Normalized();
    float t = 0.0f;
    ASSERT_TRUE(Terrain().IntersectRayCell(t, 0, 0, origin, direction));
    // Falling 50 takes 100 units of z, and the direction is normalised, so t is the length of that
    // path, about 111.8.
    EXPECT_NEAR(std::sqrt(100.0f * 100.0f + 50.0f * 50.0f), t, 1e-2f);
}

TEST_F(LandscapeQueriesTest, BoxFitTakesTheCellsItCoversAndTheirWater)
{
    Spec spec;
    spec.levelSize = 2;
    spec.heightForm = Spec::HeightForm::Float;
    spec.height = [](int x, int z) { return x < 16 && z < 16 ? 12.0f : 40.0f; };
    spec.waterForm = Spec::WaterForm::Map;
    // 700 steps (84 units) of water in cell (0, 0), above its ground's upper bound 76.
    spec.water = [](int col, int row) { return col == 1 && row == 1 ? 700 : 0; };
    ASSERT_TRUE(LoadFixture(spec));
    const float extra = 3.0f;
    // A level cell's ground range is its heights widened by 64 both ways, and the fit adds 128 +
    // extra to the top. A box from x = 10 to 100 covers no whole cell, so like the one beside the
    // map it keeps the empty range, whose top is still raised by 128 + extra. In cell (0, 0) the
    // water at 84 beats the ground's 12 + 64 = 76; over the whole map 40 + 64 = 104 beats the
    // water.
    const struct {
        const char* what;
        CVector min, max;
        float minY, maxY;
    } cases[] = {
        {"one cell column", {10.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 256.0f}, 999999.0f, -999999.0f + 128.0f + extra},
        {"cell (0, 0) with its water", {0.0f, 0.0f, 0.0f}, {128.0f, 0.0f, 128.0f}, 12.0f - 64.0f, 84.0f + 128.0f + extra},
        {"the whole map", {0.0f, 0.0f, 0.0f}, {256.0f, 0.0f, 256.0f}, 12.0f - 64.0f, 40.0f + 64.0f + 128.0f + extra},
        {"beside the map", {-512.0f, 0.0f, 0.0f}, {-128.0f, 0.0f, 256.0f}, 999999.0f, -999999.0f + 128.0f + extra},
    };
    for (const auto& c : cases) {
        AABB box;
        box.min = c.min;
        box.max = c.max;
        Terrain().FitBoxToTerrain(box, extra);
        EXPECT_FLOAT_EQ(c.minY, box.min.y) << c.what;
        EXPECT_FLOAT_EQ(c.maxY, box.max.y) << c.what;
    }
    float low = 0.0f, high = 0.0f;
    // Water cell (1, 1) belongs to level cell (0, 0). The dry water cells around it do not pull
    // the lower bound to 0, and water gets no margin of 64.
    Terrain().GetCellWaterBounds(low, high, 0, 0);
    EXPECT_FLOAT_EQ(84.0f, low);
    EXPECT_FLOAT_EQ(84.0f, high);
    Terrain().GetCellHeightBounds(low, high, 1, 1);
    EXPECT_FLOAT_EQ(40.0f - 64.0f, low);
    EXPECT_FLOAT_EQ(40.0f + 64.0f, high);
}

TEST_F(LandscapeQueriesTest, CellQueriesOutsideTheGridAnswerNoWaterAndAnEmptyRange)
{
    Spec spec;
    spec.levelSize = 2;
    spec.waterForm = Spec::WaterForm::Map;
    spec.water = [](int, int) { return 50; };
    ASSERT_TRUE(LoadFixture(spec));
    EXPECT_TRUE(Terrain().CellHasWater(1, 1));
    // Water cells are finer than level cells: 4 along each side of a level cell, so 0 to 7 here.
    EXPECT_TRUE(Terrain().IsWaterCellWet(7, 7));
    EXPECT_FLOAT_EQ(0.12f, Landscape::GetWaterHeightStep());
    // (2, 0) would index cell (0, 1) of the row below.
    for (const auto& [col, row] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}, {1 << 20, 1 << 20}}) {
        EXPECT_FALSE(Terrain().CellHasWater(col, row)) << col << " " << row;
        float low = 0.0f, high = 0.0f;
        Terrain().GetCellHeightBounds(low, high, col, row);
        EXPECT_FLOAT_EQ(999999.0f, low) << col << " " << row;
        EXPECT_FLOAT_EQ(-999999.0f, high) << col << " " << row;
        Terrain().GetCellWaterBounds(low, high, col, row);
        EXPECT_FLOAT_EQ(999999.0f, low) << col << " " << row;
        EXPECT_FLOAT_EQ(-999999.0f, high) << col << " " << row;
    }
    // The first element spells out std::pair so that the type of the list can be deduced.
    for (const auto& [col, row] : {std::pair{-1, 0}, {8, 0}, {0, -1}, {0, 8}})
        EXPECT_FALSE(Terrain().IsWaterCellWet(col, row)) << col << " " << row;
}

TEST_F(LandscapeQueriesTest, SceneAsksTheCurrentWorldsLandscape)
{
    Load([](int, int) { return 9.0f; });
    WorldHolder holder(doubles.Services());
    // Before CreateWorld there is no landscape to hand out, so users of the holder must expect
    // null.
    EXPECT_EQ(nullptr, holder.GetLandscape());
    holder.CreateWorld();
    EXPECT_EQ(&holder.GetWorld()->GetLandscape(), holder.GetLandscape());
    // This is the fixture's landscape, not the holder's new one, which has no level loaded here.
    ISceneLandscape* scene = &Terrain();
    EXPECT_FLOAT_EQ(9.0f, scene->GetHeightClamped(30.0f, 30.0f, -1, 1));
    AABB box;
    box.min.Set(0.0f, 0.0f, 0.0f);
    box.max.Set(128.0f, 0.0f, 128.0f);
    scene->FitBoxHeight(box, 0.0f);
    EXPECT_FLOAT_EQ(9.0f - 64.0f, box.min.y);
    // The box covers just cell (0, 0), so the top is 9 + 64 + 128 = 201 with no extra.
    EXPECT_FLOAT_EQ(9.0f + 64.0f + 128.0f, box.max.y);
}
