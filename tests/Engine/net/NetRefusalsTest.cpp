/*
 * Feeds refusals with made-up times to a log that answers whether each deserves a line. A repeated
 * pair of reason and source stays silent until an interval has passed, and each reason has a cap
 * on how many sources it names per interval.
 */
#include "Engine/net/NetRefusals.h"

#include <gtest/gtest.h>

namespace {

using tkx::NetRefusalLog;

TEST(NetRefusalLog, AReasonAndSourceGetALineAtMostOnceAMinute)
{
    NetRefusalLog log;
    const uint32_t start = 5000;
    EXPECT_TRUE(log.Note(tkx::NET_REFUSED_WRONG_VALUES, 1, start));
    EXPECT_FALSE(log.Note(tkx::NET_REFUSED_WRONG_VALUES, 1, start + 10));
    EXPECT_TRUE(log.Note(tkx::NET_REFUSED_WRONG_VALUES, 2, start + 20));
    EXPECT_TRUE(log.Note(tkx::NET_REFUSED_MALFORMED, 1, start + 30));
    EXPECT_FALSE(log.Note(tkx::NET_REFUSED_WRONG_VALUES, 1, start + NetRefusalLog::kInterval - 1));
    // The interval is measured from the last line written, so the silent repeats do not extend it.
    EXPECT_TRUE(log.Note(tkx::NET_REFUSED_WRONG_VALUES, 1, start + NetRefusalLog::kInterval));
    // Across the clock's wrap as well.
    NetRefusalLog wrapping;
    EXPECT_TRUE(wrapping.Note(tkx::NET_REFUSED_MALFORMED, 1, 0xFFFFFF00u));
    // The clock wrapped, so only 256 + 100 = 356 have passed.
    EXPECT_FALSE(wrapping.Note(tkx::NET_REFUSED_MALFORMED, 1, 100));
    EXPECT_TRUE(wrapping.Note(tkx::NET_REFUSED_MALFORMED, 1, NetRefusalLog::kInterval));
}

TEST(NetRefusalLog, AFloodFromManySourcesNamesOnlyAFewAMinute)
{
    NetRefusalLog log;
    int lines = 0;
    for (uint32_t source = 1; source <= 1000; ++source)
        lines += log.Note(tkx::NET_REFUSED_SLOTS_TAKEN, source, 100 + source);
    EXPECT_EQ(lines, NetRefusalLog::kSourcesPerInterval);
    EXPECT_TRUE(log.Note(tkx::NET_REFUSED_UNKNOWN_PEER, 1000, 2000));
    // The flood's first note came at 101, so its interval ends exactly here.
    EXPECT_TRUE(log.Note(tkx::NET_REFUSED_SLOTS_TAKEN, 1000, 101 + NetRefusalLog::kInterval));
}

}  // namespace
