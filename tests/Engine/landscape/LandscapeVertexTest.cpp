/*
 * Checks the helpers that turn edits of the height grid into updates of per-cell vertex blocks.
 * Each cell has its own block of 17 x 17 = 289 vertices, x offset outer and z offset inner, while
 * the grid itself is stored row by row with x inner. TouchedCells finds the cells to rewrite; the
 * two Write functions fill separate members of the same vertices and must leave each other's
 * alone.
 */
#include "Engine/landscape/LandscapeVertex.h"
#include "Engine/landscape/TerrainGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace landscapevertextest {

constexpr int kGridLevelSize = 2, kGridSize = 32;
constexpr size_t kGridVertices = size_t(kGridSize + 1) * size_t(kGridSize + 1);

}  // namespace landscapevertextest

using namespace landscapevertextest;

TEST(LandscapeVertex, EditedVerticesTouchTheCellsAroundThemWithinTheGrid)
{
    // The expected spans match (first - 1) / 16 to (first + count) / 16, clamped to the grid.
    // Vertex 16 borders cells 0 and 1; for first 30, count 2 the end is 32, so cell 2 is included.
    const struct {
        int first, count, levelSize;
        CellSpan cells;
    } cases[] = {
        {0, 1, 4, {0, 0}},    {15, 1, 4, {0, 1}},    {16, 1, 4, {0, 1}},  {17, 0, 4, {1, 1}},
        {30, 2, 4, {1, 2}},   {60, 10, 4, {3, 3}},   {-40, 5, 4, {0, 0}}, {0, 64, 4, {0, 3}},
        {0, 2147483647, 4, {0, 3}},
    };
    for (const auto& c : cases) {
        const CellSpan span = TouchedCells(c.first, c.count, c.levelSize);
        EXPECT_EQ(c.cells.first, span.first) << c.first << " " << c.count;
        EXPECT_EQ(c.cells.last, span.last) << c.first << " " << c.count;
    }
}

TEST(LandscapeVertex, CellVerticesTakeHeightAndTruncatedNormalOfTheirVertex)
{
    std::vector<float> heights(kGridVertices);
    std::vector<CVector> normals(kGridVertices);
    for (size_t i = 0; i < kGridVertices; ++i) {
        heights[i] = float(i);
        normals[i] = CVector(-0.7071068f, 0.99999f, 0.3f);
    }
    normals[33 * 20 + 16 + 5] = CVector(0.5f, -0.001f, 0.8f);
    const TerrainGrid grid{heights.data(), kGridSize};
    // The fill values are markers: whatever WriteCellHeights should not touch must still hold them
    // afterwards.
    std::vector<LandscapeVertex> buffer(size_t(kGridLevelSize * kGridLevelSize * LandscapeVertex::kPerCell),
                                        LandscapeVertex{-1.0f, 77, 55, 0, 0});
    WriteCellHeights(buffer.data() + FirstCellVertex(1, 1, kGridLevelSize), grid, normals.data(), 1, 1);

    // Cell (1, 1) is block 3; vertex dx 5, dz 4 belongs to height vertex (21, 20).
    const LandscapeVertex& vertex = buffer[size_t(3 * 289 + 5 * 17 + 4)];
    EXPECT_FLOAT_EQ(float(33 * 20 + 21), vertex.height);
    // Components are scaled by 1024 and truncated towards zero: 0.5 gives 512, -0.001 gives -1.024
    // and so -1. The vertex's normalZ comes from the vector's second component.
    EXPECT_EQ(512, vertex.normalX);
    EXPECT_EQ(-1, vertex.normalZ);
    EXPECT_EQ(77, vertex.gridPosition);
    EXPECT_EQ(55, vertex.landTypeSlot);
    const LandscapeVertex& corner = buffer[size_t(3 * 289 + 16 * 17 + 16)];
    EXPECT_FLOAT_EQ(float(33 * 32 + 32), corner.height);
    EXPECT_EQ(-724, corner.normalX);
    EXPECT_EQ(1023, corner.normalZ);
    // Other blocks are left alone.
    EXPECT_FLOAT_EQ(-1.0f, buffer[size_t(2 * 289 + 288)].height);
}

TEST(LandscapeVertex, LandTypeSlotsComeFromTheCellsRemapAndUnusedIsMinusOne)
{
    std::vector<uint8_t> tileMap(kGridVertices, 2);
    tileMap[16] = 0;
    tileMap[15] = 9;
    // Type 0 is marked unused by 255, and type 2 gets slot 1. The length 3 passed along with the
    // array bounds the lookup, so type 9 must give -1 without a read past its end.
    const uint8_t remap[] = {255, 7, 1};
    std::vector<LandscapeVertex> cell(LandscapeVertex::kPerCell, LandscapeVertex{3.0f, 0, 99, 5, 6});
    // Cell (1, 0): its vertex dx 0, dz 0 is height vertex (16, 0).
    WriteCellLandTypeSlots(cell.data(), tileMap.data(), kGridSize, remap, 3, 1, 0);
    EXPECT_EQ(-1, cell[0].landTypeSlot);
    EXPECT_EQ(1, cell[1].landTypeSlot);
    EXPECT_EQ(1, cell[288].landTypeSlot);
    EXPECT_FLOAT_EQ(3.0f, cell[0].height);
    EXPECT_EQ(5, cell[0].normalX);
    // Cell (0, 0) reaches vertex (15, 0), whose type 9 the remap does not cover.
    WriteCellLandTypeSlots(cell.data(), tileMap.data(), kGridSize, remap, 3, 0, 0);
    EXPECT_EQ(-1, cell[15 * 17].landTypeSlot);
    EXPECT_EQ(-1, cell[16 * 17].landTypeSlot);
    EXPECT_EQ(1, cell[14 * 17].landTypeSlot);
}
