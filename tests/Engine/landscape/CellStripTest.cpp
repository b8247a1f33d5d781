#include "Engine/landscape/CellStrip.h"
#include "Engine/landscape/LandscapeVertex.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cellstriptest {

TEST(CellStrip, EveryLevelHasItsCountsAndDrawsInsideTheCell)
{
    const struct {
        int indices;
        int primitives;
    } levels[kCellLevels] = {{576, 572}, {160, 156}, {48, 44}, {16, 12}};
    for (int level = 0; level < kCellLevels; ++level) {
        SCOPED_TRACE(level);
        const std::vector<uint16_t> strip = MakeCellStrip(level);
        EXPECT_EQ(levels[level].indices, CellStripIndexCount(level));
        EXPECT_EQ(levels[level].primitives, CellStripPrimitives(level));
        ASSERT_EQ(size_t(levels[level].indices), strip.size());
        // A strip of p triangles reads p + 2 indices: all of them lie in the cell's 289 vertices.
        const auto drawnEnd = strip.begin() + CellStripPrimitives(level) + 2;
        EXPECT_LT(*std::max_element(strip.begin(), drawnEnd), LandscapeVertex::kPerCell);
    }
}

TEST(CellStrip, BandsRunAlongZAndJoinThroughDegenerateTriangles)
{
    const std::vector<uint16_t> coarse = MakeCellStrip(3);
    // Step 8: bands x 0..8 and 8..16, each with the pairs at z 0, 8, 16 and a join pair.
    EXPECT_EQ((std::vector<uint16_t>{136, 0, 144, 8, 152, 16, 16, 272, 272, 136, 280, 144, 288, 152, 152, 408}),
              coarse);
    const std::vector<uint16_t> full = MakeCellStrip(0);
    EXPECT_EQ((std::vector<uint16_t>{17, 0, 18, 1}), std::vector<uint16_t>(full.begin(), full.begin() + 4));
    EXPECT_EQ(16, full[34]);
    EXPECT_EQ(34, full[35]);
}

}  // namespace cellstriptest
