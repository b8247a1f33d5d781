// The vehicle's AI motion: the look-ahead and reach of a one-point path, the stuck reverse, the
// turn-around backwards, a friendly vehicle in the way, the stop for an obstacle within the
// braking distance, an unknown path name and a destination without a team.
#include "PlayerWorldFixture.h"

#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/PathRequest.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace motiontest {
namespace {

using namespace ai;

// 25 frames make a second, so the loops limited to 100 frames give up after four seconds.
constexpr float kFrame = 0.04f;
// 45 degrees, the steer expected at full lock.
constexpr float kFullLock = std::numbers::pi_v<float> / 4.0f;

const std::string kWatcher = vehicleworld::VehicleItem(
    "watcher", vehicleworld::kHaulerEngine + " LookRadius='60' IntersectionRadius='3'", vehicleworld::kHaulerParts, 4);

class Motion : public playerworld::PlayerWorld {
protected:
    Motion() : PlayerWorld(kWatcher) {}
    // The properties are global and a test here changes the number of headlight flashes, so the
    // defaults are put back for the tests that follow.
    ~Motion() override { g_GlobalProperties = GlobalProperties(); }

    // A vehicle at (x, z) facing +z, its surroundings collected.
    Vehicle* Watcher(float x, float z)
    {
        Vehicle* vehicle = NewVehicle("watcher", CVector(x, 5.0f, z));
        Tick();
        return vehicle;
    }
    // A frame of the vehicle's own update, without the physics step.
    void Frame(Vehicle& vehicle, float dt = kFrame) { vehicle.Update(dt, 0); }
    // Counts the events of this vehicle alone, as other vehicles in the world may send the same
    // one.
    int Reached(const Vehicle& vehicle)
    {
        int reached = 0;
        for (const GameEvent& event : game.events)
            reached += event.m_eventId == GE_TARGET_REACHED && event.m_sender == vehicle.GetId() ? 1 : 0;
        return reached;
    }
};

TEST_F(Motion, AOnePointPathLooksAheadDiagonallyAndIsReachedInsideItsRadius)
{
    Vehicle* vehicle = Watcher(64.0f, 64.0f);
    vehicle->SetExternalPath({{64.0f, 80.0f}});
    CVector point(64.0f, 0.0f, 80.0f);
    // The path's single point gives no direction, so the look-ahead point lies one unit further
    // along both x and z: (64, 80) becomes (65, 81).
    const CVector ahead = vehicle->GetLookAheadPoint();
    EXPECT_NEAR(ahead.x, 65.0f, 1e-4f);
    EXPECT_NEAR(ahead.z, 81.0f, 1e-4f);
    Vehicle::ApproachLine line;
    vehicle->BuildApproachLine(point, ahead, true, line);
    // The vehicle still stands 16 units short of the point. At (64.5, 80.5) below it is about 0.7
    // away and counts as there.
    EXPECT_FALSE(vehicle->IsPointReached(point, ahead, true));
    vehicle->SetPosition(CVector(64.5f, 5.0f, 80.5f));
    EXPECT_TRUE(vehicle->IsPointReached(point, ahead, true));
    EXPECT_GT(line.radius, 0.0f);
    // The arrival is handled in the update: it ends the movement, lets go of the path and sends
    // the event once.
    Frame(*vehicle);
    EXPECT_EQ(vehicle->GetMoveStatus(), 0);
    EXPECT_EQ(vehicle->GetPathNum(), -1);
    EXPECT_EQ(Reached(*vehicle), 1);
}

TEST_F(Motion, NoProgressForASecondReversesForTwoSeconds)
{
    Vehicle* vehicle = Watcher(64.0f, 64.0f);
    vehicle->IncStoppageMode();
    vehicle->SetExternalPath({{64.0f, 300.0f}});
    int frame = 0;
    // Frame runs no physics step, so the vehicle stays where it is and makes no progress. The flag
    // should come up after about 25 frames.
    for (; frame < 100 && !vehicle->GetMotion().wasStuck; ++frame)
        Frame(*vehicle);
    EXPECT_NEAR(float(frame) * kFrame, 1.0f, 2.0f * kFrame);
    Frame(*vehicle);
    EXPECT_LT(vehicle->GetThrottle(), 0.0f);
    // The frame above, whose throttle was checked, is already the first of the reverse, so the
    // count starts at 1 and should end near 50.
    int reversed = 1;
    for (; reversed < 100 && vehicle->GetMotion().wasStuck; ++reversed)
        Frame(*vehicle);
    EXPECT_NEAR(float(reversed) * kFrame, 2.0f, 2.0f * kFrame);
    // The drive forwards is checked one frame after the flag has gone down.
    Frame(*vehicle);
    EXPECT_GT(vehicle->GetThrottle(), 0.0f);
}

TEST_F(Motion, ATargetBehindTurnsAroundBackwardsThenStopsThenDrivesOn)
{
    Vehicle* vehicle = Watcher(64.0f, 64.0f);
    // The vehicle faces +z, so this direction is about 163 degrees off its nose. It backs away at
    // full lock and full reverse throttle.
    vehicle->DriveAlong(kFrame, CVector(0.3f, 0.0f, -1.0f).Normalized());
    EXPECT_EQ(vehicle->GetMotion().driveMode, 1);
    EXPECT_FLOAT_EQ(vehicle->GetSteer(), kFullLock);
    EXPECT_FLOAT_EQ(vehicle->GetThrottle(), -1.0f);
    // Now the direction is about 27 degrees off the nose. Mode 2 is a halt between reverse and
    // forward, with throttle and steer at zero; the same direction given again leads on to mode 3.
    vehicle->DriveAlong(kFrame, CVector(0.5f, 0.0f, 1.0f).Normalized());
    EXPECT_EQ(vehicle->GetMotion().driveMode, 2);
    EXPECT_FLOAT_EQ(vehicle->GetThrottle(), 0.0f);
    EXPECT_FLOAT_EQ(vehicle->GetSteer(), 0.0f);
    vehicle->DriveAlong(kFrame, CVector(0.5f, 0.0f, 1.0f).Normalized());
    EXPECT_EQ(vehicle->GetMotion().driveMode, 3);
    EXPECT_GT(vehicle->GetThrottle(), 0.0f);
}

TEST_F(Motion, AFriendlyVehicleInTheWayStopsTheVehicleHonksOnceAndFlashesItsHeadlights)
{
    g_GlobalProperties.m_numHeadlightFlashesIfFriendlyVehicleDisturbing = 2;
    Vehicle* vehicle = Watcher(64.0f, 64.0f);
    Watcher(64.0f, 70.0f);
    vehicle->SetExternalPath({{64.0f, 300.0f}});
    // The first vehicle's surroundings were collected before the second one existed, so they are
    // gathered again explicitly.
    vehicle->UpdateSurroundings();
    Frame(*vehicle);
    EXPECT_TRUE(vehicle->GetMotion().friendlyVehicleDisturbing);
    EXPECT_FLOAT_EQ(vehicle->GetThrottle(), 0.0f);
    // The first flash is still burning, so none has been completed yet.
    EXPECT_EQ(vehicle->GetMotion().headlightFlashesPassed, 0);
    EXPECT_TRUE(vehicle->IsFlashingHeadlights());
    EXPECT_TRUE(vehicle->GetHorn());
    // So large a time-out means that the horn is not sounded again in practice: one honk.
    EXPECT_GT(vehicle->GetMotion().timeOutToResumeHorn, 1e29f);
    int flashes = 0;
    // The first flash is already on and is not counted. The loop counts changes from off to on, so
    // one more makes the two asked for.
    bool wasOn = true;
    for (int i = 0; i < 25; ++i) {
        Frame(*vehicle);
        const bool on = vehicle->IsFlashingHeadlights();
        flashes += on && !wasOn ? 1 : 0;
        wasOn = on;
    }
    EXPECT_EQ(flashes, 1);
    // -1 marks the flashing as finished.
    EXPECT_EQ(vehicle->GetMotion().headlightFlashesPassed, -1);
    EXPECT_FALSE(vehicle->IsFlashingHeadlights());
}

TEST_F(Motion, AnObstacleWithinTheBrakingDistanceStopsTheVehicle)
{
    Vehicle* vehicle = Watcher(64.0f, 64.0f);
    Vehicle* obstacle = Watcher(64.0f, 84.0f);
    obstacle->SetBelong(2);
    vehicle->SetBelong(1);
    // With this reaction off, the stop for a friendly vehicle does not come into the result; the
    // braking distance decides.
    vehicle->SetReactingOnDisturbingVehicles(false);
    vehicle->SetDestination(CVector(64.0f, 0.0f, 300.0f));
    vehicle->UpdateSurroundings();
    bool disturbing = false;
    const CVector slow = vehicle->GetSteeringVector(0.0f, disturbing);
    // Standing still, the vehicle needs no distance to brake, and the obstacle 20 units ahead does
    // not hold it back.
    EXPECT_GT(slow.z, 0.5f);

    // The second pair stands 100 units to the side, beyond the look radius of 60, so the first
    // pair does not disturb it.
    Vehicle* fast = Watcher(164.0f, 64.0f);
    Watcher(164.0f, 84.0f);
    fast->SetReactingOnDisturbingVehicles(false);
    fast->SetDestination(CVector(164.0f, 0.0f, 300.0f));
    fast->SetLinearVelocity(CVector(0.0f, 0.0f, 12.0f));
    fast->UpdateSurroundings();
    const CVector stopping = fast->GetSteeringVector(0.0f, disturbing);
    // At speed 12 the same gap is too short. The stop is asked for by a steering vector that
    // points backwards.
    EXPECT_LT(stopping.z, 0.0f);
}

TEST_F(Motion, AnUnknownPathNameFinishesAtOnce)
{
    Vehicle* vehicle = Watcher(64.0f, 64.0f);
    // The search covers the log from this mark on, so earlier warnings cannot satisfy it.
    const size_t mark = testlog::Mark();
    vehicle->SetExternalPathByName(CStr("nowhere"));
    EXPECT_NE(testlog::Since(mark).find("Warning: external path name = 'nowhere' doesn't exist"), std::string::npos);
    // An unknown path is ended like a finished one: the event is sent and the status is 0, so
    // whoever waits for the arrival is not left waiting.
    Frame(*vehicle);
    EXPECT_EQ(Reached(*vehicle), 1);
    EXPECT_EQ(vehicle->GetMoveStatus(), 0);
}

TEST_F(Motion, ADestinationOutsideATeamIsDrivenToAndReached)
{
    Vehicle* vehicle = Watcher(64.0f, 64.0f);
    vehicle->SetDestination(CVector(64.0f, 0.0f, 200.0f));
    Frame(*vehicle);
    EXPECT_EQ(vehicle->GetMoveStatus(), 2);
    EXPECT_GT(vehicle->GetThrottle(), 0.0f);
    // Half a unit past the destination, close enough to be reached in the next frame.
    vehicle->SetPosition(CVector(64.0f, 5.0f, 200.5f));
    Frame(*vehicle);
    EXPECT_EQ(vehicle->GetMoveStatus(), 0);
}

}  // namespace
}  // namespace motiontest
