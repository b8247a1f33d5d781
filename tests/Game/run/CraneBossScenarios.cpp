// The metal arm boss in the boss arena: it wakes with the player's hauler near, charges, takes a
// load on its claw and attacks; the loads destroyed in its grip (here by damage modifiers, as
// shells and blast waves do it) kill it, and its broken model lies in its place.
#include "GameLogic/Objects/Base/CompositeObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Monsters/BossMetalArm.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

namespace gamerun {

namespace {

ai::BossMetalArmLoad* HeldLoad(const ai::BossMetalArm& arm)
{
    return dynamic_cast<ai::BossMetalArmLoad*>(ai::theObjects->GetEntityByObjId(arm.GetLoadId()));
}

bool HasBrokenModel()
{
    return ai::FirstObjectOf<const ai::CompositeObj>() != nullptr;
}

}  // namespace

TEST_F(GameRun, TheArenasMetalArmDiesOfTheLoadsDestroyedInItsGrip)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, {"timer_timestepvalue", "40"}},
                       .arguments = {"-con", "-map", "arena"},
                       .prepare = WriteTesterProfile}));
    Step();
    ASSERT_NE(PlayerVehicle(), nullptr);
    auto* arm = dynamic_cast<ai::BossMetalArm*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("ArenaMetalArm")));
    ASSERT_NE(arm, nullptr) << "the arena's live world places the metal arm";
    EXPECT_NEAR(arm->GetPosition().y, -3.5f, 0.1f) << "sunk 3.5 units into the flat ground";
    const CVector armSpot = arm->GetPosition();
    ASSERT_NE(arm->GetPhysicBody()->GetNode(), nullptr) << "the arm's model is one of the scene's servers";

    // The hauler before the arm, which the chase camera follows there.
    PlayerVehicle()->SetGamePositionOnGround(armSpot + CVector(-2.0f, 0.0f, -16.0f));
    StepFrames(kChaseFrames);

    // Two loads die in the grip: the first ends a charge, the second the arm.
    const ai::ObjId armId = arm->GetId();
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        StepWhile([&] { return arm->GetLoadId() == ai::INVALID_ID || arm->GetAttackState() != ai::MA_CHARGING; },
                  400);
        ai::BossMetalArmLoad* held = HeldLoad(*arm);
        ASSERT_NE(held, nullptr) << "the charging arm holds a load";
        EXPECT_GT(held->GetPosition().y, armSpot.y + 3.0f) << "on the claw, not down at the sunk foot";
        held->AddModifier("hp", "+ -1000");
        held->ApplyQueuedModifiers();
        if (load == 1)
            break;
        StepFrames(2);
        EXPECT_EQ(arm->GetNumExplodedLoads(), 1);
        StepWhile([&] { return arm->GetAttackState() != ai::MA_ATTACKING; }, 200);
    }
    StepFrames(3);
    const ai::Obj* gone = ai::theObjects->GetEntityByObjId(armId);
    EXPECT_TRUE(!gone || !gone->IsAlive()) << "the second load in the grip killed the arm";
    EXPECT_TRUE(HasBrokenModel()) << "the arm's broken model stands in its place";
    EXPECT_TRUE(LoggedInOrder({"Boss noticed player", "Boss is charging", "Boss is attacking", "Boss is charging"}));

    // The arm's broken model ahead of the hauler, a moment after its death.
    Shot("metal_arm_broken", false);
}

}  // namespace gamerun
