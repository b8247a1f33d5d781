// Levels in the running game: "/map" and "/nextmap" from the console with what they answer, the
// load of a level and what comes with it (prefabs, the ground, the debug overlay), the passages
// through the temporary maps, the way back to the main menu and the quit.
#include "Core/Kernel.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/EngineConsole.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/nodes/SgParticlesNode.h"
#include "Engine/scene/nodes/SgPointLightSourceNode.h"
#include "Engine/ui/WndStation.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "Game/GameNames.h"
#include "Game/World/GameWorldServices.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "GameLogic/SoilProps.h"
#include "GameRun.h"
#include "support/ConsolePrints.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDemoLoad = R"(-- Loading Level: data\maps\demo.ssl --)";
// Farther from the hauler's middle than its half length: the camera is not inside it.
constexpr float kOutsideTheHauler = 5.0f;

bool Printed(const test::ConsolePrints& prints, const std::string& text)
{
    const std::vector<std::string> lines = prints.Lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

std::string LevelFile()
{
    return CVAR(levFileName).GetS().c_str();
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whether the lines hold these in this order (others between them).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    auto from = lines.begin();
    for (const std::string& line : expected) {
        from = std::find(from, lines.end(), line);
        if (from == lines.end())
            return false;
        ++from;
    }
    return true;
}

bool HasLevel(const tkx::Vector<CStr>& levels, const char* level)
{
    return std::find_if(levels.begin(), levels.end(), [&](const CStr& name) { return name == level; }) != levels.end();
}

const tkx::Vector<CStr>& AvailableLevels()
{
    return ai::GetProfileManager()->GetCurProfile()->GetAvailableLevels();
}

// The node the name gives holds a node of the class, itself or below it.
bool NodeHolds(const char* name, const tkx::Class* kind)
{
    SgNode* node = tkx::APP0->CreateNodeFromHandle(tkx::APP0->GetServerItemHandle(CStr(name)));
    if (!node)
        return false;
    bool found = node->GetClass()->IsKindOf(kind);
    ForEachNodeBelow(node, [&](SgNode* below) { found = found || below->GetClass()->IsKindOf(kind); });
    delete node;
    return found;
}

// An object of a prototype nobody has, which the load of the file names in the log.
void MarkLiveWorld(const fs::path& file)
{
    std::string text = ReadText(file);
    const std::string marker = "<Object Prototype=\"markerOfTheTemporaryMap\" />";
    const size_t closing = text.find("</DynamicScene>");
    if (closing != std::string::npos) {
        text.insert(closing, marker);
    } else {
        const size_t selfClosing = text.rfind("/>");
        ASSERT_NE(selfClosing, std::string::npos);
        text.replace(selfClosing, 2, ">" + marker + "</DynamicScene>");
    }
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

// A2: "/map demo" loads within the command under the chase camera, which sees the hauler from
// behind on the level's first frame, the clock still stopped; the demo's picture after 60 frames
// of 40 ms (S2).
TEST_F(GameRun, A2_TheDemoLevelFromTheConsoleUnderTheChaseCamera)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con"},
                       .prepare = WriteTesterProfile}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
    game().events.clear();
    Console("/map demo");
    EXPECT_EQ(game().events.front(), (SentEvent{CTessark3d::AE_GAME_MODE_CHANGED, 0, 2}));
    EXPECT_EQ(CountInLog(kDemoLoad), 1);
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_EQ(game().GetGameCamera().cameraMode, 6);
    EXPECT_EQ(LevelFile(), R"(data\maps\demo.ssl)");
    const auto* vehicle = dynamic_cast<const ai::PhysicObj*>(ai::g_GameLogic->GetPlayerVehicle());
    ASSERT_NE(vehicle, nullptr);
    const auto expectHaulerInTheLowerMiddle = [&](const char* when) {
        const CVector offset = vehicle->GetPosition() - game().GetCamera().WorldOrigin;
        const CVector shown = game().WorldToScreen(offset);
        const float width = float(CVAR(r_width).GetI()), height = float(CVAR(r_height).GetI());
        EXPECT_TRUE(shown.x > width / 3.0f && shown.x < width * 2.0f / 3.0f && shown.y > height / 2.0f && shown.y < height)
            << when << ": the chase camera shows the hauler in the lower middle, at " << shown.x << " " << shown.y;
        EXPECT_GT(offset.Length(), kOutsideTheHauler) << when << ": the camera stands outside the hauler";
    };
    Step();
    expectHaulerInTheLowerMiddle("the first frame");
    StepFramesInTime(kChaseFrames);
    Shot("demo", true);
    expectHaulerInTheLowerMiddle("after the chase frames");
}

// A4: a missing map and a command without a name change nothing; the main-menu event brings the
// menu's level and its picture back, the clock standing as at the start; the quit ends the loop
// with the shutdown, the temporary maps gone and the configuration written into the test's game
// folder.
TEST_F(GameRun, A4_FromTheDemoLevelBackToTheMenu)
{
    const std::string shippedConfig = ReadText(Options().game / "data/config.cfg");
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con"},
                       .prepare = WriteTesterProfile}));
    const std::string startConfig = ReadText(Folder() / "data/config.cfg");
    Step();
    test::ConsolePrints prints;
    Console("/map demo");
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    const ai::Obj* vehicle = ai::g_GameLogic->GetPlayerVehicle();
    ASSERT_NE(vehicle, nullptr);

    const CVector cameraBefore = game().GetCamera().WorldOrigin;
    Console("/map nosuch");
    Console("/map");
    EXPECT_TRUE(Printed(prints, "Map nosuch not found")) << "the missing map is named";
    EXPECT_TRUE(Printed(prints, "Usage: /map <map_name>"));
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_EQ(LevelFile(), R"(data\maps\demo.ssl)");
    EXPECT_EQ((game().GetCamera().WorldOrigin - cameraBefore).LengthSq(), 0.0f);
    EXPECT_EQ(ai::g_GameLogic->GetPlayerVehicle(), vehicle);

    game().PostEvent(CTessark3d::AE_MAIN_MENU);
    Step();
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
    EXPECT_EQ(CountInLog(R"(-- Loading Level: data\maps\MainMenu.ssl --)"), 2);
    StepFrames(kShotFrames);
    Shot("mainmenu", true);

    game().PostEvent(tkx::AE_QUIT);
    EXPECT_LT(StepWhile([] { return true; }, 5), 5) << "the quit ends the loop";
    Finish();
    EXPECT_TRUE(LoggedInOrder({"--- Done Media ---", "--- Done Media: Ok ---"}));
    EXPECT_NE(ReadText(Folder() / "data/config.cfg"), startConfig) << "the game wrote its configuration";
    EXPECT_EQ(ReadText(Options().game / "data/config.cfg"), shippedConfig);
    EXPECT_TRUE(fs::is_empty(Folder() / "profiles/tester/__temp_maps"));
}

// A level load in its order and what comes with it; the map commands' table; the passages
// through the temporary maps; play started from the menu.
TEST_F(GameRun, MapCommandsLoadInOrderAndPassagesKeepTheLevelsLeft)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}},
                       .arguments = {"-con"},
                       .prepare = WriteTesterProfile}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
    tkx::EngineConsole()->SetOpen(true);
    game().RequestCapture(true);
    ui->Take();
    game().events.clear();
    test::ConsolePrints prints;

    Console("/map demo");
    const std::vector<std::string> load = ui->Take();
    EXPECT_TRUE(InOrder(load, {"BeginLoading 11", "ShowWindow 42 0 0 0 0 0", "DispatchEvent 109 3",
                               "DispatchEvent 107 3", "DispatchEvent 108 3 passage 0"}));
    EXPECT_EQ(game().events.front(), (SentEvent{CTessark3d::AE_GAME_MODE_CHANGED, 0, 2}));
    EXPECT_EQ(game().GetRootWindow()->GetCapture(), game().GetRootWindow());
    EXPECT_EQ(game().GetGameCamera().cameraMode, 6);
    // The still camera keeps the place the load gives it: at the hauler's origin, near the ground.
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    EXPECT_EQ(game().GetMusicIndex(), CTessark3d::kBlockMusicIndex);
    EXPECT_FALSE(tkx::EngineConsole()->IsOpen());
    EXPECT_FALSE(game().IsCaptureRequested());
    Step();
    EXPECT_EQ(tkx::g_Kernel->GetTimer()->GetFrameTime(), 10) << "the frame after a load is a short fixed one";

    // The level's prefabs, its terrain and its ground reach the game.
    EXPECT_GE(game().GetWorldServices()->GetResources().GetPrefabs().GetPrefabIndex(CStr("fire")), 0);
    EXPECT_TRUE(NodeHolds("fire", SgParticlesNode::StaticClass())) << "placed from the prefab list";
    EXPECT_TRUE(NodeHolds("lamp", SgPointLightSourceNode::StaticClass()));
    World& world = *game().GetWorldHolder()->GetWorld();
    const ai::LiveWorldServices& live = ai::GetLiveWorldServices();
    ASSERT_NE(live.terrainGeom, nullptr);
    EXPECT_NE(live.terrainGeom(), nullptr);
    EXPECT_EQ(live.terrainGeom(), world.GetLandscape().GetGeomObject()->GetGeom());
    EXPECT_NE(live.createOrientedEffect, nullptr);
    EXPECT_NE(ai::GetLevelGround(), nullptr);
    EXPECT_FALSE(ai::gDynamicScene->GetSoilKinds().empty()) << "the ground reader saw the level's tiles";

    // The debug overlay's pick circle where the mouse points at the terrain, far enough ahead of
    // the camera (at the hauler's origin, near the ground) for the circle to be in view.
    game().SetMousePos(160.0f, 100.0f);
    Step();
    EXPECT_EQ(YellowPixels(Shot("demo_without_overlay", false)), 0);
    CVAR(ai_mouse_debug).SetFromString("1", false);
    Step();
    EXPECT_GT(YellowPixels(Shot("demo_pick_circle", false)), 0);
    CVAR(ai_mouse_debug).SetFromString("0", false);

    // The table.
    const int objects = ai::theObjects->GetCount();
    Console("/map a b");
    Console("/nextmap");
    Console("/map nosuch");
    EXPECT_TRUE(Printed(prints, "Usage: /map <map_name>"));
    EXPECT_TRUE(Printed(prints, "Usage: /nextmap <map_name>"));
    EXPECT_TRUE(Printed(prints, "Map nosuch not found"));
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_EQ(LevelFile(), R"(data\maps\demo.ssl)");
    EXPECT_EQ(ai::theObjects->GetCount(), objects);
    EXPECT_EQ(game().GetWorldHolder()->GetWorld(), &world);
    Console("/map flat");
    EXPECT_EQ(CountInLog(R"(-- Loading Level: data\TestMaps\flat.ssl --)"), 1) << "found in the second folder";
    Console(R"(/map data\maps\demo.ssl)");
    EXPECT_EQ(CountInLog(kDemoLoad), 2) << "a path is opened as it is";
    Console("/map DEMO");
    EXPECT_EQ(CountInLog(R"(-- Loading Level: data\maps\DEMO.ssl --)"), 1) << "names are looked up in any case";

    // A passage keeps the game logic and the live world of the level left.
    const fs::path maps = Folder() / "profiles/tester/__temp_maps";
    const ai::DynamicScene* scene = ai::gDynamicScene;
    ui->Take();
    Console("/nextmap demo2");
    const std::vector<std::string> passage = ui->Take();
    EXPECT_TRUE(Has(passage, "DispatchEvent 110 3"));
    EXPECT_TRUE(Has(passage, "DispatchEvent 108 3 passage 1"));
    EXPECT_EQ(ai::gDynamicScene, scene) << "the game logic was not taken down";
    ASSERT_TRUE(fs::exists(maps / "demo.xml"));
    EXPECT_TRUE(HasLevel(AvailableLevels(), "demo2"));
    MarkLiveWorld(maps / "demo.xml");
    Console("/nextmap demo");
    EXPECT_EQ(CountInLog("Error: unknown prototype in DynamicScene.xml: 'markerOfTheTemporaryMap'"), 1)
        << "the level came back from its temporary map";
    EXPECT_TRUE(fs::exists(maps / "demo2.xml"));
    Console("/map demo2");
    EXPECT_TRUE(fs::is_empty(maps)) << "a plain load ends the chain of passages";
    Console("/nextmap nosuch");
    EXPECT_TRUE(HasLevel(AvailableLevels(), "nosuch")) << "listed whether or not it loads";

    // Play from the menu loads the level named by levFileName.
    game().PostEvent(CTessark3d::AE_MAIN_MENU);
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
    CVAR(levFileName).SetFromString(R"(data\maps\demo.ssl)", true);
    ui->Take();
    EXPECT_TRUE(game().ChangeMode(tkx::ImpulseRecord(IM_MODE_GAME, true, -1, uint32_t(0), uint32_t(0))));
    EXPECT_TRUE(Has(ui->Take(), "BeginLoading 11"));
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_EQ(game().GetControlMode(), 0);
    EXPECT_EQ(CountInLog(kDemoLoad), 4);
}

// A level file that does not read ends the game: the loader's line, then the quit; the level's
// services are gone with it.
TEST_F(GameRun, ALevelFileThatDoesNotReadEndsTheGame)
{
    const auto truncated = [](const fs::path& folder) {
        const std::string level = ReadText(folder / "data/TestMaps/flat.ssl");
        std::ofstream(folder / "data/TestMaps/flat.ssl", std::ios::binary) << level.substr(0, level.size() / 3);
    };
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}}, .arguments = {"-con"}, .prepare = truncated}));
    Step();
    Console("/map flat");
    EXPECT_GE(CountInLog(R"(Level file data\TestMaps\flat.ssl not found)"), 1);
    EXPECT_EQ(ai::GetLiveWorldServices().terrainGeom, nullptr);
    EXPECT_EQ(ai::GetLevelGround(), nullptr) << "gone with the menu's level";
    EXPECT_LT(StepWhile([] { return true; }, 5), 5) << "the quit ends the loop";
}


// The demo's affixes load with the game logic, each with its resource type and with its
// interface texts in the demo string table. The console command for the player's gun gives the
// demo hauler's machine gun two of them and prints its new name, firing rate and price.
TEST_F(GameRun, TheDemoAffixesLoadAndThePlayersGunIsAskedFor)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, kStoppedClock}, .arguments = {"-con", "-map", "demo"}}));
    Step();
    ai::IAffixRegistry* affixes = ai::GetObjServices().affixes;
    ai::IResourceTypes* types = ai::GetObjServices().resourceTypes;
    ASSERT_NE(affixes, nullptr);
    ASSERT_NE(types, nullptr);
    EXPECT_NE(ai::GetObjServices().uiStrings, nullptr);
    EXPECT_EQ(affixes->FindAffixId("Quick", types->GetResourceId("BIG_GUN")), 0);
    EXPECT_EQ(affixes->FindAffixId("OfPrecision", types->GetResourceId("SMALL_GUN")), 1);
    EXPECT_EQ(affixes->FindAffixId("Armoured", types->GetResourceId("CHASSIS")), 2);
    EXPECT_EQ(affixes->FindAffixId("Armoured", types->GetResourceId("GUN")), -1);
    EXPECT_EQ(CountInLog("No file: data\\gamedata\\Affixes.xml"), 0);
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("missing localized form") != std::string::npos;
    })) << "the demo string table holds every form";

    test::ConsolePrints prints;
    Console("/g_applyAffixes 2");
    std::string printed;
    for (const std::string& line : prints.Lines())
        printed += (printed.empty() ? "" : " ") + line;
    EXPECT_NE(printed.find("machine gun"), std::string::npos) << printed;
    EXPECT_NE(printed.find(": FiringRate "), std::string::npos) << printed;
}

// The boss arena from the command line: the player's hauler settles on its flat ground ahead of
// the start camera.
TEST_F(GameRun, TheBossArenaLoadsWithThePlayersHaulerOnItsGround)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, {"timer_timestepvalue", "40"}},
                       .arguments = {"-con", "-map", "arena"},
                       .prepare = WriteTesterProfile}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_EQ(LevelFile(), R"(data\maps\arena.ssl)");
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    StepFrames(kChaseFrames);
    const CVector position = hauler->GetPosition();
    EXPECT_NEAR(position.x, 512.0f, 1.0f);
    EXPECT_NEAR(position.z, 64.0f, 1.0f);
    EXPECT_GT(position.y, -1.0f) << "the hauler fell through the arena's ground";
    EXPECT_LT(position.y, 1.0f) << "the hauler does not rest on the arena's ground";
    Shot("arena", false);
}

}  // namespace gamerun
