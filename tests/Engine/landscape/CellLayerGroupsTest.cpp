#include "Engine/landscape/CellLayerGroups.h"
#include "Engine/landscape/CellStrip.h"
#include "Engine/landscape/LandscapeVertex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace celllayergroupstest {

using Triangle = std::array<uint16_t, 3>;

// The strip's non-degenerate triangles as the rasteriser takes them with the first vertex
// leading: odd triangles swap their last two corners.
std::vector<Triangle> StripTriangles()
{
    const std::vector<uint16_t> strip = MakeCellStrip(0);
    std::vector<Triangle> triangles;
    for (size_t i = 0; i < size_t(CellStripPrimitives(0)); ++i) {
        const Triangle t = i % 2 == 0 ? Triangle{strip[i], strip[i + 1], strip[i + 2]}
                                      : Triangle{strip[i], strip[i + 2], strip[i + 1]};
        if (t[0] != t[1] && t[1] != t[2] && t[0] != t[2])
            triangles.push_back(t);
    }
    return triangles;
}

std::vector<Triangle> GroupTriangles(const uint16_t* indices, const CellLayerGroup& group)
{
    std::vector<Triangle> triangles;
    for (int i = 0; i < group.triangles; ++i) {
        const uint16_t* t = indices + group.firstIndex + 3 * i;
        triangles.push_back({t[0], t[1], t[2]});
    }
    return triangles;
}

// Slot 0 for x offsets 0-8, slot 1 from 9 on; vertex (0, 0) takes slot 2, vertex (16, 16) none.
std::vector<LandscapeVertex> SplitCell()
{
    std::vector<LandscapeVertex> cell(LandscapeVertex::kPerCell, LandscapeVertex{});
    for (int dx = 0; dx < LandscapeVertex::kSide; ++dx)
        for (int dz = 0; dz < LandscapeVertex::kSide; ++dz)
            cell[size_t(dx * LandscapeVertex::kSide + dz)].landTypeSlot = int16_t(dx >= 9 ? 1 : 0);
    cell[0].landTypeSlot = 2;
    cell[LandscapeVertex::kPerCell - 1].landTypeSlot = -1;
    return cell;
}

TEST(CellLayerGroups, TrianglesGroupByTheSlotsOfTheirCornersAndKeepTheStripsOrder)
{
    const std::vector<LandscapeVertex> cell = SplitCell();
    std::vector<uint16_t> indices(kCellListIndices, 0xffff);
    const tkx::Vector<CellLayerGroup> groups = MakeCellLayerGroups(cell.data(), indices.data());

    const struct {
        std::vector<uint8_t> slots;
        int triangles;
    } expected[] = {
        // The band between x offsets 8 and 9 shows both slots in each of its 32 triangles.
        {{0, 1}, 32},
        // The two triangles at vertex (0, 0).
        {{0, 2}, 2},
        {{0}, 8 * 32 - 2},
        // Vertex (16, 16) adds no slot to the triangles at it.
        {{1}, 7 * 32},
    };
    ASSERT_EQ(std::size(expected), groups.size());
    const std::vector<Triangle> strip = StripTriangles();
    int next = 0;
    std::vector<Triangle> all;
    for (size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(g);
        const CellLayerGroup& group = groups[g];
        EXPECT_EQ(expected[g].slots,
                  std::vector<uint8_t>(group.slots.begin(), group.slots.begin() + group.slotCount));
        EXPECT_EQ(expected[g].triangles, group.triangles);
        EXPECT_EQ(next, group.firstIndex);
        next += 3 * group.triangles;
        const std::vector<Triangle> triangles = GroupTriangles(indices.data(), group);
        // Within a group the triangles follow the strip, each with its corners in the strip's order.
        auto at = strip.begin();
        for (const Triangle& t : triangles) {
            at = std::find(at, strip.end(), t);
            ASSERT_NE(strip.end(), at) << t[0] << " " << t[1] << " " << t[2];
        }
        all.insert(all.end(), triangles.begin(), triangles.end());
    }
    EXPECT_EQ(kCellListIndices, next);
    std::sort(all.begin(), all.end());
    std::vector<Triangle> sortedStrip = strip;
    std::sort(sortedStrip.begin(), sortedStrip.end());
    EXPECT_EQ(sortedStrip, all) << "every triangle of the strip once";
}

TEST(CellLayerGroups, ACellOfOneLandTypeIsTheStripInOneGroup)
{
    for (const int16_t slot : {int16_t(0), int16_t(-1)}) {
        SCOPED_TRACE(slot);
        std::vector<LandscapeVertex> cell(LandscapeVertex::kPerCell, LandscapeVertex{});
        for (LandscapeVertex& vertex : cell)
            vertex.landTypeSlot = slot;
        std::vector<uint16_t> indices(kCellListIndices);
        const tkx::Vector<CellLayerGroup> groups = MakeCellLayerGroups(cell.data(), indices.data());
        ASSERT_EQ(1u, groups.size());
        EXPECT_EQ(slot < 0 ? 0 : 1, groups[0].slotCount);
        EXPECT_EQ(kCellListTriangles, groups[0].triangles);
        EXPECT_EQ(StripTriangles(), GroupTriangles(indices.data(), groups[0]));
        EXPECT_EQ((Triangle{17, 0, 18}), GroupTriangles(indices.data(), groups[0])[0]);
        EXPECT_EQ((Triangle{0, 1, 18}), GroupTriangles(indices.data(), groups[0])[1]);
    }
}

}  // namespace celllayergroupstest
