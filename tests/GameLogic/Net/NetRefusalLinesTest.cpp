// The bound on refusal lines: one a minute for a call site and a connection, a few connections a
// minute for a site, and the count of the lines held back on the next.
#include "GameLogic/Net/NetRefusalLines.h"

#include <gtest/gtest.h>

#include <source_location>

namespace {

std::source_location Site() { return std::source_location::current(); }
std::source_location OtherSite() { return std::source_location::current(); }

TEST(NetRefusalLines, ASiteWritesOneLineAMinuteForAConnectionAndCountsTheRestOnTheNext)
{
    ai::NetRefusalLines lines;
    uint32_t heldBack = 99;
    ASSERT_TRUE(lines.Take(Site(), 1, 1000, heldBack));
    EXPECT_EQ(heldBack, 0u);
    for (int i = 0; i < 9300; ++i)
        EXPECT_FALSE(lines.Take(Site(), 1, 1000 + uint32_t(i) * 6, heldBack)) << "refusal " << i;
    EXPECT_TRUE(lines.Take(OtherSite(), 1, 2000, heldBack)) << "another site has a minute of its own";
    EXPECT_TRUE(lines.Take(Site(), 1, 61000, heldBack));
    EXPECT_EQ(heldBack, 9300u);
    EXPECT_FALSE(lines.Take(Site(), 1, 61001, heldBack));
}

TEST(NetRefusalLines, ASiteNamesAtMostEightConnectionsAMinute)
{
    ai::NetRefusalLines lines;
    uint32_t heldBack = 0;
    for (int connection = 1; connection <= 8; ++connection)
        EXPECT_TRUE(lines.Take(Site(), connection, 500, heldBack)) << connection;
    EXPECT_FALSE(lines.Take(Site(), 9, 500, heldBack));
    EXPECT_FALSE(lines.Take(Site(), 1, 60499, heldBack));
    EXPECT_TRUE(lines.Take(Site(), 9, 60500, heldBack));
    EXPECT_EQ(heldBack, 2u);
}

}  // namespace
