#include "Core/Random.h"

#include <gtest/gtest.h>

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
