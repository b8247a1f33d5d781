// The main loop, the frame hand-over to the render thread and the display-mode switch.
#include "ApplicationDoubles.h"

#include "Engine/WaitForRenderThread.h"

#include <chrono>
#include <thread>

namespace apptest {
namespace {

using namespace tkx;

// These tests run the application's main loop, its frame drawing and its display-mode switch on
// doubles of the window system and the render device. Messages and switch results are scripted
// beforehand, and hooks called in a loop pass or an update let a test act from inside the running
// loop. What happened is then read from counters and records in the application and its doubles.
// The threaded test holds the drawing at a gate, so the gate must be open whenever the main thread
// itself draws or waits for a frame.
class ApplicationLoop : public ApplicationTest {};

// While inactive, the loop waits for each message and does no pass. The third message activates
// it, one pass runs, and the close posted from that pass ends the loop: three waits, one pass, one
// update.
TEST_F(ApplicationLoop, InactiveLoopBlocksUntilActivation)
{
    TestApplication& application = Started();
    application.SendEvent(AE_ACTIVATE, 0);
    application.windows->later = {Message(WindowMessageKind::Other), Message(WindowMessageKind::Other),
                                  Message(WindowMessageKind::ActivateApp, true)};
    application.onLoopPass = [&] { application.windows->PostClose(nullptr); };
    EXPECT_EQ(application.Run(), 1);
    EXPECT_EQ(application.windows->waits, 3);
    EXPECT_EQ(application.passes, 1);
    EXPECT_EQ(application.updates, 1);
    EXPECT_TRUE(application.IsQuitReceived());
}

// A quit ends the loop without a single pass, and it stays in force for loops started later.
TEST_F(ApplicationLoop, QuitWhileInactiveEndsTheLoop)
{
    TestApplication& application = Started();
    application.SendEvent(AE_ACTIVATE, 0);
    application.windows->later = {Message(WindowMessageKind::Quit)};
    application.Run();
    EXPECT_EQ(application.passes, 0);
    EXPECT_EQ(application.updates, 0);
    EXPECT_TRUE(application.IsQuitReceived());
    // Every later loop ends at once, nested or not.
    application.RunNested();
    EXPECT_EQ(application.passes, 0);
}

// Pass 1 starts the nested loop, whose own pass is number 2. That pass posts a game event and asks
// to quit, which ends the nested loop alone and leaves the event queued. AE_QUIT goes in behind
// it, so the outer loop dispatches the game event first and then stops, with no third pass.
TEST_F(ApplicationLoop, NestedLoopLeavesUndispatchedEventsToTheOuterLoop)
{
    TestApplication& application = Started();
    int queuedAfterNested = -1;
    application.onLoopPass = [&] {
        // The pass counter is shared by both loops, so it tells which of them is calling.
        if (application.passes == 1) {
            application.RunNested();
            queuedAfterNested = application.QueuedEventCount();
            application.PostEvent(AE_QUIT);
        } else if (application.passes == 2) {
            application.PostEvent(AE_GAME_FIRST + 5);
            application.RequestQuit();
        }
    };
    application.received.clear();
    application.Run();
    EXPECT_EQ(queuedAfterNested, 1);
    ASSERT_EQ(application.received.size(), 2u);
    EXPECT_EQ(application.received[0].m_type, AE_GAME_FIRST + 5);
    EXPECT_EQ(application.received[1].m_type, AE_QUIT);
    EXPECT_EQ(application.passes, 2);
}

TEST_F(ApplicationLoop, FramesAreDrawnOnTheMainThreadByDefault)
{
    TestApplication& application = Started();
    application.SetSystemCursor(false);
    application.Frame();
    application.Frame();
    ASSERT_EQ(application.device->presentThreads.size(), 2u);
    for (uint32_t thread : application.device->presentThreads)
        EXPECT_EQ(thread, g_Kernel->GetMainThreadId());
    // This switch is on although the main thread drew both frames; the next test also turns on
    // mt_allow_render_in_separate_thread to get the render thread to draw.
    EXPECT_TRUE(CVAR(mt_render_in_separate_thread).GetB());
}

TEST_F(ApplicationLoop, RenderThreadDrawsWhileTheNextUpdateRuns)
{
    TestApplication& application = Started();
    CVAR(mt_allow_render_in_separate_thread).SetBool(true, true);
    application.SetSystemCursor(false);
    DeviceDouble& device = *application.device;
    // The gate starts open, so the first frame, drawn on the main thread, passes through.
    platform::SyncEvent gate(true, true);
    device.gate = &gate;

    application.Frame();  // just activated: drawn here
    ASSERT_EQ(device.presentThreads.size(), 1u);
    EXPECT_EQ(device.presentThreads[0], g_Kernel->GetMainThreadId());

    // From here on drawing stops at the gate. Closed any earlier, it would hold the main thread in
    // the first frame, with nobody left to open it.
    gate.Reset();
    application.Frame();  // handed to the render thread
    bool overlapped = false;
    // Starts as true, so the test fails if the update hook never runs.
    bool otherThreadWaited = true;
    application.onUpdate = [&] {
        // Gives the render thread up to 200 times 5 ms, about a second, to begin drawing the
        // second frame.
        for (int i = 0; i < 200 && !device.drawing; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        overlapped = device.drawing;
        const int guardCalls = device.guardCalls;
        // A call from a thread that is neither the main nor the render thread must return at once.
        // The gate is still closed, so a call that waited for the frame would not get past this
        // join.
        std::thread([] { WaitForRenderThread(); }).join();
        otherThreadWaited = device.guardCalls != guardCalls || !device.drawing;
        // Lets the second frame finish, so that the third can be handed over after this update.
        gate.Set();
    };
    application.Frame();
    EXPECT_TRUE(overlapped);
    EXPECT_FALSE(otherThreadWaited);

    // Waits for the third frame before its record is read; without this it might still be drawing.
    WaitForRenderThread();
    ASSERT_EQ(device.presentThreads.size(), 3u);
    EXPECT_EQ(device.presentThreads[1], application.GetSyncData()->GetRenderThreadId());
    EXPECT_EQ(device.presentThreads[2], application.GetSyncData()->GetRenderThreadId());
    // The hook refers to local variables by reference, so it is removed before they go out of
    // scope.
    application.onUpdate = nullptr;
    application.Shutdown();
}

class DisplayModes : public ApplicationTest {};

TEST_F(DisplayModes, CurrentModeChangesNothing)
{
    TestApplication& application = Started();
    application.events.clear();
    EXPECT_TRUE(application.SwitchDisplayMode(application.GetWindowHandle(), 1024, 768, false));
    EXPECT_TRUE(application.device->switches.empty());
    EXPECT_TRUE(application.events.empty());
}

// The window gets 580 lines instead of the 600 asked for. The device and r_height take 580, while
// r_desiredHeight keeps the 600 requested.
TEST_F(DisplayModes, WindowedModeTakesTheClientSizeObtained)
{
    TestApplication& application = Started();
    application.windows->clientOverride = {0, 0, 800, 580};
    application.events.clear();
    EXPECT_TRUE(application.SwitchDisplayMode(application.GetWindowHandle(), 800, 600, false));
    EXPECT_EQ(CVAR(r_width).GetI(), 800);
    EXPECT_EQ(CVAR(r_height).GetI(), 580);
    EXPECT_EQ(CVAR(r_desiredHeight).GetI(), 600);
    ASSERT_EQ(application.device->switches.size(), 1u);
    EXPECT_EQ(application.device->switches[0].height, 580);
    EXPECT_EQ(application.events, (std::vector<int>{AE_DISPLAY_MODE_CHANGED}));
}

// The device refuses the new mode and accepts the return to the old one. The call still reports
// success, though the mode is 1024 wide and windowed as before, and no event is queued.
TEST_F(DisplayModes, RejectedModeFallsBackToThePreviousOne)
{
    TestApplication& application = Started();
    application.device->switchResults = {false, true};
    const size_t mark = testlog::Mark();
    EXPECT_TRUE(application.SwitchDisplayMode(application.GetWindowHandle(), 640, 480, true));
    EXPECT_NE(testlog::Since(mark).find("trying to fallback to previous mode"), std::string::npos);
    EXPECT_EQ(CVAR(r_width).GetI(), 1024);
    EXPECT_FALSE(CVAR(r_fullScreen).GetB());
    EXPECT_EQ(application.QueuedEventCount(), 0);
}

// When the old mode is refused as well, the call fails after exactly two attempts and queues
// AE_QUIT.
TEST_F(DisplayModes, FailedFallbackQuits)
{
    TestApplication& application = Started();
    application.device->switchResults = {false, false};
    // Empties the queue, so the first event received below was caused by the switch.
    application.FlushEvents();
    const size_t mark = testlog::Mark();
    EXPECT_FALSE(application.SwitchDisplayMode(application.GetWindowHandle(), 640, 480, true));
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("ERROR! Application::SwitchDisplayMode() failed to recover"), std::string::npos);
    EXPECT_EQ(application.device->switches.size(), 2u);
    application.received.clear();
    application.DispatchEvents();
    ASSERT_FALSE(application.received.empty());
    EXPECT_EQ(application.received[0].m_type, AE_QUIT);
}

}  // namespace
}  // namespace apptest
