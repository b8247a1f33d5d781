// The network game's services and the developers' tools in the running game: "/vivisect" on the
// demo level writes its grass to the test file, the same bytes as the level's grass file; a server opened by the network native on the
// multiplayer arena makes the teleport and rotate managers, shows the arena's network dummy with
// its model, a vehicle put into a teleport leaves by the other end, and net_showStats draws the
// server's tables.
#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "Core/script/sArgStack.h"
#include "Engine/CameraParams.h"
#include "Engine/landscape/Grass.h"
#include "Game/Application/GameCameraState.h"
#include "Game/TestScriptFuncs.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/RotateManager.h"
#include "GameLogic/Objects/TeleportManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "support/PrivateNetworkCheck.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

float FlatDistance(const CVector& a, const CVector& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

TEST_F(GameRun, VivisectWritesTheDemoLevelsGrass)
{
    StartTesterOnDemo();
    const fs::path file = Folder() / Grass::kTestFile;
    fs::remove(file);
    Console("/vivisect");
    EXPECT_EQ(CountInLog("vivisect: grass written to data/testGrass.xml"), 1);
    ASSERT_TRUE(fs::exists(file));
    const std::string text = ReadText(file);
    ASSERT_GT(text.size(), 0u);
    // The grass as the level's file gave it.
    EXPECT_EQ(text, ReadText(Folder() / "data/maps/demo/grass.xml"));
    // Kept beside the log for a look.
    fs::copy_file(file, Options().out / "VivisectWritesTheDemoLevelsGrass" / "testGrass.xml",
                  fs::copy_options::overwrite_existing);
    CStr head;
    for (size_t i = 0; i < text.size() && i < 16; ++i) {
        CStr byte;
        byte.Format("%02x ", unsigned(uint8_t(text[i])));
        head += byte;
    }
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: testGrass.xml has ") + CStr(int(text.size())) + " bytes: " + head);
}

// In a private network of the scenario's own: the server's sockets see no other host.
TEST_F(GameRun, AServerOpenedByTheNativeTeleportsAVehicle)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, {"timer_timestepvalue", "40"}},
                           .arguments = {"-con"},
                           .prepare = [](const fs::path& folder) { WriteTesterProfile(folder); }}));
        Step();
        // Port 23456 and the text arguments in their places.
        sArgStack open;
        const char* texts[] = {"arena duel", nullptr, "hidden-word", "mp_arena", "dustHauler"};
        const float numbers[] = {23456, 1, 1, 4, 0, 10, 5};
        open.PushIn().SetString(texts[0]);
        open.PushIn().SetFloat(numbers[0]);
        for (int i = 2; i < 5; ++i)
            open.PushIn().SetString(texts[i]);
        for (int i = 1; i < 7; ++i)
            open.PushIn().SetFloat(numbers[i]);
        ASSERT_EQ(n_NetOpenServer(open), 1);
        StepFrames(5);
        ASSERT_TRUE(ai::g_GameLogic);
        ASSERT_EQ(ai::g_GameLogic->GetNetworkMode(), ai::SERVER_GAME);
        ai::ObjContainer& objects = *ai::theObjects;
        const ai::Obj* teleports = objects.GetEntityByObjName("teleportManager");
        const ai::Obj* rotates = objects.GetEntityByObjName("rotateManager");
        ASSERT_TRUE(teleports);
        ASSERT_TRUE(teleports->IsKindOf(ai::TeleportManager::StaticClass()));
        ASSERT_TRUE(rotates);
        ASSERT_TRUE(rotates->IsKindOf(ai::RotateManager::StaticClass()));
        // The arena's network dummy wears its own model, not its prototype's.
        const auto* dummy = dynamic_cast<const ai::DummyObject*>(objects.GetEntityByObjName("ArenaDummy"));
        ASSERT_TRUE(dummy);
        ASSERT_EQ(dummy->GetModelName(), "demo_barrel");
        ASSERT_TRUE(dummy->GetPhysicBody()->GetNode());
        game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
        CameraParams& camera = game().GetCamera();
        camera.WorldOrigin = dummy->GetPosition() + CVector(-4.0f, 2.0f, -6.0f);
        EulerFromDirection(camera.WorldOrigin, dummy->GetPosition(), camera.RotYaw, camera.RotPitch, camera.RotRoll);
        Step();
        Shot("arena_dummy", false);
        ai::Vehicle* vehicle = PlayerVehicle();
        auto* south = dynamic_cast<ai::Location*>(objects.GetEntityByObjName("arena_mp_tp_south"));
        auto* north = dynamic_cast<ai::Location*>(objects.GetEntityByObjName("arena_mp_tp_north"));
        ASSERT_TRUE(vehicle);
        ASSERT_TRUE(south);
        ASSERT_TRUE(north);
        vehicle->SetGamePositionOnGround(south->GetPosition(), true, false, 1);
        vehicle->SetLinearVelocity(CVector(0.0f, 0.0f, 8.0f));
        tkx::LogLine(tkx::LOG_INFO, CStr("scenario: vehicle put into arena_mp_tp_south at ") +
                                        CStr(vehicle->GetPosition().x) + " " + CStr(vehicle->GetPosition().z));
        const int passes = StepWhile([&] { return FlatDistance(vehicle->GetPosition(), north->GetPosition()) > 40.0f; }, 100);
        const CVector at = vehicle->GetPosition();
        const float distance = FlatDistance(at, north->GetPosition());
        tkx::LogLine(tkx::LOG_INFO, CStr("scenario: after ") + CStr(passes) + " passes the vehicle is at " +
                                        CStr(at.x) + " " + CStr(at.z) + ", " + CStr(distance) +
                                        " from arena_mp_tp_north, speed " + CStr(vehicle->GetLinearVelocity().Length()));
        ASSERT_LE(std::fabs(distance - (north->GetRadius() + 10.0f)), 2.0f);
        // The still camera stays on the dummy, the near ground filling the picture's foot: the
        // overlay's text must not be hidden by the world's depth there.
        // net_showStats draws the connection table (a server without clients: its header) at
        // the left and the player table (the host) at the right, white at the foot of the picture
        // (the connection table's lines reach past the middle; only the player table's the last
        // quarter).
        const Picture plain = Shot("net_server", false);
        Console("/net_showStats yes");
        StepFrames(1);
        const Picture stats = Shot("net_server_stats", false);
        const int foot = stats.height * 9 / 10, middle = stats.width / 2, lastQuarter = stats.width * 3 / 4;
        ASSERT_GT(WhitePixels(stats, 0, foot, middle, stats.height), WhitePixels(plain, 0, foot, middle, plain.height));
        ASSERT_GT(WhitePixels(stats, lastQuarter, foot, stats.width, stats.height),
                  WhitePixels(plain, lastQuarter, foot, plain.width, plain.height));
        sArgStack stop;
        n_NetStop(stop);
        ASSERT_EQ(ai::g_GameLogic->GetNetworkMode(), ai::NO_NETWORK_GAME);
        Finish();
        for (const std::string& line : Log())
            ASSERT_EQ(line.find("hidden-word"), std::string::npos);
    });
}

}  // namespace gamerun
