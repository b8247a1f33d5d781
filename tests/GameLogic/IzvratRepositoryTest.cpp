// The shaped cargo: its area in the middle of the cell map, blocked rectangles, and a cell map
// that agrees with the items after every step, failed ones included.
#include "GridFixture.h"

#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "support/LogCapture.h"

namespace gltest {
namespace {

using namespace ai;

// Keeps a second, independent model of the cell map: blocks records what was blocked, and
// ExpectCellsAgree rebuilds the whole map from the area, the blocks and the items. Tests must
// block and resize through Block and Resize, or the model no longer matches the cargo.
class Cargo : public Grids {
protected:
    // Every item's cells hold its index, the rest of the area is free unless one of the blocks
    // covers it, every cell outside the area is blocked; no two items share a cell and no item
    // lies on a block unless allowed.
    void ExpectCellsAgree(const char* step, bool itemsOnBlocks = false) const
    {
        const GridRect area = cargo.GetArea();
        ASSERT_EQ(area.w, cargo.GetWidth()) << step;
        ASSERT_EQ(area.h, cargo.GetHeight()) << step;
        const int width = cargo.GetMaxWidth();
        // Everything starts blocked, so the cells outside the area keep that value after the area
        // is freed. The order matters: area, then blocks, then items, each written over the one
        // before.
        std::vector<int32_t> expected(size_t(width) * cargo.GetMaxHeight(), CELL_BLOCKED);
        auto fill = [&](const GridRect& rect, auto value) {
            // Clipping to the map keeps a rectangle that reaches past its edge from indexing
            // outside the vector.
            const GridRect cells = GridRect{0, 0, width, cargo.GetMaxHeight()}.Intersect(rect);
            for (int y = cells.y; y < cells.y + cells.h; ++y)
                for (int x = cells.x; x < cells.x + cells.w; ++x)
                    value(expected[size_t(y) * width + x]);
        };
        fill(area, [](int32_t& cell) { cell = CELL_FREE; });
        for (const GridRect& block : blocks)
            fill(block, [](int32_t& cell) { cell = CELL_BLOCKED; });
        for (int i = 0; i < cargo.GetItemsCount(); ++i) {
            GridRect rect = cargo.GetItem(i).GetRect();
            ASSERT_TRUE(GridRect({0, 0, cargo.GetWidth(), cargo.GetHeight()}).Contains(rect)) << step << " item " << i;
            // Items are placed in area cells, blocks in map cells; with the area at (3, 3), an
            // item at (1, 0) fills map cell (4, 3).
            rect.x += area.x;
            rect.y += area.y;
            fill(rect, [&](int32_t& cell) {
                // Tested before the cell is overwritten: an index already there means that two
                // items share the cell.
                EXPECT_TRUE(cell == CELL_FREE || (itemsOnBlocks && cell == CELL_BLOCKED)) << step << " item " << i;
                cell = i;
            });
        }
        for (int y = 0; y < cargo.GetMaxHeight(); ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(cargo.GetCell(x, y), expected[size_t(y) * width + x]) << step << " cell " << x << " " << y;
    }
    void Block(const GridRect& rect)
    {
        EXPECT_TRUE(cargo.BlockCells(rect));
        blocks.push_back(rect);
    }
    bool Resize(int width, int height)
    {
        const bool resized = cargo.SetSize(width, height);
        // A refused resize keeps the old blocks in the cargo, so the model may forget them only on
        // success.
        if (resized)
            blocks.clear();
        return resized;
    }
    // A 10 x 10 map with the area 4 x 3.
    void SmallMap()
    {
        cargo.SetMaxSize(10, 10);
        ASSERT_TRUE(Resize(4, 3));
    }

    IzvratRepository cargo;
    std::vector<GridRect> blocks;
};

TEST_F(Cargo, TheAreaLiesInTheMiddleOfTheMap)
{
    SmallMap();
    // The margins are halved and rounded down: (10 - 4) / 2 = 3 and (10 - 3) / 2 = 3.
    EXPECT_EQ(cargo.GetArea(), (GridRect{3, 3, 4, 3}));
    Put(cargo, Stack(CELL, 1), 0, 0);
    EXPECT_EQ(cargo.GetCell(3, 3), 0);
    ExpectCellsAgree("placed");
    // A width of 12 is cut to the map's 10 and the call still succeeds; the area then starts at x
    // = 0 and y = (10 - 5) / 2 = 2.
    ASSERT_TRUE(Resize(12, 5));
    EXPECT_EQ(cargo.GetWidth(), 10);
    EXPECT_EQ(cargo.GetHeight(), 5);
    EXPECT_EQ(cargo.GetArea(), (GridRect{0, 2, 10, 5}));
    ExpectCellsAgree("resized");
    // An item stays inside the area, even where the area reaches the edge of the map.
    for (auto [x, y] : {std::pair{9, 0}, std::pair{-1, 1}, std::pair{0, 4}}) {
        // The square is 2 x 2: at x = 9 it would need column 10, at y = 4 row 5, and x = -1 lies
        // left of the area.
        GeomRepositoryItem square = Stack(SQUARE, 1);
        EXPECT_FALSE(cargo.AddItemAt(square, x, y)) << x << " " << y;
    }
    ExpectCellsAgree("refused");
}

TEST_F(Cargo, BlockingMovesTheItemsOffTheBlockedCells)
{
    SmallMap();
    Put(cargo, Stack(CELL, 2), 0, 0);
    // Map cell (3, 3) is area cell (0, 0), right under the stack, which moves to the next free
    // cell of the row.
    Block({3, 3, 1, 1});
    EXPECT_EQ(Places(cargo), (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(cargo.GetCell(3, 3), CELL_BLOCKED);
    ExpectCellsAgree("blocked");
    GeomRepositoryItem cell = Stack(CELL_B, 1);
    EXPECT_FALSE(cargo.AddItemAt(cell, 0, 0));
    ExpectCellsAgree("refused on the block");
}

TEST_F(Cargo, ItemsMoveOverTheirOwnCellsAndOntoOthersOnlyToMerge)
{
    SmallMap();
    Put(cargo, Stack(TALL, 2), 0, 0);
    Put(cargo, Stack(TALL, 3), 1, 0);
    Put(cargo, ObjectItem("post"), 2, 0);
    ExpectCellsAgree("placed");
    const GeomRepositoryItem first = cargo.GetItem(0);
    // Starts at a value that no call should return, so the -1 below proves that the index is
    // written even when there is no merge.
    int index = 7;
    // One cell down, the tall item overlaps only its own old cell, which does not count against
    // it, so both units fit. Its present place gives 0, as nothing would move.
    EXPECT_EQ(cargo.CanPlaceItemAt(first, 0, 1, &index), 2);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(cargo.CanPlaceItemAt(first, 0, 0, &index), 0);
    // Exactly on the other tall stack the units can merge, and index names that stack. One cell
    // lower it covers the stack only in part and is refused.
    EXPECT_EQ(cargo.CanPlaceItemAt(first, 1, 0, &index), 2);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(cargo.CanPlaceItemAt(first, 1, 1, &index), 0);
    EXPECT_EQ(cargo.CanPlaceItemAt(first, 2, 0, &index), 0);
    EXPECT_EQ(cargo.CanPlaceItemAt(ObjectItem("post"), 0, 1, &index), 0);

    GeomRepositoryItem more = Stack(TALL, 2);
    EXPECT_TRUE(cargo.AddItemAt(more, 1, 0));
    EXPECT_EQ(cargo.GetAmountAt(1), 5);
    ExpectCellsAgree("merged");
}

TEST_F(Cargo, ClearKeepsTheBlocksAndResizingDropsThem)
{
    SmallMap();
    Block({4, 4, 1, 1});
    GeomRepositoryItem square = Stack(SQUARE, 1);
    ASSERT_TRUE(cargo.AddItem(square, 0));
    ExpectCellsAgree("placed");
    cargo.Clear(false);
    EXPECT_EQ(cargo.GetCell(4, 4), CELL_BLOCKED);
    ExpectCellsAgree("cleared");
    // Even a resize to the same size drops the blocks, while Clear above left them alone.
    ASSERT_TRUE(Resize(4, 3));
    EXPECT_EQ(cargo.GetCell(4, 4), CELL_FREE);
    ExpectCellsAgree("resized");
}

TEST_F(Cargo, TakingOutAMiddleItemLowersTheLaterIndices)
{
    SmallMap();
    for (int x = 0; x < 3; ++x)
        Put(cargo, Stack(CELL, 1 + x), x, 0);
    Put(cargo, ObjectItem("crate"), 0, 1);
    ExpectCellsAgree("placed");
    // Asking for 5 of a stack of 2 gives 2 and empties it. The stack at area cell (2, 0) then
    // moves from index 2 to 1, and its map cell (5, 3) must follow.
    EXPECT_EQ(cargo.RemoveAmountAtAndNotify(1, 5), 2);
    ASSERT_EQ(cargo.GetItemsCount(), 3);
    EXPECT_EQ(cargo.GetCell(5, 3), 1);
    EXPECT_EQ(cargo.GetCell(4, 3), CELL_FREE);
    ExpectCellsAgree("taken out");
}

TEST_F(Cargo, CellsValueOfARectangle)
{
    SmallMap();
    Put(cargo, Stack(SQUARE, 1), 0, 0);
    struct Case {
        GridRect rect;
        int own;
        int value;
    };
    // A rectangle with one value throughout gives that value, even if it is the own item's index.
    // Otherwise own cells count as free: {4, 3, 2, 2} covers a column of the square and a free
    // one, mixed for -1 but free for 0. Cells off the map are ignored, so {-2, 0, 3, 1} comes down
    // to the blocked cell (0, 0), while a rectangle with no cell on the map gives CELLS_MIXED.
    const Case cases[] = {
        {{3, 3, 2, 2}, -1, 0},        {{3, 3, 2, 2}, 0, 0},          {{5, 3, 2, 3}, -1, CELL_FREE},
        {{4, 3, 2, 2}, -1, CELLS_MIXED}, {{4, 3, 2, 2}, 0, CELL_FREE}, {{0, 0, 3, 3}, -1, CELL_BLOCKED},
        {{2, 3, 2, 1}, 0, CELLS_MIXED}, {{10, 0, 2, 2}, -1, CELLS_MIXED}, {{-4, -4, 4, 4}, -1, CELLS_MIXED},
        {{0, 0, 0, 5}, -1, CELLS_MIXED}, {{-2, 0, 3, 1}, -1, CELL_BLOCKED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cargo.GetCellsValue(c.rect, c.own), c.value) << c.rect.x << " " << c.rect.y << " " << c.own;
}

TEST_F(Cargo, FailedResizingAndBlockingKeepTheLayoutAndItsCells)
{
    SmallMap();
    // Lies outside the area, so it moves nothing, but it must survive the refused resize.
    Block({7, 0, 1, 1});
    Put(cargo, Stack(SQUARE, 1), 0, 0);
    Put(cargo, ObjectItem("crate"), 2, 0);
    ExpectCellsAgree("placed");
    std::vector<int32_t> cells;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            cells.push_back(cargo.GetCell(x, y));
    const GeomRepository::Items items = cargo.GetItems();

    // The square and the crate no longer fit together in 3 x 3. Size, items and every cell must be
    // as they were before the attempt.
    EXPECT_FALSE(Resize(3, 3));
    EXPECT_EQ(cargo.GetWidth(), 4);
    EXPECT_EQ(cargo.GetHeight(), 3);
    EXPECT_EQ(cargo.GetItems(), items);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(cargo.GetCell(x, y), cells[size_t(y) * 10 + x]) << x << " " << y;
    ExpectCellsAgree("resize refused");

    // No place is left for the square: it stays on its cells, which it keeps.
    Block({4, 4, 1, 1});
    EXPECT_EQ(cargo.GetItems(), items);
    ExpectCellsAgree("block over the items", true);
    EXPECT_EQ(cargo.GetCell(4, 4), 0);
    EXPECT_TRUE(asserts.texts().empty());
}

// The vehicle's set-up: the cargo made 15 x 35, clipped to the map, then the basket's size with
// its slot rectangles and their borders blocked, then cargo first fit around them.
TEST_F(Cargo, VehicleSequence)
{
    cargo.SetMaxSize(13, 13);
    ASSERT_TRUE(Resize(15, 35));
    EXPECT_EQ(cargo.GetWidth(), 13);
    EXPECT_EQ(cargo.GetHeight(), 13);
    ExpectCellsAgree("created");
    ASSERT_TRUE(Resize(10, 10));
    const GridRect area = cargo.GetArea();
    EXPECT_EQ(area, (GridRect{1, 1, 10, 10}));
    // A 1 x 2 slot at basket cell (1, 1) and a 2 x 3 slot at (6, 5), each with its border.
    Block({area.x + 0, area.y + 0, 3, 4});
    // A border of one cell on each side turns the 1 x 2 slot at (1, 1) into 3 x 4 at (0, 0), and
    // the 2 x 3 slot at (6, 5) into 4 x 5 at (5, 4).
    Block({area.x + 5, area.y + 4, 4, 5});
    ExpectCellsAgree("slots blocked");
    // First fit takes the first cell, row by row, at which CanPlaceItemAt gives units.
    auto firstPlace = [&](const GeomRepositoryItem& item) {
        for (int y = 0; y < cargo.GetHeight(); ++y)
            for (int x = 0; x < cargo.GetWidth(); ++x)
                if (cargo.CanPlaceItemAt(item, x, y, nullptr) > 0)
                    return std::pair{x, y};
        return std::pair{-1, -1};
    };
    int placed = 0;
    for (int i = 0; i < 40; ++i) {
        GeomRepositoryItem item = i % 3 == 0 ? ObjectItem("crate") : i % 3 == 1 ? ObjectItem("post") : Stack(CELL, 5);
        // Has to be worked out before AddItem changes the map. When AddItem refuses, the search
        // must have found no place either.
        const std::pair<int, int> expected = firstPlace(item);
        if (!cargo.AddItem(item, 0)) {
            EXPECT_EQ(expected, (std::pair{-1, -1}));
            break;
        }
        EXPECT_EQ(Places(cargo).back(), expected) << i;
        ++placed;
        ExpectCellsAgree("added");
    }
    EXPECT_GT(placed, 10);
    EXPECT_FALSE(cargo.CanPlaceItem(ObjectItem("crate")));
    cargo.Clear(false);
    ExpectCellsAgree("emptied");
}

TEST_F(Cargo, MapSizeFromTheGlobalPropertiesAndItsBounds)
{
    int (&maxSize)[2] = g_GlobalProperties.m_izvratRepositoryMaxSize;
    const int saved[2] = {maxSize[0], maxSize[1]};
    maxSize[0] = 7;
    maxSize[1] = 9;
    IzvratRepository made;
    // The constructor has read the limits by now, so the shared values are put back at once,
    // before a check can fail.
    maxSize[0] = saved[0];
    maxSize[1] = saved[1];
    EXPECT_EQ(made.GetMaxWidth(), 7);
    EXPECT_EQ(made.GetMaxHeight(), 9);
    EXPECT_EQ(made.GetArea(), (GridRect{3, 4, 1, 1}));

    test::LogCapture log;
    for (auto [width, height] : {std::pair{-3, 5}, std::pair{5000, 5000}}) {
        // One bad side resets both: -3 x 5 has a usable height, yet width and height both fall
        // back to the default.
        made.SetMaxSize(width, height);
        EXPECT_EQ(made.GetMaxWidth(), IzvratRepository::kDefaultMaxSize);
        EXPECT_EQ(made.GetMaxHeight(), IzvratRepository::kDefaultMaxSize);
    }
    EXPECT_TRUE(test::Logged(log, "Error: invalid repository size -3 x 5"));
    EXPECT_TRUE(test::Logged(log, "Error: invalid repository size 5000 x 5000"));
    EXPECT_EQ(made.Clone(), nullptr);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"this class must not be copied\""});
}

}  // namespace
}  // namespace gltest
