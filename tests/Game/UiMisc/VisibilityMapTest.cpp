// The fog-of-war map of one level: its sizes, the reveals of cells, circles and rectangles at
// and beyond the level's edges, the texture stamped with the brush once a frame, and the saved
// grid read back with its checks.
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Game/UiManager/UiEvents.h"
#include "LevelInfoFixture.h"

namespace levelinfotest {

// Adds a map on a known level and readers for its pixels and cells to the level fixture. The
// numbers used throughout: a cell is 128 units wide and covers 8 texels, so a texel is 16 units.
class VisibilityMapTest : public LevelInfoTest {
protected:
    // The manager with the levels "big" (8192 units) and "demo" (512), on "big".
    VisibilityMap& Big()
    {
        // The sizes 64 and 4 are in cells: 64 * 128 gives 8192 units and 4 * 128 gives 512.
        WriteInfos("a.xml", Description("big", LevelFile("big", 64)) + Description("demo", LevelFile("demo", 4)));
        Make().level = "big";
        VisibilityMap* map = levels->GetVisibilityMap("big");
        EXPECT_NE(map, nullptr);
        return *map;
    }
    int Alpha(const VisibilityMap& map, int x, int y) const
    {
        // Pixels are stored row by row with the alpha in the top byte; 255 is full fog and lower
        // values are uncovered.
        return int(map.GetPixels()[size_t(x + y * map.GetTextureSize())] >> 24);
    }
    // Indices come out in rising order, so the lists they are compared with must be sorted.
    std::vector<int> Revealed(const VisibilityMap& map) const
    {
        std::vector<int> cells;
        for (int i = 0; i < map.GetGridSize() * map.GetGridSize(); ++i)
            if (map.GetCellState(i) == VisibilityMap::kRevealed)
                cells.push_back(i);
        return cells;
    }
};

TEST_F(VisibilityMapTest, TheMapsAreSizedByTheirLevels)
{
    VisibilityMap& big = Big();
    EXPECT_TRUE(big.IsValid());
    EXPECT_EQ(big.GetGridSize(), 64);
    EXPECT_EQ(big.GetTextureSize(), 512);
    // 512 units are 32 texels of 16 units, and the brush spans twice the radius.
    EXPECT_EQ(big.GetBrushSize(), 64) << "the default radius 512";
    const VisibilityMap* demo = levels->GetVisibilityMap("demo");
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->GetGridSize(), 4);
    EXPECT_EQ(demo->GetTextureSize(), 32);
    EXPECT_EQ(levels->GetVisibilityMap("missing"), nullptr);
}

TEST_F(VisibilityMapTest, RevealsQueueEachCellOnce)
{
    VisibilityMap& map = Big();
    EXPECT_TRUE(map.RevealCell(65));
    // A cell already revealed still gives true, but it is not queued again, so the count stays at
    // 1.
    EXPECT_TRUE(map.RevealCell(65));
    EXPECT_EQ(map.GetPendingCount(), 1u);
    EXPECT_FALSE(map.RevealCell(64 * 64));
    EXPECT_FALSE(map.RevealCell(-1));
    // -100 / 128 is cut to 0 and so lands in the first column, while -130 / 128 gives -1 and is
    // outside. On the other side 8192 / 128 is 64, one past the last column.
    EXPECT_EQ(map.CellIndexOf(-100, 0), 0) << "toward zero";
    EXPECT_EQ(map.CellIndexOf(-130, 0), -1);
    EXPECT_EQ(map.CellIndexOf(8192, 0), -1);
}

TEST_F(VisibilityMapTest, CirclesAndRectanglesAreClippedToTheLevel)
{
    struct Case {
        const char* what;
        std::function<bool(VisibilityMap&)> reveal;
        std::vector<int> cells;
    };
    // The circle at 8150 with radius 100 starts at 8050, inside cell 62, which ends at 8064; still
    // only the last cell is revealed. The rectangle from -500 with size 756 ends at 256, exactly
    // where cell 2 begins, so cells 0 and 1 of both rows remain. An area wholly outside counts as
    // success with nothing revealed.
    const std::vector<Case> cases = {
        {"a circle measures x and z only", [](VisibilityMap& m) { return m.ShowArea(CVector(64, 5000, 64), 64); },
         {0}},
        {"a circle over the far corner", [](VisibilityMap& m) { return m.ShowArea(CVector(8150, 0, 8150), 100); },
         {64 * 64 - 1}},
        {"a rectangle from negative coordinates", [](VisibilityMap& m) { return m.ShowArea(-500, -500, 756, 756); },
         {0, 1, 64, 65}},
        {"a rectangle wholly outside", [](VisibilityMap& m) { return m.ShowArea(9000, 0, 100, 100); }, {}},
        {"a rectangle over the right edge", [](VisibilityMap& m) { return m.ShowArea(8100, 0, 1000, 10); }, {63}},
    };
    for (const Case& c : cases) {
        // Big() gives every case a map with nothing revealed; otherwise the cells of earlier cases
        // would show up in the exact lists.
        VisibilityMap& map = Big();
        EXPECT_TRUE(c.reveal(map)) << c.what;
        EXPECT_EQ(Revealed(map), c.cells) << c.what;
    }
}

TEST_F(VisibilityMapTest, TheVehicleRevealsItsCellAndEachFrameStampsOnce)
{
    VisibilityMap& map = Big();
    // 200 / 128 is 1 and 100 / 128 is 0, so the vehicle stands in cell 1, whose centre is texel
    // (12, 4).
    levels->vehicle = CVector(200, 0, 100);
    levels->OnInterfaceEvent(UIE_FRAME, {});
    EXPECT_EQ(Revealed(map), std::vector<int>{1});
    EXPECT_EQ(map.GetPendingCount(), 0u) << "the frame stamps what it revealed";
    std::vector<uint32_t> texels(size_t(map.GetTextureSize()) * size_t(map.GetTextureSize()));
    ASSERT_TRUE(device.Get()->ReadTexturePixels(texels.data(), map.GetTexture()));
    EXPECT_EQ(texels, map.GetPixels()) << "the texture holds the stamped pixels";
    EXPECT_LT(Alpha(map, 12, 4), 255);
    // At x 1000 the vehicle would be in cell 7 of "big", so that map would change if it were still
    // being followed.
    levels->level = "demo";
    levels->vehicle = CVector(1000, 0, 100);
    levels->OnInterfaceEvent(UIE_FRAME, {});
    EXPECT_EQ(Revealed(map), std::vector<int>{1}) << "only the current level's map follows";
}

TEST_F(VisibilityMapTest, TheBrushIsStampedDownTheColumns)
{
    VisibilityMap& map = Big();
    ASSERT_TRUE(map.RevealCell(0));
    map.FlushPending();
    // Cell 0's centre is texel (4, 4); the brush of 64 starts at -28 in both directions, and
    // texel (x, y) takes brush[(x + 28) * 64 + (y + 28)]: the icon's rows run down the texture's
    // columns, so the icon's gradient along its rows shows along the texture's y.
    EXPECT_EQ(Alpha(map, 100, 100), 255) << "beyond the brush";
    EXPECT_EQ(Alpha(map, 0, 0), Alpha(map, 3, 0));
    EXPECT_GT(Alpha(map, 0, 0), Alpha(map, 0, 3));
    ASSERT_LT(Alpha(map, 3, 30), VisibilityMap::kUncoveredAlpha);
    // 48 / 16 and 480 / 16 give texel (3, 30), the one checked just above.
    EXPECT_TRUE(map.IsPositionVisible(CVector(48, 0, 480)));
    // Here 8240 / 16 is 515 and 464 / 16 is 29. Without a range check the index 515 + 29 * 512
    // would equal 3 + 30 * 512, the uncovered texel.
    EXPECT_FALSE(map.IsPositionVisible(CVector(8192 + 48, 0, 464))) << "column 515 does not wrap into texel (3, 30)";
}

TEST_F(VisibilityMapTest, OneFlushOfManyCellsEqualsAFlushAfterEach)
{
    VisibilityMap& together = Big();
    VisibilityMap apart(*levels);
    ASSERT_TRUE(apart.Init("big"));
    // The cells lie close together, so their 64-texel stamps overlap widely; the result must not
    // depend on how the stamps are spread over flushes.
    for (const int cell : {0, 1, 64, 65, 130}) {
        together.RevealCell(cell);
        apart.RevealCell(cell);
        apart.FlushPending();
    }
    together.FlushPending();
    EXPECT_EQ(together.GetPixels(), apart.GetPixels());
}

TEST_F(VisibilityMapTest, ASavedGridIsCheckedBeforeItIsUsed)
{
    VisibilityMap& map = Big();
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> node(file->CreateNode(tkx::cmn::XML_ELEMENT, "Level"));
    map.RevealCell(5);
    map.FlushPending();
    ASSERT_TRUE(map.SaveToXml(file.get(), node.get()));
    EXPECT_STREQ(node->GetAttribute("GridSize"), "64.000 64.000");

    VisibilityMap loaded(*levels);
    // Both values round to 64; cutting off the fraction would turn 63.6 into 63 and refuse the
    // grid.
    node->SetAttribute("GridSize", "63.6 64.4");
    ASSERT_TRUE(loaded.LoadFromXml(file.get(), node.get()));
    // Cell 5 has its centre at texel 5 * 8 + 4 = 44 in row 4, which is the texel read below.
    EXPECT_EQ(loaded.GetCellState(5), VisibilityMap::kRevealed);
    EXPECT_EQ(Alpha(loaded, 44, 4), 255) << "all fog until the next flush";
    loaded.FlushPending();
    EXPECT_LT(Alpha(loaded, 44, 4), 255);

    test::LogCapture log;
    std::string grid = node->GetAttribute("Grid");
    // Turns the first cell's value into one that is no cell state, leaving the number of values as
    // it was.
    grid[0] = '5';
    node->SetAttribute("Grid", grid.c_str());
    EXPECT_FALSE(loaded.LoadFromXml(file.get(), node.get()));
    EXPECT_TRUE(test::Logged(log, "VisibilityMap::LoadFromXml error - invalid values in grid"));
    // A failed load leaves no usable remains of the earlier grid: cells read as invalid and
    // reveals are refused.
    EXPECT_EQ(loaded.GetCellState(0), VisibilityMap::kInvalid);
    EXPECT_FALSE(loaded.RevealCell(0));
    // Three valid values where 64 * 64 = 4096 are needed.
    node->SetAttribute("Grid", "0 1 0");
    EXPECT_FALSE(loaded.LoadFromXml(file.get(), node.get()));
    EXPECT_TRUE(test::Logged(log, "VisibilityMap::LoadFromXml error - grid size param does not match real grid size"));
    // The product of these sizes does not fit 32 bits; the size is refused by comparing it with
    // the level's own.
    node->SetAttribute("GridSize", "100000 100000");
    EXPECT_FALSE(loaded.LoadFromXml(file.get(), node.get()));
    EXPECT_TRUE(test::Logged(
        log, "VisibilityMap::LoadFromXml error - grid size does not match real level size (level big)"));
    EXPECT_FALSE(loaded.IsValid());
}

}  // namespace levelinfotest
