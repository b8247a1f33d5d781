// The walking platform boss in the boss arena: it wakes with the player's hauler near, its arm
// sets the container down as a block, the boss walks to each of its states and its arm attacks
// there until two of its loads die in the grip (here by damage modifiers, as shells and blast
// waves do it), walks back to its start, throws the container away and dies.
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Boss02.h"
#include "GameLogic/Objects/Monsters/Boss02Arm.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

#include <cmath>

namespace gamerun {

namespace {

ai::BossMetalArmLoad* LoadOf(ai::ObjId id)
{
    return dynamic_cast<ai::BossMetalArmLoad*>(ai::theObjects->GetEntityByObjId(id));
}

float FlatDistance(const CVector& a, const CVector& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

TEST_F(GameRun, TheArenasWalkingBossWalksItsStatesAndDiesWhenItsArmIsBeaten)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, {"timer_timestepvalue", "40"}},
                       .arguments = {"-con", "-map", "arena"},
                       .prepare = WriteTesterProfile}));
    Step();
    ASSERT_NE(PlayerVehicle(), nullptr);
    const ai::ObjId bossId = ai::theObjects->GetObjIdByName("ArenaWalker");
    auto* boss = dynamic_cast<ai::Boss02*>(ai::theObjects->GetEntityByObjId(bossId));
    ASSERT_NE(boss, nullptr) << "the arena's live world places the walking boss";
    ai::Boss02Arm* arm = boss->Arm();
    ASSERT_NE(arm, nullptr) << "its ARM slot holds its arm";
    ASSERT_NE(arm->GetNode(), nullptr) << "the arm's model is one of the scene's servers";
    const CVector start = boss->GetPosition();
    EXPECT_NEAR(start.y, 0.0f, 0.1f) << "on the flat ground";
    ASSERT_EQ(boss->GetStates().size(), 3u) << "two states and the walk back";
    ai::BossMetalArmLoad* container = LoadOf(boss->GetContainerId());
    ASSERT_NE(container, nullptr);
    EXPECT_GT(container->GetPosition().y, 2.5f) << "the container rests on the platform";
    EXPECT_EQ(boss->GetNumState(), -2);

    // The hauler south of the boss, facing it; the boss wakes and sets its block down.
    PlayerVehicle()->SetGamePositionOnGround(start + CVector(0.0f, 0.0f, -30.0f));
    StepFrames(2);
    EXPECT_EQ(boss->GetNumState(), -1);
    StepWhile([&] { return boss->GetNumState() == -1; }, 200);
    ASSERT_EQ(boss->GetNumState(), 0) << "the arm finished the block";
    EXPECT_LT(container->GetPosition().y, 2.0f) << "the block is down off the platform";
    EXPECT_EQ(container->GetCollisionMode(), ai::LCM_SOLID);
    const CVector block = container->GetPosition();
    const ai::ObjId containerId = container->GetId();

    // At each listed state the arm attacks until two loads die in its grip.
    for (int state = 0; state < 2; ++state) {
        SCOPED_TRACE(state);
        StepWhile([&] { return boss->GetMoveState() == ai::BOSS02_WALKING; }, 400);
        ASSERT_EQ(boss->GetMoveState(), ai::BOSS02_STANDING);
        EXPECT_LT(FlatDistance(boss->GetPosition(), boss->GetStates()[size_t(state)].relPos), 0.5f)
            << "stopped at the first frame past the state";
        EXPECT_NEAR(boss->GetPosition().y, 0.0f, 0.1f) << "the walk follows the ground";
        if (state == 1) {
            // The hauler south of the boss again, which the chase camera follows there.
            PlayerVehicle()->SetGamePositionOnGround(boss->GetPosition() + CVector(-3.0f, 0.0f, -22.0f));
            StepFrames(kChaseFrames);
        }
        for (int load = 0; load < 2; ++load) {
            StepWhile([&] { return arm->GetLoadId() == ai::INVALID_ID || arm->GetAttackState() != ai::ARM_CHARGING; },
                      400);
            ai::BossMetalArmLoad* held = LoadOf(arm->GetLoadId());
            ASSERT_NE(held, nullptr) << "the charging arm holds a load";
            EXPECT_GT(held->GetPosition().y, 1.5f) << "on the claw";
            if (state == 1 && load == 0)
                Shot("walker_boss_attacking", false);
            held->AddModifier("hp", "+ -1000");
            held->ApplyQueuedModifiers();
            StepFrames(2);
        }
        EXPECT_EQ(boss->GetNumState(), state + 1) << "the second load in the grip moved the boss on";
    }

    // Back at the start, the arm throws the block away and the boss dies.
    StepWhile([&] { return boss->GetNumState() == 2; }, 600);
    EXPECT_LT(FlatDistance(boss->GetPosition(), start), 0.5f) << "it walked back to where it was placed";
    EXPECT_EQ(boss->GetNumState(), 3);
    // Looked up by id: the container may free the dead boss.
    StepWhile([&] {
        const ai::Obj* alive = ai::theObjects->GetEntityByObjId(bossId);
        return alive && alive->IsAlive();
    }, 200);
    const ai::Obj* gone = ai::theObjects->GetEntityByObjId(bossId);
    EXPECT_TRUE(!gone || !gone->IsAlive()) << "the thrown container ends the boss";
    if (ai::BossMetalArmLoad* thrown = LoadOf(containerId))
        EXPECT_GT(FlatDistance(thrown->GetPosition(), block), 1.0f) << "the block is gone from its place";
    EXPECT_TRUE(LoggedInOrder({"Boss begins moving container for block", "Boss begins moving", "Boss is attacking",
                               "Boss is charging", "Boss begins moving", "Boss is attacking", "Boss begins moving",
                               "Boss begins dying"}));
}

}  // namespace gamerun
