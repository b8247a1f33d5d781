// Gun prototypes: the keys with their defaults and warnings, the pool rules, the turning speed,
// the pitch stops, the barrels from the barrel model's fire load points, the shell prototype and
// the blast wave.
#include "GunWorldFixture.h"

#include "GameLogic/Colliders/ShellTargets.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelRecords.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <cstring>
#include <string>
#include <vector>

namespace gunprototypetest {
namespace {

using ai::GunPrototypeInfo;

// Radians in a degree: the keys and the model limits are given in degrees, the prototype's stops
// in radians.
constexpr float kDegree = 0.017453292f;

class Wave;
// The prototype creates the wave itself, so the wave's constructor leaves its address here for the
// test. The pointer owns nothing and is set to null before the call under test, so that an older
// wave can't pass for a new one.
Wave* g_lastWave = nullptr;

// A blast wave that keeps what the gun's prototype tells it.
class Wave : public test::Crate, public ai::IBlastWave {
public:
    explicit Wave(const ai::PhysicObjPrototypeInfo* prototype) : Crate(prototype) { g_lastWave = this; }
    void SetSourceId(ai::ObjId gunId) override { source = gunId; }
    void SetExplosionKind(uint16_t kind) override { explosionKind = kind; }
    ai::ObjId GetShooterId() const override { return ai::INVALID_ID; }
    float GetDamage() const override { return 0.0f; }
    CVector GetCentre() const override { return GetPosition(); }
    float GetRadius() const override { return 0.0f; }
    float GetForce() const override { return 0.0f; }
    ai::ObjId source = ai::INVALID_ID;
    // An int, wider than the uint16_t kinds, so -1 can't equal a kind and shows that none was set.
    int explosionKind = -1;
};

class WaveRecord : public test::CratePrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Wave(this); }
};

// Adds the class "Wave" to those the gun fixture knows; other names go on to its own function.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    return className == "Wave" ? new WaveRecord : gunworld::MakeGunRecord(className);
}

class GunPrototypes : public gunworld::GunWorld {
protected:
    // The function goes to the base class so that "Wave" items are known when a test loads its
    // prototypes.
    GunPrototypes() : GunWorld(&MakeRecord) {}

    // The prototype "gun" of the attributes, on the cannon's models unless they name others.
    const GunPrototypeInfo& Gun(const std::string& attributes)
    {
        // The default model is added only when the attributes name none, since XML forbids the
        // same attribute twice in an element.
        const std::string model = attributes.find("ModelFile") == std::string::npos ? "ModelFile='hauler_cannon' " : "";
        // Each call loads the prototype "gun" again and replaces the log, so Logged searches the
        // messages of the latest load alone. The tests finish with a returned prototype before
        // they ask for the next.
        log = LoadGuns("<Item Class='TestLauncher' Name='gun' Mass='10' " + model + attributes + "/>");
        return Prototype<GunPrototypeInfo>("gun");
    }
    bool Logged(const std::string& text) const { return log.find(text) != std::string::npos; }

    std::string log;
};

TEST_F(GunPrototypes, PoolChargeTurningAndTypes)
{
    struct Case {
        const char* attributes;
        uint32_t pool;
        bool poolLimit;
        uint32_t charge;
        float turningSpeed;
        int firingType;
        int damageType;
        // The text the log must hold, or null when the load may log no warning at all.
        const char* warning;
    };
    // A pool size of 0 or less falls back to 12 without setting a limit, and a charge size of -5
    // falls back to 20. A positive pool size brings the limit by itself; WithShellsPoolLimit sets
    // it for the default pool too. Type names are matched by case, so 'machinegun' is unknown. A
    // missing firing type gives a warning, whereas a missing damage type quietly means piercing.
    const Case cases[] = {
        {"FiringType='Cannon'", 12, false, 20, 3.1415927f, ai::FT_CANNON, ai::DT_PIERCING, nullptr},
        {"FiringType='Cannon' ShellsPoolSize='0'", 12, false, 20, 3.1415927f, ai::FT_CANNON, ai::DT_PIERCING, nullptr},
        {"FiringType='Cannon' ShellsPoolSize='0' WithShellsPoolLimit='true'", 12, true, 20, 3.1415927f, ai::FT_CANNON,
         ai::DT_PIERCING, nullptr},
        {"FiringType='Cannon' ShellsPoolSize='6' ChargeSize='3'", 6, true, 3, 3.1415927f, ai::FT_CANNON,
         ai::DT_PIERCING, nullptr},
        {"FiringType='Cannon' ShellsPoolSize='-4' ChargeSize='-5'", 12, false, 20, 3.1415927f, ai::FT_CANNON,
         ai::DT_PIERCING, nullptr},
        {"TurningSpeed='90' FiringType='MachineGun' DamageType='BLAST'", 12, false, 20, 1.5707964f,
         ai::FT_MACHINE_GUN, ai::DT_BLAST, nullptr},
        {"", 12, false, 20, 3.1415927f, ai::FT_UNKNOWN, ai::DT_PIERCING,
         "Warning: Unknown firing type: '' for PrototypeInfo name = 'gun'"},
        {"FiringType='machinegun'", 12, false, 20, 3.1415927f, ai::FT_UNKNOWN, ai::DT_PIERCING,
         "Warning: Unknown firing type: 'machinegun' for PrototypeInfo name = 'gun'"},
        {"FiringType='Laser' DamageType='ACID'", 12, false, 20, 3.1415927f, ai::FT_LASER, ai::DT_UNKNOWN,
         "Warning: Unknown damage type: 'ACID' for PrototypeInfo name = 'gun'"},
    };
    for (const Case& c : cases) {
        const GunPrototypeInfo& gun = Gun(c.attributes);
        EXPECT_EQ(gun.GetShellsPoolSize(), c.pool) << c.attributes;
        EXPECT_EQ(gun.IsWithShellsPoolLimit(), c.poolLimit) << c.attributes;
        EXPECT_EQ(gun.GetChargeSize(), c.charge) << c.attributes;
        EXPECT_FLOAT_EQ(gun.GetTurningSpeed(), c.turningSpeed) << c.attributes;
        EXPECT_EQ(gun.GetFiringType(), c.firingType) << c.attributes;
        EXPECT_EQ(gun.GetDamageType(), c.damageType) << c.attributes;
        // This checks both directions: a row without a warning fails on any warning, even one
        // about another key.
        EXPECT_EQ(Logged("Warning"), c.warning != nullptr) << c.attributes << "\n" << log;
        if (c.warning)
            EXPECT_TRUE(Logged(c.warning)) << log;
    }
}

TEST_F(GunPrototypes, FiguresAndDefaults)
{
    const GunPrototypeInfo& plain = Gun("");
    EXPECT_FLOAT_EQ(plain.GetDamage(), 1);
    EXPECT_FLOAT_EQ(plain.GetFiringRate(), 1);
    EXPECT_FLOAT_EQ(plain.GetFiringRange(), 1);
    EXPECT_FLOAT_EQ(plain.GetRechargingTime(), 1);
    EXPECT_FLOAT_EQ(plain.GetRechargingTimePerShell(), 0);
    EXPECT_FLOAT_EQ(plain.GetRecoilForce(), 0);
    EXPECT_TRUE(plain.IsWithCharging());
    EXPECT_FALSE(plain.IgnoresStopAnglesWhenFiring());
    // -1 stands for no prototype. A gun that names no shell or blast wave is valid and gets it
    // without an error.
    EXPECT_EQ(plain.GetShellPrototypeId(), -1);
    EXPECT_EQ(plain.GetBlastWavePrototypeId(), -1);
    EXPECT_STREQ(plain.GetExplosionTypeName().c_str(), "BIG");
    // The barrel model's name is the gun model's name with "gun" added.
    EXPECT_STREQ(plain.GetBarrelModelName().c_str(), "hauler_cannongun");

    const GunPrototypeInfo& cannon =
        Gun("Damage='40' FiringRate='60' FiringRange='120' RecoilForce='2000' WithCharging='no' "
            "RechargingTime='2' ReChargingTimePerShell='0.5' IgnoreStopAnglesWhenFire='yes' ExplosionType='SMALL'");
    EXPECT_FLOAT_EQ(cannon.GetDamage(), 40);
    EXPECT_FLOAT_EQ(cannon.GetDamagePerShell(), 40);
    EXPECT_FLOAT_EQ(cannon.GetFiringRate(), 60);
    EXPECT_FLOAT_EQ(cannon.GetFiringRange(), 120);
    EXPECT_FLOAT_EQ(cannon.GetRecoilForce(), 2000);
    EXPECT_FALSE(cannon.IsWithCharging());
    EXPECT_FLOAT_EQ(cannon.GetRechargingTime(), 2);
    EXPECT_FLOAT_EQ(cannon.GetRechargingTimePerShell(), 0.5f);
    EXPECT_TRUE(cannon.IgnoresStopAnglesWhenFiring());
    // Registering a name again gives back the same kind, so the test can look up the number this
    // way.
    EXPECT_EQ(cannon.GetExplosionKind(), scene->RegisterExplosionKind(CStr("SMALL")));
    EXPECT_NE(cannon.GetExplosionKind(), scene->RegisterExplosionKind(CStr("BIG")));
}

// The model's LP_GUN turns -30 to +10 degrees about X: the barrel pitches -10 to +30.
TEST_F(GunPrototypes, PitchStopsComeFromTheModelOrTheKeysWithinAHalfTurn)
{
    const struct {
        const char* attributes;
        float low;
        float high;
    } cases[] = {
        {"", -10 * kDegree, 30 * kDegree},
        {"LowStop='-5' HighStop='45'", -5 * kDegree, 45 * kDegree},
        {"LowStop='-200' HighStop='181'", -1.0461504f, 1.0461504f},
        // No limits for LP_GUN: a full turn each way.
        {"ModelFile='hauler_wheel'", -1.0461504f, 1.0461504f},
        {"ModelFile='hauler_wheel' HighStop='20'", -1.0461504f, 20 * kDegree},
        // No model.
        {"ModelFile='gapped'", 0, 0},
    };
    for (const auto& c : cases) {
        const GunPrototypeInfo& gun = Gun(c.attributes);
        EXPECT_NEAR(gun.GetPitchLowStop(), c.low, 1e-6f) << c.attributes;
        EXPECT_NEAR(gun.GetPitchHighStop(), c.high, 1e-6f) << c.attributes;
    }
}

TEST_F(GunPrototypes, BarrelsAreTheFireLoadPointsUpToTheFirstMissing)
{
    const GunPrototypeInfo& cannon = Gun("");
    // The count is asserted because the next lines index the list. These three points are the
    // barrels that take turns in firing.
    ASSERT_EQ(cannon.GetFireLoadPoints().size(), 3u);
    const CMatrix& middle = cannon.GetFireLoadPoints()[1];
    // The matrices hold their translation in the fourth row: m41 is x and m43 is z.
    EXPECT_NEAR(middle.m41, 0.0f, 1e-6f);
    EXPECT_NEAR(middle.m43, 1.2f, 1e-6f);
    // The load points' +Y leaves along the barrels.
    EXPECT_NEAR(middle.m23, 1.0f, 1e-6f);

    const GunPrototypeInfo& gapped = Gun("ModelFile='gapped'");
    // The search stops at the first missing number, so a point after the gap is not counted.
    ASSERT_EQ(gapped.GetFireLoadPoints().size(), 2u);
    EXPECT_NEAR(gapped.GetFireLoadPoints()[1].m41, 0.2f, 1e-6f);

    const GunPrototypeInfo& plain = Gun("ModelFile='hauler_wheel'");
    // A model without fire load points still gives one barrel, at the model's origin and unturned,
    // so the list is not empty. The comparison by bytes asks for the exact identity, with no
    // rounding.
    ASSERT_EQ(plain.GetFireLoadPoints().size(), 1u);
    const CMatrix identity = CMatrix::Identity();
    EXPECT_EQ(std::memcmp(&plain.GetFireLoadPoints()[0], &identity, sizeof(CMatrix)), 0);

    // The number is padded to two digits; a model's load points must be named that way to be
    // found.
    EXPECT_STREQ(ai::MakeFireLoadPointName(4).c_str(), "LP_FIRE04");
    EXPECT_STREQ(ai::MakeFireLoadPointName(12).c_str(), "LP_FIRE12");
}

// STAND1 is the models' animation 0, MOVE1 (the fire action) their animation 1.
TEST_F(GunPrototypes, ASlowGunsFireActionGoesBackToIdle)
{
    // Before any gun is loaded the fire action is followed by itself, so it repeats.
    for (const char* model : {"hauler_cannon", "hauler_cannongun"})
        EXPECT_EQ(Model(model)->GetActionAnimation(ai::Gun::kFireAction)->next, 1) << model;
    Gun("FiringRate='600'");
    for (const char* model : {"hauler_cannon", "hauler_cannongun"})
        EXPECT_EQ(Model(model)->GetActionAnimation(ai::Gun::kFireAction)->next, 1) << model;
    // At 299.9 shots a minute the interval is just over 0.2 s, and the fire action now leads to
    // the idle animation. The load changes the animation in the models themselves, the gun's and
    // the barrel's, not in the prototype; hence the checks for a repeating action come first.
    Gun("FiringRate='299.9'");
    for (const char* model : {"hauler_cannon", "hauler_cannongun"})
        EXPECT_EQ(Model(model)->GetActionAnimation(ai::Gun::kFireAction)->next, 0) << model;
}

TEST_F(GunPrototypes, AShellPrototypeOfNoPrototypeIsACriticalError)
{
    const GunPrototypeInfo& gun = Gun("BulletPrototype='noSuchShell' BlastWavePrototype='noSuchWave'");
    EXPECT_EQ(gun.GetShellPrototypeId(), -1);
    EXPECT_EQ(gun.GetBlastWavePrototypeId(), -1);
    EXPECT_TRUE(Logged("Error: shell prototype 'noSuchShell' is invalid for 'gun'")) << log;
    EXPECT_TRUE(Logged("Unknown blastwave prototype noSuchWave")) << log;
    // The list holds a single assert, from the shell; the unknown blast wave is only logged.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
    // Cleared so that the second half can show that a valid shell raises none.
    asserts.clear();

    log = LoadGuns("<Item Class='Crate' Name='shell'/>"
                   "<Item Class='TestLauncher' Name='gun' ModelFile='hauler_cannon' BulletPrototype='shell'/>");
    // The shell here is a plain crate: the key accepts it although it is no shell class, as long
    // as the prototype exists.
    EXPECT_EQ(Prototype<GunPrototypeInfo>("gun").GetShellPrototypeId(), prototypes.GetPrototypeIdByName("shell"));
    EXPECT_TRUE(asserts.texts().empty()) << log;
}

TEST_F(GunPrototypes, TheBlastWaveStandsAtThePointForTheGun)
{
    LoadGuns("<Item Class='Wave' Name='wave'/>"
             "<Item Class='TestLauncher' Name='gun' ModelFile='hauler_cannon' BlastWavePrototype='wave' "
             "ExplosionType='SMALL'/>");
    const GunPrototypeInfo& prototype = Prototype<GunPrototypeInfo>("gun");
    ai::Gun* gun = NewGun("gun");
    // A value of its own, so that the wave's side below can be seen to come from the gun, which
    // the call knows only by its id.
    gun->SetBelong(7);
    g_lastWave = nullptr;
    prototype.CreateBlastWave(CVector(60.0f, 2.0f, 61.0f), gun->GetId());
    Wave* wave = g_lastWave;
    ASSERT_NE(wave, nullptr);
    // The wave is registered with the container under its own id, so the world can find it like
    // other objects.
    EXPECT_EQ(container->GetEntityByObjId(wave->GetId()), wave);
    EXPECT_EQ(wave->source, gun->GetId());
    EXPECT_EQ(wave->explosionKind, prototype.GetExplosionKind());
    EXPECT_EQ(wave->GetBelong(), 7);
    EXPECT_NEAR(wave->GetPosition().x, 60.0f, 1e-5f);
    EXPECT_NEAR(wave->GetPosition().z, 61.0f, 1e-5f);
}

TEST_F(GunPrototypes, OnlyTheLaunchersRecordsMakeGuns)
{
    Gun("");
    // Only messages after this mark are searched, so those of the load above can't satisfy the
    // check.
    const size_t mark = testlog::Mark();
    GunPrototypeInfo base;
    EXPECT_EQ(base.CreateObject(), nullptr);
    EXPECT_NE(testlog::Since(mark).find("Error: no objects of class"), std::string::npos) << testlog::Since(mark);
    EXPECT_EQ(tkx::g_Kernel->New("Gun"), nullptr);
    // Two refusals show up differently: the base record returns null and logs an error, while the
    // kernel returns null and raises this single assert.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Object cannot be created directly\""});
    // The record loaded at the start makes a real launcher, so guns come from the derived record
    // and not from the base one.
    EXPECT_NE(dynamic_cast<gunworld::Launcher*>(NewGun("gun")), nullptr);
}

}  // namespace
}  // namespace gunprototypetest
