/*
 * Compares clock readings with the C library and memory figures with each other, since the true
 * values change from run to run.
 */
#include "platform/crash/ProcessState.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(ProcessState, LocalClockAgreesWithTheCLibrary)
{
    platform::PrepareLocalClock();
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The clocks are read in turn, so a reading counts only when time() gives the same second
        // before and after it.
        const std::time_t before = std::time(nullptr);
        const platform::ClockTime now = platform::LocalClock();
        if (std::time(nullptr) != before)
            continue;  // a second boundary passed in between
        std::tm local {};
        localtime_r(&before, &local);
        // tm counts years from 1900 and months from 0.
        EXPECT_EQ(now.year, local.tm_year + 1900);
        EXPECT_EQ(now.month, local.tm_mon + 1);
        EXPECT_EQ(now.day, local.tm_mday);
        EXPECT_EQ(now.hour, local.tm_hour);
        EXPECT_EQ(now.minute, local.tm_min);
        EXPECT_EQ(now.second, local.tm_sec);
        return;
    }
    FAIL() << "the clock never held still for a second";
}

TEST(ProcessState, MemoryFiguresAreConsistent)
{
    platform::MemoryStatus status;
    ASSERT_TRUE(platform::ReadMemoryStatus(status));
    EXPECT_GT(status.totalPhysical, 0u);
    EXPECT_LE(status.availablePhysical, status.totalPhysical);
    // A total of swap alone would fail here on a machine with less swap than memory.
    EXPECT_GE(status.totalPageFile, status.totalPhysical);
    EXPECT_LE(status.availablePageFile, status.totalPageFile);
    EXPECT_GT(status.availableVirtual, 0u);
    EXPECT_LT(status.availableVirtual, status.totalVirtual);
}

}  // namespace
