/*
 * Starts shakes from blasts at chosen points and times and checks the camera offset and roll they
 * give. The fixture connects one shake to a camera, a damage limit and a duration factor; StartAt
 * then sets intensity and duration, and UpdateAt, called with a later or equal time, works out the
 * values for that moment. Times are passed in as plain numbers, so no test waits for a clock.
 */
#include "Engine/cameraShake/CameraShake.h"

#include "Core/Random.h"
#include "Engine/CameraParams.h"

#include <gtest/gtest.h>

namespace {

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shake gets addresses, and a camera moved after this call affects later updates.
        shake.SetCamera(&camera);
        shake.SetProperties(&maxShakeDamage, &durationCoeff);
    }
    bool IsStill() const { return shake.GetOffset().LengthSq() == 0.0f && shake.GetRoll() == 0.0f; }

    // The shake is declared after the objects it is given, so it is destroyed before them.
    CameraParams camera;
    float maxShakeDamage = 100.0f;
    float durationCoeff = 2.0f;
    tkx::CameraShake shake;
};

TEST_F(CameraShakeTest, DamageSetsIntensityAndDuration)
{
    // Intensity is damage divided by 100, held between 0 and 1, and duration is intensity times
    // the factor 2 times 1000. Damage 50 gives 0.5 and 1000; 500 is cut to 1 and gives 2000; -10
    // gives 0 and 0.
    const struct {
        float damage;
        float intensity;
        int duration;
    } cases[] = {{50.0f, 0.5f, 1000}, {500.0f, 1.0f, 2000}, {-10.0f, 0.0f, 0}};
    for (const auto& c : cases) {
        shake.StartAt(CVector(1.0f, 0.0f, 0.0f), 10.0f, c.damage, 100);
        EXPECT_FLOAT_EQ(c.intensity, shake.GetIntensity()) << c.damage;
        EXPECT_EQ(c.duration, shake.GetDuration()) << c.damage;
    }
}

TEST_F(CameraShakeTest, BlastOutOfRangeOrWithoutRadiusChangesNothing)
{
    shake.StartAt(CVector(0.0f, 0.0f, 0.0f), 10.0f, 50.0f, 100);
    // A blast 20 away with radius 10, then one with radius 0. Either would raise the intensity to
    // 1 if it were accepted.
    shake.StartAt(CVector(20.0f, 0.0f, 0.0f), 10.0f, 100.0f, 200);
    shake.StartAt(CVector(0.0f, 0.0f, 0.0f), 0.0f, 100.0f, 200);
    EXPECT_FLOAT_EQ(0.5f, shake.GetIntensity());
    EXPECT_EQ(1000, shake.GetDuration());
    shake.UpdateAt(100);
    EXPECT_FALSE(IsStill());
}

TEST_F(CameraShakeTest, AtTheSourceRollIsBoundedAndOffsetHasTheIntensityAsLength)
{
    // Offset and roll are random, so the bounds are tried with many seeds.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        tkx::SRand(seed);
        shake.StartAt(CVector(0.0f, 0.0f, 0.0f), 10.0f, 50.0f, 1000);
        shake.UpdateAt(1000);
        EXPECT_LE(std::abs(shake.GetRoll()), 0.5f * 0.3f);
        EXPECT_NEAR(0.5f, shake.GetOffset().Length(), 1e-3f);
        EXPECT_GE(shake.GetOffset().x, 0.0f);
    }
}

TEST_F(CameraShakeTest, AtHalfTheRadiusValuesLiveThenFreezeThenClear)
{
    shake.StartAt(CVector(5.0f, 0.0f, 0.0f), 10.0f, 50.0f, 1000);
    shake.UpdateAt(1400);
    // Without this check the comparisons below could pass by comparing zeros.
    ASSERT_FALSE(IsStill());
    const CVector frozenOffset = shake.GetOffset();
    const float frozenRoll = shake.GetRoll();
    // The shake runs from 1000 to 2000. At distance 5 of 10, updates after 1500 produce no new
    // values, and those from 1400 stay up to and including 2000.
    for (uint32_t now : {1501u, 1800u, 2000u}) {
        shake.UpdateAt(now);
        EXPECT_EQ(frozenOffset.x, shake.GetOffset().x) << now;
        EXPECT_EQ(frozenRoll, shake.GetRoll()) << now;
    }
    shake.UpdateAt(2001);
    EXPECT_TRUE(IsStill());
}

TEST_F(CameraShakeTest, CameraOutOfRangeKeepsValuesUntilTheDurationEnds)
{
    shake.StartAt(CVector(0.0f, 0.0f, 0.0f), 10.0f, 50.0f, 1000);
    shake.UpdateAt(1100);
    const CVector offset = shake.GetOffset();
    // Now 50 away with a radius of 10. At the source the values would still be changing at 1500,
    // so it is the distance that holds them.
    camera.WorldOrigin = CVector(50.0f, 0.0f, 0.0f);
    shake.UpdateAt(1500);
    EXPECT_EQ(offset.y, shake.GetOffset().y);
    shake.UpdateAt(2001);
    EXPECT_TRUE(IsStill());
}

}  // namespace
