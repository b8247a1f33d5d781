// Mortars: the two arcs and the pitch stops, out of reach and without gravity, the shot of one
// shell, volleys, the shell's flight along the parabola, its end at the fly time and its blast.
#include "ProjectileWorldFixture.h"

#include "GameLogic/Colliders/ShellContact.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"

#include <cmath>
#include <string>

using projectileworld::ProjectileWorld;

namespace {

// One degree in radians, so dividing an angle in radians by it gives degrees.
constexpr float kDegree = 0.017453292f;

// The mortars differ in their pitch stops, to sort the two arcs of a 100 m shot: 11.54 degrees
// fits -5..45 and -5..85, 78.46 fits 30..85 and -5..85, and -5..5 holds neither. ChargeSize 6 is
// two volleys of the launcher's three barrels.
const std::string kMortars =
    "<Item Class='BlastWave' Name='shellWave' Radius='4' WaveForceIntensity='100' WaveDamageIntensity='10'/>"
    "<Item Class='MortarShell' Name='shell' Size='0.3 0.3 0.6' FlyTime='5' BlastWavePrototype='shellWave'/>"
    "<Item Class='Mortar' Name='mortar' ModelFile='hauler_cannon' BulletPrototype='shell' FiringRate='60' "
    "  LowStop='-5' HighStop='45'/>"
    "<Item Class='Mortar' Name='steepMortar' ModelFile='hauler_cannon' BulletPrototype='shell' LowStop='30' "
    "  HighStop='85'/>"
    "<Item Class='Mortar' Name='wideMortar' ModelFile='hauler_cannon' BulletPrototype='shell' LowStop='-5' "
    "  HighStop='85'/>"
    "<Item Class='Mortar' Name='flatMortar' ModelFile='hauler_cannon' BulletPrototype='shell' LowStop='-5' "
    "  HighStop='5'/>"
    "<Item Class='Mortar' Name='emptyMortar' ModelFile='hauler_cannon'/>"
    "<Item Class='MortarVolleyLauncher' Name='volley' ModelFile='hauler_cannon' BulletPrototype='shell' "
    "  FiringRate='60' ChargeSize='6' Durability='100'/>";

class Mortars : public ProjectileWorld {
protected:
    // The log of the load is kept so that a test can check that these prototypes loaded without an
    // error line.
    void SetUp() override { log = LoadGuns(kMortars); }
    std::string log;
};

// The angle above the horizontal in radians, with y up. The direction need not be a unit vector,
// but it must not be zero, since its length is the divisor.
float Elevation(const CVector& direction)
{
    return std::asin(direction.y / direction.Length());
}

TEST_F(Mortars, TheFlatterArcWhenThePitchStopsAllowIt)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    struct Case {
        const char* prototype;
        float degrees;
    };
    // 100 m on level ground at 50 m/s: 11.54 or 78.46 degrees; neither allowed keeps the flatter.
    for (const Case& c : {Case {"mortar", 11.54f}, Case {"wideMortar", 11.54f}, Case {"steepMortar", 78.46f},
                          Case {"flatMortar", 11.54f}}) {
        auto* gun = Mounted<ai::Mortar>(c.prototype);
        ASSERT_NE(gun, nullptr) << c.prototype;
        EXPECT_EQ(gun->GetDamageType(), ai::DT_BLAST);
        const CVector p(10.0f, 5.0f, 10.0f);
        // The fallback is level and points along x, so a solver that wrongly returned it would
        // fail both the elevation and the heading check below.
        const CVector fallback(1.0f, 0.0f, 0.0f);
        // The offset (60, 0, 80) is 100 m long on level ground. sin(2a) = g * 100 / 50^2 is about
        // 0.392 for g = 9.8, so 2a is 23.08 or 156.92 degrees and a is 11.54 or 78.46.
        const CVector d = gun->SolveLaunchDirection(p, p + CVector(60.0f, 0.0f, 80.0f), fallback, 50.0f);
        EXPECT_NEAR(d.Length(), 1.0f, 1e-4f) << c.prototype;
        EXPECT_NEAR(Elevation(d) / kDegree, c.degrees, 0.05f) << c.prototype;
        // The pitch must not disturb the heading: x over z stays that of the target, 60 to 80.
        EXPECT_NEAR(std::atan2(d.x, d.z), std::atan2(60.0f, 80.0f), 1e-4f) << c.prototype;
    }
}

TEST_F(Mortars, OutOfReachOrWithoutGravityTheFallback)
{
    auto* gun = Mounted<ai::Mortar>("mortar");
    const CVector p(10.0f, 5.0f, 10.0f);
    // A unit vector at about 37 degrees, which matches neither arc, so it can be told from a
    // solved direction.
    const CVector fallback(0.0f, 0.6f, 0.8f);
    // The longest level shot at 50 m/s is 50^2 / g, about 255 m, so 300 m has no arc at all.
    const CVector far = gun->SolveLaunchDirection(p, p + CVector(0.0f, 0.0f, 300.0f), fallback, 50.0f);
    EXPECT_FLOAT_EQ(far.y, 0.6f);
    EXPECT_FLOAT_EQ(far.z, 0.8f);
    // A gravity of 1e-9 of either sign must count as none, since the parabola's formula divides by
    // it. The distance is back to 100 m, so the fallback here is due to gravity and not to reach.
    for (const float gravity : {0.0f, -1e-9f, 1e-9f}) {
        ai::g_GlobalProperties.m_gravity = gravity;
        const CVector d = gun->SolveLaunchDirection(p, p + CVector(0.0f, 0.0f, 100.0f), fallback, 50.0f);
        EXPECT_FLOAT_EQ(d.y, 0.6f) << gravity;
        EXPECT_FLOAT_EQ(d.z, 0.8f) << gravity;
    }
}

TEST_F(Mortars, AimsOnTheArcAndStaysPutOutOfReach)
{
    auto* gun = Mounted<ai::Mortar>("mortar");
    const CVector barrel = gun->GetBarrelPosition();
    const CVector far = barrel + CVector(0.0f, 0.0f, 300.0f);
    float yaw = 0.0f, pitch = 0.0f;
    gun->GetAngles(yaw, pitch);
    // Without an arc the gun must not turn, not even in yaw toward the target, so both angles are
    // compared with those taken before.
    gun->AimAt(far, 1.0f);
    float yawAfter = 0.0f, pitchAfter = 0.0f;
    gun->GetAngles(yawAfter, pitchAfter);
    EXPECT_NEAR(yawAfter, yaw, 1e-4f);
    EXPECT_NEAR(pitchAfter, pitch, 1e-4f);

    const CVector target = barrel + CVector(0.0f, 0.0f, 100.0f);
    // The aim is repeated so that the gun has settled before the checks. The target is level with
    // the barrel, yet the elevation must be that of the flatter arc and not zero.
    for (int i = 0; i < 4; ++i)
        gun->AimAt(target, 1.0f);
    EXPECT_TRUE(gun->IsAimedAt(target, 0.01f));
    EXPECT_NEAR(Elevation(gun->GetFireDirection()) / kDegree, 11.54f, 0.2f);
}

TEST_F(Mortars, FireLaunchesOneShellFromTheFirePoint)
{
    auto* gun = Mounted<ai::Mortar>("mortar");
    // Ids are handed out in sequence, so the shells fired from here on have ids above the gun's.
    const ai::ObjId mark = gun->GetId();
    gun->Fire();
    const std::vector<ai::MortarShell*> shells = MadeAfter<ai::MortarShell>(mark);
    ASSERT_EQ(shells.size(), 1u);
    const ai::MortarShell& shell = *shells[0];
    // The shell leaves along the fire direction at 50 m/s, the speed the arcs above are reckoned
    // with.
    const CVector velocity = gun->GetFireDirection() * 50.0f;
    EXPECT_NEAR((shell.GetInitialVelocity() - velocity).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((shell.GetInitialPosition() - gun->GetFirePoint()).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((shell.GetPosition() - gun->GetFirePoint()).Length(), 0.0f, 1e-3f);
    // The shell keeps two ids: the gun that fired it, and as shooter the vehicle that carries the
    // gun.
    EXPECT_EQ(shell.GetGunId(), gun->GetId());
    EXPECT_EQ(shell.GetShooterId(), hauler->GetId());
    EXPECT_EQ(shell.GetBelong(), hauler->GetBelong());
}

// A gun on no vehicle still fires, with no belong and no shooter; no shell prototype, no shell.
TEST_F(Mortars, WithoutOwnerOrShellPrototype)
{
    auto* loose = New<ai::Mortar>("mortar");
    ai::ObjId mark = loose->GetId();
    loose->Fire();
    std::vector<ai::MortarShell*> shells = MadeAfter<ai::MortarShell>(mark);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0]->GetShooterId(), ai::INVALID_ID);
    EXPECT_EQ(shells[0]->GetBelong(), -1);

    auto* empty = Mounted<ai::Mortar>("emptyMortar");
    mark = empty->GetId();
    empty->Fire();
    // The next id is still free, so firing made no object of any class, not merely no shell.
    EXPECT_EQ(container->GetEntityByObjId(mark + 1), nullptr);
}

TEST_F(Mortars, VolleyFiresEveryBarrelOrStopsWhereTheChargeEnds)
{
    auto* gun = Mounted<ai::MortarVolleyLauncher>("volley");
    ASSERT_EQ(gun->GetNumBarrels(), 3);
    gun->AimAt(gun->GetBarrelPosition() + CVector(0.0f, 0.0f, 60.0f), 1.0f);
    ai::ObjId mark = gun->GetId();
    // True reports a full volley: one shell from each of the three barrels, leaving 6 - 3 = 3 in
    // the charge, the clock at zero and the first barrel current again.
    EXPECT_TRUE(gun->SetFiring(true));
    EXPECT_EQ(MadeAfter<ai::MortarShell>(mark).size(), 3u);
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 3u);
    EXPECT_FLOAT_EQ(gun->GetTimeSinceLastShot(), 0.0f);
    EXPECT_EQ(gun->GetCurrentBarrel(), 0);

    // Within the interval nothing is fired, not even by the later barrels.
    gun->Update(0.5f, 0);
    // The first volley took the ids mark + 1 to mark + 3. Moving the mark to its last shell leaves
    // those three out of the later counts.
    mark = container->GetEntityByObjId(mark + 3)->GetId();
    EXPECT_FALSE(gun->SetFiring(true));
    EXPECT_TRUE(MadeAfter<ai::MortarShell>(mark).empty());
    // A refused attempt must not restart the clock, or repeated attempts would put off the next
    // volley.
    EXPECT_FLOAT_EQ(gun->GetTimeSinceLastShot(), 0.5f);

    gun->Update(0.6f, 0);
    // The interval is over at 0.5 + 0.6 = 1.1 s, but two shells cannot serve three barrels. Two
    // are launched, the call returns false and the clock is not reset, while the gun stays in its
    // firing state.
    gun->SetShellsInCurrentCharge(2);
    EXPECT_FALSE(gun->SetFiring(true));
    EXPECT_EQ(MadeAfter<ai::MortarShell>(mark).size(), 2u);
    EXPECT_FLOAT_EQ(gun->GetTimeSinceLastShot(), 1.1f);
    EXPECT_TRUE(gun->IsFiring());
}

TEST_F(Mortars, ShellFliesTheParabolaAndGoesAtItsFlyTimeWithoutABlast)
{
    auto* gun = Mounted<ai::Mortar>("mortar");
    for (int i = 0; i < 4; ++i)
        gun->AimAt(gun->GetBarrelPosition() + CVector(0.0f, 0.0f, 100.0f), 1.0f);
    const ai::ObjId mark = gun->GetId();
    gun->Fire();
    ai::MortarShell* shell = MadeAfter<ai::MortarShell>(mark).at(0);
    const CVector p0 = shell->GetInitialPosition();
    const CVector v0 = shell->GetInitialVelocity();
    // 0.125 is exact in binary, so 39 steps give 4.875 s and the fortieth gives exactly the fly
    // time of 5 s.
    const float dt = 0.125f;
    for (int frame = 1; frame < 40; ++frame) {
        const CVector before = shell->GetPosition();
        shell->Update(dt, 0);
        const float t = float(frame) * dt;
        // kGravity is negative, hence the plus sign. The position is compared with the closed
        // formula for the whole time, so an error that builds up over the steps would show.
        const CVector expected = p0 + v0 * t + CVector(0.0f, 0.5f * kGravity * t * t, 0.0f);
        ASSERT_NEAR((shell->GetPosition() - expected).Length(), 0.0f, 1e-3f) << t;
        const float path = (shell->GetPosition() - before).Length();
        const ai::GeomDescription& box = shell->GetDescriptions().front();
        // The collision box is stretched over the path of the step. At 50 m/s a step covers about
        // 6 m, and a box of the shell's own 0.6 m would leave gaps between steps.
        EXPECT_NEAR(box.size.z, path, 1e-3f) << t;
        // The box grows backwards from the nose. For a path of 6 m its centre is at -2.7, so it
        // reaches from -5.7 to 0.3, and 0.3 is half the shell's own length.
        EXPECT_NEAR(box.position.z, -0.5f * (path - 0.6f), 1e-3f) << t;
        EXPECT_FLOAT_EQ(box.size.x, 0.3f);
    }
    EXPECT_FALSE(shell->GetFlags() & ai::OF_REMOVED);
    shell->Update(dt, 0);
    EXPECT_TRUE(shell->GetFlags() & ai::OF_REMOVED);
    EXPECT_TRUE(MadeAfter<ai::BlastWave>(mark).empty());
}

TEST_F(Mortars, ShellMeetingATargetExplodesIntoItsBlastWave)
{
    auto* gun = Mounted<ai::Mortar>("mortar");
    const ai::ObjId mark = gun->GetId();
    gun->Fire();
    ai::MortarShell* shell = MadeAfter<ai::MortarShell>(mark).at(0);
    // The shell is moved off the fire point first, so that the wave's position can be told from
    // the gun's.
    shell->Update(0.1f, 0);
    bulletworld::Target* target = TargetAhead(*gun, 20.0f);
    target->SetBelong(7);
    dContact contact {};
    contact.geom.pos[0] = shell->GetPosition().x;
    int count = 1;
    ai::ShellContact(shell, target, &contact, &count, false);
    EXPECT_TRUE(shell->GetFlags() & ai::OF_REMOVED);
    const std::vector<ai::BlastWave*> waves = MadeAfter<ai::BlastWave>(mark);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_NEAR((waves[0]->GetPosition() - shell->GetPosition()).Length(), 0.0f, 1e-3f);
    // The wave names the gun as its source, not the shell, which is already marked as removed.
    EXPECT_EQ(waves[0]->GetSourceId(), gun->GetId());
    EXPECT_EQ(waves[0]->GetBelong(), hauler->GetBelong());
    EXPECT_EQ(waves[0]->GetPrototypeId(), prototypes.GetPrototypeIdByName("shellWave"));
    EXPECT_EQ(target->damages.size(), 1u);
}

TEST_F(Mortars, AnUnknownBlastWaveIsACriticalDataError)
{
    const std::string more = LoadGuns("<Item Class='MortarShell' Name='badShell' BlastWavePrototype='nowhere'/>");
    EXPECT_NE(more.find("Error: Unknown blast wave prototype name: 'nowhere' for mortar shell 'badShell'"),
              std::string::npos)
        << more;
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{ai::kCriticalError});
}

TEST_F(Mortars, ShellKeepsItsFlightInTheSavedGame)
{
    auto* gun = Mounted<ai::Mortar>("mortar");
    const ai::ObjId mark = gun->GetId();
    gun->Fire();
    ai::MortarShell* shell = MadeAfter<ai::MortarShell>(mark).at(0);
    shell->Update(0.25f, 0);
    ref_ptr<tkx::cmn::XmlFile> file {tkx::g_Kernel->CreateXmlFile()};
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(file.get(), "Runtime");
    shell->SaveRuntimeToXml(file.get(), runtime.get());
    // LifeTime holds the time flown so far, not the time left, which would be 4.75 here.
    EXPECT_STREQ(runtime->GetAttribute("LifeTime"), "0.250");
    // The second shell starts with no flight time, so the 0.25 read below can come only from the
    // saved node.
    gun->Fire();
    ai::MortarShell* copy = MadeAfter<ai::MortarShell>(shell->GetId()).at(0);
    copy->LoadRuntimeFromXml(file.get(), runtime.get());
    EXPECT_FLOAT_EQ(copy->GetFlightTime(), 0.25f);
    // The saved time shows three decimals. A vector written that way is off by at most 0.0005 in
    // each component, less than 0.001 in length, which the tolerance covers.
    EXPECT_NEAR((copy->GetInitialVelocity() - shell->GetInitialVelocity()).Length(), 0.0f, 2e-3f);
    EXPECT_NEAR((copy->GetInitialPosition() - shell->GetInitialPosition()).Length(), 0.0f, 2e-3f);
}

}  // namespace
