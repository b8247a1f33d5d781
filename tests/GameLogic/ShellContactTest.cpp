#include "Engine/landscape/GeomObject.h"
#include "GameLogic/Colliders/ShellContact.h"
#include "LevelGroundDouble.h"
#include "ShellWorldFixture.h"

namespace shellcontacttest {
namespace {

using namespace shellworld;

class Shells : public ShellWorld {
protected:
    Shells()
    {
        // The kind comes from the scene's own register, so this needs the scene that the
        // ShellWorld constructor has already made.
        gun.kind = uint16_t(scene->RegisterExplosionKind("BIG_"));
        shooter = NewCrate({300, 5, 300});
    }
    // The shell stands at the point Hit uses by default. It holds only a pointer to the gun, so a
    // later change of gun.kind also reaches shells already fired.
    template <class T = Shell> T* Fire(int belong = 1)
    {
        T* shell = Add<T>({100, 5, 100});
        shell->gun = &gun;
        shell->shooterId = shooter->GetId();
        shell->SetBelong(belong);
        return shell;
    }
    int Hit(Shell* shell, Object* other, const CVector& at = {100, 5, 100})
    {
        // Zeroed first, so the normal and both geoms stay empty; the handler gets just a position
        // and a depth.
        dContact contact {};
        contact.geom.pos[0] = at.x;
        contact.geom.pos[1] = at.y;
        contact.geom.pos[2] = at.z;
        contact.geom.depth = 0.5;
        int count = 1;
        return ai::ShellContact(shell, other, &contact, &count, false);
    }

    // Destroyed before the base destructor empties the container, so a shell must not touch its
    // gun while being destroyed.
    GunPrototype gun;
    Crate* shooter = nullptr;
};

TEST_F(Shells, AShellOnAWheelHitsTheChassisAndTearsTheWheelOffExceptOnBoss05)
{
    for (const bool boss : {false, true}) {
        Vehicle* vehicle = boss ? Add<Boss05>({100, 5, 100}) : Add<Vehicle>({100, 5, 100});
        // Side 2 differs from the shell's side 1, which keeps the own-side rule out of this test.
        vehicle->SetBelong(2);
        auto* chassis = Add<VehiclePart>({100, 5, 100});
        chassis->owner = vehicle;
        vehicle->chassis = chassis;
        auto* wheel = Add<Wheel>({100, 5, 100});
        wheel->SetParent(vehicle->GetId(), true);
        Shell* shell = Fire();
        EXPECT_EQ(Hit(shell, wheel), 0);
        ASSERT_EQ(shell->hits.size(), 1u);
        // The wheel was passed in, yet the recorded hit names its parent vehicle and that
        // vehicle's chassis.
        EXPECT_EQ(shell->hits[0].first, vehicle);
        EXPECT_EQ(shell->hits[0].second, chassis);
        EXPECT_EQ(wheel->broken, !boss);
        EXPECT_FALSE(shell->IsAlive());
        EXPECT_EQ(chassis->effects, std::vector<std::string> {"ET_PS_BIG_VEHICLEEXPLOSION"});
    }
    EXPECT_EQ(gun.blastWaves.size(), 2u);
    EXPECT_EQ(gun.blastWaves[0].gun, 77);
}

TEST_F(Shells, OneSideHitsItselfOnlyInANetworkServerGame)
{
    for (const bool server : {false, true}) {
        // The network flag stays false, so the server flag is the only thing that differs between
        // the passes.
        services.server = server;
        auto* target = Add<SimplePhysicObj>({100, 5, 100});
        target->SetBelong(1);
        Shell* shell = Fire(1);
        EXPECT_EQ(Hit(shell, target), 0);
        // Without the server flag the hit is dropped, but the shell still explodes, dies and makes
        // its blast wave.
        EXPECT_EQ(shell->hits.size(), server ? 1u : 0u);
        EXPECT_EQ(shell->explosions, 1);
        EXPECT_FALSE(shell->IsAlive());
    }
    EXPECT_EQ(gun.blastWaves.size(), 2u);
    EXPECT_EQ(EffectNames(), (std::vector<std::string> {"ET_PS_BIG_VEHICLEEXPLOSION", "ET_PS_BIG_VEHICLEEXPLOSION"}));
}

TEST_F(Shells, ARocketOnItsShooterPushesItButDoesNotHitIt)
{
    auto* rocket = Fire<Rocket>();
    rocket->push = 2.0f;
    EXPECT_EQ(Hit(rocket, shooter), 0);
    EXPECT_TRUE(rocket->hits.empty());
    EXPECT_FALSE(rocket->IsAlive());
    // Along the rocket's +Z lifted by 0.5, times the masses (1), the push and 3; spun about +X.
    const dReal* force = dBodyGetForce(shooter->GetBody());
    // With push 2 the direction (0, 0.5, 1) is scaled by 2 * 3 = 6, giving (0, 3, 6).
    EXPECT_NEAR(force[0], 0, 1e-4);
    EXPECT_NEAR(force[1], 3, 1e-4);
    EXPECT_NEAR(force[2], 6, 1e-4);
    const CVector spin = shooter->GetAngularVelocity();
    // 0.894 is 1 / sqrt(1.25), the Z share of the lifted direction at unit length; the bounds
    // accept 3 to 6 times that.
    EXPECT_GE(spin.x, 3 * 0.894f);
    EXPECT_LE(spin.x, 6 * 0.895f);
    EXPECT_NEAR(spin.z, 0, 1e-4);
}

TEST_F(Shells, ARocketTouchingItsShootersBodyPartExplodesAndStays)
{
    auto* part = Add<PhysicBody>({100, 5, 100});
    // This field is what the owner getter installed by ShellWorld reads, and so ties the part to
    // the shooter.
    part->owner = shooter;
    auto* rocket = Fire<Rocket>();
    EXPECT_EQ(Hit(rocket, part), 0);
    EXPECT_EQ(rocket->explosions, 1);
    EXPECT_TRUE(rocket->hits.empty());
    // Unlike a rocket that meets the shooter itself, this one survives the contact.
    EXPECT_TRUE(rocket->IsAlive());
    EXPECT_TRUE(services.effects.empty());
}

TEST_F(Shells, MinesSpareThePlayerAndRestOnScenery)
{
    services.player = shooter;
    auto* mine = Fire<Mine>();
    EXPECT_EQ(Hit(mine, shooter), 0);
    EXPECT_EQ(mine->explosions, 0);
    GeomObjectStatics scenery;
    EXPECT_EQ(Hit(mine, &scenery), 1);
    // The same mine is used throughout, so the counts add up: the single explosion at the end also
    // proves that the earlier contacts caused none.
    mine->armed = 0;
    auto* target = NewCrate({100, 5, 100});
    EXPECT_EQ(Hit(mine, target), 0);
    EXPECT_EQ(mine->explosions, 0);
    mine->armed = 1;
    EXPECT_EQ(Hit(mine, target), 0);
    EXPECT_EQ(mine->explosions, 1);
    EXPECT_EQ(mine->hits.size(), 1u);
    EXPECT_FALSE(mine->IsAlive());
}

TEST_F(Shells, ATargetOutsideThePhysicsStepGetsNoImpactEffect)
{
    auto* target = Add<SimplePhysicObj>({100, 5, 100});
    target->SetBelong(2);
    target->SetUpdatingByODE(false);
    Shell* shell = Fire();
    EXPECT_EQ(Hit(shell, target), 0);
    EXPECT_EQ(shell->explosions, 1);
    EXPECT_FALSE(shell->IsAlive());
    EXPECT_TRUE(services.effects.empty());
}

TEST_F(Shells, ImpactEffectsBySurface)
{
    test::LevelGround level;
    level.tiles = {0, 1};
    level.textures = {{0, "sand.dds"}, {1, "grass.dds"}};
    ai::SetLevelGround(&level);
    CStr path((folder / "TilesProps.xml").c_str());
    folder.Write("TilesProps.xml", "<tileprops><types><type name='GRASS_GENERAL' splash='GRASS'/>"
                                   "<type name='SAND' splash='SAND'/></types>"
                                   "<tiles><sand type='SAND'/><grass type='GRASS_GENERAL'/></tiles></tileprops>");
    scene->ReadSoilProps(path);
    // The level is a local of this test, so the global pointer is cleared as soon as the soil
    // properties are read.
    ai::SetLevelGround(nullptr);
    gun.kind = uint16_t(scene->RegisterExplosionKind("SMALL_"));
    GeomObjectLandscape terrain;
    GeomObjectRoad road;
    GeomObjectStatics statics;
    // The null entry stands for a contact without an object; it adds no effect, hence three names
    // for four hits.
    for (Object* other : {static_cast<Object*>(&terrain), static_cast<Object*>(&road),
                          static_cast<Object*>(&statics), static_cast<Object*>(nullptr)})
        EXPECT_EQ(Hit(Fire(), other, {1000, 5, 1000}), 0);
    // The ground grid is empty: the terrain is of soil kind 0, the first in byte order.
    EXPECT_EQ(EffectNames(), (std::vector<std::string> {"ET_PS_SMALL_GRASSEXPLOSION", "ET_PS_SMALL_ROADEXPLOSION",
                                                        "ET_PS_SMALL_STATICSEXPLOSION"}));
    // The effect is placed at the contact point, not at the shell, whose x is 100.
    EXPECT_FLOAT_EQ(services.effects[0].second.x, 1000);
}

}  // namespace
}  // namespace shellcontacttest
