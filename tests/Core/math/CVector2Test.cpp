/*
 * Puts a table of vectors through the in-place Normalize and compares each component with the
 * expected unit or zero vector.
 */
#include "Core/math/CVector2.h"

#include <gtest/gtest.h>

TEST(CVector2, NormalizeGivesZeroAtOrBelowTheThreshold)
{
    struct Case {
        CVector2 in, out;
    };
    const Case cases[] = {
        {{3, 4}, {0.6f, 0.8f}},
        {{-0.01f, 0}, {-1, 0}},
        {{0, 0}, {0, 0}},
        {{0.002f, 0.001f}, {0, 0}},  // squared length 5e-6
        {{0.0031f, 0.0005f}, {0, 0}},  // 9.9e-6
        {{0, -0.0032f}, {0, -1}},  // 1.02e-5
    };
    for (const Case& c : cases) {
        // Normalize changes the vector it is called on, so each case works on a copy of the const
        // entry.
        CVector2 v = c.in;
        v.Normalize();
        EXPECT_NEAR(v.x, c.out.x, 1e-6f) << c.in.x << " " << c.in.y;
        EXPECT_NEAR(v.y, c.out.y, 1e-6f) << c.in.x << " " << c.in.y;
    }
}
