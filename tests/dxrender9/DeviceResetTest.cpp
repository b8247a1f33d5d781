// The device reset on the recording backend: release and restore pairs across failed resets,
// the reset listeners, CheckDevice's answers and the windowed formats.
#include "RecordingDeviceFixture.h"

namespace {

// Appends to a vector that the test owns and only refers to it, so the vector has to outlive the
// listener. The order of the entries is the order in which the device called back.
class Listener : public tkx::IDeviceResetCallback {
public:
    explicit Listener(std::vector<std::string>& events) : m_events(events) {}
    int OnReserved() override { return 0; }
    void OnLostDevice() override { m_events.push_back("lost"); }
    void OnResetDevice() override { m_events.push_back("reset"); }

private:
    std::vector<std::string>& m_events;
};

class DeviceResetTest : public RecordingDeviceTest {
protected:
    // Bringing the device up records layer calls of its own. They are cleared here so that the
    // counts in the tests start from zero.
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        Calls().Clear();
    }
    // Declared before m_listener, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    std::vector<std::string> m_events;
    Listener m_listener{m_events};
};

TEST_F(DeviceResetTest, FailedResetsReleaseOnceAndTheFirstSuccessRestoresOnce)
{
    m_device->RegisterResetCallback(&m_listener);
    m_device->SetStencilMaskLevel(0, 3);
    m_device->SetStencilMaskLevel(1, 5);
    // A scripted result is used up by one call. Two entries make the first two resets fail, and
    // the third goes through without a script.
    Calls().Script("Reset", D3DERR_DEVICELOST);
    Calls().Script("Reset", D3DERR_DEVICELOST);
    test::LogCapture log;
    EXPECT_FALSE(m_device->Reset());
    EXPECT_FALSE(m_device->Reset());
    EXPECT_TRUE(m_device->AreResourcesReleased());
    EXPECT_TRUE(Logged(log, "d3d device reset failed: D3DERR_DEVICELOST"));
    // The twelve streaming buffers and the quad's live in the default pool.
    EXPECT_EQ(13u, Calls().Count("VertexBuffer::Destroy"));
    EXPECT_EQ(0u, Calls().Count("CreateVertexBuffer"));
    EXPECT_EQ(0u, Calls().Count("SetRenderState"));
    // Two attempts failed, yet the listener heard of the loss once: the second attempt found the
    // resources already released and did not repeat the release.
    EXPECT_EQ(std::vector<std::string>({"lost"}), m_events);
    // The debug font lets go before every attempt.
    EXPECT_EQ(2u, Calls().Count("Font::OnLostDevice"));
    EXPECT_EQ(0u, Calls().Count("Font::OnResetDevice"));

    EXPECT_TRUE(m_device->Reset());
    EXPECT_EQ(3u, Calls().Count("Font::OnLostDevice"));
    EXPECT_EQ(1u, Calls().Count("Font::OnResetDevice"));
    EXPECT_TRUE(Logged(log, "Device reset ok"));
    EXPECT_FALSE(m_device->AreResourcesReleased());
    EXPECT_EQ(13u, Calls().Count("VertexBuffer::Destroy"));
    EXPECT_EQ(13u, Calls().Count("CreateVertexBuffer"));
    EXPECT_EQ(3u, Calls().Count("Reset"));
    EXPECT_EQ(std::vector<std::string>({"lost", "reset"}), m_events);
    // The levels 3 and 5 set above are not carried over the reset; both read -1 afterwards.
    EXPECT_EQ(-1, m_device->GetStencilMaskLevel(0));
    EXPECT_EQ(-1, m_device->GetStencilMaskLevel(1));
    // The default state went out again, after the restore steps.
    const std::vector<std::string> texts = Calls().Texts();
    // The search starts at the first recorded reset of this size. No render state had been set
    // when the failed attempts were over, so a match behind it stems from the successful one.
    // Without such a reset both searches would run over an empty range and fail.
    const auto restored = std::find(texts.begin(), texts.end(), "Reset(256,256)");
    EXPECT_NE(texts.end(), std::find(restored, texts.end(), "SetRenderState(7,1)"));  // Z enable
    EXPECT_NE(texts.end(), std::find(restored, texts.end(), "SetRenderState(22,1)"));  // cull none

    // The next reset releases and restores again, once each.
    Calls().Clear();
    EXPECT_TRUE(m_device->Reset());
    EXPECT_EQ(13u, Calls().Count("VertexBuffer::Destroy"));
    // The call record was cleared above but m_events was not, so the list holds both rounds.
    EXPECT_EQ(std::vector<std::string>({"lost", "reset", "lost", "reset"}), m_events);
    // The device was given the address of a fixture member, so the entry is taken off before the
    // fixture goes away.
    m_device->UnregisterResetCallback(&m_listener);
}

TEST_F(DeviceResetTest, ListenerListAssertsOnDuplicatesAndUnknownEntries)
{
    test::AssertRecorder asserts;
    std::vector<std::string> otherEvents;
    Listener other(otherEvents);
    m_device->RegisterResetCallback(&m_listener);
    // The duplicate raises the assert but is still entered, which is why the listener hears each
    // event twice below.
    m_device->RegisterResetCallback(&m_listener);
    ASSERT_EQ(1u, asserts.texts().size());
    EXPECT_NE(std::string::npos, asserts.texts()[0].find("m_resetCallbacks.empty() ||"));
    EXPECT_TRUE(m_device->Reset());
    // Both entries hear of the loss before either hears of the reset; the callbacks do not
    // alternate per entry.
    EXPECT_EQ(std::vector<std::string>({"lost", "lost", "reset", "reset"}), m_events);

    // This listener was never registered: the call asserts and leaves the two entries alone.
    m_device->UnregisterResetCallback(&other);
    ASSERT_EQ(2u, asserts.texts().size());
    EXPECT_NE(std::string::npos, asserts.texts()[1].find("it != m_resetCallbacks.end()"));
    EXPECT_EQ(2u, m_device->GetResetCallbackCount());
    // One call removes one entry, so the doubled listener has to be taken off twice.
    m_device->UnregisterResetCallback(&m_listener);
    m_device->UnregisterResetCallback(&m_listener);
    EXPECT_EQ(0u, m_device->GetResetCallbackCount());
    EXPECT_TRUE(otherEvents.empty());
}

TEST_F(DeviceResetTest, CheckDeviceWhileLostTouchesNothingAndAFailedRecoverySkipsTheFrame)
{
    m_device->RegisterResetCallback(&m_listener);
    Calls().Script("TestCooperativeLevel", D3DERR_DEVICELOST);
    EXPECT_EQ(0, m_device->CheckDevice());
    EXPECT_EQ(std::vector<std::string>({"TestCooperativeLevel()"}), Calls().Texts());
    EXPECT_TRUE(m_events.empty());

    // Not reset: the reset and then the mode switch's reset fail.
    Calls().Script("TestCooperativeLevel", D3DERR_DEVICENOTRESET);
    Calls().Script("Reset", D3DERR_DEVICELOST);
    Calls().Script("Reset", D3DERR_DEVICELOST);
    EXPECT_EQ(0, m_device->CheckDevice());
    EXPECT_EQ(2u, Calls().Count("Reset"));
    // Two resets failed within one CheckDevice, and the release still happened once.
    EXPECT_EQ(std::vector<std::string>({"lost"}), m_events);

    Calls().Script("TestCooperativeLevel", D3DERR_DEVICENOTRESET);
    // No Reset is scripted any more, so the first attempt succeeds. The answer 1 stands for that,
    // 0 for a frame to skip.
    EXPECT_EQ(1, m_device->CheckDevice());
    EXPECT_EQ(std::vector<std::string>({"lost", "reset"}), m_events);

    // The reset fails, the mode switch's succeeds.
    Calls().Script("TestCooperativeLevel", D3DERR_DEVICENOTRESET);
    Calls().Script("Reset", D3DERR_DEVICELOST);
    // The answer 2 tells a recovery through the mode switch from a plain reset. The listener sees
    // one more lost and reset pair, although two resets were tried.
    EXPECT_EQ(2, m_device->CheckDevice());
    EXPECT_EQ(std::vector<std::string>({"lost", "reset", "lost", "reset"}), m_events);
    m_device->UnregisterResetCallback(&m_listener);
}

TEST_F(DeviceResetTest, WindowedModeTakesTheDesktopFormatAndADepthFormatFoundForIt)
{
    void* window = tkx::g_Kernel->GetEngineCfg()->m_mainWnd;
    // Fullscreen comes first and shows the device's own formats in use, so the windowed half below
    // starts from a known state.
    ASSERT_TRUE(m_device->SwitchDisplayMode(window, 800, 600, true));
    EXPECT_EQ(m_device->m_surfaceFormat, m_device->GetPresentParams().BackBufferFormat);
    EXPECT_EQ(m_device->m_depthStencilFormat, m_device->GetPresentParams().AutoDepthStencilFormat);
    EXPECT_FALSE(m_device->GetPresentParams().Windowed);

    test::LogCapture log;
    ASSERT_TRUE(m_device->SwitchDisplayMode(window, 640, 480, false));
    EXPECT_TRUE(Logged(log, "Switching display modes: width = 640, height = 480, fullscreen = 0"));
    EXPECT_TRUE(Logged(log, "Device reset ok"));
    EXPECT_EQ(m_profile.desktopMode.Format, m_device->GetPresentParams().BackBufferFormat);
    D3DFORMAT windowedDepth = D3DFMT_UNKNOWN;
    // The expected depth format comes from the device's own search with the desktop format and 16.
    // The test thus pins which search feeds the present parameters, not one particular format.
    ASSERT_TRUE(m_device->FindDepthFormat(m_profile.desktopMode.Format, windowedDepth, 16));
    EXPECT_EQ(windowedDepth, m_device->GetPresentParams().AutoDepthStencilFormat);
    EXPECT_TRUE(m_device->GetPresentParams().Windowed);
    const std::vector<std::string> texts = Calls().Texts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Reset(640,480)"));
}

}  // namespace
