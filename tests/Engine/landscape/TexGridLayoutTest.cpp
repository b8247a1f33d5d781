#include "Engine/landscape/TexGridLayout.h"

#include <gtest/gtest.h>

namespace texgridlayouttest {

TEST(TexGridLayout, CellsFindTheirTextureAndKey)
{
    const struct {
        int levelSize, rows, cellCol, cellRow;
        int column, row, key;
    } cases[] = {
        {32, 2, 17, 3, 1, 0, 1},
        {32, 2, 3, 17, 0, 1, 65536},
        {32, 1, 31, 31, 0, 0, 0},
        // k = 10: cells 30 and 31 lie past the three rows and take the last one.
        {32, 3, 31, 30, 2, 2, 2 + 2 * 65536},
        // More rows than cells: each cell its own texture.
        {2, 4, 1, 1, 1, 1, 1 + 65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelSize << " " << c.rows << " " << c.cellCol << "," << c.cellRow);
        const TexGridLayout layout(c.levelSize, c.rows, 0.0f);
        EXPECT_EQ(c.column, layout.IndexOfCell(c.cellCol));
        EXPECT_EQ(c.row, layout.IndexOfCell(c.cellRow));
        EXPECT_EQ(c.key, layout.KeyOfCell(c.cellCol, c.cellRow));
    }
}

TEST(TexGridLayout, WorldParamsMapTheTextureInsideItsInset)
{
    const TexGridLayout plain(32, 2, 0.0f);
    const std::array<float, 4> p = plain.WorldParams(1, 0);
    EXPECT_FLOAT_EQ(1.0f / 2048.0f, p[0]);
    EXPECT_FLOAT_EQ(-1.0f / 2048.0f, p[1]);
    EXPECT_FLOAT_EQ(-2048.0f, p[2]);
    EXPECT_FLOAT_EQ(-2048.0f, p[3]);

    const float inset = TexGridInset(8, 2);
    const TexGridLayout inner(8, 2, inset);
    const std::array<float, 4> q = inner.WorldParams(1, 1);
    const float x0 = 512.0f, z0 = 512.0f, span = 512.0f;
    EXPECT_NEAR(inset, (x0 + q[2]) * q[0], 1e-5f);
    EXPECT_NEAR(1.0f - inset, (x0 + span + q[2]) * q[0], 1e-5f);
    EXPECT_NEAR(1.0f - inset, (z0 + q[3]) * q[1], 1e-5f);
    EXPECT_NEAR(inset, (z0 + span + q[3]) * q[1], 1e-5f);
}

TEST(TexGridLayout, InsetsFollowTheRowCount)
{
    EXPECT_FLOAT_EQ(0.3f / 4.6f, TexGridInset(8, 2));
    EXPECT_FLOAT_EQ(0.0f, TexGridInset(8, 1));
    EXPECT_FLOAT_EQ(0.0f, TexGridInset(8, 0));
}

TEST(TexGridLayout, CellParamsRepeatForCellsPastTheGrid)
{
    // L = 5 on a grid of two: k = 2, cell 4 lies past the grid and reuses the coordinates of cell 0.
    const TexGridLayout layout(5, 2, 0.1f);
    const std::array<float, 3> first = layout.CellParams(0, 1), past = layout.CellParams(4, 3);
    const float s = (1.0f - 0.2f) / 32.0f;
    EXPECT_FLOAT_EQ(s, first[2]);
    EXPECT_FLOAT_EQ(0.1f, first[0]);
    EXPECT_FLOAT_EQ(16.0f * s + 0.1f, first[1]);
    EXPECT_EQ(first, past);
    // The last step of a texture's last cell ends at 1 - inset.
    const std::array<float, 3> last = layout.CellParams(1, 1);
    EXPECT_NEAR(0.9f, last[0] + 16.0f * last[2], 1e-6f);
}

TEST(TexGridLayout, AnEmptyGridHasNoIndexBeyondZero)
{
    const TexGridLayout empty(8, 0, 0.0f);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(0, empty.IndexOfCell(7));
}

}  // namespace texgridlayouttest
