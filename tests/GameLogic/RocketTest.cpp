// Rockets: the inherited velocity, homing on arcs, the anti-missile radius, the turn-back limits,
// the swept box, the spent rocket, the explosion and the saved state.
#include "RocketWorldFixture.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Guns/RocketPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "Physics/Geom.h"
#include "support/TestLog.h"

#include <cmath>

using rocketworld::RocketWorld;

namespace {

// Most tests launch from here along +z, so the rocket's own path shows in z and a sideways
// inherited velocity shows separately in x.
const CVector kStart(64.0f, 20.0f, 64.0f);
const CVector kAhead(0.0f, 0.0f, 1.0f);

// A crate that carries the anti-missile radius.
class Shielded : public test::Crate {
public:
    using Crate::Crate;
    // Answers for the one extra name and leaves the other properties to Crate.
    int GetPropertyId(const char* name) const override
    {
        return std::string(name) == "GadgetAntiMissileRadius" ? kRadiusProperty : Crate::GetPropertyId(name);
    }
    // Gives a radius of 10 m for the extra id, the distance the anti-missile test places its
    // target around.
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override
    {
        if (id != kRadiusProperty)
            return Crate::GetPropertyByIndex(id, value);
        value.SetFloat(10.0f);
        return true;
    }
    // Must differ from the ids Crate gives its own properties, because GetPropertyByIndex checks
    // for this one first and would hide the other.
    static constexpr int kRadiusProperty = 900;
};

// The angle in radians, whatever the lengths of the vectors. Rounding can lift the cosine of two
// parallel vectors slightly above 1, where acos gives NaN, hence the upper clamp.
float AngleBetween(const CVector& a, const CVector& b)
{
    return std::acos(std::fmin(1.0f, a.Dot(b) / std::sqrt(a.LengthSq() * b.LengthSq())));
}

// Rockets are stepped by hand with fixed time steps, so speeds, arcs and timers can be compared
// with worked numbers. The expected values rest on the prototype's speed of 40 m/s and turning
// radius of 10 m.
class Rockets : public RocketWorld {
protected:
    void SetUp() override { log = LoadGuns(rocketworld::kRockets + kMoreRockets); }
    // Steps the rocket until the time, the target moved to the point each step when given.
    static void Fly(ai::Rocket& rocket, float seconds, float dt)
    {
        // The small margin keeps rounding in the summed time from adding a step: 0.5 s in steps of
        // 0.05 s is ten updates, not eleven.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            rocket.Update(dt, 0);
    }

    // Names a blast wave that is not registered, for the test of the unknown wave.
    inline static const std::string kMoreRockets =
        "<Item Class='Rocket' Name='lostRocket' Velocity='40' Size='0.2 0.2 1' BlastWavePrototype='nowhere'/>";
    std::string log;
};

// The launcher's 30 m/s stay for the first second, then fade by 20 m/s a second.
TEST_F(Rockets, InheritedVelocityStaysASecondThenFades)
{
    ai::Rocket* rocket = NewRocket(kStart, kAhead);
    // Sideways to the flight, so the two speeds can be told apart after one step of 0.25 s: 30 x
    // 0.25 = 7.5 m in x and 40 x 0.25 = 10 m in z.
    rocket->SetInitialVelocity(CVector(30.0f, 0.0f, 0.0f));
    EXPECT_NEAR(rocket->GetInheritedDirection().x, 1.0f, 1e-6f);
    rocket->Update(0.25f, 0);
    // Top speed at once (acceleration 1000), plus the inherited velocity.
    EXPECT_NEAR(rocket->GetSpeed(), 40.0f, 1e-4f);
    const CVector moved = rocket->GetPosition() - kStart;
    EXPECT_NEAR(moved.x, 7.5f, 1e-3f);
    EXPECT_NEAR(moved.z, 10.0f, 1e-3f);
    struct Case {
        float until;
        float inherited;
    };
    float flown = 0.25f;
    // After the first second the speed falls by 10 for each half second: 20 at 1.5 s, 10 at 2 s
    // and 0 at 2.5 s. The row at 3 s shows that it stops at zero and does not turn negative.
    for (const Case& c : {Case {1.0f, 30.0f}, Case {1.5f, 20.0f}, Case {2.0f, 10.0f}, Case {2.5f, 0.0f},
                          Case {3.0f, 0.0f}}) {
        // Flies just the time still missing to the row's moment, since the rocket carries on from
        // row to row.
        Fly(*rocket, c.until - flown, 0.25f);
        flown = c.until;
        EXPECT_NEAR(rocket->GetInheritedSpeed(), c.inherited, 1e-3f) << c.until;
    }
    // A velocity this small counts as none: the direction is left as the zero vector instead of
    // being normalised from a tiny length.
    rocket->SetInitialVelocity(CVector(0.0005f, 0.0f, 0.0f));
    EXPECT_EQ(rocket->GetInheritedDirection().LengthSq(), 0.0f);
}

// Compares a single step with the geometry of a circle, for a target ahead, behind, to the side
// and above. A target straight behind is the special case: the two directions lie on one line, so
// their cross product gives no axis to turn about, and this is the case that logs "Changed
// normal!".
TEST_F(Rockets, TurnsTowardTheTargetOnArcsOfItsRadius)
{
    const float dt = 0.05f;
    // At most speed / radius x dt a step; a whole step of turning flies the arc's chord.
    const float turn = 40.0f / 10.0f * dt;
    const float chord = 2.0f * 10.0f * std::sin(turn * 0.5f);
    struct Case {
        CVector heading;
        CVector offset;
        bool turns;
        bool changedNormal;
    };
    const CVector side(1.0f, 0.0f, 0.0f);
    for (const Case& c : {Case {kAhead, CVector(0.0f, 0.0f, 50.0f), false, false},
                          Case {kAhead, CVector(0.0f, 0.0f, -50.0f), true, true},
                          Case {kAhead, CVector(50.0f, 0.0f, 0.0f), true, false},
                          Case {side, CVector(0.0f, 50.0f, 0.0f), true, false}}) {
        ai::Rocket* rocket = NewRocket(kStart, c.heading);
        // A first step without a target brings the rocket to top speed, so the measured step
        // covers its full length. The target is then placed relative to where the rocket has
        // arrived.
        rocket->Update(dt, 0);
        test::Crate* target = NewTarget(rocket->GetPosition() + c.offset);
        rocket->SetTargetId(target->GetId());
        const CVector before = rocket->GetDirection();
        const CVector from = rocket->GetPosition();
        const CVector toTarget = target->GetPosition() - from;
        // Taken just before the measured step, so that log lines of earlier cases are not found.
        const size_t mark = testlog::Mark();
        rocket->Update(dt, 0);
        const CVector after = rocket->GetDirection();
        const CVector moved = rocket->GetPosition() - from;
        const float turned = AngleBetween(before, after);
        if (c.turns) {
            EXPECT_NEAR(turned, turn, 1e-3f) << c.offset.x << " " << c.offset.y << " " << c.offset.z;
            // The turn must go toward the target: the angle left to it shrinks by the whole step,
            // not merely by some amount.
            EXPECT_LT(AngleBetween(after, toTarget), AngleBetween(before, toTarget) - turn + 1e-3f);
            EXPECT_NEAR(moved.Length(), chord, 1e-3f);
            // The chord of an arc leaves the old heading by half the angle turned, here 0.1 rad.
            EXPECT_NEAR(AngleBetween(moved, before), turn * 0.5f, 1e-3f);
        } else {
            EXPECT_LT(turned, 1e-4f);
            // With nothing to turn for, the step is the straight 40 x 0.05 = 2 m.
            EXPECT_NEAR(moved.Length(), 40.0f * dt, 1e-3f);
        }
        EXPECT_EQ(testlog::Since(mark).find("Changed normal!") != std::string::npos, c.changedNormal)
            << c.offset.x << " " << c.offset.z;
        EXPECT_EQ(rocket->GetTargetId(), target->GetId());
    }
}

// The target carries a radius of 10 m. At about 20 m the rocket keeps it, at 9.9 m it loses it,
// and moving the target away again does not bring the homing back.
TEST_F(Rockets, AntiMissileRadiusDropsTheTargetForGood)
{
    ai::Rocket* rocket = NewRocket(kStart, kAhead);
    auto* target = new Shielded(crate);
    container->AddObject(target);
    target->SetPosition(kStart + CVector(0.0f, 0.0f, 20.0f));
    rocket->SetTargetId(target->GetId());
    rocket->Update(0.05f, 0);
    EXPECT_EQ(rocket->GetTargetId(), target->GetId());
    target->SetPosition(rocket->GetPosition() + CVector(9.9f, 0.0f, 0.0f));
    rocket->Update(0.05f, 0);
    EXPECT_EQ(rocket->GetTargetId(), ai::INVALID_ID);
    const CVector direction = rocket->GetDirection();
    // Well outside the radius and off to the side, where a rocket that was still homing would
    // turn. Half a second of unchanged direction shows that it is not.
    target->SetPosition(rocket->GetPosition() + CVector(50.0f, 0.0f, 0.0f));
    Fly(*rocket, 0.5f, 0.05f);
    EXPECT_EQ(rocket->GetTargetId(), ai::INVALID_ID);
    EXPECT_GT(rocket->GetDirection().Dot(direction), 0.9999f);
}

// A turn back is a swing past dot -0.8 with the launch direction, about 143 degrees.
TEST_F(Rockets, TurningBackDropsTheTargetAtOnceOrOnTheSecondSwing)
{
    const float dt = 0.05f;
    // acos(-0.8) is about 2.498 rad. At 0.2 rad a step the rocket passes it on the thirteenth
    // step, at 2.6 rad.
    const float limit = std::acos(-0.8f);
    for (bool angleLimit : {true, false}) {
        ai::Rocket* rocket = NewRocket(kStart, kAhead);
        rocket->SetAngleLimit(angleLimit);
        test::Crate* target = NewTarget(kStart + CVector(0.0f, 0.0f, -200.0f));
        rocket->SetTargetId(target->GetId());
        // Behind: the rocket swings round toward it.
        float swung = 0.0f;
        // The cap of 40 steps ends the loop for the rocket without an angle limit, which keeps its
        // target. It allows 8 rad of turning, far more than one swing needs.
        for (int step = 0; step < 40 && rocket->GetTargetId() != ai::INVALID_ID; ++step) {
            rocket->Update(dt, 0);
            swung = AngleBetween(kAhead, rocket->GetDirection());
            // The target is carried along 200 m behind, so the rocket cannot reach or pass it
            // while it turns.
            target->SetPosition(rocket->GetPosition() - kAhead * 200.0f);
        }
        if (angleLimit) {
            EXPECT_EQ(rocket->GetTargetId(), ai::INVALID_ID);
            EXPECT_GT(swung, limit);
            // The target goes in the very step that passes the limit, so the overshoot is at most
            // one step's turn of 0.2 rad.
            EXPECT_LT(swung, limit + 0.2f + 1e-3f);
            continue;
        }
        // The count is still 1 after all 40 steps: flying on in the backward direction does not
        // count again, only a new swing does.
        EXPECT_EQ(rocket->GetTurnBackCount(), 1);
        EXPECT_EQ(rocket->GetTargetId(), target->GetId());
        // Ahead again, then behind again: the second swing drops it.
        for (const CVector& way : {kAhead, -kAhead})
            for (int step = 0; step < 40 && rocket->GetTargetId() != ai::INVALID_ID; ++step) {
                target->SetPosition(rocket->GetPosition() + way * 200.0f);
                rocket->Update(dt, 0);
            }
        EXPECT_EQ(rocket->GetTurnBackCount(), 2);
        EXPECT_EQ(rocket->GetTargetId(), ai::INVALID_ID);
    }
}

// A fast rocket would jump over thin obstacles between two steps, so its box is stretched backward
// over the path just flown.
TEST_F(Rockets, BoxCoversTheFramesPathBehindTheNose)
{
    ai::Rocket* rocket = NewRocket(kStart, kAhead);
    rocket->Update(0.25f, 0);
    // 40 m/s for 0.25 s: 10 m of path, 9 of them beyond the box's own metre.
    const ai::GeomDescriptions& descriptions = rocket->GetDescriptions();
    ASSERT_FALSE(descriptions.empty());
    EXPECT_NEAR(descriptions.front().size.z, 10.0f, 1e-3f);
    EXPECT_NEAR(descriptions.front().size.x, 0.2f, 1e-5f);
    // The nose stays at +0.5 m: a box of 10 m centred on -4.5 m reaches from -9.5 m to 0.5 m.
    EXPECT_NEAR(descriptions.front().position.z, -4.5f, 1e-3f);
    EXPECT_NEAR((rocket->GetPosition() - kStart).Length(), 10.0f, 1e-3f);
    // The rebuilt box stays in the rocket's own space, which the launcher moves into its carrier's.
    ASSERT_GT(rocket->GetPhysicBody()->GetNumGeoms(), 0);
    EXPECT_EQ(phys::GeomGetSpace(rocket->GetPhysicBody()->GetGeom(0)->GetGeom()), rocket->GetOwnSpace());
}

// The rocket flies for 5 s: at 4.75 s it is still in flight, and the next quarter second spends
// it. From then on it is a physics body that keeps its 40 m/s, and its direction follows its
// velocity.
TEST_F(Rockets, SpentRocketFallsAsABodyNoseAlongItsVelocity)
{
    ai::Rocket* rocket = NewRocket(kStart, kAhead);
    EXPECT_EQ(rocket->GetPhysicBody()->GetAnimAction(), 1);
    Fly(*rocket, 4.75f, 0.25f);
    EXPECT_FALSE(rocket->IsSpent());
    rocket->Update(0.25f, 0);
    ASSERT_TRUE(rocket->IsSpent());
    EXPECT_NEAR(rocket->GetLinearVelocity().z, 40.0f, 1e-3f);
    EXPECT_TRUE(rocket->IsAwakeInPhysics());
    EXPECT_EQ(rocket->GetPhysicBody()->GetAnimAction(), 8);
    // A velocity of length 5, so the nose must point along (0, -0.6, 0.8) after the next step.
    rocket->SetLinearVelocity(CVector(0.0f, -3.0f, 4.0f));
    rocket->Update(0.25f, 0);
    EXPECT_NEAR(rocket->GetDirection().y, -0.6f, 1e-3f);
    EXPECT_NEAR(rocket->GetDirection().z, 0.8f, 1e-3f);
}

// The wave takes the rocket's place and belong, the gun as its source (the hits are the gun
// owner's) and the gun's explosion kind through the rocket.
TEST_F(Rockets, ExplosionIsTheBlastWaveOfTheGunsRocket)
{
    ai::RocketLauncher* gun = Mounted<ai::RocketLauncher>("launcher");
    gun->Fire();
    std::vector<ai::Rocket*> rockets = MadeAfter<ai::Rocket>(gun->GetId());
    ASSERT_EQ(rockets.size(), 1u);
    ai::Rocket* rocket = rockets.front();
    // Changed after the launch, so that a wave with 12 can only have taken it from the rocket and
    // not from the gun.
    rocket->SetBelong(12);
    rocket->Update(0.05f, 0);
    // The rocket is the newest object at this point, so what comes after its id was made by the
    // explosion.
    const ai::ObjId mark = rocket->GetId();
    rocket->Explode();
    const std::vector<ai::BlastWave*> waves = MadeAfter<ai::BlastWave>(mark);
    ASSERT_EQ(waves.size(), 1u);
    const ai::BlastWave& wave = *waves.front();
    EXPECT_LT((wave.GetPosition() - rocket->GetPosition()).Length(), 1e-3f);
    EXPECT_EQ(wave.GetSourceId(), gun->GetId());
    EXPECT_EQ(wave.GetShooterId(), hauler->GetId());
    EXPECT_EQ(wave.GetBelong(), 12);
    // Checked first, because the comparison below would also hold for two zeros if the gun had no
    // explosion kind.
    EXPECT_NE(gun->GetGunPrototype()->GetExplosionKind(), 0);
    EXPECT_EQ(wave.GetExplosionKind(), gun->GetGunPrototype()->GetExplosionKind());
    // Explode makes the wave and leaves the rocket in place; removing it is not part of this call.
    EXPECT_FALSE(rocket->GetFlags() & ai::OF_REMOVED);
}

// The bad name is reported when the prototypes are loaded and kept as the id -1. A later explosion
// then makes no object at all.
TEST_F(Rockets, UnknownBlastWaveIsLoggedAndMakesNone)
{
    EXPECT_NE(log.find("Unknown blast wave prototype name: nowhere"), std::string::npos) << log;
    EXPECT_EQ(Prototype<ai::RocketPrototypeInfo>("lostRocket").GetBlastWavePrototypeId(), -1);
    ai::Rocket* rocket = NewRocket(kStart, kAhead, "lostRocket");
    const ai::ObjId mark = rocket->GetId();
    rocket->Explode();
    EXPECT_TRUE(MadeAfter<ai::Obj>(mark).empty());
}

// The flight is saved with settings that differ from those of a new rocket and loaded into one
// made fresh, so equal values must come from the XML.
TEST_F(Rockets, SavedFlightResumes)
{
    ai::Rocket* rocket = NewRocket(kStart, kAhead);
    rocket->SetInitialVelocity(CVector(0.0f, 0.0f, 12.0f));
    rocket->SetTargetId(1234);
    rocket->SetAngleLimit(false);
    // Flown past the first second on purpose: the inherited 12 m/s has then faded for half a
    // second to about 2 m/s, so the faded speed is what gets saved.
    Fly(*rocket, 1.5f, 0.25f);
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    rocket->SaveRuntimeToXml(document.get(), runtime.get());
    // Numbers are written with three decimals, a vector as three of them separated by blanks.
    EXPECT_STREQ(runtime->GetAttribute("LifeTime"), "1.500");
    EXPECT_STREQ(runtime->GetAttribute("InitVelDir"), "0.000 0.000 1.000");

    ai::Rocket* loaded = NewRocket(kStart, kAhead);
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_FLOAT_EQ(loaded->GetFlightTime(), 1.5f);
    EXPECT_FLOAT_EQ(loaded->GetSpeed(), 40.0f);
    EXPECT_FLOAT_EQ(loaded->GetInheritedSpeed(), rocket->GetInheritedSpeed());
    EXPECT_EQ(loaded->GetTargetId(), 1234);
    EXPECT_FALSE(loaded->HasAngleLimit());
    EXPECT_LT((loaded->GetInitialDirection() - kAhead).Length(), 1e-3f);
    // A flight time beyond the fly time is clamped to it: the rocket is spent.
    runtime->SetAttribute("LifeTime", "99");
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_TRUE(loaded->IsSpent());
}

}  // namespace
