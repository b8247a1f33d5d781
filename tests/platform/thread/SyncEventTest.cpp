/*
 * Checks the two reset modes of an event, the order in which a wait on several events picks one,
 * and a wake-up passed between two threads through a pair of events.
 */
#include "platform/thread/SyncEvent.h"

#include "platform/Thread.h"
#include "platform/thread/NativeThread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using platform::SyncEvent;

TEST(SyncEvent, AutoResetPassesOneWait)
{
    // The first argument selects manual reset, the second the initial state. This event starts
    // set, and the first wait uses the signal up.
    SyncEvent event(false, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(10));
}

TEST(SyncEvent, ManualResetStaysSetUntilReset)
{
    SyncEvent event(true, false);
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(10));
}

TEST(SyncEvent, WaitForAnyTakesTheFirstSetEventInListOrder)
{
    SyncEvent first(false, false), second(false, false);
    SyncEvent* list[] = {&first, &second};
    EXPECT_EQ(SyncEvent::WaitForAny(list, 2, 10), -1);
    second.Set();
    first.Set();
    // second was set before first, yet index 0 comes back, so list order decides. The wait resets
    // the event it took, which leaves second for the next call.
    EXPECT_EQ(SyncEvent::WaitForAny(list, 2, 0), 0);
    EXPECT_EQ(SyncEvent::WaitForAny(list, 2, 0), 1);
}

struct Handshake {
    SyncEvent request{false, false};
    SyncEvent done{true, false};
    std::atomic<uint32_t> id{0};
};

unsigned Answer(void* data)
{
    auto* handshake = static_cast<Handshake*>(data);
    handshake->request.Wait(SyncEvent::kInfinite);
    // Stored before done is set, so the test reads a finished id after its wait.
    handshake->id = platform::CurrentThreadId();
    handshake->done.Set();
    return 0;
}

TEST(NativeThread, WakesAcrossThreadsAndKnowsItsId)
{
    Handshake handshake;
    platform::NativeThread thread;
    ASSERT_TRUE(thread.Start(Answer, &handshake, 0x100000));
    EXPECT_FALSE(thread.Start(Answer, &handshake, 0x100000));
    handshake.request.Set();
    EXPECT_TRUE(handshake.done.Wait(5000));
    EXPECT_EQ(handshake.id, thread.GetId());
    EXPECT_NE(thread.GetId(), platform::CurrentThreadId());
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
}

}  // namespace
