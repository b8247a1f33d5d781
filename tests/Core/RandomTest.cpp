/*
 * Tests the generator and the helpers built on it. Seeding fixes the sequence, so the tests give
 * the same result on each run. Some sample many draws and check bounds and spread; others search
 * for a seed whose next draw is 0 or the maximum, so that rounding at the ends of an interval is
 * checked exactly rather than by luck.
 */
#include "Core/Random.h"

#include "Core/Range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

using tkx::Rand;
using tkx::RandomBelow;
using tkx::SRand;

TEST(Random, FifteenBitRangeAndDeterministicAfterSeeding)
{
    SRand(12345);
    std::vector<int> first;
    bool sawHighBit = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = Rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, tkx::kRandMax);
        // At least one draw must reach the upper half of the range, which a generator giving 14
        // bits would not do.
        sawHighBit |= value >= 16384;
        first.push_back(value);
    }
    EXPECT_TRUE(sawHighBit);
    SRand(12345);
    for (int value : first)
        ASSERT_EQ(Rand(), value);
}

TEST(Random, RandomBelowStaysInRange)
{
    SRand(1);
    // The last two bounds lie beyond what a single 15-bit draw can cover.
    const int bounds[] = {1, 2, 7, 100, 70000, 2000000000};
    for (int n : bounds)
        for (int i = 0; i < 500; ++i) {
            const int value = RandomBelow(n);
            ASSERT_GE(value, 0) << n;
            ASSERT_LT(value, n) << n;
            if (n == 1) {
                ASSERT_EQ(value, 0);
            }
        }
}

namespace {
// Seeds the generator so that its next draw is value.
void SeedForNextDraw(int value)
{
    // Tries seeds from 0 upwards. The test draw uses up the value, so the matching seed is set
    // once more for the caller. The loop does not end if no seed gives the value, so pass one
    // within 0 to kRandMax.
    for (unsigned seed = 0;; ++seed) {
        SRand(seed);
        if (Rand() == value) {
            SRand(seed);
            return;
        }
    }
}
}  // namespace

TEST(Random, RandomRangeGivesItsBoundsAtTheGeneratorsExtremes)
{
    struct Case {
        float min, max;
    };
    // -30 .. -13.8 is a pair where the top draw rounds past the upper bound.
    for (const Case& c : {Case {0.0f, 1.0f}, Case {-30.0f, -13.8f}, Case {2.0f, -3.0f}}) {
        SeedForNextDraw(0);
        EXPECT_EQ(tkx::RandomInRange(c.min, c.max), c.min);
        SeedForNextDraw(tkx::kRandMax);
        // The bounds are not sorted here: for 2 and -3 draw 0 gives 2 and the top draw gives -3.
        EXPECT_EQ(tkx::RandomInRange(c.min, c.max), c.max);
    }
}

TEST(Random, RangeGetRandomNeverPassesItsUpperBound)
{
    SeedForNextDraw(tkx::kRandMax);
    EXPECT_EQ((tkx::Range {-30.0f, -13.8f}.GetRandom()), -13.8f);
    SeedForNextDraw(tkx::kRandMax);
    // Unlike RandomInRange, a Range with its bounds reversed still maps the top draw to the larger
    // one.
    EXPECT_EQ((tkx::Range {-13.8f, -30.0f}.GetRandom()), -13.8f);
}

TEST(Random, RandomIntStaysWithinAndReachesItsBounds)
{
    SRand(11);
    struct Case {
        int a, b;
    };
    // The bounds in the wrong order are swapped; the widest span takes no overflow.
    for (const Case& c : {Case {3, 3}, Case {-2, 5}, Case {0, 1}, Case {9, 4}, Case {INT_MIN, INT_MAX}}) {
        const int low = std::min(c.a, c.b), high = std::max(c.a, c.b);
        // Widened before subtracting, because INT_MAX - INT_MIN does not fit an int. Reaching both
        // ends can be expected of the small spans alone; -2 to 5 has 8 values for 2000 draws.
        const bool narrow = static_cast<int64_t>(high) - low < 100;
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 2000; ++i) {
            const int value = tkx::RandomInt(c.a, c.b);
            ASSERT_GE(value, low) << c.a << " " << c.b;
            ASSERT_LE(value, high) << c.a << " " << c.b;
            sawLow |= value == low;
            sawHigh |= value == high;
        }
        if (narrow) {
            EXPECT_TRUE(sawLow) << c.a << " " << c.b;
            EXPECT_TRUE(sawHigh) << c.a << " " << c.b;
        }
    }
}

TEST(Random, RangeGetRandomStaysBetweenBoundsInEitherOrder)
{
    SRand(5);
    for (const tkx::Range range : {tkx::Range {1.0f, 4.0f}, tkx::Range {4.0f, 1.0f}, tkx::Range {-2.0f, -2.0f}}) {
        const float low = std::min(range.minimum, range.maximum), high = std::max(range.minimum, range.maximum);
        // Each starts at the opposite end, so the draws themselves must move it across the
        // interval.
        float smallest = high, largest = low;
        for (int i = 0; i < 3000; ++i) {
            const float value = range.GetRandom();
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // The draws spread over the whole interval.
        EXPECT_LE(smallest, low + 0.01f * (high - low));
        // For 1 to 4 the margin is 0.03, where about 30 of the 3000 draws should land. For equal
        // bounds it is 0, so the value must match exactly.
        EXPECT_GE(largest, high - 0.01f * (high - low));
    }
}
