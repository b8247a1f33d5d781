// Zombies near the player's hauler: the frozen non-hostile zombie, knock-downs with one and two
// lives, no getting up under the vehicle, the burning's time and its end, the strikes' spacing,
// the detonating zombie, and the saved knock-down and rag doll.
#include "WalkersWorldFixture.h"

#include "Core/Random.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"

#include <vector>

namespace zombietest {
namespace {

using ai::Zombie;

// Seconds per update; the frame counts below are turned into seconds with it.
constexpr float kStep = 0.05f;
constexpr int kHostile = 2;

class Zombies : public walkersworld::WalkersWorld {
protected:
    // The fixed seed makes random values, such as the time a zombie lies down, the same in each
    // run.
    Zombies() { tkx::SRand(11); }

    Zombie* NewZombie(const char* prototype, const CVector& at, int belong = kHostile)
    {
        return Make<Zombie>(prototype, at, belong);
    }
    static void Run(Zombie& zombie, int frames)
    {
        for (int i = 0; i < frames; ++i)
            zombie.Update(kStep, 0);
    }
    // The other fields of the damage keep their defaults, so the amount is what differs between
    // the hits.
    static void Hit(Zombie& zombie, float amount)
    {
        ai::DamageInfo damage;
        damage.damage = amount;
        zombie.TakeDamage(damage);
    }
    // Frames until the state is left or the count runs out.
    static int RunWhile(Zombie& zombie, int state, int most)
    {
        // The count includes the update in which the state changed. A result equal to the limit
        // can mean that the state was never left, so callers check the state afterwards.
        int frames = 0;
        for (; frames < most && zombie.GetState() == state; ++frames)
            zombie.Update(kStep, 0);
        return frames;
    }
    int Count(tkx::Class* cl) const
    {
        int count = 0;
        for (const ai::Obj* obj : ai::ObjectsOf<const ai::Obj>(container->GetAllObjects())) {
            // Removed objects can still be listed in the container, so they are left out by their
            // flag. The conditional covers the whole && expression, so an object adds 1 or 0.
            count += obj->IsKindOf(cl) && !(obj->GetFlags() & ai::OF_REMOVED) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Zombies, ANonHostileZombieNeitherStepsNorBurns)
{
    PlayerIn(CVector(64.0f, 5.0f, 64.0f));
    // The owner is 3 instead of the default kHostile; this alone makes the zombie stand still,
    // although the vehicle is near.
    Zombie* zombie = NewZombie("zombie", CVector(70.0f, 0.0f, 64.0f), 3);
    zombie->Ignite(2.0f);
    const float time = zombie->GetTime();
    // 100 updates are 5 seconds, longer than the fire of 2 seconds, so a burning that ran would
    // have ended by now.
    Run(*zombie, 100);
    EXPECT_EQ(zombie->GetState(), ai::ZS_IDLE);
    EXPECT_FLOAT_EQ(zombie->GetTime(), time);
    EXPECT_FLOAT_EQ(zombie->GetBurnTime(), 2.0f);
}

TEST_F(Zombies, LivesDecideBetweenDeathAfterTheDownTimeAndGettingUpWithFullHealth)
{
    PlayerIn(CVector(64.0f, 5.0f, 64.0f));
    Zombie* once = NewZombie("zombie", CVector(10.0f, 0.0f, 10.0f));
    Hit(*once, 500.0f);
    ASSERT_EQ(once->GetState(), ai::ZS_DOWN);
    // The time to lie down is set when the zombie falls, within 1 to 2 seconds. It is read before
    // the first update, as the comparison below needs the full length.
    const float downTime = once->GetTime();
    EXPECT_GE(downTime, 1.0f);
    EXPECT_LE(downTime, 2.0f);
    const int down = RunWhile(*once, ai::ZS_DOWN, 200);
    EXPECT_TRUE(once->IsRagDolled() || once->GetState() != ai::ZS_DOWN);
    // The time measured in updates may differ from the set one by two steps, 0.1 seconds.
    EXPECT_NEAR(float(down) * kStep, downTime, 2.0f * kStep);
    EXPECT_EQ(once->GetState(), ai::ZS_DEAD);
    // Entering the state DEAD is not yet the end: further updates are needed until IsDeadState
    // holds.
    RunWhile(*once, ai::ZS_DEAD, 100);
    EXPECT_TRUE(once->IsDeadState());
    EXPECT_EQ(once->GetLifeCount(), 0);

    Zombie* tough = NewZombie("tough", CVector(20.0f, 0.0f, 10.0f));
    // The 60 points exceed the health of 50, so this is a knock-down. It costs one life, and with
    // one left the zombie gets up with its health back at 50 instead of dying.
    Hit(*tough, 60.0f);
    RunWhile(*tough, ai::ZS_DOWN, 200);
    EXPECT_EQ(tough->GetState(), ai::ZS_GETUP);
    EXPECT_FLOAT_EQ(tough->GetHealth(), 50.0f);
    EXPECT_EQ(tough->GetLifeCount(), 1);
    EXPECT_FALSE(tough->IsRagDolled());
    RunWhile(*tough, ai::ZS_GETUP, 100);
    EXPECT_EQ(tough->GetState(), ai::ZS_IDLE);
    const ai::ObjId ragDoll = tough->GetRagDollId();
    Hit(*tough, 60.0f);
    // The rag doll is taken up in an update and not in the hit itself, so one update is needed
    // before the id is compared.
    Run(*tough, 1);
    EXPECT_EQ(tough->GetRagDollId(), ragDoll) << "the rag doll is reused";
    // Three knock-downs have happened, but two zombies make two rag dolls, as the second fall of
    // the tough one reuses its own.
    EXPECT_EQ(Count(ai::RagDollObj::StaticClass()), 2);
}

TEST_F(Zombies, AZombieUnderTheVehicleStaysDown)
{
    // The vehicle has the same x and z as the zombie, so it stands right on top of it.
    ai::Vehicle* hauler = PlayerIn(CVector(30.0f, 0.5f, 30.0f));
    Zombie* zombie = NewZombie("tough", CVector(30.0f, 0.0f, 30.0f));
    zombie->PostBuild();
    Hit(*zombie, 60.0f);
    Run(*zombie, 100);
    EXPECT_EQ(zombie->GetState(), ai::ZS_DOWN);
    hauler->SetPosition(CVector(200.0f, 5.0f, 200.0f));
    // One update is enough once the vehicle has gone: the time to lie down has run out before, and
    // the vehicle was the last thing that kept the zombie down.
    Run(*zombie, 1);
    EXPECT_EQ(zombie->GetState(), ai::ZS_GETUP);
}

TEST_F(Zombies, OnlyALongerFireLengthensTheBurningAndItsEndKillsOnce)
{
    Zombie* zombie = NewZombie("zombie", CVector(10.0f, 0.0f, 10.0f));
    // A new fire replaces the remaining time only if it is longer, and times are not added: 3 then
    // 1 stays 3, and 4 gives 4 and not 7.
    zombie->Ignite(3.0f);
    zombie->Ignite(1.0f);
    EXPECT_FLOAT_EQ(zombie->GetBurnTime(), 3.0f);
    zombie->Ignite(4.0f);
    EXPECT_FLOAT_EQ(zombie->GetBurnTime(), 4.0f);
    EXPECT_TRUE(zombie->IsBurning());
    // Remembered so that the last check can show that a later fire uses the same effect object.
    const ai::ObjId effect = zombie->GetBurnEffectId();
    // The limit of 400 updates is 20 seconds, well over the fire of 4 seconds and the dying after
    // it.
    for (int i = 0; i < 400 && !zombie->IsDeadState(); ++i)
        Run(*zombie, 1);
    EXPECT_TRUE(zombie->IsDeadState());
    EXPECT_FALSE(zombie->IsBurning()) << "no fire on the dead";
    EXPECT_FLOAT_EQ(zombie->GetBurnTime(), 0.0f);
    // Death must clear the burn time. If some were left, the revived zombie would burn on and die
    // again within these 200 updates, which are 10 seconds.
    zombie->SetState(ai::ZS_RISE);
    Run(*zombie, 200);
    EXPECT_NE(zombie->GetState(), ai::ZS_DEAD) << "the old fire does not kill the revived";
    EXPECT_FALSE(zombie->IsBurning());
    zombie->Ignite(1.0f);
    EXPECT_EQ(zombie->GetBurnEffectId(), effect) << "the effect object is reused";
}

TEST_F(Zombies, StrikesAreAtLeastAttackSpeedApart)
{
    PlayerIn(CVector(64.0f, 5.0f, 64.0f));
    // Half a unit from the vehicle's position, so the zombie can strike without a long walk first.
    Zombie* zombie = NewZombie("zombie", CVector(64.0f, 0.0f, 64.5f));
    zombie->PostBuild();
    std::vector<int> strikes;
    int previous = zombie->GetState();
    for (int frame = 0; frame < 400; ++frame) {
        zombie->Update(kStep, 0);
        // A strike is counted when the state changes to ATTACK, so an attack that lasts several
        // updates gives one entry.
        if (zombie->GetState() == ai::ZS_ATTACK && previous != ai::ZS_ATTACK)
            strikes.push_back(frame);
        previous = zombie->GetState();
    }
    // Three strikes give at least two gaps; with fewer the loop below would check little or
    // nothing.
    ASSERT_GE(strikes.size(), 3u);
    // 2 seconds are 40 updates. The small allowance covers the rounding of the float product.
    for (size_t i = 1; i < strikes.size(); ++i)
        EXPECT_GE(float(strikes[i] - strikes[i - 1]) * kStep, 2.0f - 1e-4f);
}

TEST_F(Zombies, ADetonatingZombieKnockedDownExplodesOnItsNextUpdate)
{
    Zombie* bomber = NewZombie("bomber", CVector(10.0f, 0.0f, 10.0f));
    Hit(*bomber, 500.0f);
    ASSERT_EQ(bomber->GetState(), ai::ZS_DOWN);
    // The hit only knocks the zombie down; no blast wave may exist until the update that follows.
    EXPECT_EQ(Count(ai::BlastWave::StaticClass()), 0);
    Run(*bomber, 1);
    EXPECT_EQ(Count(ai::BlastWave::StaticClass()), 1);
    EXPECT_EQ(bomber->GetState(), ai::ZS_DEAD);
    // One more update completes the death, so the bomber does not go through the long lying down
    // of the others.
    Run(*bomber, 1);
    EXPECT_TRUE(bomber->IsDeadState());
    EXPECT_EQ(bomber->GetBonusKind(), 5);
}

TEST_F(Zombies, ASavedKnockDownComesBackInItsRagDollAndAVanishedRagDollIsMadeAgain)
{
    PlayerIn(CVector(64.0f, 5.0f, 64.0f));
    Zombie* zombie = NewZombie("tough", CVector(10.0f, 0.0f, 10.0f));
    Hit(*zombie, 60.0f);
    // The updates are needed before saving, as the rag doll is not there right after the hit.
    Run(*zombie, 2);
    ASSERT_TRUE(zombie->IsRagDolled());
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    zombie->SaveRuntimeToXml(document.get(), runtime.get());

    Zombie* loaded = NewZombie("tough", CVector(40.0f, 0.0f, 10.0f));
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    // The saved state and the rag doll's id are read first; Build then puts the zombie back into
    // that rag doll, which still exists in the container.
    loaded->Build();
    EXPECT_EQ(loaded->GetState(), ai::ZS_DOWN);
    EXPECT_TRUE(loaded->IsRagDolled());
    EXPECT_EQ(loaded->GetRagDollId(), zombie->GetRagDollId());
    EXPECT_FALSE(loaded->GetFlags() & ai::OF_ACTIVE) << "updated with its own flag clear";

    // The same saved data, but the rag doll's id now names no object. Build must accept that and
    // leave the zombie without one; the next update makes a new one with an id of its own.
    runtime->SetAttribute("RagDollId", "9999");
    Zombie* orphan = NewZombie("tough", CVector(70.0f, 0.0f, 10.0f));
    orphan->LoadRuntimeFromXml(document.get(), runtime.get());
    orphan->Build();
    EXPECT_FALSE(orphan->IsRagDolled());
    Run(*orphan, 1);
    EXPECT_TRUE(orphan->IsRagDolled());
    EXPECT_NE(orphan->GetRagDollId(), 9999);
    EXPECT_NE(container->GetEntityByObjId(orphan->GetRagDollId()), nullptr);
}

}  // namespace
}  // namespace zombietest
