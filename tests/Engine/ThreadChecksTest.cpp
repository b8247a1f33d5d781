// The main-thread and render-side assertions, and the frame drawing that requires the render side.
#include "ApplicationDoubles.h"

#include "Engine/ThreadChecks.h"
#include "Engine/WaitForRenderThread.h"
#include "support/AssertRecorder.h"

#include <chrono>
#include <thread>

namespace apptest {
namespace {

using namespace tkx;

constexpr const char* kMainText = "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()";
constexpr const char* kRenderSideText =
    "!CVAR( mt_render_in_separate_thread ).GetB() || APP0->GetSyncData()->IsRenderThreadSuspended() || "
    "GetCurrentThreadId() == APP0->GetSyncData()->GetRenderThreadId()";

bool OnAnotherThread(bool (*check)())
{
    bool result = true;
    std::thread([&] { result = check(); }).join();
    return result;
}

TEST(ThreadChecks, MainThreadAssertionAdmitsOnlyTheMainThread)
{
    test::AssertRecorder asserts;
    EXPECT_TRUE(AssertMainThread());
    EXPECT_TRUE(asserts.texts().empty());
    EXPECT_FALSE(OnAnotherThread(AssertMainThread));
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{kMainText}));
}

class RenderSide : public ApplicationTest {};

TEST_F(RenderSide, AdmittedWhileTheRenderThreadIsSuspendedOnItOrWithoutThreadedRendering)
{
    TestApplication& application = Started();
    CVAR(mt_allow_render_in_separate_thread).SetBool(true, true);
    application.SetSystemCursor(false);
    DeviceDouble& device = *application.device;
    platform::SyncEvent gate(true, true);
    device.gate = &gate;
    application.Frame();  // just activated: drawn on the main thread, which the frame admits
    WaitForRenderThread();

    test::AssertRecorder asserts;
    EXPECT_TRUE(AssertRenderSide());  // the render thread waits for a request
    EXPECT_TRUE(OnAnotherThread(AssertRenderSide));

    gate.Reset();
    application.Frame();  // the render thread draws and holds in Present
    for (int i = 0; i < 400 && !device.drawing; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(device.drawing);
    EXPECT_FALSE(AssertRenderSide());
    // Drawing a frame is render-side work: the main thread may not draw meanwhile.
    device.checkResult = 0;
    application.Render();
    // The frame's own check, then the device's guard on the statistics and caption calls.
    constexpr const char* kDeviceGuardText =
        "!m_bThreadSafeGuardEnabled || !CVAR( mt_render_in_separate_thread ).GetB() || GetCurrentThreadId() == "
        "m_renderThreadId";
    EXPECT_EQ(asserts.texts(),
              (std::vector<std::string>{kRenderSideText, kRenderSideText, kDeviceGuardText, kDeviceGuardText}));
    CVAR(mt_render_in_separate_thread).SetBool(false, true);
    EXPECT_TRUE(AssertRenderSide());
    CVAR(mt_render_in_separate_thread).SetBool(true, true);

    gate.Set();
    WaitForRenderThread();
    EXPECT_EQ(asserts.texts().size(), 4u);  // the render thread's own frame passed
    application.Shutdown();
}

}  // namespace
}  // namespace apptest
