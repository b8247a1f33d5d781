// Vehicle death in the running game: three demo haulers ahead of the player's are killed by a
// piercing, a blast and an energy damage larger than their health; a second later the piercing
// and energy wrecks stand burnt out where they were (their own blast waves push them a little),
// the blast wreck is gone and its parts lie about. The picture shows the three 1 s after their
// death. A hauler sunk in the lake keeps the chase camera above the water.
#include "Core/Log.h"
#include "Engine/CameraParams.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleSplinter.h"
#include "GameRun.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gamerun {

namespace {

// The frames of 40 ms the haulers settle and the frames of the second after their death.
constexpr int kWreckSettleFrames = 25;
constexpr int kSecondFrames = 25;
// How far a wreck may be pushed by its own blast wave and its fall.
constexpr float kWreckDrift = 4.0f;

int LiveSplinters()
{
    int count = 0;
    for (const ai::Obj* obj : ai::ObjectsOf<const ai::Obj>()) {
        count += dynamic_cast<const ai::VehicleSplinter*>(obj) && !(obj->GetFlags() & ai::OF_REMOVED);
    }
    return count;
}

}  // namespace

TEST_F(GameRun, ThreeHaulersDieByPiercingBlastAndEnergy)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* own = PlayerVehicle();
    ASSERT_NE(own, nullptr);

    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("dustHauler");
    const CVector start = own->GetPosition();
    std::vector<ai::ObjId> haulers;
    for (int i = 0; i < 3; ++i) {
        const ai::ObjId id = ai::theObjects->CreateNewObject(prototype, ("Doomed" + std::to_string(i)).c_str(),
                                                             ai::INVALID_ID, 1001);
        auto* hauler = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(id));
        ASSERT_NE(hauler, nullptr);
        hauler->SetGamePositionOnGround(CVector(start.x - 7.0f + 7.0f * float(i), 0.0f, start.z + 14.0f));
        haulers.push_back(id);
    }
    StepFrames(kWreckSettleFrames);
    std::vector<CVector> spots;
    for (const ai::ObjId id : haulers)
        spots.push_back(static_cast<const ai::PhysicObj*>(ai::theObjects->GetEntityByObjId(id))->GetPosition());
    for (int i = 0; i < 3; ++i) {
        auto* hauler = static_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(haulers[size_t(i)]));
        ai::DamageInfo damage;
        damage.damage = float(hauler->GetIntHealth()) * 2.0f + 100.0f;
        damage.damageType = i;
        damage.partName = "CABIN";
        hauler->TakeDamage(damage);
    }
    // Seen from behind the player's hauler, looking north over it at the three.
    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = start + CVector(0.0f, 5.0f, -6.0f);
    camera.RotYaw = 0.0f;
    camera.RotPitch = -0.22f;
    StepFrames(kSecondFrames);

    const auto* piercing = ai::theObjects->GetEntityByObjId(haulers[0]);
    const auto* blast = ai::theObjects->GetEntityByObjId(haulers[1]);
    const auto* energy = ai::theObjects->GetEntityByObjId(haulers[2]);
    ASSERT_NE(piercing, nullptr);
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(piercing->IsDead() && !(piercing->GetFlags() & ai::OF_REMOVED)) << "the piercing wreck stands";
    EXPECT_TRUE(energy->IsDead() && !(energy->GetFlags() & ai::OF_REMOVED)) << "the energy wreck stands";
    EXPECT_TRUE(!blast || (blast->GetFlags() & ai::OF_REMOVED)) << "the blast wreck is gone";
    EXPECT_GE(LiveSplinters(), 2) << "the blast hauler's parts fly";
    for (const size_t i : {size_t(0), size_t(2)}) {
        const auto* wreck = static_cast<const ai::PhysicObj*>(ai::theObjects->GetEntityByObjId(haulers[i]));
        EXPECT_LT((wreck->GetPosition() - spots[i]).Length(), kWreckDrift) << "the wreck stays where it died: " << i;
    }
    Shot("vehicle_death_wrecks", false);
}

// A hauler sunk in the demo lake: the chase camera looking down at it stays above the water, as
// the water surface stands in no way between the camera and what it follows.
TEST_F(GameRun, TheChaseCameraStaysAboveTheLakeOverASunkenHauler)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    const float surface = game().GetWorldHolder()->GetWorld()->GetLevel().m_waterLevel;
    ASSERT_GT(surface, 5.0f) << "the demo level has its lake";
    hauler->SetPosition(CVector(256.0f, 4.0f, 230.0f));
    float lowest = 1e9f;
    for (int frame = 0; frame < 2 * kSecondFrames; ++frame) {
        Step();
        lowest = std::min(lowest, game().GetCamera().WorldOrigin.y);
    }
    EXPECT_LT(hauler->GetPosition().y, surface) << "the hauler lies under the water";
    EXPECT_GT(lowest, surface) << "the camera went under the water";
    tkx::LogF(tkx::LOG_INFO, "scenario: camera %s, hauler %s", CStr(game().GetCamera().WorldOrigin).c_str(),
              CStr(hauler->GetPosition()).c_str());
    Shot("sunken_hauler", false);
}

}  // namespace gamerun
