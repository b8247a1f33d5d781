// The demo's roads in the running game: the level's wanderers manager "DemoWanderers" spawns
// caravans of Dust Town's traders with their guards and vagabonds out of the player's sight and
// steers them leg by leg, and they survive a save and a load; Dust Town's convoy quest, asked for
// and taken by a level script (no window offers it), sends a caravan along "dust_quarry" that
// follows the player's hauler to the quarry post.
#include "Core/Kernel.h"
#include "Core/math/MathUtil.h"
#include "Core/script/ScriptServer.h"
#include "Engine/CameraParams.h"
#include "Game/view32_loadsave.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/CaravanTeam.h"
#include "GameLogic/Objects/DynamicQuestConvoy.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/RadioManager.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/VagabondTeam.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/WanderersManager.h"
#include "GameRun.h"
#include "support/AssertRecorder.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace gamerun {

namespace {

constexpr const char* kPopulationSave = R"(profiles\tester\saves\wanderers\maps)";

ai::WanderersManager* DemoWanderers()
{
    return dynamic_cast<ai::WanderersManager*>(ai::theObjects->GetEntityByObjName("DemoWanderers"));
}

// The manager's first caravan; null without one.
ai::CaravanTeam* FirstCaravan(const ai::WanderersManager& manager)
{
    for (const auto& [id, state] : manager.GetWandererStates())
        if (auto* caravan = dynamic_cast<ai::CaravanTeam*>(ai::theObjects->GetEntityByObjId(id)))
            return caravan;
    return nullptr;
}

bool RunScript(const std::string& script)
{
    return tkx::g_Kernel->GetScriptServer()->Execute(script.c_str(), "population_scenario") == SCRIPT_OK;
}

// The log lines that begin with the text.
int CountLinesBeginning(const std::vector<std::string>& lines, const std::string& text)
{
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(text, 0) == 0; }));
}

}  // namespace

TEST_F(GameRun, TheWanderersManagerKeepsTheRoadsBusy)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::WanderersManager* manager = DemoWanderers();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(PlayerVehicle(), nullptr);
    // On the southern road's west end, facing north: Dust Town's cells lie behind the camera, the
    // road's ways in before it.
    PlaceHauler(*PlayerVehicle(), 140.0f, 400.0f);
    PlayerVehicle()->SetDirection(CVector(0.0f, 0.0f, 1.0f));
    const int waited = StepWhile([&] { return FirstCaravan(*manager) == nullptr; }, 60 * kSecondOfFrames);
    ai::CaravanTeam* caravan = FirstCaravan(*manager);
    ASSERT_NE(caravan, nullptr) << "a caravan out within 60 s";
    const std::vector<std::string> log = Log();
    EXPECT_EQ(CountLinesBeginning(log, "Spawning caravan: WanderersManager"), 1);
    std::printf("the caravan after %.1f s; vagabonds spawned meanwhile: %d\n", float(waited) / kSecondOfFrames,
                CountLinesBeginning(log, "Spawning vagabond: "));
    const int traders = caravan->GetNumVehicles() - int(caravan->GetGuardVehicles().size());
    EXPECT_TRUE(traders == 1 || traders == 2) << traders << " traders of tradersGen's 1-2";
    EXPECT_EQ(caravan->GetGuardVehicles().size(), 2u) << "guardsGen's two entries";

    // Along the quarry road: point 1 of the leg from Dust Town to the quarry post passed.
    const auto& states = manager->GetWandererStates();
    const auto leg = [&] { return states.at(caravan->GetId()); };
    StepWhile([&] { return leg().precisePathIndex < 2; }, 40 * kSecondOfFrames);
    ASSERT_GE(leg().precisePathIndex, 2) << "the caravan passed the first point of its leg";
    const ai::WanderersManager::WayPoint& from = manager->GetWayPoints()[size_t(leg().precisePathBegin)];
    const ai::WanderersManager::WayPoint& to = manager->GetWayPoints()[size_t(leg().precisePathEnd)];
    std::printf("the caravan's leg: %s -> %s, heading for point %d of %zu\n", from.name.c_str(), to.name.c_str(),
                leg().precisePathIndex, leg().points.size());
    EXPECT_EQ(from.name, "DustTown");
    EXPECT_EQ(to.name, "QuarryPost");

    // Seen from above and behind, the clock stopped.
    Console("/timer_timestepvalue 0");
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    const CVector seen = caravan->GetCenter();
    camera.WorldOrigin = seen + CVector(-14.0f, 16.0f, -18.0f);
    EulerFromDirection(camera.WorldOrigin, seen, camera.RotYaw, camera.RotPitch, camera.RotRoll);
    StepFrames(kShotFrames);
    Shot("caravan_on_road", true);

    // A save and its load keep the teams and their legs.
    const ai::ObjId caravanId = caravan->GetId();
    const ai::WanderersManager::WandererState before = leg();
    const size_t teams = states.size();
    const float timer = manager->GetTimeBeforeReborn();
    const tkx::Vector<ai::ObjId> guards = caravan->GetGuardVehicles();
    ASSERT_TRUE(SaveGame(kPopulationSave, game(), true));
    ASSERT_TRUE(LoadGame(game(), kPopulationSave));
    manager = DemoWanderers();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetWandererStates().size(), teams);
    EXPECT_NEAR(manager->GetTimeBeforeReborn(), timer, 0.001f);
    ASSERT_EQ(manager->GetWandererStates().count(caravanId), 1u);
    const ai::WanderersManager::WandererState& after = manager->GetWandererStates().at(caravanId);
    EXPECT_EQ(after.precisePathBegin, before.precisePathBegin);
    EXPECT_EQ(after.precisePathEnd, before.precisePathEnd);
    EXPECT_EQ(after.precisePathIndex, before.precisePathIndex);
    EXPECT_EQ(after.points.size(), before.points.size()) << "the leg rebuilt from its ends";
    auto* loaded = dynamic_cast<ai::CaravanTeam*>(ai::theObjects->GetEntityByObjId(caravanId));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetGuardVehicles(), guards);
    EXPECT_EQ(loaded->GetParentId(), manager->GetId());
}

// The roads test level's manager follows its predefined paths: each path gives a waypoint at its
// start and a way out at its end, and a spawned team drives the path named like its start.
TEST_F(GameRun, TheRoadsLevelsWanderersFollowItsExternalPaths)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("roads"));
    auto* manager = dynamic_cast<ai::WanderersManager*>(ai::theObjects->GetEntityByObjName("RoadWanderers"));
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->UsesExternalPaths());
    std::vector<std::string> names;
    for (const ai::WanderersManager::WayPoint& point : manager->GetWayPoints())
        names.push_back(std::string(point.name.c_str()) + (point.transition ? " (a way out)" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"north_road", "north_road1 (a way out)", "east_road",
                                               "east_road1 (a way out)"}));
    ASSERT_EQ(manager->GetCaravans().size(), 1u);
    EXPECT_EQ(manager->GetCaravans()[0].wayPointIndices, (tkx::Vector<int32_t>{0, 1}));
    // In the north-east corner facing east: every waypoint's cell lies behind the camera.
    ASSERT_NE(PlayerVehicle(), nullptr);
    PlaceHauler(*PlayerVehicle(), 460.0f, 460.0f);
    PlayerVehicle()->SetDirection(CVector(1.0f, 0.0f, 0.0f));
    const int passes = StepWhile([&] { return manager->GetWandererStates().empty(); }, 25 * kSecondOfFrames);
    ASSERT_FALSE(manager->GetWandererStates().empty()) << "a team out within 25 s";
    const ai::ObjId id = manager->GetWandererStates().begin()->first;
    auto* team = dynamic_cast<ai::Team*>(ai::theObjects->GetEntityByObjId(id));
    ASSERT_NE(team, nullptr);
    std::printf("%s out after %.1f s\n", team->GetClass()->m_name, float(passes) / kSecondOfFrames);
    StepFrames(2);
    EXPECT_NE(team->GetPath(), nullptr) << "the team drives its external path";
    EXPECT_EQ(CountLinesBeginning(Log(), "external path doesn'e exist!"), 0);
}

// The quest is asked for and taken as a level script would; the player's hauler then drives the
// caravan's path ahead of it, once falling back beyond 50 so that the caravan waits for it.
TEST_F(GameRun, AConvoyFollowsThePlayerToQuarryPost)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    auto* town = dynamic_cast<ai::Town*>(ai::theObjects->GetEntityByObjName("DustTown"));
    ASSERT_NE(town, nullptr);
    ASSERT_TRUE(RunScript("GET_GLOBAL_OBJECT(\"g_ObjContainer\"):GetEntityByObjName(\"DustTown\"):"
                          "GenerateDynamicQuestExplicit(4)"));
    ai::DynamicQuestConvoy* quest = nullptr;
    for (ai::DynamicQuestConvoy* convoy : ai::ObjectsInOrder<ai::DynamicQuestConvoy>())
        quest = convoy;
    ASSERT_NE(quest, nullptr) << "Dust Town's convoy quest";
    EXPECT_EQ(quest->GetPathName(), "dust_quarry");
    const int reward = quest->GetReward();
    const int money = ai::Player::GetLocal()->GetMoney();
    ASSERT_TRUE(RunScript("GET_GLOBAL_OBJECT(\"g_ObjContainer\"):GetEntityByObjId(" + std::to_string(quest->GetId()) +
                          "):Take()"));
    ASSERT_EQ(quest->GetStatus(), ai::DQS_PROCESSING);
    auto* caravan = dynamic_cast<ai::CaravanTeam*>(ai::theObjects->GetEntityByObjId(quest->GetCaravanId()));
    ASSERT_NE(caravan, nullptr) << "the caravan Dust Town sends";
    test::AssertRecorder asserts;
    StepFrames(1);
    EXPECT_TRUE(quest->IsCaravanMoving()) << "the player's hauler is beside the town's deploy place";
    EXPECT_NE(caravan->GetPath(), nullptr) << "the caravan's route along the path";
    // Stopped and started again at once, twice: the path is taken up again each time.
    const CVector beside = PlayerVehicle()->GetPosition();
    for (int i = 0; i < 2; ++i) {
        PlaceHauler(*PlayerVehicle(), beside.x + 80.0f, beside.z);
        Step();
        EXPECT_FALSE(quest->IsCaravanMoving());
        PlaceHauler(*PlayerVehicle(), beside.x, beside.z);
        Step();
        EXPECT_TRUE(quest->IsCaravanMoving());
    }
    EXPECT_TRUE(asserts.texts().empty()) << testing::PrintToString(asserts.texts());

    // Ahead of the caravan on its way, then once 70 behind it: it waits and the radio says so.
    const CVector target = ai::theObjects->GetEntityByObjName("QuarryPost_caravan") ?
        static_cast<ai::PhysicObj*>(ai::theObjects->GetEntityByObjName("QuarryPost_caravan"))->GetPosition() : CVector();
    const auto lead = [&](float ahead) {
        CVector towards = target - caravan->GetCenter();
        towards.y = 0.0f;
        const CVector at = caravan->GetCenter() + towards * (ahead / std::max(towards.Length(), 1.0f));
        PlaceHauler(*PlayerVehicle(), at.x, at.z);
    };
    const size_t mark = game().events.size();
    lead(-70.0f);
    StepFrames(5);
    EXPECT_FALSE(quest->IsCaravanMoving()) << "the caravan stops for the player";
    EXPECT_TRUE(std::any_of(game().events.begin() + long(mark), game().events.end(), [](const SentEvent& event) {
        return event.type == ai::AE_RADIO_REQUEST && event.i0 == 4;
    })) << "the radio's sample 4";
    int passes = 0;
    while (quest->GetStatus() == ai::DQS_PROCESSING && passes < 60 * kSecondOfFrames) {
        if (passes % kSecondOfFrames == 0 && quest->GetCaravanId() != ai::INVALID_ID)
            lead(25.0f);
        Step();
        ++passes;
    }
    std::printf("the convoy settled after %.1f s at status %d\n", float(passes) / kSecondOfFrames, quest->GetStatus());
    EXPECT_EQ(quest->GetStatus(), ai::DQS_COMPLETE);
    EXPECT_EQ(ai::Player::GetLocal()->GetMoney(), money + reward) << "the reward paid";
}

}  // namespace gamerun
