/*
 * Checks CVector's length, cross product, random and printing functions against small results
 * worked out by hand.
 */
#include "Core/math/CVector.h"

#include "Core/Random.h"
#include "Core/stringtkx.h"

#include <gtest/gtest.h>

TEST(CVector, NormalizeKeepsZeroAndScalesOthers)
{
    const CVector zero = CVector(0, 0, 0).Normalized();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
    const CVector v = CVector(3, 4, 0).Normalized();
    EXPECT_NEAR(v.x, 0.6f, 1e-6f);
    EXPECT_NEAR(v.y, 0.8f, 1e-6f);
    EXPECT_EQ(v.z, 0.0f);
}

TEST(CVector, SetLengthOfTooShortVectorIsZero)
{
    // The length 1e-3 is too short to give a direction, so the result is the zero vector and not
    // (5, 0, 0).
    const CVector shortOne = CVector::SetLength(CVector(1e-3f, 0, 0), 5.0f);
    EXPECT_EQ(shortOne.LengthSq(), 0.0f);
    const CVector longer = CVector::SetLength(CVector(0, 2, 0), 5.0f);
    EXPECT_NEAR(longer.y, 5.0f, 1e-5f);
}

TEST(CVector, CrossFollowsTheLeftToRightFormula)
{
    const CVector c = CVector(1, 0, 0).Cross(CVector(0, 1, 0));
    // z is x1 * y2 - y1 * x2 = 1 * 1 - 0 * 0; the opposite operand order would give -1.
    EXPECT_EQ(c.z, 1.0f);
    EXPECT_EQ((CVector(2, 4, 6) / 2.0f).y, 2.0f);
}

TEST(CVector, SetRandomStaysWithinTheMaximumAndRepeatsAfterSeeding)
{
    tkx::SRand(7);
    CVector first;
    first.SetRandom(3.0f);
    for (int i = 0; i < 200; ++i) {
        CVector v;
        v.SetRandom(3.0f);
        EXPECT_LE(v.Length(), 3.0f + 1e-4f);
    }
    // Seeding with 7 again restarts the sequence, so the next vector must equal the first one
    // despite the 200 draws in between.
    tkx::SRand(7);
    CVector again;
    again.SetRandom(3.0f);
    EXPECT_EQ(first.x, again.x);
    EXPECT_EQ(first.z, again.z);
}

TEST(CVector, PrintsThreeDecimals)
{
    EXPECT_STREQ(CStr(CVector(1, -2.5f, 0.12345f)).c_str(), "1.000 -2.500 0.123");
}
