// Blast waves: the falloff, the shares of a vehicle's parts, the stop of computer-driven vehicles,
// the network rules, breakables broken or worn down, the two-frame life and the saved wave.
#include "VehicleWorldFixture.h"

#include "Core/timer/Timer.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/BlastWavePrototypeInfo.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/Guns/Mine.h"
#include "Physics/Geom.h"
#include "support/Crate.h"

#include <cmath>

namespace blastwavetest {
namespace {

using ai::BlastWave;

// The three constants repeat Radius, WaveForceIntensity and WaveDamageIntensity of the prototypes
// loaded by BlastWaves, so a change on one side has to be made on the other.
constexpr float kRadius = 4.0f;
constexpr float kForce = 1000.0f;
constexpr float kDamage = 100.0f;

// Takes over three class names and leaves the rest, the vehicle parts among them, to the vehicle
// world's own factory.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "BlastWave" || className == "BreakableObject" || className == "Mine")
        return ai::CreatePrototypeInfo(className);
    return vehicleworld::MakeVehicleRecord(className);
}

// The service callbacks read these at call time, so a test changes its role by assigning them and
// installs nothing anew.
ai::Obj* g_playerVehicle = nullptr;
bool g_networkGame = false;
bool g_server = false;

// The distance at which the wave's force is the energy.
float DistanceForEnergy(float energy)
{
    // Solves force = kForce * exp(-(0.69 + 2.3 * d / kRadius)) for d. An energy of 6 gives (5.116
    // - 0.69) * 4 / 2.3, about 7.7, and an energy of 3 about 8.9. Energies above about 501.6, the
    // force at the centre, would give a negative distance.
    return (-std::log(energy / kForce) - 0.69f) * kRadius / 2.3f;
}

// The expected push direction: the unit vector from the centre, raised by 0.1 and made unit length
// again. From (97, 2, 100) to (100, 2, 100) it is (1, 0, 0), then (1, 0.1, 0), then about (0.995,
// 0.0995, 0).
CVector Away(const CVector& centre, const CVector& position)
{
    CVector d = position - centre;
    // The small addend keeps the division defined when both points coincide; the lift then leaves
    // a direction straight up.
    d = d / std::sqrt(d.LengthSq() + 1.1920929e-7f);
    d.y += 0.1f;
    return d / std::sqrt(d.LengthSq() + 1.1920929e-7f);
}

class BlastWaves : public vehicleworld::VehicleWorld {
protected:
    BlastWaves() : VehicleWorld(&MakeRecord)
    {
        // "stopper" differs from "wave" only in StopTargetVehicle, so any difference between their
        // results comes from that attribute. The mine names "wave" as the blast it makes.
        const std::string waves = "<Item Class='BlastWave' Name='wave' Radius='4' WaveForceIntensity='1000' "
                                  "WaveDamageIntensity='100'/>"
                                  "<Item Class='BlastWave' Name='stopper' Radius='4' WaveForceIntensity='1000' "
                                  "WaveDamageIntensity='100' StopTargetVehicle='1'/>"
                                  "<Item Class='BreakableObject' Name='post' ModelFile='demo_pole' Mass='80' "
                                  "CriticalHitEnergy='500' AccumulatesHitEnergy='1'/>"
                                  "<Item Class='Mine' Name='mine' Size='0.5 0.5 0.5' BlastWavePrototype='wave'/>";
        LoadVehicles(waves);
        ai::LiveWorldServices& services = ai::GetLiveWorldServices();
        // The copy is taken before the callbacks are replaced, since the destructor puts it back
        // for the tests that follow.
        saved = services;
        services.playerVehicle = [] { return g_playerVehicle; };
        services.isNetworkGame = [] { return g_networkGame; };
        services.isNetworkServer = [] { return g_server; };
    }
    ~BlastWaves() override
    {
        ai::GetLiveWorldServices() = saved;
        g_playerVehicle = nullptr;
        g_networkGame = g_server = false;
        container->Clear(true);
    }

    BlastWave* NewWave(const char* prototype, const CVector& at)
    {
        auto* wave = New<BlastWave>(prototype);
        wave->SetPosition(at);
        return wave;
    }
    // The contact is the same whatever the objects' positions, so the directions the tests expect
    // come from the wave and the part, not from it. The count is a local copy: a change made to it
    // by the callee is not seen by the caller.
    int Apply(BlastWave* wave, Object* other, int count = 1)
    {
        dContact contact = vehicleworld::ContactAt(CVector(0.0f, 1.0f, 0.0f), CVector(0.0f, 1.0f, 0.0f));
        return BlastWave::Apply(wave, other, &contact, &count, false);
    }
    // The impulse the vehicle's body received in this step.
    static CVector Impulse(const ai::PhysicObj& obj)
    {
        // ODE sums forces in the body until the next world step and then zeroes them. The value
        // must therefore be read before a step, and several calls of Apply add up in it.
        const dReal* force = dBodyGetForce(obj.GetBody());
        return CVector(float(force[0]), float(force[1]), float(force[2])) * ai::g_GlobalProperties.m_physicStepTime;
    }

    // Members are built before the constructor's body and destroyed after the destructor's, so
    // these four span both LoadVehicles and container->Clear.
    livetest::ScopedClass waveClass{BlastWave::StaticClass()};
    livetest::ScopedClass breakableClass{ai::BreakableObject::StaticClass()};
    livetest::ScopedClass crateClass{test::Crate::StaticClass()};
    livetest::ScopedClass mineClass{ai::Mine::StaticClass()};
    ai::LiveWorldServices saved;
};

TEST_F(BlastWaves, ForceAndDamageFallOffOverTheRadius)
{
    BlastWave* wave = NewWave("wave", CVector(0.0f, 0.0f, 0.0f));
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->GetRadius(), kRadius);
    EXPECT_FLOAT_EQ(wave->GetDamageAt(0.0f), kDamage);
    // At the centre the force is already scaled by exp(-0.69), about 0.5016, while the damage is
    // whole. At the radius both fall by a further exp(-2.3), about 0.1003, so damage is about 10
    // and force about 50.
    EXPECT_NEAR(wave->GetForceAt(0.0f) / kForce, 0.5016f, 1e-4f);
    EXPECT_NEAR(wave->GetDamageAt(kRadius) / kDamage, 0.1003f, 1e-4f);
    EXPECT_NEAR(wave->GetForceAt(kRadius) / kForce, 0.1003f * 0.5016f, 1e-4f);
    tkx::AIParam value;
    // Property 79 is the force intensity. Setting it changes this wave alone: the force at the
    // centre doubles to about 1003, while the default still reads the prototype's 1000.
    ASSERT_TRUE(wave->SetPropertyById(79, tkx::AIParam(2000.0f)));
    EXPECT_FLOAT_EQ(wave->GetForceAt(0.0f), 2.0f * 0.50157607f * kForce);
    ASSERT_TRUE(wave->GetDefaultPropertyByIndex(79, value));
    EXPECT_FLOAT_EQ(value.AsFloat(), kForce);
}

TEST_F(BlastWaves, EachPartOfAVehicleTakesAShareOfThePush)
{
    ai::Vehicle* vehicle = NewVehicle("hauler", CVector(100.0f, 2.0f, 100.0f));
    ASSERT_NE(vehicle, nullptr);
    const CVector centre(97.0f, 1.0f, 100.0f);
    BlastWave* wave = NewWave("wave", centre);
    const auto& parts = vehicle->GetParts();
    // The divisor 3.0f below relies on this count.
    ASSERT_EQ(parts.size(), 3u);
    CVector expected(0.0f, 0.0f, 0.0f);
    for (const auto& entry : parts) {
        ai::VehiclePart* part = entry.second;
        const CVector at = part->GetGeomPosition();
        // Each part is pushed by a third of the force at its own distance and in its own
        // direction, so the sum differs from one push at the vehicle's centre.
        expected += Away(centre, at) * (wave->GetForceAt((at - centre).Length()) / 3.0f);
        EXPECT_EQ(Apply(wave, part), 0);
    }
    const CVector impulse = Impulse(*vehicle);
    EXPECT_NEAR(impulse.x, expected.x, 1e-2f);
    EXPECT_NEAR(impulse.y, expected.y, 1e-2f);
    EXPECT_NEAR(impulse.z, expected.z, 1e-2f);
    EXPECT_GT(vehicleworld::HealthLost(*vehicle), 0.0f);
}

TEST_F(BlastWaves, NetworkRulesAndTheStopOfOtherVehicles)
{
    struct Case {
        const char* wave;
        bool player, network, server;
        int damaged;  // -1: left to the server's routing of the vehicle's damage
        int push;     // 0 none, 1 away from the centre, -1 the momentum taken
    };
    // Outside a network game another vehicle is damaged and pushed. On the server no push is
    // expected here. On a client the player's own vehicle is pushed but not damaged, and other
    // vehicles are left alone. The stopper takes momentum from a vehicle that is not the player's;
    // the player's gets the ordinary push.
    const Case cases[] = {
        {"wave", false, false, false, 1, 1},    {"wave", false, true, true, -1, 0},
        {"wave", true, true, false, 0, 1},      {"wave", false, true, false, 0, 0},
        {"stopper", false, false, false, 1, -1}, {"stopper", true, false, false, 1, 1},
    };
    for (const Case& c : cases) {
        ai::Vehicle* vehicle = NewVehicle("hauler", CVector(100.0f, 2.0f, 100.0f));
        vehicle->SetLinearVelocity(CVector(10.0f, 0.0f, 0.0f));
        g_playerVehicle = c.player ? vehicle : nullptr;
        g_networkGame = c.network;
        g_server = c.server;
        BlastWave* wave = NewWave(c.wave, CVector(97.0f, 2.0f, 100.0f));
        ai::PhysicBody* chassis = vehicle->GetChassis();
        const CVector at = chassis->GetGeomPosition();
        Apply(wave, chassis);
        const CVector impulse = Impulse(*vehicle);
        // Only the chassis is hit, one part of three, so each outcome is a third. For the stop
        // this is a third of the momentum against the motion: at speed 10 along x, -10 * mass / 3.
        const CVector expected = c.push == 0   ? CVector(0.0f, 0.0f, 0.0f)
                                 : c.push == 1 ? Away(wave->GetPosition(), at) *
                                                     (wave->GetForceAt((at - wave->GetPosition()).Length()) / 3.0f)
                                               : vehicle->GetLinearVelocity() * (-vehicle->GetMass() / 3.0f);
        // The tolerance grows with the expected value, because the stopping impulse scales with
        // the vehicle's mass.
        EXPECT_NEAR(impulse.x, expected.x, 1e-2f * (1.0f + std::fabs(expected.x))) << c.wave << c.player << c.network;
        EXPECT_NEAR(impulse.y, expected.y, 1e-2f * (1.0f + std::fabs(expected.y))) << c.wave << c.player << c.network;
        if (c.damaged != -1)
            EXPECT_EQ(vehicleworld::HealthLost(*vehicle) > 0.0f, c.damaged == 1) << c.wave << c.player << c.network;
        // The next case puts its vehicle at the same point, so the old pair has to leave the
        // container first.
        vehicle->Remove();
        wave->Remove();
        container->ApplyPendingChanges();
    }
}

TEST_F(BlastWaves, ABreakableBreaksAboveItsThresholdAndWearsDownBelowIt)
{
    const CVector centre(50.0f, 0.0f, 50.0f);
    BlastWave* wave = NewWave("wave", centre);
    ai::BreakableObject* weak = New<ai::BreakableObject>("post");
    // Both posts stand beyond the radius of 4, at about 8.9 and 7.7. Apply is called directly, so
    // no collision test has to find them.
    weak->SetPosition(centre + CVector(DistanceForEnergy(3.0f), 0.0f, 0.0f));
    ai::BreakableObject* strong = New<ai::BreakableObject>("post");
    strong->SetPosition(centre + CVector(0.0f, 0.0f, DistanceForEnergy(6.0f)));
    // No contact: nothing happens.
    EXPECT_EQ(Apply(wave, weak, 0), 0);
    EXPECT_FLOAT_EQ(weak->GetCriticalHitEnergy(), 500.0f);
    Apply(wave, weak);
    // The energy of 3 is taken off the post's remaining 500, which leaves 497 and the post
    // standing.
    EXPECT_NEAR(weak->GetCriticalHitEnergy(), 497.0f, 1e-2f);
    EXPECT_EQ(weak->GetBreakableState(), ai::BS_STANDING);
    // This post also starts at 500, yet an energy of 6 is expected to break it in one call. The
    // step from wearing down to breaking at once is thus expected between 3 and 6.
    Apply(wave, strong);
    EXPECT_FALSE(strong->IsAlive());
}

TEST_F(BlastWaves, AMineInTheSphereGoesOffAndIsGone)
{
    BlastWave* wave = NewWave("wave", CVector(20.0f, 0.0f, 20.0f));
    auto* mine = New<ai::Mine>("mine");
    ASSERT_NE(mine, nullptr);
    mine->SetPosition(CVector(21.0f, 0.0f, 20.0f));
    // The id is read before the blast, because the mine is gone afterwards. The lookup of mark + 1
    // counts on consecutive ids and on the mine's wave being the first object created after the
    // mine.
    const ai::ObjId mark = mine->GetId();
    EXPECT_EQ(Apply(wave, mine), 0);
    EXPECT_FALSE(mine->IsAlive());
    // The mine's own wave where it lay.
    ai::Obj* made = container->GetEntityByObjId(mark + 1);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->IsKindOf(BlastWave::StaticClass()));
    EXPECT_LT((static_cast<BlastWave*>(made)->GetPosition() - CVector(21.0f, 0.0f, 20.0f)).Length(), 1e-3f);
}

TEST_F(BlastWaves, AWaveJoinsTheMainSpaceInTheNextFrameAndGoesInTheOneAfter)
{
    tkx::Timer& timer = *tkx::g_Kernel->GetTimer();
    BlastWave* wave = NewWave("wave", CVector(10.0f, 0.0f, 10.0f));
    // In ODE a space is itself a geom, which lets the wave's own space be asked for the space that
    // holds it.
    const dGeomID space = reinterpret_cast<dGeomID>(wave->GetOwnSpace());
    EXPECT_EQ(phys::GeomGetSpace(space), ai::g_SecondSpace);
    // The elapsed time passed in does not move the wave on; only the timer's frame does. This
    // update falls in the frame of creation and changes nothing.
    wave->Update(0.04f, 0);
    EXPECT_EQ(phys::GeomGetSpace(space), ai::g_SecondSpace);
    timer.Tick();
    wave->Update(0.04f, 0);
    EXPECT_EQ(phys::GeomGetSpace(space), ai::g_MainCollisionSpace);
    EXPECT_TRUE(wave->IsAlive());
    timer.Tick();
    wave->Update(0.04f, 0);
    EXPECT_FALSE(wave->IsAlive());

    BlastWave* loaded = NewWave("wave", CVector(10.0f, 0.0f, 10.0f));
    // A loaded wave ends at once, without a frame passing, and both arguments may be null here.
    loaded->LoadFromXml(nullptr, nullptr);
    EXPECT_FALSE(loaded->IsAlive());
}

}  // namespace
}  // namespace blastwavetest
