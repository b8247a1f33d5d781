#include "Engine/SynchronizationData.h"

#include "Engine/DebugCounters.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

namespace {

using tkx::SynchronizationData;

// Blocks on the test's own event and reports no finished frame, so a wait for the renderer has to
// run out.
unsigned WaitForRelease(void* release)
{
    static_cast<platform::SyncEvent*>(release)->Wait(platform::SyncEvent::kInfinite);
    return 0;
}

unsigned ServeUntilExit(void* data)
{
    auto* sync = static_cast<SynchronizationData*>(data);
    sync->m_exit.Wait(platform::SyncEvent::kInfinite);
    return 0;
}

TEST(SynchronizationData, WithoutAThreadNothingWaits)
{
    tkx::Counters counters;
    SynchronizationData sync(&counters);
    EXPECT_FALSE(sync.IsRunning());
    EXPECT_EQ(sync.GetRenderThreadId(), 0u);
    sync.WaitForRenderFinished(1);
    const tkx::CounterEntry* entry = counters.GetEntry(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->name.c_str(), "waits for render finished");
    EXPECT_EQ(entry->kind, 1);
    sync.CountWait();
    // The value is 1 after one counted wait, so the call without a thread added nothing.
    EXPECT_EQ(entry->value, 1);
}

TEST(SynchronizationData, StopEndsTheThread)
{
    SynchronizationData sync(nullptr);
    ASSERT_TRUE(sync.Start(ServeUntilExit, &sync));
    EXPECT_NE(sync.GetRenderThreadId(), 0u);
    sync.Stop();
    EXPECT_FALSE(sync.IsRunning());
    EXPECT_EQ(sync.GetRenderThreadId(), 0u);
}

TEST(SynchronizationDataDeathTest, RenderPastTheTimeOutIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    testlog::Open();
    platform::SyncEvent release(true, false);
    SynchronizationData sync(nullptr);
    ASSERT_TRUE(sync.Start(WaitForRelease, &release));
    const size_t mark = testlog::Mark();
    EXPECT_DEATH(sync.WaitForRenderFinished(50), "");
    EXPECT_NE(testlog::Since(mark).find("Timeout in WaitForRenderFinished!"), std::string::npos);
    // The death happens in a child process; here the thread still blocks on the event and must be
    // let go before the locals are destroyed.
    release.Set();
    sync.m_exit.Set();
}

}  // namespace
