// The contact handlers that only read and change their two objects: splinters in water, dummies,
// geometry objects hit by bullets, the approach speed of a contact, the monsters (through a
// zombie and a physic unit of the tests) and shells in water.
#include "GameLogic/Colliders/ApproachSpeed.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Colliders/MonsterContacts.h"
#include "GameLogic/Colliders/ShellWaterContact.h"
#include "GameLogic/Colliders/SimpleContacts.h"
#include "ShellWorldFixture.h"

#include <string>
#include <vector>

namespace simplecontactstest {
namespace {

using namespace shellworld;

class Zombie : public Crate, public ai::IZombie {
public:
    using Crate::Crate;
    int GetState() const override { return state; }
    void SetState(int value) override { state = value; }
    void SetCause(const CVector& position, float force, bool) override
    {
        causes.push_back(position);
        lastForce = force;
    }
    void Ignite() override { ++ignitions; }
    void TakeDamage(const ai::DamageInfo& damage) override { damages.push_back(damage); }

    // Starts wandering, an upright state in which contacts count; the tests below rely on this
    // default.
    int state = ai::ZS_WANDER;
    std::vector<CVector> causes;
    float lastForce = 0.0f;
    int ignitions = 0;
    std::vector<ai::DamageInfo> damages;
};

// Records each kind of call separately, so a test can tell a mere touch from a death. SetDead is
// the only way it dies, since TakeDamage just stores its argument.
class PhysicUnit : public Crate, public ai::IPhysicUnit {
public:
    using Crate::Crate;
    void SetHit(const CVector&, float strength) override { hits.push_back(strength); }
    void Touch() override { ++touches; }
    void SetDead(bool value) override { dead = value; }
    void SetAnimationParam(int id, int value) override { params.emplace_back(id, value); }
    void TakeDamage(const ai::DamageInfo& damage) override { damages.push_back(damage); }

    std::vector<float> hits;
    int touches = 0;
    bool dead = false;
    std::vector<std::pair<int, int>> params;
    std::vector<ai::DamageInfo> damages;
};

// One contact at the point with the normal and depth between two geoms (null: no geom).
dContact ContactAt(const CVector& at, const CVector& normal = {0, 1, 0}, dGeomID g1 = nullptr, dGeomID g2 = nullptr,
                   float depth = 0.5f)
{
    // Zeroed first, so the fields not set below hold nothing random.
    dContact contact {};
    contact.geom.pos[0] = at.x;
    contact.geom.pos[1] = at.y;
    contact.geom.pos[2] = at.z;
    contact.geom.normal[0] = normal.x;
    contact.geom.normal[1] = normal.y;
    contact.geom.normal[2] = normal.z;
    contact.geom.depth = depth;
    contact.geom.g1 = g1;
    contact.geom.g2 = g2;
    return contact;
}

class SimpleContacts : public ShellWorld {
protected:
    // The contact is taken by value: a handler may change its copy, and the test can pass the same
    // contact again.
    int Call(ai::ContactHandler handler, Object* first, Object* second, dContact contact)
    {
        int count = 1;
        return handler(first, second, &contact, &count, false);
    }

    GeomObjectWater water;
};

// The limit is inclusive: 0.99 gives no splash, 1.0 does. Four contacts at speed 6 still give a
// single effect, so the splash does not depend on the number of contacts.
TEST_F(SimpleContacts, SplintersInWaterSplashOncePerStepFromSpeedOneAndAreNeverCarried)
{
    const struct {
        float speed;
        int count;
        bool splash;
    } cases[] = {{0.0f, 1, false}, {0.99f, 3, false}, {1.0f, 1, true}, {6.0f, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // The cases share one services object, so effects of the previous case must go before the
        // names are compared.
        services.effects.clear();
        Crate* splinter = NewCrate({40, 2, 40});
        splinter->SetLinearVelocity({0, -c.speed, 0});
        // The contacts lie at z 41 and the splinter at z 40, which lets the check below tell whose
        // position the effect takes.
        std::vector<dContact> contacts(size_t(c.count), ContactAt({40, 1, 41}));
        int count = c.count;
        EXPECT_EQ(ai::SplinterWaterContact(splinter, &water, contacts.data(), &count, false), 0);
        EXPECT_EQ(EffectNames(), c.splash ? std::vector<std::string>{"ET_PS_SPLINTER_WATERSPLASH"}
                                          : std::vector<std::string>{});
        if (c.splash) {
            EXPECT_FLOAT_EQ(services.effects[0].second.z, 41.0f);
        }
    }
}

TEST_F(SimpleContacts, AParticleSplinterTouchingWaterIsRemoved)
{
    Crate* splinter = NewCrate({40, 2, 40});
    EXPECT_EQ(Call(&ai::ParticleSplinterWaterContact, splinter, &water, ContactAt({40, 1, 40})), 0);
    // The call marks the splinter and does not free it, so its flags can still be read here.
    EXPECT_TRUE(splinter->GetFlags() & ai::OF_REMOVED);
}

TEST_F(SimpleContacts, GeometryObjectsStopBulletsAtTheContactAndLetOtherShellsThrough)
{
    Crate* geom = NewCrate({40, 2, 40});
    Bullet* bullet = Add<Bullet>({40, 2, 40});
    Rocket* rocket = Add<Rocket>({40, 2, 40});
    // Both shells get 0, so neither is held by the object; only the explosion count tells bullet
    // and rocket apart.
    EXPECT_EQ(Call(&ai::GeomObjShellContact, geom, bullet, ContactAt({40, 2, 40})), 0);
    EXPECT_EQ(Call(&ai::GeomObjShellContact, geom, rocket, ContactAt({40, 2, 40})), 0);
    EXPECT_EQ(bullet->explosions, 1);
    EXPECT_EQ(rocket->explosions, 0);
}

TEST_F(SimpleContacts, CinematicDummiesTouchOnlyMovingPhysicalObjects)
{
    Crate* dummy = NewCrate({40, 2, 40});
    Crate* other = NewCrate({50, 2, 50});
    EXPECT_EQ(Call(&ai::DummyPhysicObjContact, dummy, other, ContactAt({45, 2, 45})), 1);
    EXPECT_EQ(Call(&ai::DummyGeomObjectContact, dummy, &water, ContactAt({45, 2, 45})), 1);
    // Only the dummy changes here. From now on the water is ignored, while the other crate still
    // counts as long as it is active.
    dummy->SetCinematic(true);
    EXPECT_EQ(Call(&ai::DummyGeomObjectContact, dummy, &water, ContactAt({45, 2, 45})), 0);
    EXPECT_EQ(Call(&ai::DummyPhysicObjContact, dummy, other, ContactAt({45, 2, 45})), 1);
    // An inactive partner is what ends the contact between the cinematic dummy and the crate.
    other->Deactivate();
    EXPECT_EQ(Call(&ai::DummyPhysicObjContact, dummy, other, ContactAt({45, 2, 45})), 0);
}

TEST_F(SimpleContacts, ApproachSpeedIsTheClosingSpeedAlongTheNormal)
{
    Crate* first = NewCrate({40, 2, 40});
    Crate* second = NewCrate({50, 2, 50});
    // A geom without a body stands for something that cannot move. It is made outside any space,
    // so the test has to destroy it itself.
    const dGeomID bare = dCreateSphere(nullptr, 1.0);
    // The expected speed is (v2 - v1) along the unit normal, and not below 0. For both bodies that
    // is (6 - 1) * 1 = 5; for the second alone, (-4) * (-1) = 4; when parting, -5 becomes 0. The
    // normal of length 2 still gives 3, not 6, and a side without a geom or a body counts as
    // still.
    const struct {
        const char* name;
        dGeomID g1;
        CVector v1;
        dGeomID g2;
        CVector v2;
        CVector normal;
        float speed;
    } cases[] = {
        {"both bodies", first->GetSphere(), {0, 1, 0}, second->GetSphere(), {0, 6, 0}, {0, 1, 0}, 5.0f},
        {"unit normal", first->GetSphere(), {0, 0, 0}, second->GetSphere(), {0, 3, 0}, {0, 2, 0}, 3.0f},
        {"second still", first->GetSphere(), {0, -3, 0}, bare, {}, {0, 1, 0}, 3.0f},
        {"only the second moves", bare, {}, second->GetSphere(), {0, -4, 0}, {0, -1, 0}, 4.0f},
        {"no geom", nullptr, {}, second->GetSphere(), {2, 0, 0}, {1, 0, 0}, 2.0f},
        {"parting", first->GetSphere(), {0, 0, 0}, second->GetSphere(), {0, -5, 0}, {0, 1, 0}, 0.0f},
        {"no bodies", bare, {}, bare, {}, {0, 1, 0}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        first->SetLinearVelocity(c.v1);
        second->SetLinearVelocity(c.v2);
        EXPECT_NEAR(ai::GetApproachSpeed(ContactAt({45, 2, 45}, c.normal, c.g1, c.g2)), c.speed, 1e-4f);
    }
    // Goes through the wrapper in phys, after the last case that uses the geom.
    phys::GeomDestroy(bare);
}

TEST_F(SimpleContacts, AZombieHitByAVehicleTakesThreeTimesTheSpeedAndGoesDown)
{
    auto* zombie = Add<Zombie>({40, 2, 40});
    auto* vehicle = Add<Vehicle>({40, 2, 42});
    vehicle->SetLinearVelocity({0, 0, -5});
    // The normal points along the vehicle's motion, so the closing speed is the full 5.
    const dContact hit = ContactAt({40, 2, 41}, {0, 0, -1}, zombie->GetSphere(), vehicle->GetSphere());
    EXPECT_EQ(Call(&ai::ZombieVehicleContact, zombie, vehicle, hit), 0);
    ASSERT_EQ(zombie->damages.size(), 1u);
    const ai::DamageInfo& damage = zombie->damages[0];
    EXPECT_EQ(damage.source, vehicle->GetId());
    // Three times the closing speed: 3 * 5 = 15.
    EXPECT_FLOAT_EQ(damage.damage, 15.0f);
    EXPECT_EQ(damage.damageType, ai::DT_PIERCING);
    EXPECT_FLOAT_EQ(damage.hitPoint.z, 41.0f);
    EXPECT_FLOAT_EQ(damage.secondDirection.z, -1.0f);
    EXPECT_FLOAT_EQ(damage.secondDirection.x, 0.0f);
    EXPECT_EQ(zombie->state, ai::ZS_DOWN);
    // The force passed to SetCause is the plain speed, without the factor of three.
    EXPECT_FLOAT_EQ(zombie->lastForce, 5.0f);
    // Down, it touches nothing.
    EXPECT_EQ(Call(&ai::ZombieVehicleContact, zombie, vehicle, hit), 0);
    // Still one entry: the second call with the same contact found the zombie down and did no
    // damage.
    EXPECT_EQ(zombie->damages.size(), 1u);
}

TEST_F(SimpleContacts, AZombieTouchedSlowlyByThePlayersVehicleAttacks)
{
    auto* zombie = Add<Zombie>({40, 2, 40});
    auto* vehicle = Add<Vehicle>({40, 2, 42});
    // At speed 1 the contact is kept and does no harm, in contrast to speed 5 in the test before.
    vehicle->SetLinearVelocity({0, 0, -1});
    const dContact touch = ContactAt({40, 2, 41}, {0, 0, -1}, zombie->GetSphere(), vehicle->GetSphere());
    EXPECT_EQ(Call(&ai::ZombieVehicleContact, zombie, vehicle, touch), 1);
    // Another's vehicle leaves the zombie wandering; the next call differs only in the
    // playerVehicle flag.
    EXPECT_EQ(zombie->state, ai::ZS_WANDER);
    vehicle->playerVehicle = true;
    EXPECT_EQ(Call(&ai::ZombieVehicleContact, zombie, vehicle, touch), 1);
    EXPECT_EQ(zombie->state, ai::ZS_ATTACK);
    EXPECT_TRUE(zombie->damages.empty());
}

TEST_F(SimpleContacts, ZombiesMeetEachOtherOnlyUpright)
{
    auto* a = Add<Zombie>({40, 2, 40});
    auto* b = Add<Zombie>({41, 2, 40});
    // Only the second zombie changes state while the first keeps wandering. The expectation is a
    // range check from ZS_IDLE to ZS_CHASE, so it depends on the order of the state values:
    // rising, attacking and lying zombies must fall outside that range.
    for (const int state : {ai::ZS_RISE, ai::ZS_IDLE, ai::ZS_CHASE, ai::ZS_ATTACK, ai::ZS_DOWN}) {
        b->state = state;
        EXPECT_EQ(Call(&ai::ZombieZombieContact, a, b, ContactAt({40, 2, 40})),
                  state >= ai::ZS_IDLE && state <= ai::ZS_CHASE ? 1 : 0)
            << state;
    }
}

TEST_F(SimpleContacts, APhysicUnitFlinchesAtATouchAndDiesUnderAVehicle)
{
    auto* unit = Add<PhysicUnit>({40, 2, 40});
    auto* vehicle = Add<Vehicle>({40, 2, 42});
    // The depth is 0.1 instead of the default 0.5, and the same contact serves both calls, so the
    // vehicle's speed alone decides between a touch and a death.
    const dContact touch = ContactAt({40, 2, 41}, {0, 0, -1}, unit->GetSphere(), vehicle->GetSphere(), 0.1f);
    EXPECT_EQ(Call(&ai::PhysicUnitVehicleContact, unit, vehicle, touch), 0);
    EXPECT_EQ(unit->touches, 1);
    EXPECT_FALSE(unit->dead);
    // Closing speed is now 2 along the normal, enough to kill; at rest the unit was only touched.
    vehicle->SetLinearVelocity({0, 0, -2});
    EXPECT_EQ(Call(&ai::PhysicUnitVehicleContact, unit, vehicle, touch), 0);
    EXPECT_TRUE(unit->dead);
    EXPECT_EQ(unit->params, (std::vector<std::pair<int, int>>{{ai::kPhysicUnitDeathParam, 9}}));
    ASSERT_EQ(unit->damages.size(), 1u);
    EXPECT_EQ(unit->damages[0].source, vehicle->GetId());
    EXPECT_EQ(unit->damages[0].second, vehicle->GetId());
    // The damage names the vehicle twice, as source and as second, but carries no amount: death
    // comes through SetDead.
    EXPECT_FLOAT_EQ(unit->damages[0].damage, 0.0f);
}

TEST_F(SimpleContacts, AShellInWaterSplashesByItsExplosionKindAndGoes)
{
    GunPrototype gun;
    // Registered with this test's scene, which the handler and the check below both ask for the
    // splash name.
    gun.kind = uint16_t(scene->RegisterExplosionKind("BIG_"));
    Shell* shell = Add<Shell>({40, 1, 40});
    shell->gun = &gun;
    EXPECT_EQ(Call(&ai::ShellWaterContact, shell, &water, ContactAt({40, 0, 40})), 0);
    // The expected name is looked up by kind, so this test ties the splash to the gun's kind
    // without fixing its spelling.
    EXPECT_EQ(EffectNames(), std::vector<std::string>{scene->GetWaterSplashEffectName(gun.kind).c_str()});
    EXPECT_TRUE(shell->GetFlags() & ai::OF_REMOVED);
}

TEST_F(SimpleContacts, AShellInWaterWithoutAShellOrItsGunIsAssertedAndLeftAlone)
{
    Shell* unarmed = Add<Shell>({40, 1, 40});
    Crate* crate = NewCrate({40, 1, 40});
    // Three ways to lack a usable shell: no object, an object of another class, and a shell whose
    // gun was never set. Each must stop at its own assertion.
    const struct {
        Object* object;
        // Compared letter for letter with the recorded text, so rewording the condition in the
        // handler breaks this test.
        const char* assertion;
    } cases[] = {{nullptr, "shell"}, {crate, "IS_KIND_OF( obj1, Shell )"}, {unarmed, "shell->GetGunPrototypeInfo()"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assertion);
        // Made anew for every case, so each list holds the assertions of one call. The call goes
        // on after the assertion, which is why the result is checked as well.
        test::AssertRecorder recorder;
        EXPECT_EQ(Call(&ai::ShellWaterContact, c.object, &water, ContactAt({40, 0, 40})), 0);
        EXPECT_EQ(recorder.texts(), std::vector<std::string>{c.assertion});
    }
    EXPECT_TRUE(services.effects.empty());
    // After a failed assertion the object must remain in the world, without a splash and without
    // the removal mark.
    EXPECT_FALSE(unarmed->GetFlags() & ai::OF_REMOVED);
    EXPECT_FALSE(crate->GetFlags() & ai::OF_REMOVED);
}

}  // namespace
}  // namespace simplecontactstest
