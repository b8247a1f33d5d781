// The duties of the player's vehicle: the aim point straight ahead, along the cursor's ray or on
// the object under the cursor (none for a body of an object that is gone), the smart cursor's
// lock, the unstick request's time-out and the distance driven.
#include "PlayerWorldFixture.h"

#include "Core/math/Quaternion.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Statistic/FloatStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace playerdutiestest {
namespace {

using namespace ai;

// Seconds per frame, 25 frames to the second.
constexpr float kFrame = 0.04f;

// Each test begins after one tick of a world in which the hauler is the player's child.
class PlayerDuties : public playerworld::PlayerWorld {
protected:
    PlayerDuties()
    {
        Player* player = NewPlayer();
        vehicle = NewHauler();
        player->AddChild(vehicle);
        Tick();
    }
    ~PlayerDuties() override
    {
        // Both are global. A cursor service left behind would go on answering in later tests, in
        // one case with a node of a world that is gone.
        GetLiveWorldServices().cursorAim = nullptr;
        g_GlobalProperties = GlobalProperties();
    }
    // The up axis may lean by about 8 degrees (cosine 0.99) and still count as upright.
    bool Upright() const { return vehicle->GetRotation().Rotate(CVector(0.0f, 1.0f, 0.0f)).y > 0.99f; }
    // A half turn about z, so that Upright() sees -1 instead of 1.
    void TipOver() { vehicle->SetRotation(Quaternion(0.0f, 0.0f, 1.0f, 0.0f)); }

    Vehicle* vehicle = nullptr;
};

TEST_F(PlayerDuties, TheAimIsStraightAheadWithoutTheCursorAndFarAlongItsRayOverTheSky)
{
    ASSERT_TRUE(vehicle->IsPlayerVehicle());
    // No cursor service is set yet, so the aim falls back to the point 1000 ahead of the vehicle.
    vehicle->UpdatePlayerAim(kFrame);
    const CVector ahead = vehicle->GetPosition() + vehicle->GetDirection() * 1000.0f;
    EXPECT_NEAR((vehicle->GetAimPointRef() - ahead).Length(), 0.0f, 1e-3f);

    GetLiveWorldServices().cursorAim = [](CursorAim& aim) {
        // A null node with true returned means that the cursor has a ray but nothing under it. The
        // aim is then the origin plus a million times the direction: 30 + 1000000 in z.
        aim.node = nullptr;
        aim.rayOrigin = CVector(10.0f, 20.0f, 30.0f);
        aim.rayDirection = CVector(0.0f, 0.0f, 1.0f);
        return true;
    };
    vehicle->UpdatePlayerAim(kFrame);
    EXPECT_NEAR(vehicle->GetAimPointRef().z, 1000030.0f, 1.0f);
    EXPECT_EQ(vehicle->GetPlayerAimTargetId(), INVALID_ID);
}

TEST_F(PlayerDuties, TheObjectUnderTheCursorIsAimedAtUnlessItIsGone)
{
    Vehicle* other = NewHauler();
    other->SetPosition(CVector(64.0f, 5.0f, 90.0f));
    // Static so that the lambda below can use it without a capture.
    static SgNode* node = nullptr;
    // The node belongs to one part of the other vehicle, yet the target's id expected below is
    // that of the whole vehicle.
    node = other->GetParts().begin()->second->GetNode();
    ASSERT_NE(node, nullptr);
    GetLiveWorldServices().cursorAim = [](CursorAim& aim) {
        aim.node = node;
        // The hit's z of 88 differs from the vehicle's own 90, so the check shows that the aim is
        // the point hit and not the object's position.
        aim.hit = CVector(64.0f, 6.0f, 88.0f);
        return true;
    };
    vehicle->UpdatePlayerAim(kFrame);
    EXPECT_EQ(vehicle->GetPlayerAimTargetId(), other->GetId());
    EXPECT_FLOAT_EQ(vehicle->GetAimPointRef().z, 88.0f);

    // The node now names an object that the world does not have. The target is dropped, but the
    // aim point stays on the hit, because there is still a body under the cursor.
    const int32_t gone = 987654;
    node->SetParam(PhysicBody::kBodyWordParam, &gone);
    vehicle->UpdatePlayerAim(kFrame);
    EXPECT_EQ(vehicle->GetPlayerAimTargetId(), INVALID_ID);
    EXPECT_FLOAT_EQ(vehicle->GetAimPointRef().z, 88.0f);
}

TEST_F(PlayerDuties, TheLockTakesLockTimeOnOneObjectAndLetsGoOfOneThatLeavesTheWorld)
{
    // So large that the unlock region ends no lock here; the locks below are ended by the
    // repository, the removal and the switched-off smart cursor.
    g_GlobalProperties.m_unlockRegion[0] = g_GlobalProperties.m_unlockRegion[1] = 1e9f;
    VehiclePlayerDuties& duties = vehicle->GetPlayerDuties();
    duties.smartCursorEnabled = true;
    duties.lockTime = 1.0f;
    Vehicle* first = NewHauler();
    first->SetPosition(CVector(64.0f, 5.0f, 90.0f));
    Vehicle* second = NewHauler();
    second->SetPosition(CVector(70.0f, 5.0f, 90.0f));
    // Sets the target's id directly, without UpdatePlayerAim, and runs the lock in steps of 0.25
    // s. Quarters are exact in floating point, so four of them make exactly 1.0.
    const auto hold = [&](const Vehicle* aimed, int quarters) {
        duties.aimTargetId = aimed ? aimed->GetId() : INVALID_ID;
        for (int i = 0; i < quarters; ++i)
            vehicle->UpdateTargetLock(0.25f);
    };
    // Three quarters are 0.75, short of the lock time of 1, so there is no lock yet.
    hold(first, 3);
    EXPECT_EQ(vehicle->GetLockedTargetId(), INVALID_ID);
    EXPECT_FLOAT_EQ(vehicle->GetLockHoldTime(), 0.75f);
    // Another object under the cursor starts the hold again.
    hold(second, 3);
    EXPECT_EQ(vehicle->GetLockCandidateId(), second->GetId());
    EXPECT_FLOAT_EQ(vehicle->GetLockHoldTime(), 0.75f);
    // The fourth quarter brings the hold to 1.0. Reaching the lock time is enough, it need not be
    // passed, and the candidate is cleared once it becomes the locked target.
    hold(second, 1);
    EXPECT_EQ(vehicle->GetLockedTargetId(), second->GetId()) << "held for exactly the lock time";
    EXPECT_EQ(vehicle->GetLockCandidateId(), INVALID_ID);
    hold(nullptr, 1);
    EXPECT_EQ(vehicle->GetLockedTargetId(), second->GetId()) << "the lock outlasts the cursor";

    // Put into a repository, the locked object is no target any more.
    second->SetParentRepository(vehicle->GetRepository());
    hold(nullptr, 1);
    EXPECT_EQ(vehicle->GetLockedTargetId(), INVALID_ID);
    // Taken out of the repository again, since the last part of the test locks this vehicle once
    // more.
    second->SetParentRepository(nullptr);

    hold(first, 4);
    ASSERT_EQ(vehicle->GetLockedTargetId(), first->GetId());
    first->Remove();
    hold(nullptr, 1);
    EXPECT_EQ(vehicle->GetLockedTargetId(), INVALID_ID) << "a removed object";

    hold(second, 4);
    ASSERT_EQ(vehicle->GetLockedTargetId(), second->GetId());
    duties.smartCursorEnabled = false;
    // The object is still under the cursor, so it is the switched-off smart cursor alone that ends
    // the lock.
    hold(second, 1);
    EXPECT_EQ(vehicle->GetLockedTargetId(), INVALID_ID) << "without the smart cursor";
}

TEST_F(PlayerDuties, AnUnstickRequestWithinTheTimeOutWaits)
{
    // The least time between two unsticks. The first request is served by the next update, the
    // second has to wait for this second to pass.
    g_GlobalProperties.m_timeBetweenGetOutsOfDifficultPlace = 1.0f;
    TipOver();
    vehicle->RequestGetOutOfDifficultPlace();
    vehicle->Update(kFrame, 0);
    EXPECT_TRUE(Upright());
    TipOver();
    vehicle->RequestGetOutOfDifficultPlace();
    int frames = 0;
    // The limit of 50 frames, 2 s, ends the loop even if the vehicle never gets upright. About 25
    // frames are expected, and the check allows two frames either way.
    for (; frames < 50 && !Upright(); ++frames)
        vehicle->Update(kFrame, 0);
    EXPECT_NEAR(float(frames) * kFrame, 1.0f, 2.0f * kFrame);
}

TEST_F(PlayerDuties, TheDistanceDrivenAddsUpInTheLevelsStatistic)
{
    StatisticManager statistics;
    StatisticManager* previous = g_StatisticManager;
    // A fresh manager takes the global one's place, so the amount read below comes from this
    // test's single update.
    g_StatisticManager = &statistics;
    // The level's name is the end of the statistic's name: "PathElapsed" and "flat" make the
    // "PathElapsedflat" looked up below.
    GetContainerServices().levelName = "flat";
    // The speed is 5, the length of (3, 0, 4), and over 0.5 s that makes a distance of 2.5.
    vehicle->SetLinearVelocity(CVector(3.0f, 0.0f, 4.0f));
    vehicle->UpdatePlayerUpkeep(0.5f);
    // The cast gives null for a missing statistic as well as for one of another type, so one check
    // covers both.
    const auto* path = dynamic_cast<const FloatStatistic*>(statistics.FindStatistic("PathElapsedflat"));
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(path->GetAmount(), 2.5f, 1e-3f);
    g_StatisticManager = previous;
    GetContainerServices().levelName = CStr();
}

}  // namespace
}  // namespace playerdutiestest
