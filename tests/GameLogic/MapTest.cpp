/*
 * Checks the navigation grid: its size from cell size and extent, reads by cell and by position,
 * the line, thick line and square tests, loading from raw bytes, and the global pointer to the
 * current map. Most maps are drawn as rows of characters, with the row as z and the column as x;
 * '.' reads 0, 'o' 40, 'x' 200 and '#' 255. A blocking test is true when a visited cell is above
 * the given threshold. Cells outside the grid read 255, so leaving it blocks at 254 but not at
 * 255. A map without a grid answers in the same way.
 */
#include "GameLogic/Map.h"
#include "NavigationFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace maptest {

using navigationtest::DrawnMap;

TEST(NavigationMap, CellsAlongEachAxisAreTheLevelEdgeOverTheCellSize)
{
    // The level size counts units of 128, so level 8 with cells of 16 gives 1024 / 16 = 64. In the
    // last case 512 / 24 is 21.3, and the incomplete cell at the edge is dropped.
    const struct {
        float cellSize;
        int levelSize, cells;
    } cases[] = {{16, 8, 64}, {4, 8, 256}, {16, 4, 32}, {24, 4, 21}};
    for (const auto& c : cases) {
        ai::Map map;
        const float edge = float(c.levelSize) * 128.0f;
        map.Create(c.cellSize, c.cellSize, edge, edge);
        EXPECT_EQ(c.cells, map.GetWidth()) << c.cellSize;
        EXPECT_EQ(c.cells, map.GetHeight()) << c.cellSize;
        // The farthest corner is readable and holds zero right after Create, before anything is
        // loaded.
        EXPECT_EQ(0, map.GetCell(c.cells - 1, c.cells - 1));
    }
}

TEST(NavigationMap, OutsideTheGridIs255AndCoordinatesTruncateTowardZero)
{
    DrawnMap drawn({"o.", ".#"}, 16.0f);
    const ai::Map& map = drawn.map;
    EXPECT_EQ(255, map.GetCell(-1, 0));
    EXPECT_EQ(255, map.GetCell(2, 0));
    EXPECT_EQ(255, map.GetCell(0, 2));
    // This 255 is a drawn '#' inside the grid; a read cannot tell it from the outside.
    EXPECT_EQ(255, map.GetCell(1, 1));
    // -0.5 / 16 truncates to cell 0, and so does -15.9 / 16, so a strip almost one cell wide
    // before the edge still reads the first cell. At -16 the index is -1, which is outside.
    EXPECT_EQ(40, map.GetCellAtPos(-0.5f, 0.0f));
    EXPECT_EQ(40, map.GetCellAtPos(-15.9f, 15.9f));
    EXPECT_EQ(0, map.GetCellAtPos(31.9f, 0.0f));
    EXPECT_EQ(255, map.GetCellAtPos(-16.0f, 0.0f));
}

// Blocking one cell at a time shows which cells the walk from (0, 0) to (2, 1) visits; a tie
// steps in z first.
TEST(NavigationMap, TheLineWalkVisitsTheCellsOfItsStepRule)
{
    // From (0, 0) to (1, 1) both steps are equally due. Blocking (0, 1) stops the line and
    // blocking (1, 0) does not, which shows that z went first.
    DrawnMap zStepBlocked({"..", "#."});
    EXPECT_TRUE(zStepBlocked.map.IsLineBlocked(0, 0, 1, 1, 254));
    DrawnMap xStepBlocked({".#", ".."});
    EXPECT_FALSE(xStepBlocked.map.IsLineBlocked(0, 0, 1, 1, 254));
    // Drawn as a picture, the walk is (0, 0), (1, 0), (1, 1), (2, 1): it changes one coordinate at
    // a time and never cuts a corner. The way back has to visit the same four cells.
    const std::vector<std::string> visited = {"##.", ".##"};
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 3; ++x) {
            std::vector<std::string> rows = {"...", "..."};
            rows[size_t(z)][size_t(x)] = '#';
            DrawnMap drawn(rows);
            EXPECT_EQ(visited[size_t(z)][size_t(x)] == '#', drawn.map.IsLineBlocked(0, 0, 2, 1, 254))
                << x << "," << z;
            EXPECT_EQ(visited[size_t(z)][size_t(x)] == '#', drawn.map.IsLineBlocked(2, 1, 0, 0, 254))
                << "backwards " << x << "," << z;
        }
}

TEST(NavigationMap, LineAndSquareTestsBlockOnlyAboveTheirThreshold)
{
    // The 'x' reads 200, so a threshold of 199 blocks and 200 does not: the comparison is strictly
    // greater.
    DrawnMap drawn({"x...", "...."});
    const ai::Map& map = drawn.map;
    EXPECT_TRUE(map.IsLineBlocked(0, 0, 3, 0, 199)) << "the start cell alone";
    EXPECT_FALSE(map.IsLineBlocked(0, 0, 3, 0, 200));
    EXPECT_TRUE(map.IsLineBlocked(0, 0, 0, 0, 199)) << "a line of no length tests its cell";
    EXPECT_FALSE(map.IsLineBlocked(1, 1, 3, 1, 0));
    // The grid is four cells wide, so x = 4 is the first column outside and reads 255.
    EXPECT_TRUE(map.IsLineBlocked(3, 1, 4, 1, 254)) << "an end outside the grid";
    EXPECT_FALSE(map.IsLineBlocked(3, 1, 40, 1, 255)) << "nothing is above 255";
    EXPECT_TRUE(map.IsSquareBlocked(0.5f, 0.5f, 0.5f, 199));
    EXPECT_FALSE(map.IsSquareBlocked(0.5f, 0.5f, 0.5f, 200));
}

TEST(NavigationMap, AThickLineLeavesAThreeCellCorridorOnlyWhenShiftedByTwo)
{
    // The free rows are z 1 to 3 and the line runs along row 2. A shift of 2 reaches the walls in
    // rows 0 and 4, while a shift of 1 stays on rows 1 and 3.
    DrawnMap drawn({
        "############",
        "#..........#",
        "#..........#",
        "#..........#",
        "############",
    });
    EXPECT_TRUE(drawn.map.IsThickLineBlocked(3, 2, 8, 2, 2, 254));
    EXPECT_FALSE(drawn.map.IsThickLineBlocked(3, 2, 8, 2, 1, 254));
    EXPECT_FALSE(drawn.map.IsThickLineBlocked(3, 2, 8, 2, 0, 254));
    // The shift applies along x as well: the start at x = 1 moves to x = 0, which is wall.
    EXPECT_TRUE(drawn.map.IsThickLineBlocked(1, 2, 8, 2, 1, 254)) << "shifted by -1 into the end wall";
}

TEST(NavigationMap, TheSquareCoversTheRadiusInWholeCells)
{
    // The one free cell spans 16 to 32 on both axes. A radius of 15.9 is zero whole cells and
    // tests that cell alone; 16 is one whole cell and brings in the walls around it.
    DrawnMap drawn({"###", "#.#", "###"}, 16.0f);
    const ai::Map& map = drawn.map;
    EXPECT_FALSE(map.IsSquareBlocked(24.0f, 24.0f, 15.9f, 0)) << "below the cell size: the cell under the point";
    EXPECT_FALSE(map.IsSquareBlocked(17.0f, 31.0f, 0.0f, 0));
    EXPECT_TRUE(map.IsSquareBlocked(24.0f, 24.0f, 16.0f, 0));
    EXPECT_TRUE(map.IsSquareBlocked(24.0f, 24.0f, 1.0e9f, 254)) << "beyond the grid";
    EXPECT_FALSE(map.IsSquareBlocked(24.0f, 24.0f, 1.0e9f, 255));
}

TEST(NavigationMap, TheFileGivesTheGridItsFirstBytesRowByRow)
{
    test::TempFolder folder;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        // The grid is 3 by 2, so six bytes are used. A short file leaves the remaining cells at
        // zero, and bytes beyond the sixth are ignored.
        std::vector<int> cells;
    } cases[] = {
        {"missing", {}, {0, 0, 0, 0, 0, 0}},
        {"short.raw", {1, 2, 3}, {1, 2, 3, 0, 0, 0}},
        {"exact.raw", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {"long.raw", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        std::string path = folder / c.name;
        // The case without bytes is not written to disk, so its path names no file. The load then
        // has to leave the zeros in place and log nothing.
        if (!c.bytes.empty())
            path = folder.Write(c.name, c.bytes);
        ai::Map map;
        map.Create(10.0f, 10.0f, 30.0f, 20.0f);
        test::LogCapture log;
        map.Load(CStr(path.c_str()));
        EXPECT_TRUE(log.texts().empty()) << c.name;
        std::vector<int> cells;
        // x runs fastest, matching the order of the bytes in the file.
        for (int z = 0; z < map.GetHeight(); ++z)
            for (int x = 0; x < map.GetWidth(); ++x)
                cells.push_back(map.GetCell(x, z));
        EXPECT_EQ(c.cells, cells) << c.name;
    }
}

TEST(NavigationMap, SizesThatMakeNoGridLeaveAnErrorAndReadsOf255)
{
    const float nan = std::nanf("");
    const struct {
        float cellSize, extent;
    } cases[] = {{0, 512}, {-16, 512}, {16, 0}, {16, -512}, {nan, 512}, {16, nan}, {1024, 512}, {0.001f, 512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cellSize << " " << c.extent);
        ai::Map map;
        test::LogCapture log;
        map.Create(c.cellSize, c.cellSize, c.extent, c.extent);
        // Reset on a map without a grid must report an error of its own, which is the second line
        // expected below.
        map.Reset();
        const std::vector<std::string> lines = log.texts();
        // Stops here unless both lines exist, because they are indexed next.
        ASSERT_EQ(2u, lines.size());
        // rfind with start 0 can only match at the beginning, so this checks the prefix and leaves
        // the rest of the message free.
        EXPECT_EQ(0u, lines[0].rfind("Error: navigation map not created", 0)) << lines[0];
        EXPECT_EQ("Error: map field was not created", lines[1]);
        EXPECT_FALSE(map.HasGrid());
        EXPECT_EQ(0, map.GetWidth());
        EXPECT_EQ(255, map.GetCell(0, 0));
        EXPECT_EQ(255, map.GetCellAtPos(8.0f, 8.0f));
        EXPECT_TRUE(map.IsSquareBlocked(8.0f, 8.0f, 10.0f, 254));
        EXPECT_FALSE(map.IsSquareBlocked(8.0f, 8.0f, 10.0f, 255));
    }
}

TEST(NavigationMap, TheCurrentMapGoesWithIt)
{
    {
        ai::Map map;
        ai::Map::SetCurrent(&map);
        EXPECT_EQ(&map, ai::g_CurrentMap);
    }
    EXPECT_EQ(nullptr, ai::g_CurrentMap);
}

}  // namespace maptest
