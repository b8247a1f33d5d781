// A person drives: on the demo level the keys of the default bindings and the mouse, sent as SDL
// events into the window, aim and fire the hauler's machine gun at the raiders' hauler ahead,
// and drive and steer the player's hauler under the chase camera; the hits are kept when the
// level is left and entered again. A network server's keys switch its base gun, sound its horn
// and bring a bot in and out.
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "GameLogic/WeaponGroupManager.h"
#include "GameRun.h"
#include "support/MouseEvents.h"
#include "support/PrivateNetworkCheck.h"

#include <SDL_events.h>
#include <SDL_video.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace gamerun {

namespace {

// Frames of 40 ms: the hauler settles and the chase camera rises behind it until the target
// shows over the crest; the gun turns to the cursor; the fire key is held.
constexpr int kSettleFrames = 100;
constexpr int kAimFrames = 5;
constexpr int kFireFrames = 10;
constexpr int kDriveFrames = 120;
constexpr int kTurnFrames = 60;
constexpr float kLeastDriven = 20.0f;
constexpr float kLeastTurnDegrees = 20.0f;
// The cursor goes onto the target's cabin, above its origin.
const CVector kCabinHeight(0.0f, 1.0f, 0.0f);
// The control flags of the keys: accelerate, brake, steer left and right.
constexpr int kKeyFlags = 1 | 2 | 8 | 16;

float HeadingDegrees(const CVector& direction)
{
    return std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
}

float Health(const ai::Vehicle& vehicle)
{
    return vehicle.GetHealthValue().GetValue();
}

ai::IntIntRatioStatistic& HitRatio()
{
    return *ai::g_StatisticManager->GetStatistic<ai::IntIntRatioStatistic>("HitRatio");
}

ai::Vehicle* Target()
{
    return dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjName("DemoTarget"));
}

}  // namespace

// The demo level is loaded from the menu's console and seen as in A2's picture (S4); then the
// clock steps 40 ms a frame. The mouse puts the cursor on the raiders' hauler, key 1 fires weapon group 0,
// the machine gun, at it; W drives the hauler along its heading and A with W turns it, the chase
// camera following it round (S5). A passage to demo2 and back brings the target back from the
// temporary map with the health the hits left it, and its triggers once. P tapped between two
// frames pauses the game.
TEST_F(GameRun, APersonDrivesTheHaulerWithTheKeys)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con"},
                       .prepare = WriteTesterProfile}));
    Step();
    Console("/map demo");
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    auto* hauler = dynamic_cast<ai::Vehicle*>(ai::g_GameLogic->GetPlayerVehicle());
    ASSERT_NE(hauler, nullptr);
    auto* gun = dynamic_cast<ai::Gun*>(hauler->FindPart("CABIN_SMALL_GUN"));
    ASSERT_NE(gun, nullptr) << "the demo hauler carries its machine gun";
    ai::Vehicle* target = Target();
    ASSERT_NE(target, nullptr);
    // The frames of A2 before its picture: its first frame, then the chase frames (the rain's
    // streaks fall alike only over the same frames).
    Step();
    StepFramesInTime(kChaseFrames);
    const Picture before = Shot("s4_before_the_keys", false);
    Picture demo;
    ASSERT_TRUE(ReadPicture((Options().source / "tests/data/game/golden/demo.png").string(), demo));
    EXPECT_TRUE(Compare(demo, before).Matches()) << Compare(demo, before).Describe();

    Console("/timer_timestepvalue 40");
    StepFrames(kSettleFrames);
    // The motion from the middle of the screen, where the game puts the cursor back, whether the
    // mouse moves it by its place or by the distance moved.
    const CVector cursor =
        game().WorldToScreen(target->GetPosition() + kCabinHeight - game().GetCamera().WorldOrigin);
    const CVector2 from(0.5f * float(CVAR(r_width).GetI()), 0.5f * float(CVAR(r_height).GetI()));
    const uint32_t window = SDL_GetWindowID(static_cast<SDL_Window*>(game().GetWindowHandle()));
    EXPECT_EQ(testsupport::PushMouseEvent(window, SDL_MOUSEMOTION, int(cursor.x), int(cursor.y), 0,
                                          int(cursor.x - from.x), int(cursor.y - from.y)),
              1);
    StepFrames(kAimFrames);
    EXPECT_EQ(hauler->GetPlayerAimTargetId(), target->GetId()) << "the cursor aims at the target";

    // Key 1 holds the fire button of weapon group 0 while it is down.
    auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    ASSERT_NE(player, nullptr);
    const uint32_t shells = gun->GetShellsInCurrentCharge();
    const int shots = HitRatio().GetDenominator();
    const float health = Health(*target);
    PressKey(SDL_SCANCODE_1, true);
    StepFrames(kFireFrames);
    EXPECT_TRUE(player->GetWeaponGroups().IsFireButtonPressed(0));
    EXPECT_FALSE(player->GetWeaponGroups().IsFireButtonPressed(1));
    PressKey(SDL_SCANCODE_1, false);
    Step();
    EXPECT_FALSE(player->GetWeaponGroups().IsFireButtonPressed(0));
    const int fired = HitRatio().GetDenominator() - shots;
    EXPECT_GT(fired, 0);
    EXPECT_EQ(shells - gun->GetShellsInCurrentCharge(), uint32_t(fired)) << "a shell of the charge a shot";
    EXPECT_GE(HitRatio().GetNumerator(), 1);
    EXPECT_LT(Health(*target), health) << "the bullets hit the target";
    Shot("shots_on_the_target", false);

    const CVector start = hauler->GetPosition();
    const CVector heading = hauler->GetDirection();
    PressKey(SDL_SCANCODE_W, true);
    StepFrames(kDriveFrames);
    const CVector driven = hauler->GetPosition() - start;
    EXPECT_GE(driven.x * heading.x + driven.z * heading.z, kLeastDriven)
        << "moved " << driven.x << " " << driven.y << " " << driven.z;

    const float headingBefore = HeadingDegrees(hauler->GetDirection());
    PressKey(SDL_SCANCODE_A, true);
    StepFrames(kTurnFrames);
    PressKey(SDL_SCANCODE_A, false);
    PressKey(SDL_SCANCODE_W, false);
    float turned = std::fabs(HeadingDegrees(hauler->GetDirection()) - headingBefore);
    turned = std::fmin(turned, 360.0f - turned);
    EXPECT_GE(turned, kLeastTurnDegrees);
    Step();
    const Picture after = Shot("s5_after_the_turn", false);
    EXPECT_FALSE(Compare(before, after).Matches()) << "the camera followed the hauler";
    EXPECT_EQ(hauler->GetControlFlags() & kKeyFlags, 0) << "the released keys drive no more";

    // P pressed and let go between two frames pauses the game, and again resumes it.
    TapKey(SDL_SCANCODE_P);
    Step();
    EXPECT_TRUE(ai::g_GameLogic->IsPaused()) << "a tap shorter than a frame pauses";
    TapKey(SDL_SCANCODE_P);
    Step();
    EXPECT_FALSE(ai::g_GameLogic->IsPaused()) << "a second tap resumes";

    const float left = Health(*target);
    Console("/nextmap demo2");
    EXPECT_EQ(Target(), nullptr);
    Console("/nextmap demo");
    target = Target();
    ASSERT_NE(target, nullptr);
    EXPECT_FLOAT_EQ(Health(*target), left) << "the hits are kept in the temporary map";
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("but a trigger with this name already exists"), std::string::npos) << line;
}

}  // namespace gamerun

namespace gamerun {

namespace {

const char* BaseGunOf(const ai::Vehicle& vehicle)
{
    const ai::VehiclePart* gun = vehicle.GetPartByName(CStr("CABIN_SMALL_GUN"));
    return gun ? gun->GetPrototypeInfo()->GetName().c_str() : "";
}

}  // namespace

// A death-match server's own keys, in a private network of the scenario's own: with testMG and
// the dearer haulerShotgun picked up into the cargo of its hauler (no base gun of its own), "]"
// mounts the cheapest, "]" the next dearer (the other goes back into the cargo) and "[" the
// cheaper again; H sounds the horn while it is held; "=" brings a bot into the game and "-" takes
// it out again.
TEST_F(GameRun, AServersKeysSwitchItsBaseGunSoundTheHornAndAddAndRemoveABot)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, {"timer_timestepvalue", "40"}},
                           .arguments = {"-con"},
                           .prepare = [](const std::filesystem::path& folder) { WriteTesterProfile(folder); }}));
        Step();
        auto* network = dynamic_cast<ai::Network*>(ai::g_GameLogic->GetNetwork());
        ASSERT_TRUE(network);
        ASSERT_TRUE(network->StartServer("keys", 23457 + 1, "", "mp_arena", "dustHauler", 1, 1, 4, 0, 10, 5));
        StepFrames(5);
        ai::Vehicle* own = PlayerVehicle();
        ASSERT_TRUE(own);
        ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
        own->GiveGun(prototypes->GetPrototypeId(CStr("testMG")), 0.0f);
        own->GiveGun(prototypes->GetPrototypeId(CStr("haulerShotgun")), 0.0f);
        const auto press = [&](int scancode) {
            PressKey(scancode, true);
            Step();
            PressKey(scancode, false);
            Step();
        };
        std::vector<std::string> mounted{BaseGunOf(*own)};
        for (const int key : {SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_LEFTBRACKET}) {
            press(key);
            mounted.push_back(BaseGunOf(*own));
        }
        std::string list;
        for (const std::string& name : mounted)
            list += " " + name;
        tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the base guns mounted in turn:") + list.c_str());
        ASSERT_EQ(mounted, (std::vector<std::string>{"", "testMG", "haulerShotgun", "testMG"}));

        PressKey(SDL_SCANCODE_H, true);
        StepFrames(3);
        const bool honking = own->GetHorn();
        PressKey(SDL_SCANCODE_H, false);
        Step();
        tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the horn ") + (honking ? "sounded" : "stayed quiet") +
                                        " while H was held and is " + (own->GetHorn() ? "on" : "off") + " after");
        ASSERT_TRUE(honking);
        ASSERT_FALSE(own->GetHorn());

        const size_t alone = ai::g_GameLogic->GetPlayers().size();
        press(SDL_SCANCODE_EQUALS);
        StepFrames(3);
        const size_t withBot = ai::g_GameLogic->GetPlayers().size();
        press(SDL_SCANCODE_MINUS);
        StepFrames(3);
        const size_t after = ai::g_GameLogic->GetPlayers().size();
        tkx::LogLine(tkx::LOG_INFO, CStr("scenario: players ") + CStr(int(alone)) + ", with the bot " +
                                        CStr(int(withBot)) + ", after it left " + CStr(int(after)));
        ASSERT_EQ(alone, 1);
        ASSERT_EQ(withBot, 2);
        ASSERT_EQ(after, 1);
        network->Stop();
        Finish();
    });
}

}  // namespace gamerun
