/*
 * Loads small levels written to disk from a fixture description and checks what the landscape
 * holds afterwards: heights, water map, bounds, normals, beach waves and the log lines of the
 * load. A test fills a Spec, has the fixture write and load it, and reads the result back through
 * Terrain(). Tests that load twice call Unload() in between, and some of them load the same folder
 * again by path to see what a saved file or a cleared list turns into. A landscape cell spans 16
 * height steps and 4 x 4 water cells, and stored 16-bit values count in units of 0.12. Flat
 * creation and the wave functions are tested without loading a level.
 */
#include "Core/cvar/EngineConfig.h"
#include "Engine/landscape/Landscape.h"
#include "support/CVarOverride.h"
#include "support/ReplacedWhole.h"
#include "support/world/WorldTest.h"
#include "tools/texgen/UiTextures.h"

#include <cmath>
#include <numbers>

namespace {

using Spec = test::LevelFixtureSpec;

class LandscapeLoadTest : public test::WorldTest {
protected:
    // Vertices lie row after row along z with size + 1 to a row, so in a one-cell level (3, 12) is
    // at 12 * 17 + 3 = 207. The indices are not checked, so both must be within 0..size.
    float Height(int x, int z) const
    {
        const int stride = world->GetLandscape().GetSize() + 1;
        return world->GetLandscape().GetHeights()[size_t(z * stride + x)];
    }
};

TEST_F(LandscapeLoadTest, SixteenBitHeightsCountInStepsOfTwelveHundredths)
{
    Spec spec;
    // 65535 is the largest unsigned 16-bit sample; read as signed it would come back as -0.12 and
    // not 7864.2.
    spec.height = [](int x, int z) { return x == 0 && z == 0 ? 65535 * 0.12f : float(x + z) * 0.12f; };
    ASSERT_TRUE(LoadFixture(spec));
    EXPECT_EQ(16, Terrain().GetSize());
    ASSERT_EQ(17u * 17u, Terrain().GetHeights().size());
    EXPECT_FLOAT_EQ(7864.2f, Height(0, 0));
    EXPECT_FLOAT_EQ(3 * 0.12f, Height(1, 2));
    for (float h : Terrain().GetHeights()) {
        const float steps = h / 0.12f;
        EXPECT_NEAR(std::round(steps), steps, 1e-3f) << h;
    }
}

// The file has 16 x 16 samples for 17 x 17 vertices. Column 16 copies column 15, and rows 14 to 16
// all copy row 13, even though the file has samples of its own for rows 14 and 15.
TEST_F(LandscapeLoadTest, FloatHeightsRepeatTheLastColumnAndRowThreeTimes)
{
    Spec spec;
    spec.heightForm = Spec::HeightForm::Float;
    // x and z weigh differently, so swapped axes would show: (3, 12) gives 1203, while (12, 3)
    // would give 312.
    spec.height = [](int x, int z) { return float(x) + 100.0f * float(z); };
    ASSERT_TRUE(LoadFixture(spec));
    const int n = Terrain().GetSize();
    EXPECT_FLOAT_EQ(1203.0f, Height(3, 12));
    for (int z = 0; z < n - 2; ++z)
        EXPECT_FLOAT_EQ(Height(n - 1, z), Height(n, z)) << z;
    for (int row = n - 2; row <= n; ++row)
        for (int x = 0; x <= n; ++x)
            EXPECT_FLOAT_EQ(Height(x, n - 3), Height(x, row)) << x << " " << row;
    // The corner takes both rules at once: column 15 of row 13, so 15 + 1300 = 1315.
    EXPECT_FLOAT_EQ(float(n - 1) + 100.0f * float(n - 3), Height(n, n));
}

TEST_F(LandscapeLoadTest, ShortFloatFileIsReadNoFurtherThanItsData)
{
    Spec spec;
    spec.heightForm = Spec::HeightForm::Float;
    spec.height = [](int, int) { return 7.0f; };
    // Twenty floats are 80 bytes: all 16 samples of row 0 and the first four of row 1. So (3, 1)
    // is the last vertex with data and (4, 1) the first that falls back to 0.
    spec.floatSamples = 20;
    test::LogCapture log;
    ASSERT_TRUE(LoadFixture(spec));
    EXPECT_FLOAT_EQ(7.0f, Height(15, 0));
    EXPECT_FLOAT_EQ(7.0f, Height(3, 1));
    EXPECT_FLOAT_EQ(0.0f, Height(4, 1));
    EXPECT_FLOAT_EQ(0.0f, Height(8, 9));
    const std::string path = Folder() + "\\heights.raw";
    EXPECT_TRUE(Contains(log.texts(), "Heightfield " + path + " is short: 80 of 1024 bytes; the heights it lacks are 0"));

    // An empty file is still a short file and not a missing one: the load succeeds and every
    // height is 0.
    spec.floatSamples = 0;
    world->Unload();
    test::LogCapture empty;
    ASSERT_TRUE(LoadFixture(spec));
    EXPECT_FLOAT_EQ(0.0f, Height(15, 0));
    EXPECT_TRUE(Contains(empty.texts(), "Heightfield " + path + " is short: 0 of 1024 bytes; the heights it lacks are 0"));
}

TEST_F(LandscapeLoadTest, TheWholeLoadRunsInsideItsFunctionTrace)
{
    test::LogCapture log;
    ASSERT_TRUE(LoadFixture(Spec()));
    const std::vector<std::string> lines = log.texts();
    const int enter = IndexOf(lines, "Enter function: Landscape::Load()");
    const int normals = IndexOf(lines, "----------------------- Normal map loaded in: ");
    const int shores = IndexOf(lines, "----------------------- ShoreLine loaded in: ");
    const int exit = IndexOf(lines, "Exit function: Landscape::Load()");
    // Asserting the first index is enough. Each later one must be greater than the one before, so
    // a line that was not found, with its -1, fails its comparison.
    ASSERT_NE(-1, enter);
    EXPECT_LT(enter, normals);
    EXPECT_LT(normals, shores);
    EXPECT_LT(shores, exit);
}

// A level without its height file fails to load, unlike one without a water map. Unload() must
// still work after the failed load and leave no heights or bounds behind.
TEST_F(LandscapeLoadTest, MissingHeightFieldStopsTheLoadAndUnloadEmptiesIt)
{
    Spec spec;
    spec.heightForm = Spec::HeightForm::Missing;
    test::LogCapture log;
    EXPECT_FALSE(LoadFixture(spec));
    EXPECT_TRUE(Contains(log.texts(), "Cannot read heightfield: " + Folder() + "\\heights.raw"));
    EXPECT_EQ(-1, IndexOf(log.texts(), "----------------------- Landscape loaded in: "));
    world->Unload();
    EXPECT_TRUE(Terrain().GetHeights().empty());
    EXPECT_TRUE(Terrain().GetCellBounds().empty());
}

TEST_F(LandscapeLoadTest, WaterMapOfTheExactSizeIsUsedAsStored)
{
    Spec spec;
    spec.waterForm = Spec::WaterForm::Map;
    // The values run from 300 to 315, each different and too large for a byte, so swapped rows and
    // columns or a cut to 8 bits would show. Cell (1, 1) is entry 5, thus 305.
    spec.water = [](int col, int row) { return row * 4 + col + 300; };
    ASSERT_TRUE(LoadFixture(spec));
    ASSERT_EQ(16u, Terrain().GetWaterMap().size());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(300 + i, Terrain().GetWaterMap()[size_t(i)]);
    EXPECT_FLOAT_EQ(305 * 0.12f, Terrain().GetHeightSample(1, 1));
}

// A mask byte counts as water at exactly 255; 254 and 1 stay dry. The level's height is cut to
// whole steps: 10.0 / 0.12 = 83.3 gives 83, and the level's own water height then becomes 83 *
// 0.12 = 9.96.
TEST_F(LandscapeLoadTest, MaskMakesWaterOnlyWhere255AtTheLevelsWaterHeight)
{
    Spec spec;
    spec.waterForm = Spec::WaterForm::Mask;
    spec.water = [](int col, int row) { return col == 0 ? 255 : row == 0 ? 254 : 1; };
    spec.waterLevel = 10.0f;
    ASSERT_TRUE(LoadFixture(spec));
    const tkx::Vector<int16_t>& map = Terrain().GetWaterMap();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(col == 0 ? 83 : 0, map[size_t(row * 4 + col)]) << col << " " << row;
    EXPECT_FLOAT_EQ(9.96f, world->GetLevel().m_waterLevel);
}

TEST_F(LandscapeLoadTest, ShortMaskIsReadNoFurtherThanItsData)
{
    Spec spec;
    spec.levelSize = 2;
    spec.waterLevel = 6.0f;
    const std::string level = test::WriteLevelFixture(Folder(), spec);
    // The mask is written by hand because it has to be shorter than the 8 x 8 cells of this level.
    // Its ten bytes cover row 0 and two cells of row 1, each at 6.0 / 0.12 = 50 steps; the other
    // 54 stay dry.
    environment.Files().Write(test::kFixtureWater, std::string(10, char(255)));
    ASSERT_TRUE(world->Load(level.c_str(), camera, true));
    const tkx::Vector<int16_t>& map = Terrain().GetWaterMap();
    ASSERT_EQ(64u, map.size());
    for (size_t i = 0; i < map.size(); ++i)
        EXPECT_EQ(i < 10 ? 50 : 0, map[i]) << i;
}

TEST_F(LandscapeLoadTest, WaterLevelIsTheMostCommonOneTheLowerOnATieAndZeroWhenDry)
{
    // Dry cells take no part in the count, or the 12 zeros of the first case would win. There 100
    // and 50 occur twice each and the lower gives 50 * 0.12 = 6.0; in the second, four cells of
    // 100 beat one of 50.
    const struct {
        const char* what;
        std::function<int(int, int)> water;
        float level;
    } cases[] = {
        {"two levels of equal count", [](int col, int row) { return row != 0 ? 0 : col < 2 ? 100 : 50; }, 6.0f},
        {"one level more often", [](int col, int row) { return row == 0 ? 100 : row == 1 && col == 0 ? 50 : 0; }, 12.0f},
        {"a dry map", [](int, int) { return 0; }, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spec spec;
        spec.waterForm = Spec::WaterForm::Map;
        spec.water = c.water;
        // None of the cases expects 33, so a level height that the load failed to replace would be
        // noticed.
        spec.waterLevel = 33.0f;
        ASSERT_TRUE(LoadFixture(spec));
        EXPECT_FLOAT_EQ(c.level, world->GetLevel().m_waterLevel);
        world->Unload();
    }
}

// A missing water map is logged but does not fail the load; the map still gets its full 4 x 4
// size, so later lookups have cells to read.
TEST_F(LandscapeLoadTest, MissingWaterMapLeavesTheMapDry)
{
    test::LogCapture log;
    ASSERT_TRUE(LoadFixture(Spec()));
    EXPECT_TRUE(Contains(log.texts(), "Cannot open watermap: " + Folder() + "\\water.raw using empty waterfield"));
    ASSERT_EQ(16u, Terrain().GetWaterMap().size());
    for (int16_t cell : Terrain().GetWaterMap())
        EXPECT_EQ(0, cell);
}

TEST_F(LandscapeLoadTest, BoundsArePaddedOutwardAndCombineTheWetWaterCells)
{
    Spec spec;
    spec.levelSize = 2;
    spec.height = [](int x, int z) { return z == 0 && x == 16 ? 120.0f : z == 0 && x == 17 ? 180.0f : 0.0f; };
    spec.waterForm = Spec::WaterForm::Map;
    // Landscape cell (0, 0) holds two wet water cells, its last water cell (3, 3) is dry.
    spec.water = [](int col, int row) { return row == 0 && col == 0 ? 50 : row == 1 && col == 2 ? 100 : 0; };
    ASSERT_TRUE(LoadFixture(spec));
    const tkx::Vector<CellBounds>& cells = Terrain().GetCellBounds();
    ASSERT_EQ(4u, cells.size());
    // Sample 120 raises the bound to 184, which 180 no longer passes; the zeros after it pull
    // the low bound from 56 down to -64.
    EXPECT_FLOAT_EQ(184.0f, cells[1].highHeight);
    EXPECT_FLOAT_EQ(-64.0f, cells[1].lowHeight);
    // Vertex x = 16 counts for the cell that starts there and not for the one that ends there, so
    // the 120 leaves cell 0 at 0 + 64.
    EXPECT_FLOAT_EQ(64.0f, cells[0].highHeight);
    EXPECT_FLOAT_EQ(-64.0f, cells[0].lowHeight);
    EXPECT_EQ(1, cells[0].hasWater);
    EXPECT_FLOAT_EQ(6.0f, cells[0].lowWater);
    EXPECT_FLOAT_EQ(12.0f, cells[0].highWater);
    EXPECT_EQ(0, cells[3].hasWater);
    // A dry cell keeps its range inverted, low above high, so that the first wet water cell would
    // replace both ends.
    EXPECT_FLOAT_EQ(999999.0f, cells[3].lowWater);
    EXPECT_FLOAT_EQ(-999999.0f, cells[3].highWater);
    const tkx::Vector<CellBounds>& waterCells = Terrain().GetWaterCellBounds();
    ASSERT_EQ(64u, waterCells.size());
    // Water cells are 4 vertices wide and 8 to a row here. Entry 4 starts at x = 16 and sees both
    // peaks, entry 5 starts at x = 20 and sees zeros.
    EXPECT_FLOAT_EQ(184.0f, waterCells[4].highHeight);
    EXPECT_FLOAT_EQ(-64.0f, waterCells[4].lowHeight);
    EXPECT_FLOAT_EQ(64.0f, waterCells[5].highHeight);
}

TEST_F(LandscapeLoadTest, HeightSamplesOutsideTheWaterGridAreZero)
{
    Spec spec;
    spec.waterForm = Spec::WaterForm::Map;
    spec.water = [](int, int) { return 10; };
    ASSERT_TRUE(LoadFixture(spec));
    EXPECT_FLOAT_EQ(1.2f, Terrain().GetHeightSample(0, 0));
    EXPECT_FLOAT_EQ(1.2f, Terrain().GetHeightSample(3, 3));
    // Each axis needs its own range check: (4, 0) would otherwise land on entry 4, which is the
    // wet cell (0, 1).
    for (const auto& [col, row] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 4}})
        EXPECT_FLOAT_EQ(0.0f, Terrain().GetHeightSample(col, row)) << col << " " << row;
}

TEST_F(LandscapeLoadTest, ViewRadiusFollowsTheViewDistanceDivider)
{
    // The radii fit 4 + 8 * divider, cut to a whole number, with the divider capped at 1: 0.3
    // gives 6.4 and so 6, while 1.0 and 2.0 both give 12.
    for (const auto& [divider, radius] : {std::pair{"0", 4}, {"0.3", 6}, {"1.0", 12}, {"2.0", 12}}) {
        test::CVarOverride setting(CVAR(lsViewDistanceDivider), divider);
        ASSERT_TRUE(LoadFixture(Spec()));
        EXPECT_EQ(radius, Terrain().GetVisibleCellRadius()) << divider;
        world->Unload();
    }
}

// There is one normal per vertex, the last row and column included, and up is the z component here
// although heights run along y in the world.
TEST_F(LandscapeLoadTest, NormalsStartStraightUpOnEveryRowAndColumn)
{
    ASSERT_TRUE(LoadFixture(Spec()));
    ASSERT_EQ(17u * 17u, Terrain().GetNormals().size());
    for (const CVector& normal : Terrain().GetNormals()) {
        EXPECT_FLOAT_EQ(0.0f, normal.x);
        EXPECT_FLOAT_EQ(0.0f, normal.y);
        EXPECT_FLOAT_EQ(1.0f, normal.z);
    }
}

// The first wave gives tcomp, so its other t values, all 9, must be ignored for the defaults while
// its s values are read. The second does the reverse with scomp. The %s takes the path of a
// texture that exists.
constexpr const char* kBeachSets = R"(<Beachsets>
<Wave tcomp="0.5" tlevel="9" tamplitude="9" tphase="9" tfreq="9" sfreq="0.5" slevel="3" texture="%s" />
<Wave tlevel="0.7" scomp="1" samplitude="9" texture="missing.dds" />
</Beachsets>)";

TEST_F(LandscapeLoadTest, BeachWavesReadAnimatedTermsOnlyAndKeepWavesWithoutTexture)
{
    const std::string texture = environment.Files().Write(
        "wave.dds", texgen::MakeArgbDds(4, 4, [](int, int) { return 0xFFFFFFFFu; }));
    Spec spec;
    spec.beachSets = FormatStr(kBeachSets, texture.c_str()).c_str();
    ASSERT_TRUE(LoadFixture(spec));
    const tkx::Vector<BeachWave>& waves = Terrain().GetBeachWaves();
    ASSERT_EQ(2u, waves.size());
    EXPECT_FLOAT_EQ(0.5f, waves[0].tcomp);
    EXPECT_FLOAT_EQ(0.1f, waves[0].tlevel);
    EXPECT_FLOAT_EQ(0.25f, waves[0].tamplitude);
    EXPECT_FLOAT_EQ(0.0f, waves[0].tphase);
    EXPECT_FLOAT_EQ(0.2f, waves[0].tfreq);
    EXPECT_FLOAT_EQ(3.0f, waves[0].slevel);
    EXPECT_FLOAT_EQ(0.5f, waves[0].sfreq);
    EXPECT_GE(waves[0].texture, 0);
    EXPECT_FLOAT_EQ(0.7f, waves[1].tlevel);
    EXPECT_FLOAT_EQ(1.0f, waves[1].scomp);
    EXPECT_FLOAT_EQ(0.9f, waves[1].samplitude);
    // A texture that cannot be loaded leaves the handle at -1 and the wave stays in the list.
    EXPECT_EQ(-1, waves[1].texture);

    world->Unload();
    EXPECT_TRUE(Terrain().GetBeachWaves().empty());
    const CStr again = CVAR(levFileName).GetS();
    ASSERT_TRUE(world->Load(again, camera, true));
    // Two waves and not four: the reload starts from the list that Unload() emptied.
    EXPECT_EQ(2u, Terrain().GetBeachWaves().size());
}

TEST_F(LandscapeLoadTest, WithoutBeachSetFilesTheLoadGoesOn)
{
    test::LogCapture log;
    ASSERT_TRUE(LoadFixture(Spec()));
    EXPECT_TRUE(Contains(log.texts(), "Error:No Beachset.xml file"));
    EXPECT_TRUE(Terrain().GetBeachWaves().empty());
}

TEST_F(LandscapeLoadTest, SavedHeightsReadBackAsTheFloatFileWithTheBorderOfVertexZero)
{
    Spec spec;
    spec.height = [](int x, int z) { return float(x + 2 * z) * 0.12f; };
    ASSERT_TRUE(LoadFixture(spec));
    // This has to be a copy, because Unload() empties the landscape's own heights before the
    // comparison.
    const tkx::Vector<float> loaded = Terrain().GetHeights();
    ASSERT_TRUE(Terrain().SaveHeights((Folder() + "/heights.raw").c_str(), 0));
    world->Unload();
    const CStr again = CVAR(levFileName).GetS();
    ASSERT_TRUE(world->Load(again, camera, true));
    // The whole grid is compared exactly, so the repeated edge vertices must also survive the way
    // through the 16 x 16 floats of the file.
    EXPECT_EQ(loaded, Terrain().GetHeights());

    const std::string bordered = Folder() + "/bordered.raw";
    ASSERT_TRUE(Terrain().SaveHeights(bordered.c_str(), 1));
    const std::string bytes = test::ReadWholeFile(bordered);
    // A border of 1 adds a landscape cell, 16 samples, on every side: 16 + 16 + 16 = 48 floats per
    // row. Vertex (3, 2) therefore moves to row 18, column 19, and the border, down to its last
    // corner, holds the height of vertex (0, 0).
    ASSERT_EQ(48u * 48u * 4u, bytes.size());
    const auto* samples = reinterpret_cast<const float*>(bytes.data());
    EXPECT_FLOAT_EQ(Height(0, 0), samples[0]);
    EXPECT_FLOAT_EQ(Height(3, 2), samples[(16 + 2) * 48 + 16 + 3]);
    EXPECT_FLOAT_EQ(Height(0, 0), samples[47 * 48 + 47]);
}

TEST_F(LandscapeLoadTest, SaveHeightsReplacesTheFileWholeOrNotAtAll)
{
    Spec spec;
    spec.levelSize = 2;
    ASSERT_TRUE(LoadFixture(spec));
    test::TempFolder folder;
    const std::string path = folder / "heights.raw";
    // The save goes to a folder of its own, apart from the loaded level's files, and the callback
    // passes on the result of SaveHeights.
    test::ExpectReplacedWholeOrNotAtAll(path, [&] { return Terrain().SaveHeights(path.c_str(), 0); });
}

TEST_F(LandscapeLoadTest, FlatLandscapeHasOneHeightAndDryBounds)
{
    // No level is loaded, so the size must be set before CreateFlat: 2 cells give 2 * 16 + 1 = 33
    // vertices per side and 8 x 8 water cells.
    world->GetLevel().m_levelSize = 2;
    ASSERT_TRUE(Terrain().CreateFlat(5.0f));
    ASSERT_EQ(33u * 33u, Terrain().GetHeights().size());
    for (float h : Terrain().GetHeights())
        EXPECT_FLOAT_EQ(5.0f, h);
    ASSERT_EQ(4u, Terrain().GetCellBounds().size());
    // The bounds get the same padding of 64 as those of a loaded level: 5 + 64 = 69.
    EXPECT_FLOAT_EQ(69.0f, Terrain().GetCellBounds()[3].highHeight);
    EXPECT_EQ(64u, Terrain().GetWaterMap().size());
    EXPECT_FLOAT_EQ(0.0f, world->GetLevel().m_waterLevel);
}

TEST_F(LandscapeLoadTest, WavesAnimateOverWholePeriodsOnly)
{
    // At a quarter period the sine is 1, so the value is 1.5 + 1.0 = 2.5.
    EXPECT_FLOAT_EQ(2.5f, Landscape::WaveValue(std::numbers::pi_v<float> / 2.0f, 1.5f, 1.0f, 0.0f));
    // These frequencies must yield phase 0. NAN needs its own care, since every ordered comparison
    // with it is false and a plain "frequency <= 0" check would let it through.
    for (float frequency : {0.0f, -1.0f, 2000.0f, NAN})
        EXPECT_FLOAT_EQ(0.0f, Landscape::WavePhase(frequency)) << frequency;
    const float phase = Landscape::WavePhase(0.2f);
    EXPECT_GE(phase, 0.0f);
    EXPECT_LT(phase, 2.0f * std::numbers::pi_v<float>);
}

}  // namespace
