#include "GameLogic/DynamicScene.h"
#include "LevelGroundDouble.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/SoilProps.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace groundpropertiestest {
namespace {

// The types differ in what they leave out. Only SAND_GENERAL names a wheel trace texture, so grass
// tiles show the default one.
const char* const kTypes = "<types><type name='GRASS_GENERAL' splash='GRASS' friction='0.7'/>"
                           "<type name='SAND_GENERAL' splash='SAND' friction='0.5' wheeltracetexture='sand.tga'/>"
                           "<type name='DIRT' splash='DIRT' resistance='2'/></types>";

class Ground : public ::testing::Test {
protected:
    // The level member is already built when this body runs, so its address can be installed here.
    Ground()
    {
        testlog::Open();
        ai::SetLevelGround(&level);
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // level still exists and the scene is then destroyed with no level installed.
    ~Ground() override { ai::SetLevelGround(nullptr); }
    // A file of the types above and the tiles given.
    CStr Write(const std::string& tiles)
    {
        // Both sections are needed: half.xml, further down, has the types alone and is refused.
        folder.Write("TilesProps.xml",
                     "<tileprops>" + std::string(kTypes) + "<tiles>" + tiles + "</tiles></tileprops>");
        return CStr((folder / "TilesProps.xml").c_str());
    }

    // Members are built in this order and destroyed in reverse, so the recorder and the level
    // outlast the scene.
    test::AssertRecorder asserts;
    test::TempFolder folder;
    test::LevelGround level;
    ai::DynamicScene scene;
};

TEST_F(Ground, TilesShareSoilKindsInByteOrderAndKeepTheirTypesSplash)
{
    // Texture ids by tile index; -1 means the tile has no texture.
    level.tiles = {0, 1, -1, 2};
    // Entries are matched by the bare file name: either slash ends the folder, and "moss.1.dds" is
    // found as "moss", so the name stops at the first dot.
    level.textures = {{0, "data\\tiles\\sand_a.dds"}, {1, "data/tiles/moss.1.dds"}, {2, "grass_b.tga"}};
    // Three road sets with two distinct textures, so that sets 0 and 2 have to share a slot.
    level.roads = {"road2.tga", "road1.tga", "road2.tga"};
    scene.ReadSoilProps(Write("<sand_a type='SAND_GENERAL'/><moss type='GRASS_GENERAL' friction='0.25'/>"
                              "<grass_b type='GRASS_GENERAL'/>"));
    // A tile without an entry would raise an assert, so an empty list shows that all the names
    // were matched.
    EXPECT_TRUE(asserts.texts().empty());
    ASSERT_EQ(scene.GetSoilKinds().size(), 2u);
    // Sand is the first tile, yet GRASS gets index 0: the index follows the sorted splash names,
    // not the order of tiles or entries.
    EXPECT_EQ(scene.GetSoilKinds()[0], "GRASS");
    EXPECT_EQ(scene.GetSoilKinds()[1], "SAND");

    // Tile 2 has no texture and takes the name of the tile before it.
    const int prefix = scene.RegisterSplashPrefix("WHEEL_");
    EXPECT_EQ(scene.GetSplashEffectName(prefix, 0, false), "ET_PS_WHEEL_GRASSSPLASH");
    EXPECT_EQ(scene.GetSplashEffectName(prefix, 1, true), "ET_PS_WHEEL_SANDSPLASH_BRAKE");
    EXPECT_EQ(scene.GetRoadSmokeEffectName(prefix, true), "ET_PS_WHEEL_ROADSMOKE_BRAKE");

    const int kind = scene.RegisterExplosionKind("BIG_");
    EXPECT_EQ(scene.RegisterExplosionKind("BIG_"), kind);
    EXPECT_EQ(scene.GetExplosionEffectName(kind, 1), "ET_PS_BIG_SANDEXPLOSION");
    EXPECT_EQ(scene.GetExplosionEffectName(kind, 0), "ET_PS_BIG_GRASSEXPLOSION");
    // Index 2 is one past the two soil kinds. Once a file has been read this gives an empty name,
    // not the ET_PS_EXPLOSION fallback.
    EXPECT_EQ(scene.GetExplosionEffectName(kind, 2), "");
    EXPECT_EQ(scene.GetWaterSplashEffectName(kind), "ET_PS_BIG_WATERSPLASH");
    EXPECT_EQ(scene.GetRoadExplosionEffectName(kind), "ET_PS_BIG_ROADEXPLOSION");
    EXPECT_EQ(scene.GetStaticsExplosionEffectName(kind), "ET_PS_BIG_STATICSEXPLOSION");
    EXPECT_EQ(scene.GetUnitExplosionEffectName(kind), "ET_PS_BIG_UNITEXPLOSION");
    EXPECT_EQ(scene.GetVehicleExplosionEffectName(kind), "ET_PS_BIG_VEHICLEEXPLOSION");
    const int target = scene.RegisterVehicleHitKind("CRATE_");
    EXPECT_EQ(scene.GetVehicleHitEffectName(target), "ET_PS_CRATE_VEHICLEHIT");
    // The explosion's prefix comes first in the name although the target is the first argument:
    // "BIG_" + "CRATE_" + "HIT".
    EXPECT_EQ(scene.GetSurfaceEffectName(target, kind), "ET_PS_BIG_CRATE_HIT");
    // A kind registered after the target must still pair with it, so the table of pairs has to
    // grow from either side.
    const int later = scene.RegisterExplosionKind("SMALL_");
    EXPECT_EQ(scene.GetSurfaceEffectName(target, later), "ET_PS_SMALL_CRATE_HIT");

    // Wheel traces: one slot per tile, then the road sets' distinct names in sorted order.
    const std::vector<std::string> slots = {"sand.tga", "data\\fx\\protector.tga", "data\\fx\\protector.tga",
                                            "data\\fx\\protector.tga", "road1.tga", "road2.tga"};
    EXPECT_EQ(level.slots, slots);
    // The four tiles take slots 0 to 3, so road1.tga is slot 4 and road2.tga slot 5. Sets 0 and 2
    // use road2.tga and both map to 5.
    EXPECT_EQ(level.roadSlots, (std::map<int, int> {{0, 5}, {1, 4}, {2, 5}}));
    ai::SoilProps moss;
    // The tile index alone picks the name: tile 1 is moss, whose type splashes GRASS.
    moss.m_tileIndex = 1;
    EXPECT_EQ(scene.GetSparkleEffectName(moss), "ET_PS_GRASSSPARKLE");
}

TEST_F(Ground, APrefixRegisteredBeforeTheFileHasAnEmptyRowUntilTheNextRead)
{
    const int prefix = scene.RegisterSplashPrefix("WHEEL_");
    EXPECT_EQ(scene.RegisterSplashPrefix("WHEEL_"), prefix);
    // With no soil kinds read there is no splash name to find, so the fallback comes without the
    // prefix. Road smoke needs only the prefix and is ready at once.
    EXPECT_EQ(scene.GetSplashEffectName(prefix, 0, false), "ET_PS_GROUNDSPLASH");
    EXPECT_EQ(scene.GetRoadSmokeEffectName(prefix, false), "ET_PS_WHEEL_ROADSMOKE");
    level.tiles = {0};
    level.textures = {{0, "dirt.dds"}};
    // Reading fills the rows of prefixes registered earlier, and the id handed out before stays
    // valid.
    scene.ReadSoilProps(Write("<dirt type='DIRT'/>"));
    EXPECT_EQ(scene.GetSplashEffectName(prefix, 0, false), "ET_PS_WHEEL_DIRTSPLASH");
    EXPECT_EQ(scene.GetRoadSmokeEffectName(prefix, true), "ET_PS_WHEEL_ROADSMOKE_BRAKE");
}

TEST_F(Ground, LookupsOutsideTheTablesGiveTheFallbacks)
{
    // This is the only id registered, so kind + 1 is the first one out of range.
    const int kind = scene.RegisterExplosionKind("BIG_");
    EXPECT_EQ(scene.GetSplashEffectName(3, 0, false), "ET_PS_GROUNDSPLASH");
    EXPECT_EQ(scene.GetRoadSmokeEffectName(-1, false), "ET_PS_ROADSMOKE");
    EXPECT_EQ(scene.GetWaterSplashEffectName(kind + 1), "ET_PS_WATERSPLASH");
    // The lookups return references, so their addresses can be gathered in one list. The kind
    // itself is valid here, but without a file it has no soil kinds, and index 0 falls back too.
    for (const CStr* name : {&scene.GetExplosionEffectName(-1, 0), &scene.GetExplosionEffectName(kind, 0),
                             &scene.GetRoadExplosionEffectName(kind + 1), &scene.GetStaticsExplosionEffectName(-1),
                             &scene.GetUnitExplosionEffectName(7), &scene.GetVehicleExplosionEffectName(65536 + 5),
                             &scene.GetVehicleHitEffectName(0), &scene.GetSurfaceEffectName(0, kind),
                             &scene.GetSparkleEffectName(ai::SoilProps())})
        EXPECT_EQ(*name, "ET_PS_EXPLOSION");
}

TEST_F(Ground, GroundOutsideTheGridIsTheDefaultRecord)
{
    // The level has no tiles in this test, so even (0, 0) lies outside the grid.
    for (const auto& [x, z] : std::vector<std::pair<int, int>> {{0, 0}, {-1, 0}, {0, -5}, {1000, 3}}) {
        const ai::SoilProps& soil = scene.GetSoilProps(x, z);
        EXPECT_EQ(soil.m_soilKind, 0);
        EXPECT_EQ(soil.m_splash, "");
        EXPECT_EQ(soil.m_wheelTraceTexture, "data\\fx\\protector.tga");
        // Friction and resistance are compared with the global properties, so the test follows a
        // change of those defaults.
        EXPECT_FLOAT_EQ(soil.m_friction, ai::g_GlobalProperties.m_defaultLandscapeFriction);
        EXPECT_FLOAT_EQ(soil.m_resistance, ai::g_GlobalProperties.m_defaultLandscapeResistance);
    }
}

TEST_F(Ground, MissingTilesAndUnknownTypes)
{
    level.tiles = {0, 1};
    // "lost" has no entry in the file at all, while "odd" has one whose type is not defined.
    level.textures = {{0, "lost.dds"}, {1, "odd.dds"}};
    const size_t mark = testlog::Mark();
    scene.ReadSoilProps(Write("<odd type='MARBLE'/>"));
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("Error: couldn't load tile props for tile 'lost'"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: invalid tile type: 'MARBLE' for texture 'odd'"), std::string::npos) << log;
    // Two bad tiles are logged separately but raise a single assert.
    EXPECT_EQ(asserts.texts(), std::vector<std::string> {"!\"Error reading tileprops, see log\""});
    // "lost" is grass; "odd" keeps the default record with its empty splash, sorted first.
    ASSERT_EQ(scene.GetSoilKinds().size(), 2u);
    EXPECT_EQ(scene.GetSoilKinds()[0], "");
    EXPECT_EQ(scene.GetSoilKinds()[1], "GRASS");
}

TEST_F(Ground, FilesThatCannotBeUsedChangeNothing)
{
    level.tiles = {0};
    level.textures = {{0, "sand.dds"}};
    // A good read comes first, so that there is a table for the failed reads to leave alone.
    scene.ReadSoilProps(Write("<sand type='SAND_GENERAL'/>"));
    folder.Write("broken.xml", "<tileprops><types>");
    // This file is well formed and gets past the parser; it fails only because the tiles section
    // is absent.
    folder.Write("half.xml", std::string("<tileprops>") + kTypes + "</tileprops>");
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"missing.xml", "[Error] DynamicScene::ReadSoilProps : Can't open file. "},
        {"broken.xml", "[Error] DynamicScene::ReadSoilProps : Can't read file. "},
        {"half.xml", "Error: tile props file without types or tiles: "},
    };
    // The texture now has no entry in any file. A failed read that still rebuilt the tables would
    // lose SAND, the kind checked after each case.
    level.textures = {{0, "other.dds"}};
    for (const auto& c : cases) {
        const size_t mark = testlog::Mark();
        scene.ReadSoilProps(CStr((folder / c.file).c_str()));
        EXPECT_NE(testlog::Since(mark).find(c.line), std::string::npos) << c.file;
        ASSERT_EQ(scene.GetSoilKinds().size(), 1u);
        EXPECT_EQ(scene.GetSoilKinds()[0], "SAND");
    }
}

TEST_F(Ground, OnlyTheFirst255TilesAreRead)
{
    // All 300 tiles use one texture, so the limit counts tiles and not distinct textures.
    level.tiles.assign(300, 0);
    level.textures = {{0, "sand.dds"}};
    const size_t mark = testlog::Mark();
    scene.ReadSoilProps(Write("<sand type='SAND_GENERAL'/>"));
    EXPECT_NE(testlog::Since(mark).find("Error: 300 tile textures, only the first 255 get tile props"),
              std::string::npos);
    // There are no road sets here, so each slot belongs to a tile.
    EXPECT_EQ(level.slots.size(), 255u);
}

TEST_F(Ground, TheDemoFileKnowsEveryDemoTile)
{
    // Without the variable the path starts at the working directory.
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    const std::vector<std::string> names = {"demo_sand", "demo_grass", "demo_rock", "demo_dirt", "demo_flowers"};
    for (size_t i = 0; i < names.size(); ++i) {
        level.tiles.push_back(int(i));
        level.textures[int(i)] = "data\\tiles\\" + names[i] + ".dds";
    }
    const size_t mark = testlog::Mark();
    scene.ReadSoilProps(CStr((std::string(source ? source : ".") + "/data/tiles/TilesProps.xml").c_str()));
    // A file that cannot be opened logs an error too, so a wrong directory fails here.
    EXPECT_EQ(testlog::Since(mark).find("Error"), std::string::npos) << testlog::Since(mark);
    // Five tiles give four kinds, so two of them share a splash.
    EXPECT_EQ(scene.GetSoilKinds().size(), 4u);
}

}  // namespace
}  // namespace groundpropertiestest
