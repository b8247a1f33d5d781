/*
 * Checks that merging boxes takes the outer corner on each axis, and that an empty box changes
 * nothing in a merge.
 */
#include "Core/math/AABB.h"

#include <gtest/gtest.h>

namespace {
void ExpectBox(const AABB& box, const CVector& min, const CVector& max)
{
    EXPECT_EQ(box.min.x, min.x);
    EXPECT_EQ(box.min.y, min.y);
    EXPECT_EQ(box.min.z, min.z);
    EXPECT_EQ(box.max.x, max.x);
    EXPECT_EQ(box.max.y, max.y);
    EXPECT_EQ(box.max.z, max.z);
}
}  // namespace

TEST(AABB, TheEmptyBoxIsNeutralOnEitherSide)
{
    const AABB box {{-1, 2, -3}, {4, 5, 6}};
    AABB empty;
    empty.Merge(box);
    ExpectBox(empty, box.min, box.max);

    AABB kept = box;
    kept.Merge(AABB {});
    ExpectBox(kept, box.min, box.max);
}

TEST(AABB, MergeTakesTheOuterCornersPerAxis)
{
    AABB box {{0, 0, 0}, {1, 1, 1}};
    box.Merge(AABB {{-2, 0.5f, 0.2f}, {0.5f, 3, 0.8f}});
    ExpectBox(box, {-2, 0, 0}, {1, 3, 1});
    box.Reset();
    // Min lies above max, so a following merge takes both corners from the other box, as long as
    // its coordinates stay within 10000 of zero.
    ExpectBox(box, {10000, 10000, 10000}, {-10000, -10000, -10000});
}
