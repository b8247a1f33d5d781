/*
 * Checks the index lists, vertices, batch sizes and texture matrix behind the water patches. The
 * helpers turn strip indices back into grid points and triangles, so the coverage test can judge
 * the drawn shape instead of the index order. One edge numbering runs through the tests: 0 is +z,
 * 1 is -x, 2 is -z and 3 is +x, both for the edge a transition list splits and for the direction
 * toward the camera.
 */
#include "Engine/landscape/WaterPatches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace waterpatchestest {

struct Point {
    float x, z;
};

// Index 147 is 81 + 66: local vertex 66 of slot 1, which gives x = 66 % 9 = 3 and z = 66 / 9 = 7.
// The slot drops out, so a vertex has the same point in each slot.
Point At(uint16_t index)
{
    const int local = index % water::kPatchVertices;
    return {float(local % water::kPatchSide), float(local / water::kPatchSide)};
}

float Cross(Point a, Point b, Point c)
{
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// Neighbouring triangles of a strip wind opposite ways, so either sign counts. The comparisons are
// strict: a point on a shared edge would lie in neither triangle.
bool Inside(Point p, Point a, Point b, Point c)
{
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// The drawn strip of one slot: the indices before the trailing join.
std::vector<uint16_t> DrawnStrip(int list)
{
    std::vector<uint16_t> indices = water::BuildPatchIndices(list, 1);
    indices.resize(indices.size() - 2);
    return indices;
}

TEST(WaterPatches, IndexCountsAreThoseOfTheBuiltListsAndBatchesDrawWithinTheirSlots)
{
    // Lists 0 to 3 are the plain levels; after them come four transitions for each of levels 1 to
    // 3.
    const int expected[water::kPatchLists] = {160, 48, 16, 6, 60, 60, 56, 56, 22, 22, 20, 20, 9, 9, 8, 8};
    constexpr int kSlots = 3;
    for (int list = 0; list < water::kPatchLists; ++list) {
        SCOPED_TRACE(list);
        const std::vector<uint16_t> indices = water::BuildPatchIndices(list, kSlots);
        ASSERT_EQ(size_t(kSlots * expected[list]), indices.size());
        EXPECT_EQ(expected[list], water::PatchIndexCount(list));
        // n patches draw n x count - 4 triangles: the strip's indices up to the last join.
        const size_t drawn = size_t(kSlots * expected[list] - 4 + 2);
        // For 3 slots of 6 indices that is 18 - 4 = 14 triangles, which read 16 indices; the final
        // join is left out of the range check.
        for (size_t i = 0; i < drawn; ++i)
            EXPECT_LT(indices[i], kSlots * water::kPatchVertices) << i;
        // Each slot repeats the first one's pattern 81 vertices on.
        for (int i = 0; i < expected[list] - 2; ++i)
            EXPECT_EQ(indices[size_t(i)] + water::kPatchVertices, indices[size_t(expected[list] + i)]) << i;
    }
}

TEST(WaterPatches, EveryListCoversItsPatchOnceAndSplitsOnlyTheEdgeTowardItsDirection)
{
    for (int list = 0; list < water::kPatchLists; ++list) {
        SCOPED_TRACE(list);
        const std::vector<uint16_t> strip = DrawnStrip(list);
        // Each sample point of the patch lies inside exactly one real triangle.
        for (float sx = 0.13f; sx < 8.0f; sx += 0.5f)
            for (float sz = 0.21f; sz < 8.0f; sz += 0.5f) {
                int covering = 0;
                for (size_t i = 2; i < strip.size(); ++i) {
                    // Repeated indices that join rows make triangles of zero area, which the test
                    // below skips.
                    const Point a = At(strip[i - 2]), b = At(strip[i - 1]), c = At(strip[i]);
                    if (std::fabs(Cross(a, b, c)) > 1e-6f && Inside({sx, sz}, a, b, c))
                        ++covering;
                }
                ASSERT_EQ(1, covering) << sx << "," << sz;
            }
        // The vertices on each edge: the level's step, and half of it on the transition's edge.
        const int level = list < water::kPlainLists ? list : list / 4;
        // List 9 is level 2 split on edge 1: vertices 4 apart, but 2 apart along x = 0.
        // Transitions start at level 1, so half a step is at least 1 and the loop over the spacing
        // ends.
        const int step = 1 << level;
        const int splitEdge = list < water::kPlainLists ? -1 : list % 4;
        const auto onEdge = [](int edge, Point p) {
            return edge == 0 ? p.z == 8 : edge == 1 ? p.x == 0 : edge == 2 ? p.z == 0 : p.x == 8;
        };
        for (int edge = 0; edge < 4; ++edge) {
            // A strip visits a vertex several times; the set keeps each position once.
            std::set<float> along;
            for (const uint16_t index : strip) {
                const Point p = At(index);
                if (onEdge(edge, p))
                    along.insert(edge == 0 || edge == 2 ? p.x : p.z);
            }
            const int spacing = edge == splitEdge ? step / 2 : step;
            std::set<float> wanted;
            for (int s = 0; s <= 8; s += spacing)
                wanted.insert(float(s));
            EXPECT_EQ(wanted, along) << "edge " << edge;
        }
    }
}

TEST(WaterPatches, VerticesCarryTheirStepsAndSlotAndBatchesStayBelow256)
{
    const std::vector<water::PatchVertex> vertices = water::BuildPatchVertices(2);
    ASSERT_EQ(size_t(2 * water::kPatchVertices), vertices.size());
    const water::PatchVertex& v = vertices[81 + 9 * 7 + 3];
    EXPECT_EQ(3, v.x);
    EXPECT_EQ(7, v.z);
    EXPECT_EQ(1, v.slot);
    EXPECT_EQ(0, v.zero);
    // The count is held between 1 and 255: 300 constants reach the upper limit, and even 0
    // constants give one patch.
    const struct {
        int constants, patches;
    } cases[] = {{256, 226}, {300, 255}, {1024, 255}, {31, 1}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.patches, water::PatchesPerBatch(c.constants)) << c.constants;
}

TEST(WaterPatches, DistanceAndTheNeighbourTowardTheCameraChooseTheList)
{
    // Patch (3, 3): centre (112, 112).
    const float centre = 112.0f;
    // A transition is chosen only where the neighbour is finer. At 160 the patch is level 3 and
    // its neighbour, 32 units nearer at 128, is level 2; at 500 both are level 3, so the plain
    // list returns.
    const struct {
        float dx, dz;
        int shaderLevel, list;
    } cases[] = {
        // 59 units toward +z, the neighbour at 27: both level 1.
        {0.0f, 59.0f, 20, 1},
        // 61 units (level 2), the neighbour at 29 (level 1): the transition toward +z.
        {0.0f, 61.0f, 20, 4 * 2 + 0},
        {0.0f, 60.0f, 20, 4 * 2 + 0},
        {-61.0f, 0.0f, 20, 4 * 2 + 1},
        {0.0f, -61.0f, 20, 4 * 2 + 2},
        {61.0f, 0.0f, 20, 4 * 2 + 3},
        {0.0f, 160.0f, 20, 4 * 3 + 0},
        {0.0f, 500.0f, 20, 3},
        // The camera above the centre: direction 3, the +x neighbour at the same level.
        {0.0f, 0.0f, 20, 1},
        // The other levels change at 100, 200 and 400.
        {0.0f, 99.0f, 11, 0},
        {0.0f, 101.0f, 11, 4 * 1 + 0},
        {0.0f, 300.0f, 11, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.list, water::ChoosePatchList(3, 3, centre + c.dx, centre + c.dz, c.shaderLevel))
            << c.dx << "," << c.dz << " level " << c.shaderLevel;
    EXPECT_EQ(3, water::DirectionToCamera(0.0f, 0.0f));
    EXPECT_EQ(0, water::DirectionToCamera(0.0f, 1.0f));
    EXPECT_EQ(1, water::DirectionToCamera(-1.0f, 0.0f));
    EXPECT_EQ(2, water::DirectionToCamera(0.0f, -1.0f));
    EXPECT_EQ(3, water::DirectionToCamera(1.0f, 0.0f));
}

TEST(WaterPatches, TextureProjectionMapsClipSpaceIntoTheTargetWithItsHalfTexel)
{
    for (const int size : {256, 512}) {
        SCOPED_TRACE(size);
        const CMatrix m = water::TextureProjection(size);
        const float o = 0.5f / float(size) + 0.5f;
        // With w = 2 and a size of 256, o is 0.501953 and out[0] is 0.2 + 1.003906; divided by w
        // that is u = 0.601953. The third output repeats w, not the depth of 0.3.
        const float clip[4] = {0.4f, -0.6f, 0.3f, 2.0f};
        float out[4];
        for (int column = 0; column < 4; ++column) {
            out[column] = 0.0f;
            for (int row = 0; row < 4; ++row)
                out[column] += clip[row] * m.Data()[row * 4 + column];
        }
        EXPECT_FLOAT_EQ(0.5f * 0.4f + o * 2.0f, out[0]);
        EXPECT_FLOAT_EQ(-0.5f * -0.6f + o * 2.0f, out[1]);
        EXPECT_FLOAT_EQ(2.0f, out[2]);
        EXPECT_FLOAT_EQ(2.0f, out[3]);
    }
}

}  // namespace waterpatchestest
