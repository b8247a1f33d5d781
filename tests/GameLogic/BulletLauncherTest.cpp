#include "BulletWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"

#include <cmath>

using bulletworld::BulletWorld;

namespace {

class Bullets : public BulletWorld {
protected:
    void SetUp() override { log = LoadGuns(bulletworld::kBullets); }
    std::string log;
};

float AngleBetween(const CVector& a, const CVector& b)
{
    const float cosine = (a.x * b.x + a.y * b.y + a.z * b.z) / std::sqrt(a.LengthSq() * b.LengthSq());
    return std::acos(std::fmin(1.0f, cosine));
}

TEST_F(Bullets, ShotgunShotIsEightBulletsInItsCone)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    ai::BulletLauncher* gun = MountedLauncher("shotgun");
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->GetDamagePerShell(), 5.0f);
    const ai::ObjId mark = gun->GetId();
    gun->Fire();
    const std::vector<ai::Bullet*> bullets = BulletsAfter(mark);
    ASSERT_EQ(bullets.size(), 8u);
    for (const ai::Bullet* bullet : bullets) {
        EXPECT_LE(AngleBetween(bullet->GetDirection(), gun->GetFireDirection()), 5.0f * 0.017453292f + 1e-4f);
        EXPECT_TRUE(bullet->GetFlags() & ai::OF_REMOVED);
        EXPECT_EQ(bullet->GetGunId(), gun->GetId());
        EXPECT_EQ(bullet->GetShooterId(), hauler->GetId());
        EXPECT_NEAR(bullet->GetRayGeom()->GetLength(), 100.0f, 1e-4f);
    }
}

TEST_F(Bullets, AccuracySetsTheCone)
{
    ai::BulletLauncher* gun = MountedLauncher("shotgun");
    const int accuracy = gun->GetPropertyId("Accuracy");
    EXPECT_EQ(accuracy, 32);
    const float maximum = ai::g_GlobalProperties.m_maxGroupingAngle;
    gun->SetPropertyById(accuracy, tkx::AIParam(100.0f));
    EXPECT_FLOAT_EQ(gun->GetGroupingAngle(), 0.0f);
    const ai::ObjId mark = gun->GetId();
    gun->Fire();
    for (const ai::Bullet* bullet : BulletsAfter(mark))
        EXPECT_NEAR(AngleBetween(bullet->GetDirection(), gun->GetFireDirection()), 0.0f, 1e-3f);
    gun->SetPropertyById(accuracy, tkx::AIParam(0.0f));
    EXPECT_FLOAT_EQ(gun->GetGroupingAngle(), maximum);
    gun->SetPropertyById(accuracy, tkx::AIParam(-50.0f));
    tkx::AIParam value;
    ASSERT_TRUE(gun->GetPropertyByIndex(accuracy, value));
    EXPECT_LT(value.AsFloat(), 0.0f);
    EXPECT_FLOAT_EQ(gun->GetAccuracy(), 0.0f);
    ASSERT_TRUE(gun->GetDefaultPropertyByIndex(accuracy, value));
    EXPECT_FLOAT_EQ(value.AsFloat(), 50.0f);
}

TEST_F(Bullets, HitDealsTheShareOfTheShotAlsoAfterTheGunIsGone)
{
    ai::BulletLauncher* gun = MountedLauncher("machineGun");
    bulletworld::Target* target = TargetAhead(*gun, 40.0f);
    gun->Fire();
    ASSERT_EQ(target->damages.size(), 3u);
    for (const ai::DamageInfo& damage : target->damages) {
        EXPECT_FLOAT_EQ(damage.damage, 10.0f);
        EXPECT_EQ(damage.source, hauler->GetId());
        EXPECT_EQ(damage.damageType, ai::DT_PIERCING);
        EXPECT_TRUE(damage.partName.IsEmpty());
        EXPECT_NEAR((damage.hitPoint - target->GetPosition()).Length(), 1.0f, 0.05f);
    }
    const ai::ObjId mark = gun->GetId() + 10;
    gun->Fire();
    ai::Bullet* kept = BulletsAfter(mark - 10).back();
    target->damages.clear();
    gun->Remove();
    kept->OnHit(target, target, nullptr);
    ASSERT_EQ(target->damages.size(), 1u);
    EXPECT_FLOAT_EQ(target->damages[0].damage, 10.0f);

    kept->SetGunId(ai::INVALID_ID);
    target->damages.clear();
    kept->OnHit(target, target, nullptr);
    ASSERT_EQ(target->damages.size(), 1u);
    EXPECT_FLOAT_EQ(target->damages[0].damage, 0.0f);
    EXPECT_EQ(target->damages[0].damageType, ai::DT_BLAST);
    EXPECT_EQ(target->damages[0].decal, -1);
}

}  // namespace
