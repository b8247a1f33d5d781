/*
 * Checks the CatmullRom curve at its ends and on a straight line, then holds the scalar function
 * against the vector one, coordinate by coordinate.
 */
#include "Core/math/CatmullRom.h"

#include <gtest/gtest.h>

TEST(CatmullRom, RunsFromTheSecondKeyToTheThird)
{
    // The outer keys lie well away from the segment, so any weight left on p0 or p3 at t = 0 or t
    // = 1 would show.
    const CVector p0(-3, 7, 1), p1(1, 2, 3), p2(4, -1, 0.5f), p3(9, 9, -9);
    struct Case {
        float t;
        CVector expected;
    };
    for (const Case& c : {Case {0.0f, p1}, Case {1.0f, p2}}) {
        const CVector v = CatmullRom(p0, p1, p2, p3, c.t);
        EXPECT_NEAR(v.x, c.expected.x, 1e-6f) << c.t;
        EXPECT_NEAR(v.y, c.expected.y, 1e-6f) << c.t;
        EXPECT_NEAR(v.z, c.expected.z, 1e-6f) << c.t;
    }
    // Evenly spaced keys on a line give the straight line itself.
    const CVector middle = CatmullRom(CVector(0, 0, 0), CVector(1, 1, 1), CVector(2, 2, 2), CVector(3, 3, 3), 0.25f);
    // A quarter of the way from key 1 to key 2 is 1 + 0.25.
    EXPECT_NEAR(middle.x, 1.25f, 1e-6f);
}

TEST(CatmullRom, ScalarFormIsOneCoordinateOfTheVectorForm)
{
    const CVector p0(-3, 7, 1), p1(1, 2, 3), p2(4, -1, 0.5f), p3(9, 9, -9);
    for (float t : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f}) {
        const CVector v = CatmullRom(p0, p1, p2, p3, t);
        EXPECT_FLOAT_EQ(CatmullRomScalar(p0.x, p1.x, p2.x, p3.x, t), v.x) << t;
        EXPECT_FLOAT_EQ(CatmullRomScalar(p0.y, p1.y, p2.y, p3.y, t), v.y) << t;
        EXPECT_FLOAT_EQ(CatmullRomScalar(p0.z, p1.z, p2.z, p3.z, t), v.z) << t;
    }
}
