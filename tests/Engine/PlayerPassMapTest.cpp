/*
 * Checks the map of cells that hold 0 to 3: its packing in files and memory, the borders it
 * computes, and what it does with input it refuses. Files are built byte by byte with
 * WriteChunkContainer, so that versions and damage which Save would not write can be loaded. The
 * expected cells show that 1 is a blocked cell, 2 the border around it and 0 a free one. Failed
 * loads start from a filled map, because an empty one could not show that the old cells survive.
 */
#include "Engine/PlayerPassMap.h"

#include "Core/stringtkx.h"
#include "support/AssertRecorder.h"
#include "support/ChunkContainer.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kChunk = PlayerPassMap::kDataChunk;

// Builds the body of the data chunk: the side as four bytes, then the cells exactly as given. The
// length is not checked against the side, which lets tests make bodies that are too short.
std::vector<uint8_t> SideAndCells(uint32_t side, const std::vector<uint8_t>& cells)
{
    std::vector<uint8_t> body;
    test::AppendBytes(body, side);
    body.insert(body.end(), cells.begin(), cells.end());
    return body;
}

// A 4 x 4 map holding every value once or more, as a map that a failed load must leave alone.
PlayerPassMap MixedMap()
{
    PlayerPassMap map;
    map.Create(4);
    map.SetCell(0, 1, 1);
    map.SetCell(2, 3, 2);
    map.SetCell(3, 0, 3);
    return map;
}

// Reads y in the inner loop, so cell (x, y) lands at index side * x + y, the order in which the
// cells are packed. Expected lists are thus written one x after another.
std::vector<uint32_t> AllCells(const PlayerPassMap& map)
{
    std::vector<uint32_t> cells;
    for (uint32_t x = 0; x < map.GetSideSize(); ++x)
        for (uint32_t y = 0; y < map.GetSideSize(); ++y)
            cells.push_back(map.GetCell(x, y));
    return cells;
}

TEST(PlayerPassMap, EmptyMapAnswersZeroWithoutAsserting)
{
    test::AssertRecorder asserts;
    const PlayerPassMap map;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(0u, map.GetCell(0, 0));
    // An empty map accepts any position. A map with cells asserts for a position outside it, as
    // the test of outside cells shows.
    EXPECT_EQ(0u, map.GetCell(70, 3));
    EXPECT_TRUE(asserts.texts().empty());
}

TEST(PlayerPassMap, CellsArePackedFourToAByteInColumnOrder)
{
    test::TempFolder folder;
    // Side 3: cell (x, y) at k = 3x + y; (0, 1) -> byte 0 bits 2-3, (1, 1) -> byte 1 bits 0-1,
    // (2, 2) -> byte 2 bits 0-1.
    const std::string path = folder / "map.bin";
    // 0x04 is 01 in bits 2-3, so cell 1 is 1; 0x02 makes cell 4 a 2, and 0x03 makes cell 8 a 3.
    // Nine cells of two bits need 18 bits, hence three bytes.
    ASSERT_TRUE(test::WriteChunkContainer(path, "PLAYERPASSMAP", 3, kChunk, SideAndCells(3, {0x04, 0x02, 0x03})));
    PlayerPassMap map;
    ASSERT_TRUE(map.Load(path.c_str()));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 0, 0, 2, 0, 0, 0, 3}), AllCells(map));
}

TEST(PlayerPassMap, BitFieldVersionReadsSetBitsAsFree)
{
    struct Case {
        uint8_t fill;
        uint32_t expected;
    };
    // Version 2 has one bit per cell with the meaning turned round: a set bit loads as 0 and a
    // clear one as 1. Values 2 and 3 cannot come from such a file.
    for (const Case c : {Case {0xFF, 0u}, Case {0x00, 1u}}) {
        test::TempFolder folder;
        const std::string path = folder / "map.bin";
        // 5 x 5 cells need 4 bytes of bits.
        const std::vector<uint8_t> body = SideAndCells(5, std::vector<uint8_t>(4, c.fill));
        ASSERT_TRUE(test::WriteChunkContainer(path, "PLAYERPASSMAP", 2, kChunk, body));
        PlayerPassMap map;
        ASSERT_TRUE(map.Load(path.c_str()));
        EXPECT_EQ(5u, map.GetSideSize());
        EXPECT_EQ(std::vector<uint32_t>(25, c.expected), AllCells(map)) << int(c.fill);
    }
}

TEST(PlayerPassMap, SaveThenLoadGivesTheSameSideAndBytes)
{
    test::TempFolder folder;
    const std::string path = folder / "map.bin";
    const PlayerPassMap saved = MixedMap();
    ASSERT_TRUE(saved.Save(path.c_str()));
    PlayerPassMap loaded;
    // The target already holds a larger map, so the load has to replace the side and the bytes and
    // not just fill what is there.
    loaded.Create(9);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    EXPECT_EQ(4u, loaded.GetSideSize());
    EXPECT_EQ(saved.GetCellBytes(), loaded.GetCellBytes());
}

TEST(PlayerPassMap, BordersSurroundBlockedCellsClippedAtTheEdges)
{
    struct Case {
        uint32_t x, y;
        std::vector<uint32_t> expected;
    };
    // Each group of five is one x. The wall at (2, 2) gets all eight neighbours as border, while
    // the one at (0, 4) sits in a corner and gets only three.
    const Case cases[] = {
        {2, 2, {0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 2, 1, 2, 0, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0}},
        {0, 4, {0, 0, 0, 2, 1, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PlayerPassMap map;
        map.Create(5);
        // A value 3 and a stale border far from the wall are recomputed as free.
        map.SetCell(4, 0, 3);
        map.SetCell(4, 1, 2);
        map.SetCell(c.x, c.y, 1);
        map.UpdateAllBorders();
        EXPECT_EQ(c.expected, AllCells(map)) << c.x << "," << c.y;
    }
}

TEST(PlayerPassMap, BordersAroundACellTouchOnlyItsBlock)
{
    PlayerPassMap map;
    map.Create(5);
    map.SetCell(0, 0, 1);
    // This second wall lies outside the block around (0, 0). Its neighbour (0, 3) would become 2
    // if the whole map were recomputed, and staying 0 proves that it was not.
    map.SetCell(0, 4, 1);
    map.UpdateBordersAround(0, 0);
    EXPECT_EQ(2u, map.GetCell(1, 1));
    EXPECT_EQ(0u, map.GetCell(0, 3));
}

TEST(PlayerPassMap, SavingAnEmptyMapWritesNoFile)
{
    test::TempFolder folder;
    const std::string path = folder / "map.bin";
    // A map without cells is refused before the file is created, so nothing is left behind on
    // disk.
    EXPECT_FALSE(PlayerPassMap().Save(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PlayerPassMap, FirstVersionAssertsAndKeepsTheMap)
{
    test::TempFolder folder;
    const std::string path = folder / "map.bin";
    ASSERT_TRUE(test::WriteChunkContainer(path, "PLAYERPASSMAP", 1, kChunk, SideAndCells(2, {0xFF})));
    PlayerPassMap map = MixedMap();
    test::AssertRecorder asserts;
    // Version 1 reports through an assertion and still returns true, so a true result does not by
    // itself mean that the cells were replaced.
    EXPECT_TRUE(map.Load(path.c_str()));
    EXPECT_EQ(std::vector<std::string> {"!\"Format not supportted\""}, asserts.texts());
    EXPECT_EQ(MixedMap().GetCellBytes(), map.GetCellBytes());
}

TEST(PlayerPassMap, RefusedFilesLogOneLineAndKeepTheMap)
{
    test::TempFolder folder;
    struct Case {
        const char* name;
        const char* type;
        uint32_t version;
        uint32_t chunk;
        std::vector<uint8_t> body;
        std::string line;
    };
    const std::string file = folder / "map.bin";
    // The longer title begins with the right one, so a comparison of the first letters alone would
    // accept it. A side of 65536 squared is 2^32, which becomes 0 in 32 bits and would make any
    // body look long enough. Side 5 has 25 cells: 50 bits need 7 bytes when packed and 25 bits
    // need 4, and each short body has one byte less.
    const Case cases[] = {
        {"title", "PASSMAP", 3, kChunk, SideAndCells(2, {0}), "Error: Bad player passmap format title: 'PASSMAP'"},
        {"longer title", "PLAYERPASSMAPS", 3, kChunk, SideAndCells(2, {0}),
         "Error: Bad player passmap format title: 'PLAYERPASSMAPS'"},
        {"version", "PLAYERPASSMAP", 4, kChunk, SideAndCells(2, {0}), "Error: Wrong player passmap format version: 4"},
        {"side 0", "PLAYERPASSMAP", 3, kChunk, SideAndCells(0, {0}),
         "Error: Bad player passmap side 0 in file " + file},
        {"side squared past 32 bits", "PLAYERPASSMAP", 3, kChunk, SideAndCells(65536, {0}),
         "Error: Bad player passmap side 65536 in file " + file},
        {"no data chunk", "PLAYERPASSMAP", 3, 7, SideAndCells(2, {0}),
         "Error: Player passmap file " + file + " holds no cell data"},
        {"chunk without a side", "PLAYERPASSMAP", 3, kChunk, {1, 0},
         "Error: Player passmap file " + file + " holds no cell data"},
        {"short packed cells", "PLAYERPASSMAP", 3, kChunk, SideAndCells(5, std::vector<uint8_t>(6)),
         "Error: Player passmap file " + file + " holds 6 bytes of cells, 7 needed"},
        {"short bit field", "PLAYERPASSMAP", 2, kChunk, SideAndCells(5, std::vector<uint8_t>(3)),
         "Error: Player passmap file " + file + " holds 3 bytes of cells, 4 needed"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(test::WriteChunkContainer(file, c.type, c.version, c.chunk, c.body));
        PlayerPassMap map = MixedMap();
        // A new capture for each case, compared as a whole list, demands exactly one line and not
        // merely that the line is among others.
        test::LogCapture log;
        EXPECT_FALSE(map.Load(file.c_str())) << c.name;
        EXPECT_EQ(std::vector<std::string> {c.line}, log.texts()) << c.name;
        EXPECT_EQ(4u, map.GetSideSize()) << c.name;
        EXPECT_EQ(MixedMap().GetCellBytes(), map.GetCellBytes()) << c.name;
    }
}

TEST(PlayerPassMap, MissingFileLogsItsPath)
{
    test::TempFolder folder;
    const std::string path = folder / "absent.bin";
    test::LogCapture log;
    PlayerPassMap map;
    EXPECT_FALSE(map.Load(path.c_str()));
    // This line has no "Error: " in front, unlike the ones for files that open but are refused.
    EXPECT_EQ(std::vector<std::string> {"Couldn't load player pass map from file " + path}, log.texts());
}

TEST(PlayerPassMap, CellsOutsideTheMapAssertAndStayUntouched)
{
    PlayerPassMap map = MixedMap();
    test::AssertRecorder asserts;
    // Three kinds of misuse on a map of side 4: x past the end, a value that does not fit two
    // bits, and y past the end.
    map.SetCell(4, 0, 1);
    map.SetCell(0, 0, 4);
    // Position 4 * 0 + 4 = 4 exists in the packed data but belongs to cell (1, 0), so both
    // coordinates are checked and not just the index. The answer is 0 after the assertion.
    EXPECT_EQ(0u, map.GetCell(0, 4));
    EXPECT_EQ((std::vector<std::string> {"x < m_sideSize && y < m_sideSize", "( uint )value <= 3",
                                         "x < m_sideSize && y < m_sideSize"}),
              asserts.texts());
    EXPECT_EQ(MixedMap().GetCellBytes(), map.GetCellBytes());
}

}  // namespace
