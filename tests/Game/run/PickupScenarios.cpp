// The pick-up test level in the running game: its own spawn manager puts out a turning dummy at
// each pick-up point on the first update, under a rotate manager of its own; the hauler, its
// health lowered, is put down on the health point and takes it; a saved game keeps the countdown
// and one period after the pick-up it is back.
//
// The LAN pair LanPickups.Server and LanPickups.Client on mp_arena (LanGame.h; the driver
// lan_two_players runs them as "lan_pickups"): the server puts the pick-ups out as it opens and
// its hauler looks at the cannon's point from 30 units south (A0); the client joins, is sent the
// dummies out, drives towards the cannon's point with the accelerate key held and stops 30 units
// short of it to look (B1), then drives on into it. The server gives the client's hauler the
// cannon (its application gets the gun's and the pick-up's events) and tells the client, whose
// hauler carries it on both from a second after the pick-up on; the dummy goes on both (A1 on
// the server) and one period later it is back on both. The markers: the server's "open" once the
// pick-ups are out, each one's "back" once the dummy came back.
#include "Game/view32_loadsave.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/SpawnManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "Core/Log.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "LanGame.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

constexpr int kPeriodSeconds = 20;
constexpr const char* kPickupSave = R"(profiles\tester\saves\t1\maps)";

// The spawnee of the level's health point.
const ai::Spawnee* HealthSpawnee()
{
    auto* manager = dynamic_cast<ai::SpawnManager*>(ai::theObjects->GetEntityByObjName("LevelSpawnManager"));
    const ai::Obj* point = ai::theObjects->GetEntityByObjName("test_health_mp_rs");
    return manager && point ? manager->FindSpawneeByLocation(point) : nullptr;
}

using WallClock = std::chrono::steady_clock;

constexpr const char* kGunPoint = "arena_gun_mp_rs";
constexpr const char* kCannon = "haulerCannon";
// The dummy turns a unit above its point; another dummy of the arena stands far from it.
constexpr float kAtPointDistance = 3.0f;
// Where the haulers look from: the client stops this far short of the point for its picture, the
// server stands this far south of it.
constexpr float kLookDistance = 30.0f;
// A drive has passed the point once it came this near and is this much farther again.
constexpr float kPassedNear = 8.0f, kPassedBy = 4.0f;
// The period on the wall clock: never a second early; late by the new dummy's way to the client
// and, on a loaded machine, by the frames longer than the game logic's longest step, whose game
// time runs behind the wall clock (13 s late seen at a load of 60), but short of a second period.
constexpr double kPeriodEarly = 1.0, kPeriodLate = 19.0;
// The chase camera's band ahead of the hauler (as the LAN pair's pictures see the other hauler)
// and the least pixels of the cannon's dummy there: its barrel's pale green, 30 units off, shows
// with 39 to 60; the cannon mounted on the client's hauler at the point with 12 at most.
constexpr int kAheadFirstRow = 16, kAheadLastRow = 110;
constexpr int kCannonPixels = 20;

const ai::Location* PickupPoint(const char* name)
{
    return ai::theObjects ? dynamic_cast<const ai::Location*>(ai::theObjects->GetEntityByObjName(name)) : nullptr;
}

float HorizontalDistance(const CVector& a, const CVector& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The dummy turning at the point, null while none is out.
const ai::DummyObject* DummyAt(const ai::Location& point)
{
    for (const ai::DummyObject* dummy : ai::ObjectsOf<const ai::DummyObject>())
        if (!(dummy->GetFlags() & ai::OF_REMOVED) &&
            HorizontalDistance(dummy->GetPosition(), point.GetPosition()) < kAtPointDistance)
            return dummy;
    return nullptr;
}

// The server's spawn manager.
ai::SpawnManager* ServerSpawnManager()
{
    for (ai::SpawnManager* manager : ai::ObjectsOf<ai::SpawnManager>())
        return manager;
    return nullptr;
}

// The barrel's pale green: green above red and blue, the ground's grey-brown never so.
bool IsCannonBarrel(const uint8_t* rgb)
{
    const int red = rgb[0], green = rgb[1], blue = rgb[2];
    return green >= 60 && green > red + 8 && green > blue + 20;
}

// Logged with the picture's name.
int CannonPixelsAhead(const Picture& picture, const char* name)
{
    const int count = CountPixels(picture, kAheadFirstRow, kAheadLastRow, &IsCannonBarrel);
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: ") + name + " shows " + CStr(count) + " pixels of the cannon ahead");
    return count;
}

void ExpectBackAfterOnePeriod(bool back, double seconds)
{
    EXPECT_TRUE(back) << "the cannon did not come back";
    EXPECT_GT(seconds, kPeriodSeconds - kPeriodEarly);
    EXPECT_LT(seconds, kPeriodSeconds + kPeriodLate);
}

double SecondsSince(WallClock::time_point start)
{
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// Whether the vehicle's aux gun slot holds the cannon of the gun point; logged.
bool CarriesCannon(const char* whose, const ai::Vehicle* vehicle)
{
    const ai::VehiclePart* part =
        vehicle ? vehicle->GetPartByName(ai::g_GlobalProperties.GetCurrentMultiplayerType()->m_auxSlotName) : nullptr;
    const bool carries = part && part->GetPrototypeInfo()->GetName() == kCannon;
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: ") + whose + " hauler carries " + (carries ? "the cannon" : "no cannon"));
    return carries;
}

// The hauler turned level towards the point.
void Face(ai::Vehicle& vehicle, const CVector& point)
{
    CVector heading = point - vehicle.GetPosition();
    heading.y = 0.0f;
    const float length = heading.Length();
    if (length > 0.01f)
        vehicle.SetDirection(heading * (1.0f / length));
}

}  // namespace

class LanPickups : public LanGame {
protected:
    // The standing hauler turned towards the point with the chase camera behind it, then the
    // accelerate key held while the condition holds, at most for the seconds (on flat ground it
    // keeps its line); whether it ended.
    bool DriveTowards(const CVector& point, const std::function<bool()>& condition, double seconds)
    {
        if (ai::Vehicle* own = PlayerVehicle())
            Face(*own, point);
        game().SetCameraMode(GameCameraState::kFollowMode);
        Step();
        PressKey(SDL_SCANCODE_W, true);
        // Where the hauler is every five seconds of the drive, for a drive that never ends.
        WallClock::time_point logged = WallClock::now();
        const bool ended = StepFor(
            [&] {
                if (WallClock::now() - logged >= std::chrono::seconds(5) && PlayerVehicle()) {
                    logged = WallClock::now();
                    LogVehicle("the client's driving", *PlayerVehicle());
                }
                return condition();
            },
            seconds);
        PressKey(SDL_SCANCODE_W, false);
        if (PlayerVehicle())
            LogVehicle("the client's driven", *PlayerVehicle());
        return ended;
    }

    // Drives through the point, stops and turns back to it while the dummy stays, at most for the
    // seconds: under load the server's copy of the hauler moves in jumps that can pass over the
    // point's zone. Whether the dummy went, and when it was first seen gone.
    bool DriveOnto(const CVector& point, const std::function<bool()>& dummyStays, double seconds,
                   WallClock::time_point& wentAt)
    {
        const WallClock::time_point start = WallClock::now();
        const auto stays = [&] {
            if (dummyStays())
                return true;
            if (wentAt == WallClock::time_point())
                wentAt = WallClock::now();
            return false;
        };
        while (SecondsSince(start) < seconds) {
            float closest = std::numeric_limits<float>::max();
            const auto beforeOrOnThePoint = [&] {
                if (!stays() || !PlayerVehicle())
                    return false;
                const float distance = HorizontalDistance(PlayerVehicle()->GetPosition(), point);
                closest = std::min(closest, distance);
                return !(closest < kPassedNear && distance > closest + kPassedBy);
            };
            DriveTowards(point, beforeOrOnThePoint, seconds - SecondsSince(start));
            StopHauler();
            if (!stays())
                return true;
            if (!PlayerVehicle())
                return false;
            LogVehicle("the client's passing", *PlayerVehicle());
        }
        return !stays();
    }

    // Holds the hand brake until the hauler stands.
    void StopHauler()
    {
        PressKey(SDL_SCANCODE_SPACE, true);
        StepFor([&] { return PlayerVehicle() && PlayerVehicle()->GetLinearVelocity().Length() > 0.5f; }, 5.0);
        PressKey(SDL_SCANCODE_SPACE, false);
        Step();
    }
};

TEST_F(LanPickups, Server)
{
    ASSERT_NO_FATAL_FAILURE(OpenServer("lan pickups"));
    ai::Network* network = GameNetwork();
    ai::Vehicle* own = PlayerVehicle();
    const ai::Location* point = PickupPoint(kGunPoint);
    ai::SpawnManager* manager = ServerSpawnManager();
    ASSERT_NE(point, nullptr);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetSpawnees().size(), 6u);
    const ai::Spawnee* gun = manager->FindSpawneeByLocation(point);
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(StepFor([&] { return gun->spawneeId == ai::INVALID_ID; }, kMeetingSeconds)) << "no cannon out";
    own->SetDirection(CVector(0.0f, 0.0f, 1.0f));
    own->SetGamePositionOnGround(point->GetPosition() - CVector(0.0f, 0.0f, kLookDistance));
    game().SetCameraMode(GameCameraState::kFollowMode);
    PlayFor(2000);
    const int cannonOut = CannonPixelsAhead(Shot("A0", false), "A0");
    Mark("Server", "open");

    ASSERT_TRUE(StepFor([&] { return !OtherVehicle(own); }, kMeetingSeconds)) << "no client played";
    ai::Vehicle* client = OtherVehicle(own);
    LogVehicle("the client's", *client);
    const size_t eventsBefore = game().events.size();
    const bool taken = StepFor([&] { return gun->spawneeId != ai::INVALID_ID; }, kMeetingSeconds);
    const WallClock::time_point takenAt = WallClock::now();
    ASSERT_TRUE(taken) << "the client's hauler did not take the cannon";
    PlayFor(1000);
    const int cannonGone = CannonPixelsAhead(Shot("A1", false), "A1");
    // The copy follows the client's own vehicle, which has the cannon by now.
    const bool armed = CarriesCannon("the client's", client);
    // The application has had the pick-up's events by now.
    for (size_t i = eventsBefore; i < game().events.size(); ++i)
        if (game().events[i].type == ai::AE_PICKUP_GUN || game().events[i].type == ai::AE_PICKUP_TAKEN)
            tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the server's game was sent ") + CStr(game().events[i].type));

    const bool back = StepFor([&] { return gun->spawneeId == ai::INVALID_ID; }, kMeetingSeconds);
    const double period = SecondsSince(takenAt);
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the cannon is back after ") + CStr(float(period)) + " s");
    const bool stillArmed = CarriesCannon("the client's", client);
    Mark("Server", "back");
    EXPECT_TRUE(StepFor([&] { return !Marked("Client", "back"); }, kMeetingSeconds));
    EXPECT_TRUE(StepFor([&] { return network->GetConnections().size() > 1; }, kLeavingSeconds))
        << "the client did not leave";
    Finish();

    EXPECT_GE(cannonOut, kCannonPixels) << "A0 shows no cannon ahead";
    EXPECT_LT(cannonGone, kCannonPixels) << "A1 shows the cannon still";
    EXPECT_TRUE(armed) << "the server's copy of the client's hauler has no cannon a second after the pick-up";
    EXPECT_TRUE(stillArmed) << "the server's copy of the client's hauler lost the cannon";
    ExpectBackAfterOnePeriod(back, period);
    EXPECT_TRUE(LoggedInOrder({"net: server opened at port 23500", "net: map mp_arena loaded",
                               "scenario: A0 shows", "scenario: the client's vehicle",
                               "scenario: the server's game was sent 66578", "scenario: the server's game was sent 66583",
                               "scenario: the cannon is back after", "net: client bravo ("}));
    ExpectNoErrors();
}

TEST_F(LanPickups, Client)
{
    ASSERT_NO_FATAL_FAILURE(JoinServer());
    LogVehicle("the client's", *PlayerVehicle());
    const ai::Location* point = PickupPoint(kGunPoint);
    ASSERT_NE(point, nullptr);
    // Sent on joining.
    const bool seen = StepFor([&] { return !DummyAt(*point); }, kMeetingSeconds);
    EXPECT_TRUE(seen) << "no dummy at the cannon's point";
    tkx::LogLine(tkx::LOG_INFO, "scenario: the client sees the cannon's dummy");

    const CVector target = point->GetPosition();
    const auto farFromPoint = [&] {
        return PlayerVehicle() && HorizontalDistance(PlayerVehicle()->GetPosition(), target) > kLookDistance;
    };
    EXPECT_TRUE(DriveTowards(target, farFromPoint, kMeetingSeconds)) << "the hauler did not come near the point";
    StopHauler();
    LogVehicle("the client's looking", *PlayerVehicle());
    const int cannonAhead = CannonPixelsAhead(Shot("B1", false), "B1");

    const size_t eventsBefore = game().events.size();
    WallClock::time_point takenAt;
    const bool taken = DriveOnto(target, [&] { return DummyAt(*point) != nullptr; }, kMeetingSeconds, takenAt);
    if (!taken)
        takenAt = WallClock::now();
    tkx::LogLine(tkx::LOG_INFO, "scenario: the cannon's dummy went");
    PlayFor(1000);
    const bool armed = CarriesCannon("the client's", PlayerVehicle());
    const bool gunInSlot = std::any_of(game().events.begin() + std::ptrdiff_t(eventsBefore), game().events.end(),
                                       [](const SentEvent& event) { return event.type == ai::AE_PICKUP_GUN; });
    const bool back = StepFor([&] { return !DummyAt(*point); }, kMeetingSeconds);
    const double period = SecondsSince(takenAt);
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the cannon is back after ") + CStr(float(period)) + " s");
    const bool stillArmed = CarriesCannon("the client's", PlayerVehicle());
    Mark("Client", "back");
    EXPECT_TRUE(StepFor([&] { return !Marked("Server", "back"); }, kMeetingSeconds));
    Finish();

    EXPECT_GE(cannonAhead, kCannonPixels) << "B1 shows no cannon ahead";
    EXPECT_TRUE(taken) << "the dummy did not go";
    EXPECT_TRUE(armed) << "the client's hauler has no cannon a second after the pick-up";
    EXPECT_TRUE(gunInSlot) << "the client's game was sent no 66578";
    EXPECT_TRUE(stillArmed) << "the client's hauler lost the cannon";
    ExpectBackAfterOnePeriod(back, period);
    EXPECT_TRUE(LoggedInOrder({"net: connected to 127.0.0.1, setting up session...",
                               "-- Loading Level: data\\maps\\mp_arena.ssl --", "scenario: the client sees",
                               "scenario: B1 shows", "scenario: the cannon's dummy went",
                               "scenario: the cannon is back after", "net: client is closing..."}));
    ExpectNoErrors();
}

TEST_F(GameRun, ASinglePlayerLevelRunsItsOwnSpawnManager)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "pickups"},
                       .prepare = [](const fs::path& folder) { WriteTesterProfile(folder); }}));
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    auto* manager = dynamic_cast<ai::SpawnManager*>(ai::theObjects->GetEntityByObjName("LevelSpawnManager"));
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetSpawnees().size(), 3u);
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);

    // The clock stands: the first update with time makes the dummies.
    StepFramesInTime(1);
    ai::Obj* rotator = ai::theObjects->GetEntityByObjId(manager->GetRotateManagerId());
    ASSERT_NE(rotator, nullptr);
    for (const auto& spawnee : manager->GetSpawnees()) {
        ai::Obj* dummy = ai::theObjects->GetEntityByObjId(spawnee->spawneeId);
        ASSERT_NE(dummy, nullptr);
        EXPECT_EQ(dummy->GetParent(), rotator);
    }
    // Seen from the south, the hauler out of the way to the west.
    const CVector aside(110.0f, 0.5f, 100.0f);
    hauler->SetGamePositionOnGround(aside);
    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = CVector(150.0f, 5.0f, 104.0f);
    camera.RotYaw = 0.0f;
    camera.RotPitch = -0.1f;
    StepFrames(kShotFrames);
    Shot("pickups_turning", true);

    auto* point = dynamic_cast<ai::Location*>(ai::theObjects->GetEntityByObjName("test_health_mp_rs"));
    ASSERT_NE(point, nullptr);
    const ai::Spawnee* health = HealthSpawnee();
    ASSERT_NE(health, nullptr);
    ai::RatedValue& life = hauler->GetHealthValue();
    const float lowered = life.GetMax() * 0.25f;
    life.Value().Set(lowered);
    hauler->SetGamePositionOnGround(point->GetPosition());
    for (int frame = 0; frame < 2 * kSecondOfFrames && health->spawneeId != ai::INVALID_ID; ++frame)
        StepFramesInTime(1);
    EXPECT_EQ(health->spawneeId, ai::INVALID_ID) << "not taken within two seconds";
    EXPECT_GT(life.GetValue(), lowered);

    hauler->SetGamePositionOnGround(aside);
    // Five seconds on, a saved game keeps the countdown.
    StepFramesInTime(5 * kSecondOfFrames);
    const float countdown = health->timer.GetValue();
    ASSERT_TRUE(SaveGame(kPickupSave, game(), true));
    ASSERT_TRUE(LoadGame(game(), kPickupSave));
    health = HealthSpawnee();
    ASSERT_NE(health, nullptr);
    EXPECT_NEAR(health->timer.GetValue(), countdown, 1e-3f);
    EXPECT_EQ(health->spawneeId, ai::INVALID_ID);
    StepFramesInTime((kPeriodSeconds - 6) * kSecondOfFrames);
    EXPECT_EQ(health->spawneeId, ai::INVALID_ID) << "back before its period";
    StepFramesInTime(2 * kSecondOfFrames);
    EXPECT_NE(health->spawneeId, ai::INVALID_ID) << "not back one period after the pick-up";
    Finish();
}

}  // namespace gamerun
