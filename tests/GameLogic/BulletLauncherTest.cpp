/*
 * Mounts guns on a hauler, fires them and checks the bullets, the damage at the target and the
 * effects on the vehicle hit. Each shot is resolved inside Fire, so bullets are already marked as
 * removed when a test looks at them, and they stay readable until the container's deletion pass.
 * Tests find them by taking the objects whose ids come after the gun's. Where chance plays a part,
 * the shared random generator is seeded right before the call under test.
 */
#include "BulletWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "support/DebugCanvasFake.h"
#include "support/RecordingPrimitives.h"

#include <cmath>

using bulletworld::BulletWorld;

namespace {

// The guns are loaded in SetUp, so the derived fixture gets them too. The load's log is kept for
// the first test, which expects no error in it.
class Bullets : public BulletWorld {
protected:
    void SetUp() override { log = LoadGuns(bulletworld::kBullets); }
    std::string log;
};

// The angle in radians between two vectors of any length above zero.
float AngleBetween(const CVector& a, const CVector& b)
{
    // Rounding can lift the cosine of parallel vectors just above 1, where acos gives no number,
    // hence the cap below.
    const float cosine = (a.x * b.x + a.y * b.y + a.z * b.z) / std::sqrt(a.LengthSq() * b.LengthSq());
    return std::acos(std::fmin(1.0f, cosine));
}

TEST_F(Bullets, ShotgunShotIsEightBulletsInItsCone)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    ai::BulletLauncher* gun = Mounted<ai::BulletLauncher>("shotgun");
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->GetDamagePerShell(), 5.0f);
    // Bullets are made later than the gun and get higher ids, so the gun's own id is enough to
    // tell them apart.
    const ai::ObjId mark = gun->GetId();
    gun->Fire();
    const std::vector<ai::Bullet*> bullets = MadeAfter<ai::Bullet>(mark);
    ASSERT_EQ(bullets.size(), 8u);
    for (const ai::Bullet* bullet : bullets) {
        // The cone is 5 degrees, about 0.0873 radians, with a little room for rounding.
        EXPECT_LE(AngleBetween(bullet->GetDirection(), gun->GetFireDirection()), 5.0f * 0.017453292f + 1e-4f);
        EXPECT_TRUE(bullet->GetFlags() & ai::OF_REMOVED);
        EXPECT_EQ(bullet->GetGunId(), gun->GetId());
        EXPECT_EQ(bullet->GetShooterId(), hauler->GetId());
        EXPECT_NEAR(bullet->GetRayGeom()->GetLength(), 100.0f, 1e-4f);
    }
}

TEST_F(Bullets, AccuracySetsTheCone)
{
    ai::BulletLauncher* gun = Mounted<ai::BulletLauncher>("shotgun");
    const int accuracy = gun->GetPropertyId("Accuracy");
    EXPECT_EQ(accuracy, 32);
    const float maximum = ai::g_GlobalProperties.m_maxGroupingAngle;
    // The scale runs backwards: accuracy 100 closes the cone to 0 and accuracy 0 opens it to the
    // global maximum.
    gun->SetPropertyById(accuracy, tkx::AIParam(100.0f));
    EXPECT_FLOAT_EQ(gun->GetGroupingAngle(), 0.0f);
    const ai::ObjId mark = gun->GetId();
    gun->Fire();
    for (const ai::Bullet* bullet : MadeAfter<ai::Bullet>(mark))
        EXPECT_NEAR(AngleBetween(bullet->GetDirection(), gun->GetFireDirection()), 0.0f, 1e-3f);
    gun->SetPropertyById(accuracy, tkx::AIParam(0.0f));
    EXPECT_FLOAT_EQ(gun->GetGroupingAngle(), maximum);
    // The property gives back the negative value as it was set, while GetAccuracy limits it to 0.
    // The default of 50 is not affected.
    gun->SetPropertyById(accuracy, tkx::AIParam(-50.0f));
    tkx::AIParam value;
    ASSERT_TRUE(gun->GetPropertyByIndex(accuracy, value));
    EXPECT_LT(value.AsFloat(), 0.0f);
    EXPECT_FLOAT_EQ(gun->GetAccuracy(), 0.0f);
    ASSERT_TRUE(gun->GetDefaultPropertyByIndex(accuracy, value));
    EXPECT_FLOAT_EQ(value.AsFloat(), 50.0f);
}

TEST_F(Bullets, TheDebugDrawingShowsEachRayAsAWhiteLineToTheEndOfTheRange)
{
    ai::BulletLauncher* gun = Mounted<ai::BulletLauncher>("shotgun");
    const ai::ObjId mark = gun->GetId();
    gun->Fire();
    const std::vector<ai::Bullet*> bullets = MadeAfter<ai::Bullet>(mark);
    ASSERT_FALSE(bullets.empty());
    test::DebugCanvasFake canvas;
    // The global service now points at a local canvas, so it has to be reset before the test ends.
    ai::GetDebugDrawServices().canvas = &canvas;
    test::RecordingPrimitives primitives;
    for (const ai::Bullet* bullet : bullets)
        bullet->DrawDebugGeoms(primitives);
    // Stands before the assertion, because a failing ASSERT leaves the test at once and would
    // leave the pointer behind.
    ai::GetDebugDrawServices() = {};
    ASSERT_EQ(canvas.lines.size(), bullets.size());
    for (size_t i = 0; i < bullets.size(); ++i) {
        EXPECT_EQ(canvas.lines[i].colour, 0xFFFFFFFFu);
        EXPECT_NEAR((canvas.lines[i].a - bullets[i]->GetPosition()).Length(), 0.0f, 1e-4f);
        // The line runs the full range of 100 from the bullet's start along its direction.
        const CVector end = bullets[i]->GetPosition() + bullets[i]->GetDirection() * 100.0f;
        EXPECT_NEAR((canvas.lines[i].b - end).Length(), 0.0f, 1e-3f) << i;
    }
}

TEST_F(Bullets, HitDealsTheShareOfTheShotAlsoAfterTheGunIsGone)
{
    ai::BulletLauncher* gun = Mounted<ai::BulletLauncher>("machineGun");
    bulletworld::Target* target = TargetAhead(*gun, 40.0f);
    gun->Fire();
    // One shot makes three bullets, and each of them carries 10 of the damage.
    ASSERT_EQ(target->damages.size(), 3u);
    for (const ai::DamageInfo& damage : target->damages) {
        EXPECT_FLOAT_EQ(damage.damage, 10.0f);
        EXPECT_EQ(damage.source, hauler->GetId());
        EXPECT_EQ(damage.damageType, ai::DT_PIERCING);
        EXPECT_EQ(damage.weaponPrototypeId, gun->GetPrototypeId());
        EXPECT_TRUE(damage.partName.IsEmpty());
        // The hit point lies on the target's surface, about 1 from its centre.
        EXPECT_NEAR((damage.hitPoint - target->GetPosition()).Length(), 1.0f, 0.05f);
    }
    const ai::ObjId mark = gun->GetId() + 10;
    gun->Fire();
    // The added and subtracted 10 cancel out, so this looks at all bullets since the gun was made
    // and takes the latest, one of the second shot.
    ai::Bullet* kept = MadeAfter<ai::Bullet>(mark - 10).back();
    target->damages.clear();
    // The gun is gone before the hit is dealt, and the bullet must still bring its 10.
    gun->Remove();
    kept->OnHit(target, target, nullptr);
    ASSERT_EQ(target->damages.size(), 1u);
    EXPECT_FLOAT_EQ(target->damages[0].damage, 10.0f);

    // Without a gun id the hit still arrives, but with no damage, the blast type and -1 for both
    // decal and weapon.
    kept->SetGunId(ai::INVALID_ID);
    target->damages.clear();
    kept->OnHit(target, target, nullptr);
    ASSERT_EQ(target->damages.size(), 1u);
    EXPECT_FLOAT_EQ(target->damages[0].damage, 0.0f);
    EXPECT_EQ(target->damages[0].damageType, ai::DT_BLAST);
    EXPECT_EQ(target->damages[0].decal, -1);
    EXPECT_EQ(target->damages[0].weaponPrototypeId, -1);
}

}  // namespace

namespace {

// The "hp" modifiers the object has queued.
int HealthModifiers(const ai::Obj& obj)
{
    // Counts queued changes and not lost health, so callers compare the number before and after a
    // hit.
    int count = 0;
    for (const ai::Modifier& modifier : obj.GetModifiers())
        count += modifier.GetPropertyName() == CStr("hp") ? 1 : 0;
    return count;
}

// A seed whose first draw of 0 to 100 is the value.
unsigned SeedDrawing(int value)
{
    // The search has no upper limit, so the value must lie within 0 to 100. It also leaves the
    // generator one draw further on, so the caller has to seed again with the result.
    for (unsigned seed = 1;; ++seed) {
        tkx::SRand(seed);
        if (tkx::Rand() % 101 == value)
            return seed;
    }
}

class BulletHits : public Bullets {
protected:
    // A bullet of the gun's, fired at nothing and kept until the container's deletion pass.
    ai::Bullet* SpentBullet(ai::BulletLauncher& gun)
    {
        // Earlier bullets of the same gun may still be in the container; the last in the list is
        // the newest.
        const ai::ObjId mark = gun.GetId();
        gun.Fire();
        return MadeAfter<ai::Bullet>(mark).back();
    }
    gunworld::PlayerStatistics player;
};

TEST_F(BulletHits, SlowdownAndKillActOnTheVehicleHitAndThePlayersHitsCount)
{
    EXPECT_FLOAT_EQ(Prototype<ai::ShellPrototypeInfo>("slowingBullet").GetSlowdownCoeff(), 0.25f);
    ai::BulletLauncher* gun = Mounted<ai::BulletLauncher>("slowingGun");
    ai::Vehicle* shooter = hauler;
    shooter->SetPlayerVehicle(true);
    ai::Vehicle* victim = NewHauler(CVector(64.0f, 5.0f, 120.0f));
    // The two draws sit on either side of the limit: 99 still kills and 100 does not.
    const struct {
        int draw;
        int kills;
    } cases[] = {{99, 1}, {100, 0}};
    for (const auto& c : cases) {
        // Fired before the seeding, so that nothing drawn while firing can use up the seeded
        // value.
        ai::Bullet* bullet = SpentBullet(*gun);
        // The modifier queued in the first round may still be there in the second, so only the
        // difference counts.
        const int before = HealthModifiers(*victim);
        tkx::SRand(SeedDrawing(c.draw));
        bullet->OnHit(victim, victim->GetChassis(), nullptr);
        EXPECT_EQ(HealthModifiers(*victim) - before, c.kills) << c.draw;
        EXPECT_FLOAT_EQ(victim->GetDriving().speedMultiplier, 0.25f);
        EXPECT_FLOAT_EQ(victim->GetDriving().speedMultiplierTimeLeft, 2.0f);
    }
    EXPECT_FLOAT_EQ(shooter->GetDriving().speedMultiplier, 1.0f);
    EXPECT_EQ(HealthModifiers(*shooter), 0);
    auto* ratio = player.statistics.GetStatistic<ai::IntIntRatioStatistic>("HitRatio");
    // Two bullets were fired and both were dealt to the victim by hand, which makes 2 of 2.
    EXPECT_EQ(ratio->GetNumerator(), 2);
    EXPECT_EQ(ratio->GetDenominator(), 2);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(BulletHits, APlainObjectIsNeitherSlowedNorKilled)
{
    ai::BulletLauncher* gun = Mounted<ai::BulletLauncher>("slowingGun");
    bulletworld::Target* target = TargetAhead(*gun, 40.0f);
    tkx::SRand(SeedDrawing(0));
    gun->Fire();
    // The single damage entry proves that the bullet arrived, so the missing modifier is not just
    // a miss.
    ASSERT_EQ(target->damages.size(), 1u);
    EXPECT_TRUE(target->damages[0].partName.IsEmpty());
    EXPECT_EQ(HealthModifiers(*target), 0);
}

TEST_F(BulletHits, BulletsNeverHitTheirOwnVehicle)
{
    ai::BulletLauncher* gun = Mounted<ai::BulletLauncher>("shotgun");
    gun->Fire();
    // Vehicle, chassis and gun are checked one by one, as a hit on a part need not show on the
    // vehicle.
    EXPECT_EQ(HealthModifiers(*hauler), 0);
    EXPECT_EQ(HealthModifiers(*hauler->GetChassis()), 0);
    EXPECT_EQ(HealthModifiers(*gun), 0);
}

TEST_F(BulletHits, AGunWithoutABulletPrototypeMakesNone)
{
    ai::BulletLauncher* gun = Mounted<ai::BulletLauncher>("emptyGun");
    // Counted after mounting, because the gun itself is an object in the container.
    const int objects = container->GetCount();
    gun->Fire();
    EXPECT_EQ(container->GetCount(), objects);
}

TEST_F(BulletHits, TheShellKeepsItsGunInTheRuntimeElement)
{
    ai::BulletLauncher* gun = Mounted<ai::BulletLauncher>("machineGun");
    ai::Bullet* fired = SpentBullet(*gun);
    ref_ptr<tkx::cmn::XmlFile> document {tkx::g_Kernel->CreateXmlFile()};
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    fired->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("GunPrototypeName"), "machineGun");
    ai::Bullet* loaded = SpentBullet(*gun);
    // Clears the link on a second bullet, so that the gun id found below can only come from the
    // loaded element.
    loaded->SetGunId(ai::INVALID_ID);
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(loaded->GetGunId(), gun->GetId());
    EXPECT_EQ(loaded->GetShooterId(), hauler->GetId());
    EXPECT_EQ(loaded->GetGunPrototypeId(), gun->GetPrototypeId());
}

TEST_F(BulletHits, EveryThirdBulletHasATracerOnTheBarrel)
{
    ai::BulletLauncher* gun = Mounted<ai::BulletLauncher>("machineGun");
    ASSERT_NE(gun->GetBarrelNode(), nullptr);
    bulletworld::Target* target = TargetAhead(*gun, 40.0f);
    const ai::ObjId mark = gun->GetId();
    for (int shot = 0; shot < 3; ++shot)
        gun->Fire();
    EXPECT_EQ(target->damages.size(), 9u);
    const std::vector<ai::Bullet*> bullets = MadeAfter<ai::Bullet>(mark);
    ASSERT_EQ(bullets.size(), 9u);
    for (size_t i = 0; i < bullets.size(); ++i)
        EXPECT_EQ(bullets[i]->GetTracerNode() != nullptr, i % 3 == 2) << i;
    EXPECT_EQ(gun->GetTracerCounter(), 0);
}

}  // namespace
