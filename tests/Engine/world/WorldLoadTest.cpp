/*
 * Writes small levels to a temporary folder, loads them through World and checks the log, the
 * terrain, the scene graph and the calls that reach the service doubles. A Spec describes the
 * level, WriteLevelFixture turns it into files, and Load works through its stages in a fixed
 * order. A bad level size or texture grid stops the load before any service is called, while a
 * later failure leaves a partly loaded world. Unload has to empty the world in either case, which
 * ExpectEmptied checks.
 */
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/world/ApplicationWorldHost.h"
#include "Engine/tkxapp.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "support/CVarOverride.h"
#include "support/world/WorldTest.h"

#include <ode/collision.h>
#include <ode/collision_space.h>

#include <climits>

namespace {

using Spec = test::LevelFixtureSpec;

// Builds the text of a world file with one SgNode per name. Attributes and names go in as they
// are, so they must already be valid XML; empty attributes still give a well-formed element.
std::string WorldFile(const std::string& attributes, const std::vector<std::string>& names)
{
    std::string text = "<World " + attributes + ">\n";
    for (const std::string& name : names)
        text += "<Node name=\"" + name + "\" class=\"SgNode\" />\n";
    return text + "</World>\n";
}

// The calls of the doubles without the loading screen's.
test::CallList ServiceCalls(const test::CallList& calls)
{
    // A search with rfind from position 0 can match only at the start of the string, so it serves
    // as a prefix test.
    test::CallList services;
    for (const std::string& call : calls)
        if (call.rfind("DrawLoadingScreen", 0) != 0)
            services.push_back(call);
    return services;
}

// The tests share one world and one folder. Those that load several levels in a loop unload after
// each round, so nothing carries over.
class WorldLoadTest : public test::WorldTest {
protected:
    // Unload leaves nothing of the level behind.
    void ExpectEmptied()
    {
        // Unloads by itself, so a test can end with this call after a successful load as well as
        // after a failed one.
        world->Unload();
        EXPECT_TRUE(Terrain().GetHeights().empty());
        EXPECT_TRUE(Terrain().GetWaterMap().empty());
        EXPECT_TRUE(Terrain().GetNormals().empty());
        EXPECT_TRUE(Terrain().GetBeachWaves().empty());
        EXPECT_EQ(nullptr, world->GetSceneGraph().GetRoot()->GetFirstChild());
        // Goes over every slot, including 2 and 5, which a load leaves empty.
        for (int slot = 0; slot < World::kBorderSlots; ++slot)
            EXPECT_EQ(nullptr, world->GetBorderGeom(slot)) << slot;
    }
};

TEST_F(WorldLoadTest, FullLoadRunsItsStepsInOrder)
{
    test::LogCapture log;
    Spec spec;
    spec.worldXml = WorldFile("LastId=\"3\"", {"crate1"});
    const std::string level = test::WriteLevelFixture(Folder(), spec);
    ASSERT_TRUE(world->Load(level.c_str(), camera, true));

    const std::vector<std::string> lines = log.texts();
    // IndexOf returns -1 for a missing line, so this has to be found before the steps are compared
    // with it.
    int previous = IndexOf(lines, "----------------------- World Loading");
    ASSERT_GE(previous, 0);
    for (const char* step : {"Landscape", "Servers", "Nodes", "World", "Roadset", "Roads"}) {
        // The search text stops before the time taken, which differs from run to run. A missing
        // step gives -1 and fails the comparison as well.
        const int line = IndexOf(lines, std::string("----------------------- ") + step + " loaded in: ");
        EXPECT_GT(line, previous) << step;
        previous = line;
    }
    EXPECT_TRUE(Contains(lines, "Could not find prefabs.xml"));

    // The expected paths are compared character by character, and the separators differ: a slash
    // before servers.xml, a backslash before the files after it.
    const std::string path = Folder();
    // The level's own prefabs are asked for before the common ones, and roads come last because
    // the road sets must be there first.
    EXPECT_EQ((test::CallList{"StartLevel", "CreateSkyBuffers", "LoadServers " + path + "/servers.xml " + path +
                              "/servers.xml plain",
                              "CreatePrefabsFromFile " + path + "\\prefabs.xml",
                              "CreatePrefabsFromFile data\\models\\prefabs.xml", "FinishServerLoading",
                              "LoadPlayerPassMap " + path + "\\player_passmap.bin", "WeatherLoad data\\Weather.xml",
                              "ApplyCurrentWeather", "RoadsInit", "LoadRoadSets " + path + "\\Roads.xml",
                              "LoadRoads " + path + "\\LevelRoads.xml"}),
              ServiceCalls(doubles.calls));
    EXPECT_STREQ(level.c_str(), CVAR(levFileName).GetS().c_str());
    // The load also places the camera that the caller passed in.
    EXPECT_FLOAT_EQ(40.0f, camera.WorldOrigin.x);
    ExpectEmptied();
}

TEST_F(WorldLoadTest, LoadingScreenStagesUnlessSilent)
{
    // The second argument turns silent loading off; the other tests load silently.
    ASSERT_TRUE(LoadFixture(Spec(), false));
    test::CallList screens;
    for (const std::string& call : doubles.calls)
        if (call.rfind("DrawLoadingScreen", 0) == 0)
            screens.push_back(call);
    // The progress runs to 100 for the world and starts again at 0 for the initialisation. The
    // stages from 30 to 100 pass no text of their own.
    EXPECT_EQ((test::CallList{"DrawLoadingScreen 0 <LoadingDots>", "DrawLoadingScreen 0 <LoadWorld>",
                              "DrawLoadingScreen 30 ", "DrawLoadingScreen 50 ", "DrawLoadingScreen 70 ",
                              "DrawLoadingScreen 100 ", "DrawLoadingScreen 0 <InitWorld>",
                              "DrawLoadingScreen 5 <InitWorld>", "DrawLoadingScreen 15 <InitWorld>"}),
              screens);
}

TEST_F(WorldLoadTest, MissingLevelFileTouchesNothingButTheLevelFileVariable)
{
    test::LogCapture log;
    const std::string path = Folder() + "/nowhere.ssl";
    // The variable is set before the file is opened, so it names the missing file although the
    // load fails.
    EXPECT_FALSE(world->Load(path.c_str(), camera, true));
    EXPECT_EQ((std::vector<std::string>{"----------------------- World Loading", "Error: could't open " + path + " file",
                                        "Level file " + path + " not found"}),
              log.texts());
    EXPECT_TRUE(doubles.calls.empty());
    EXPECT_TRUE(Terrain().GetHeights().empty());
    EXPECT_STREQ(path.c_str(), CVAR(levFileName).GetS().c_str());
    ExpectEmptied();
}

TEST_F(WorldLoadTest, LevelSizesTheLandscapeCannotHoldAreRefusedBeforeAnyAllocation)
{
    // 0 and -4 are not positive, 3 and 12 are not powers of two, and 128 is a power of two but too
    // large.
    for (int size : {0, -4, 3, 12, 128}) {
        SCOPED_TRACE(size);
        Spec spec;
        spec.levelSize = size;
        spec.heightForm = Spec::HeightForm::Missing;
        const std::string level = test::WriteLevelFixture(Folder(), spec);
        test::LogCapture log;
        // The Unload of the previous round may have recorded calls, and the check below needs an
        // empty list to start from.
        doubles.calls.clear();
        EXPECT_FALSE(world->Load(level.c_str(), camera, true));
        EXPECT_TRUE(Contains(log.texts(), "Error: bad LEVELSIZE " + std::to_string(size) + " in " + level));
        EXPECT_TRUE(doubles.calls.empty());
        EXPECT_TRUE(Terrain().GetHeights().empty());
        ExpectEmptied();
    }
}

TEST_F(WorldLoadTest, TextureGridsLargerThanTheLevelAreRefused)
{
    // At level size 4 a grid of 4 loads and 5 is refused. At size 1 a grid of 2 still loads, so
    // the limit is not simply the level size. The diffuse and the lightmap count are checked
    // separately, and the message names the key at fault.
    const struct {
        int levelSize, diffuse, lightmap;
        const char* refused;  // the key, or null when the level loads
    } cases[] = {
        {4, 1000, 1, "DIFF_TEXS_NUM 1000"}, {4, 5, 1, "DIFF_TEXS_NUM 5"}, {4, 2, 50000, "LIGHT_TEXS_NUM 50000"},
        {4, -3, 1, "DIFF_TEXS_NUM -3"},     {4, 4, 4, nullptr},           {1, 2, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelSize << " " << c.diffuse << " " << c.lightmap);
        Spec spec;
        spec.levelSize = c.levelSize;
        // Holds the case by reference, which is fine because the Spec does not outlive the round.
        spec.adjust = [&c](Level& level) {
            level.m_diffTexsNum = c.diffuse;
            level.m_lightTexsNum = c.lightmap;
        };
        const std::string level = test::WriteLevelFixture(Folder(), spec);
        test::LogCapture log;
        doubles.calls.clear();
        // One check for both outcomes: a case that names no refused key has to load.
        EXPECT_EQ(c.refused == nullptr, world->Load(level.c_str(), camera, true));
        if (c.refused) {
            EXPECT_TRUE(Contains(log.texts(), std::string("Error: bad ") + c.refused + " in " + level));
            EXPECT_TRUE(doubles.calls.empty());
        }
        ExpectEmptied();
    }
}

TEST_F(WorldLoadTest, FailedServerListsStopTheLoad)
{
    // Server loading goes through the application's own host here, because the double would not
    // look for the files. The other services stay doubles.
    ApplicationWorldHost host(*tkx::APP0);
    WorldServices services = doubles.Services();
    services.host = &host;
    World other(services);
    // The level's lists are gone, and the fallback lists are not there either.
    const std::string level = test::WriteLevelFixture(Folder(), Spec());
    // Removed after the fixture was written, so the rest of the level is complete and the servers
    // are the one thing that can fail.
    std::filesystem::remove(environment.Files() / test::kFixtureServers);
    test::LogCapture log;
    EXPECT_FALSE(other.Load(level.c_str(), camera, true));
    EXPECT_NE(-1, IndexOf(log.texts(), "Load servers: "));
    EXPECT_EQ(-1, IndexOf(log.texts(), "----------------------- Servers loaded in: "));
    // The load stops at the failed stage: the stage is not logged as done and the servers are not
    // finished.
    EXPECT_EQ(-1, IndexOf(doubles.calls, "FinishServerLoading"));
    // Checked by hand, since ExpectEmptied looks at the fixture's world and not at this one.
    other.Unload();
    EXPECT_TRUE(other.GetLandscape().GetHeights().empty());
}

TEST_F(WorldLoadTest, HeightFieldFailureLeavesAWorldThatUnloads)
{
    Spec spec;
    spec.heightForm = Spec::HeightForm::Missing;
    spec.beachSets = "<Beachsets><Wave /></Beachsets>";
    EXPECT_FALSE(LoadFixture(spec));
    // The beach waves were read before the heights failed, so the world is left half loaded and
    // Unload has something to clear.
    EXPECT_EQ(1u, Terrain().GetBeachWaves().size());
    EXPECT_EQ(-1, IndexOf(doubles.calls, "LoadServers"));
    ExpectEmptied();
}

TEST_F(WorldLoadTest, LastIdIsTheLargestOfCountAttributeAndNameNumbers)
{
    // The largest of three numbers wins: the node count, the LastId attribute and the number in a
    // name. Five names without digits give 5, and Node12 beats both tree7 and a count of 3. The
    // digits of a name are read as one number, so a1b2 is 12, and a number beyond int stops at
    // INT_MAX instead of overflowing.
    const struct {
        const char* what;
        std::string worldXml;
        int lastId;
    } cases[] = {
        {"names with digits", WorldFile("", {"Node12", "tree7", "x"}), 12},
        {"the attribute", WorldFile("LastId=\"40\"", {"Node12"}), 40},
        {"the count", WorldFile("LastId=\"0\"", {"a", "b", "c", "d", "e"}), 5},
        {"digits beyond int", WorldFile("", {"n99999999999"}), INT_MAX},
        {"digits apart", WorldFile("", {"a1b2"}), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spec spec;
        spec.worldXml = c.worldXml;
        ASSERT_TRUE(LoadFixture(spec));
        EXPECT_EQ(c.lastId, world->GetLastId());
        world->Unload();
    }
}

TEST_F(WorldLoadTest, SavedWorldReadsBackWithItsNodesAndLastId)
{
    Spec spec;
    spec.worldXml = WorldFile("", {"Node12", "tree7"});
    ASSERT_TRUE(LoadFixture(spec));
    const std::string saved = Folder() + "/saved.xml";
    ASSERT_TRUE(world->SaveWorld(saved.c_str()));
    // Emptied first, so the nodes found afterwards can only come from the saved file.
    world->Unload();
    ASSERT_TRUE(world->LoadWorld(saved.c_str(), true));
    const Object* first = world->GetSceneGraph().GetRoot()->GetFirstChild();
    ASSERT_NE(nullptr, first);
    // The nodes come back in the order in which they were saved.
    EXPECT_STREQ("Node12", first->GetName().c_str());
    ASSERT_NE(nullptr, first->GetNextSibling());
    EXPECT_STREQ("tree7", first->GetNextSibling()->GetName().c_str());
    EXPECT_EQ(12, world->GetLastId());
    // Looks at the text itself, because the name Node12 alone would bring the id back to 12 even
    // without the attribute.
    EXPECT_NE(std::string::npos, test::ReadWholeFile(saved).find("LastId=\"12\""));
}

TEST_F(WorldLoadTest, MissingWorldFileIsLoggedAndTheLoadGoesOn)
{
    Spec spec;
    // An empty text means that no world file is written for the level.
    spec.worldXml.clear();
    test::LogCapture log;
    ASSERT_TRUE(LoadFixture(spec));
    const std::vector<std::string> lines = log.texts();
    const int line = IndexOf(lines, "LoadWorld: ReadXmlFile: Cannot open file " + Folder() + "\\world.xml");
    EXPECT_GE(line, 0);
    // The nodes stage still finishes, after the error, and the load as a whole succeeds.
    EXPECT_GT(IndexOf(lines, "----------------------- Nodes loaded in: "), line);
    EXPECT_EQ(0, world->GetLastId());
}

TEST_F(WorldLoadTest, StaticObstacleFileIsReadOnlyWhenObstaclesAreEnabled)
{
    // The elements are left open, so the file cannot be parsed. The error line in the log is then
    // the sign that it was read.
    environment.Files().Write("static_obstacles.xml", "<Obstacles><Boxes>");
    for (const char* enabled : {"false", "true"}) {
        SCOPED_TRACE(enabled);
        test::CVarOverride obstacles(CVAR(ai_static_obstacles_enabled), enabled);
        test::LogCapture log;
        ASSERT_TRUE(LoadFixture(Spec()));
        const bool opened = Contains(log.texts(), "Error!!!! Bad static obstacles file: static_obstacles.xml");
        EXPECT_EQ(std::string(enabled) == "true", opened);
        world->Unload();
    }
}

TEST_F(WorldLoadTest, StaticObstacleBoxesBecomeShapesOfTheGame)
{
    // One box is given by its corners and the other by origin and rotation; both forms must yield
    // a shape.
    environment.Files().Write("static_obstacles.xml", "<Obstacles><Boxes><Box min=\"0 0 0\" max=\"1 1 1\" />"
                                                      "<Box origin=\"5 0 5\" rotation=\"0 0 0 1\" /></Boxes>"
                                                      "</Obstacles>");
    test::CVarOverride obstacles(CVAR(ai_static_obstacles_enabled), "true");
    ASSERT_TRUE(LoadFixture(Spec()));
    EXPECT_EQ(2, std::count(doubles.calls.begin(), doubles.calls.end(), "CreateIntersectionShape"));
}

TEST_F(WorldLoadTest, PassMapIsWalkedNoFurtherThanItsOwnSide)
{
    // The level's pass grid is 8 x 8 (L = 1).
    for (const auto& [side, reads] : {std::pair{4u, 16}, {8u, 64}, {16u, 64}}) {
        SCOPED_TRACE(side);
        // Kept outside the map, which is moved away for the load, so the counts can still be read
        // afterwards.
        test::FakePassMap::Reads counted;
        auto map = std::make_unique<test::FakePassMap>(side, counted);
        map->SetCell(1, 2, 1);
        doubles.resources.passMap = std::move(map);
        ASSERT_TRUE(LoadFixture(Spec()));
        EXPECT_EQ(reads, counted.cells);
        // Counts the reads beyond the map's own side, which a map of 4 would get if the walk
        // followed the level's 8 cells.
        EXPECT_EQ(0, counted.outside);
        world->Unload();
    }
}

TEST_F(WorldLoadTest, BorderWallsStandInFourSlotsAndAreOnlyMovedByALaterLoad)
{
    // ODE has to be started before a space is made, and the space has to be in the game double
    // before the load, which puts the walls into it.
    ASSERT_TRUE(phys::StartLibrary());
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    doubles.game.space = space;
    ASSERT_TRUE(LoadFixture(Spec()));
    // An ODE plane is a*x + b*y + c*z = d with the free side where the sum is larger. Slot 0
    // therefore means x >= 40, and slot 1, -x >= -88, means x <= 88. Slots 3 and 4 do the same for
    // z.
    const struct {
        int slot;
        dReal a, b, c, d;
    } walls[] = {{0, 1, 0, 0, 40}, {1, -1, 0, 0, -88}, {3, 0, 0, 1, 40}, {4, 0, 0, -1, -88}};
    // Remembers the geoms of the first load to compare them by identity after the second.
    dGeomID first[World::kBorderSlots] = {};
    for (const auto& wall : walls) {
        SCOPED_TRACE(wall.slot);
        const dGeomID geom = first[wall.slot] = world->GetBorderGeom(wall.slot);
        ASSERT_NE(nullptr, geom);
        EXPECT_EQ(dPlaneClass, dGeomGetClass(geom));
        dVector4 plane;
        dGeomPlaneGetParams(geom, plane);
        EXPECT_FLOAT_EQ(float(wall.a), float(plane[0]));
        EXPECT_FLOAT_EQ(float(wall.b), float(plane[1]));
        EXPECT_FLOAT_EQ(float(wall.c), float(plane[2]));
        EXPECT_FLOAT_EQ(float(wall.d), float(plane[3]));
        // The walls are in category 1 and collide with every category but that one, so they make
        // no contacts among themselves.
        EXPECT_EQ(1ul, dGeomGetCategoryBits(geom));
        EXPECT_EQ(0xFFFFFFFEul, dGeomGetCollideBits(geom));
    }
    EXPECT_EQ(nullptr, world->GetBorderGeom(2));
    EXPECT_EQ(nullptr, world->GetBorderGeom(5));
    // The four walls and the landscape's terrain.
    EXPECT_EQ(5, dSpaceGetNumGeoms(space));

    Spec wider;
    wider.adjust = [](Level& level) { level.m_maxSafeX = 100.0f; };
    // Loaded without an Unload in between: the walls must stay the same geoms and only take new
    // positions.
    ASSERT_TRUE(LoadFixture(wider));
    for (const auto& wall : walls)
        EXPECT_EQ(first[wall.slot], world->GetBorderGeom(wall.slot)) << wall.slot;
    dVector4 plane;
    dGeomPlaneGetParams(world->GetBorderGeom(1), plane);
    // Slot 1 stores its limit negated, so a largest safe x of 100 reads as -100.
    EXPECT_FLOAT_EQ(-100.0f, float(plane[3]));
    // Still five, so the second load has left no extra wall or terrain behind.
    EXPECT_EQ(5, dSpaceGetNumGeoms(space));

    // The world has to give up its geoms before the space is destroyed, since an ODE space by
    // default destroys the geoms still in it and the world would be left with dead handles.
    ExpectEmptied();
    EXPECT_EQ(0, dSpaceGetNumGeoms(space));
    phys::SpaceDestroy(space);
}

TEST_F(WorldLoadTest, NewLevelIsFlatWithoutFiles)
{
    ASSERT_TRUE(world->CreateNewLevel(camera, 2, 12.0f));
    EXPECT_STREQ("Untitled", world->GetLevel().m_levelName.c_str());
    EXPECT_FLOAT_EQ(-0.785f, camera.RotPitch);
    // Size 2 gives 2 * 16 + 1 = 33 points to a side, the extra one closing the far edge.
    ASSERT_EQ(33u * 33u, Terrain().GetHeights().size());
    EXPECT_FLOAT_EQ(12.0f, Terrain().GetHeights().back());
    // The whole list is compared: a new level asks for weather and road sets but loads no servers,
    // prefabs or roads.
    EXPECT_EQ((test::CallList{"StartLevel", "CreateSkyBuffers", "WeatherLoad data\\Weather.xml", "ApplyCurrentWeather",
                              "RoadsInit", "LoadRoadSets data/models/Roads.xml"}),
              doubles.calls);
    // 5 is not a power of two, so it is refused here just as a level file with a bad size is.
    EXPECT_FALSE(world->CreateNewLevel(camera, 5, 0.0f));
}

TEST_F(WorldLoadTest, UnloadClearsTheWheelTracesRightAfterTheLandscape)
{
    ASSERT_TRUE(LoadFixture(Spec()));
    WheelTraces& traces = world->GetWheelTraces();
    // Gives the traces a table that is not empty, so the check below cannot pass by default.
    traces.SetTextureCount(1);
    bool landscapeGone = false, tracesGone = false;
    // Unload releases the prefabs at some point; the hook looks at the world at that moment, when
    // landscape and traces must both be gone already.
    doubles.resources.onReleasePrefabs = [&] {
        landscapeGone = Terrain().GetHeights().empty();
        tracesGone = traces.GetTextures().empty();
    };
    world->Unload();
    // The hook refers to locals of this test, so it must not be left for a later release to call.
    doubles.resources.onReleasePrefabs = nullptr;
    EXPECT_TRUE(landscapeGone);
    EXPECT_TRUE(tracesGone);
}

}  // namespace
