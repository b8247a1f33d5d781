/*
 * Checks that WaitForRenderThread runs the function installed with SetRenderThreadWait on the main
 * thread, while a call from another thread, or after nullptr is installed, leaves the counter
 * alone.
 */
#include "Engine/WaitForRenderThread.h"

#include <gtest/gtest.h>

#include <thread>

namespace {
int g_waits = 0;
void CountWait() { ++g_waits; }
}  // namespace

TEST(WaitForRenderThread, UsesTheInstalledWaitOnTheMainThreadOnly)
{
    g_waits = 0;
    tkx::WaitForRenderThread();
    EXPECT_EQ(g_waits, 0);

    tkx::SetRenderThreadWait(CountWait);
    tkx::WaitForRenderThread();
    EXPECT_EQ(g_waits, 1);
    std::thread([] { tkx::WaitForRenderThread(); }).join();
    EXPECT_EQ(g_waits, 1);

    tkx::SetRenderThreadWait(nullptr);
    tkx::WaitForRenderThread();
    EXPECT_EQ(g_waits, 1);
}
