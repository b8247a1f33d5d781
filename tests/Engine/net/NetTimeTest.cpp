/*
 * Compares 32-bit millisecond times that may have wrapped, and reads a clock whose source and base
 * can be replaced. Both are process-wide, so the clock test puts them back at its end.
 */
#include "Engine/net/NetTime.h"

#include <gtest/gtest.h>

namespace {

TEST(NetTime, ComparisonsHoldAcrossTheWrapWithinOneDay)
{
    // Order follows the shorter way round: from 0xFFFFFFF0 to 5 is 16 + 5 = 21, so 5 is the later
    // one. The last row is the widest distance still ordered this way.
    const struct {
        uint32_t a, b;
        bool less, greater, lessEqual, greaterEqual;
        uint32_t difference;
    } cases[] = {
        {5, 0xFFFFFFF0u, false, true, false, true, 21},
        {0xFFFFFFF0u, 5, true, false, true, false, 21},
        {100, 100, false, false, true, true, 0},
        {100, 250, true, false, true, false, 150},
        {tkx::kNetTimeWindow - 1, 0, false, true, false, true, tkx::kNetTimeWindow - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(tkx::NetTimeLess(c.a, c.b), c.less);
        EXPECT_EQ(tkx::NetTimeGreater(c.a, c.b), c.greater);
        EXPECT_EQ(tkx::NetTimeLessEqual(c.a, c.b), c.lessEqual);
        EXPECT_EQ(tkx::NetTimeGreaterEqual(c.a, c.b), c.greaterEqual);
        EXPECT_EQ(tkx::NetTimeDifference(c.a, c.b), c.difference);
    }
}

uint32_t g_testNow = 0;
uint32_t ReplacementClock()
{
    return g_testNow;
}

TEST(NetTime, ReadsTheReplaceableClockRelativeToItsBase)
{
    g_testNow = 0xFFFFFF00u;
    tkx::NetTimeSetClock(ReplacementClock);
    tkx::NetTimeSet(1000);
    EXPECT_EQ(tkx::NetTimeGet(), 1000u);
    // The raw clock wraps to 0x100, yet 0x200 = 512 have passed since the base was set, which
    // gives 1512.
    g_testNow += 0x200;
    EXPECT_EQ(tkx::NetTimeGet(), 1512u);
    tkx::NetTimeSet(0);
    // Null brings back the real clock; otherwise later readers would see a frozen time.
    tkx::NetTimeSetClock(nullptr);
    const uint32_t live = tkx::NetTimeGet();
    EXPECT_TRUE(tkx::NetTimeGreaterEqual(tkx::NetTimeGet(), live));
}

}  // namespace
