/*
 * Drives the render device on a backend that records each call it receives, then compares the
 * device's own answers with the recorded calls. Tests on DeviceFrameTest begin with a device
 * already up and an empty call log, so exact counts and call texts cover the test's own work.
 * Where a failure is needed, Script sets the result of a named backend call before the device
 * method that makes it. The thread guard tests combine three settings, the render thread id, the
 * guard switch and mt_render_in_separate_thread, and collect asserts in a recorder instead of
 * stopping.
 */
#include "RecordingDeviceFixture.h"

#include "platform/Thread.h"

#include <thread>

namespace {

class DeviceFrameTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the bodies use m_device
        // without checking that it came up.
        ASSERT_TRUE(Bring());
        // Bringing the device up makes backend calls of its own; dropping them lets the tests
        // compare the whole log.
        Calls().Clear();
    }
};

TEST_F(DeviceFrameTest, NeutralGammaIsTheLinearRamp)
{
    m_device->SetGamma(0.5f, 0.5f, 0.5f);
    const D3DGAMMARAMP& ramp = m_device->GetGammaRamp();
    for (int i = 0; i < 256; ++i) {
        // The ramp steps by 65535 / 256 with the fraction cut off: entry 1 is 255 (255.99 cut) and
        // entry 255 is 65279, so even the last entry stays below 65535.
        ASSERT_EQ(uint16_t(i * 65535 / 256), ramp.red[i]) << i;
        ASSERT_EQ(ramp.red[i], ramp.green[i]);
        ASSERT_EQ(ramp.red[i], ramp.blue[i]);
    }
    EXPECT_EQ(255, ramp.red[1]);
    EXPECT_EQ(65279, ramp.red[255]);
    // The whole log is compared, so a second ramp upload or any other call in SetGamma would fail
    // here too.
    EXPECT_EQ((std::vector<std::string>{"SetGammaRamp(0,0)"}), Calls().Texts());
}

TEST_F(DeviceFrameTest, DefaultGammaSettingsBrightenStrongly)
{
    m_device->SetGamma(1.0f, 1.0f, 1.0f);
    const D3DGAMMARAMP& ramp = m_device->GetGammaRamp();
    // Full settings give a ramp with a flat floor at half of the 16-bit range up to entry 64 and a
    // ceiling from entry 96. The entries between, 65 to 95, are left unchecked.
    for (int i = 0; i <= 64; ++i)
        EXPECT_EQ(32767, ramp.red[i]) << i;
    for (int i = 96; i < 256; ++i)
        EXPECT_EQ(65535, ramp.red[i]) << i;
}

TEST_F(RecordingDeviceTest, GammaWithoutADeviceMakesNoCall)
{
    // The plain fixture is used because DeviceFrameTest would already have brought the device up.
    // Here the object is created but no backend device exists to take the ramp.
    NewDevice();
    ASSERT_TRUE(m_device->Create());
    m_device->SetGamma(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(0u, Calls().Count("SetGammaRamp"));
    // Entry 255 would be 65279 had the neutral ramp been computed, so zero shows that the stored
    // ramp is left alone as well.
    EXPECT_EQ(0, m_device->GetGammaRamp().red[255]);
}

TEST_F(DeviceFrameTest, VirtualCoordinatesScaleToTheBackBuffer)
{
    // The virtual screen is 1024 x 768 and the back buffer 256 x 256, so x is divided by 4 and y
    // by 3. The way back multiplies: 64 * 4 = 256 and 128 * 3 = 384. Unequal factors catch swapped
    // axes.
    float x = 1024, y = 768;
    m_device->VirtualToScreen(x, y);
    EXPECT_FLOAT_EQ(256.0f, x);
    EXPECT_FLOAT_EQ(256.0f, y);
    x = 64;
    y = 128;
    m_device->ScreenToVirtual(x, y);
    EXPECT_FLOAT_EQ(256.0f, x);
    EXPECT_FLOAT_EQ(384.0f, y);
}

TEST_F(DeviceFrameTest, ClearWithStencilResetsTheMaskLevelOfTheTarget)
{
    // The level stays at -1 until a clear includes D3DCLEAR_STENCIL, which brings it to 0. A
    // colour-only clear must not touch it, and neither clear may touch the level kept for target
    // 1.
    ASSERT_EQ(-1, m_device->GetStencilMaskLevel(0));
    m_device->Clear(D3DCLEAR_TARGET, 0xFF336699);
    EXPECT_EQ(-1, m_device->GetStencilMaskLevel(0));
    m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0);
    EXPECT_EQ(0, m_device->GetStencilMaskLevel(0));
    EXPECT_EQ(-1, m_device->GetStencilMaskLevel(1));
    // The second argument is the flag mask: 1 for the target alone, 7 for target, depth and
    // stencil together. The third is the colour, 4281558681 being 0xFF336699 in decimal.
    EXPECT_EQ((std::vector<std::string>{"Clear(0,1,4281558681,1065353216,0)", "Clear(0,7,0,1065353216,0)"}),
              Calls().Texts());
}

TEST_F(DeviceFrameTest, ClearFailureIsTheLastResult)
{
    // Clear's result is not looked at by the test, so the stored last error is how the failure is
    // seen.
    Calls().Script("Clear", D3DERR_DEVICELOST);
    m_device->Clear(D3DCLEAR_TARGET, 0);
    EXPECT_STREQ("D3DERR_DEVICELOST", m_device->GetLastErrorName());
}

TEST_F(DeviceFrameTest, ViewportIsStoredAndSent)
{
    const D3DVIEWPORT9 viewport = {16, 16, 32, 32, 0.0f, 1.0f};
    EXPECT_TRUE(m_device->SetViewport(viewport));
    // Left uninitialised because GetViewport fills it in; the values read below can come only from
    // the device.
    D3DVIEWPORT9 stored;
    m_device->GetViewport(&stored);
    EXPECT_EQ(16u, stored.X);
    EXPECT_EQ(32u, stored.Height);
    Calls().Script("SetViewport", D3DERR_INVALIDCALL);
    EXPECT_FALSE(m_device->SetViewport(viewport));
    // The refused call is counted too: the same viewport is sent again rather than skipped as
    // already set.
    EXPECT_EQ(2u, Calls().Count("SetViewport"));
}

TEST_F(DeviceFrameTest, FrameStatisticsCountAndReset)
{
    // Bringing the device up may already have changed states, so the counters are zeroed before
    // counting.
    m_device->ResetFrameStatistics();
    m_device->SetRenderState(D3DRS_ZENABLE, 0);
    m_device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_ADD);
    // The address is made up and only has to differ from the texture already set. Nothing on this
    // path may dereference it.
    m_device->SetTextureCached(0, reinterpret_cast<IDirect3DBaseTexture9*>(0x10));
    tkx::FrameStatistics statistics;
    m_device->GetFrameStatistics(&statistics);
    EXPECT_EQ(1u, statistics.renderStateChanges);
    EXPECT_EQ(1u, statistics.textureStageStateChanges);
    EXPECT_EQ(1u, statistics.textureChanges);
    m_device->ResetFrameStatistics();
    m_device->GetFrameStatistics(&statistics);
    EXPECT_EQ(0u, statistics.renderStateChanges + statistics.textureChanges);
    tkx::ResourceStatistics resources;
    m_device->GetResourceStatistics(&resources);
    EXPECT_EQ(0u, resources.staticTextureCount);
}

// Runs the calls on another thread while the guard is on and rendering has its own thread.
template <typename Calls> void OnOtherThread(Calls calls)
{
    std::thread thread(calls);
    // Joining before returning means the caller reads the recorded asserts and calls only after
    // the other thread has finished with them.
    thread.join();
}

TEST_F(DeviceFrameTest, GuardAssertsFromAnotherThreadAndTheCallStillRuns)
{
    auto separate = Set(CVAR(mt_render_in_separate_thread), "yes");
    // The test's own thread becomes the render thread, which makes any call from OnOtherThread a
    // foreign one.
    m_device->SetRenderThreadId(platform::CurrentThreadId());
    m_device->EnableThreadSafeGuard(true);
    test::AssertRecorder asserts;
    OnOtherThread([this] { m_device->SetRenderState(D3DRS_ZENABLE, 0); });
    EXPECT_EQ((std::vector<std::string>{kRenderThreadGuardText}), asserts.texts());
    // The guard only reports: the state change still reaches the backend after the assert.
    EXPECT_EQ(1u, Calls().Count("SetRenderState"));

    // Emptied so that the next check sees only what the render thread's own call raises, which
    // must be nothing.
    asserts.clear();
    m_device->SetRenderState(D3DRS_ZENABLE, 1);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(DeviceFrameTest, ExemptOperationsNeverAssert)
{
    auto separate = Set(CVAR(mt_render_in_separate_thread), "yes");
    // An id other than the current one makes this very thread the wrong one, so each guarded call
    // from here would assert without starting a second thread.
    m_device->SetRenderThreadId(platform::CurrentThreadId() + 1);
    m_device->EnableThreadSafeGuard(true);
    test::AssertRecorder asserts;
    float x = 1, y = 1;
    m_device->VirtualToScreen(x, y);
    m_device->ScreenToVirtual(x, y);
    m_device->GetLastErrorName();
    // The reference is added before it is released, so the count ends where it began and the
    // device survives the test.
    m_device->AddRef();
    m_device->Release();
    m_device->SetRenderThreadId(7);
    m_device->EnableThreadSafeGuard(true);
    EXPECT_TRUE(asserts.texts().empty());
    // The counter-check: a guarded operation does assert under the same settings, so the silence
    // above comes from the exemptions and not from a guard that is off.
    m_device->GetFeature(0);
    EXPECT_EQ(1u, asserts.texts().size());
}

TEST_F(DeviceFrameTest, GuardOffOrSingleThreadedRenderingNeverAsserts)
{
    m_device->SetRenderThreadId(platform::CurrentThreadId());
    test::AssertRecorder asserts;
    m_device->EnableThreadSafeGuard(false);
    {
        // The setting lasts only for this block. The first clear runs with separate rendering on
        // but the guard off, the second with the guard on but separate rendering no longer set;
        // either condition alone must stay silent.
        auto separate = Set(CVAR(mt_render_in_separate_thread), "yes");
        OnOtherThread([this] { m_device->Clear(D3DCLEAR_TARGET, 0); });
    }
    m_device->EnableThreadSafeGuard(true);
    OnOtherThread([this] { m_device->Clear(D3DCLEAR_TARGET, 0); });
    EXPECT_TRUE(asserts.texts().empty());
    EXPECT_EQ(2u, Calls().Count("Clear"));
}

TEST_F(DeviceFrameTest, EnablingTheGuardHandsTheDeviceOver)
{
    m_device->EnableThreadSafeGuard(true);
    m_device->EnableThreadSafeGuard(false);
    // Both calls are recorded, so switching the guard off hands the device over just as switching
    // it on does.
    EXPECT_EQ(2u, Calls().Count("HandOver"));
}

}  // namespace

TEST_F(DeviceFrameTest, CheckDeviceAnswersFromTheCooperativeLevel)
{
    const struct {
        HRESULT level;
        int answer;
    } cases[] = {
        {D3D_OK, 1},
        {D3DERR_DEVICELOST, 0},
        {D3DERR_DRIVERINTERNALERROR, 0},
        // The reset succeeds.
        {D3DERR_DEVICENOTRESET, 1},
    };
    for (const auto& c : cases) {
        // Scripted anew for each case, since the device asks for the cooperative level on each
        // check. Of the failing levels only D3DERR_DEVICENOTRESET ends in 1, because the device
        // then resets itself.
        Calls().Script("TestCooperativeLevel", c.level);
        EXPECT_EQ(c.answer, m_device->CheckDevice()) << c.level;
    }
}

TEST_F(DeviceFrameTest, SceneBracketAndPresentPassOnTheirResults)
{
    EXPECT_TRUE(m_device->BeginScene());
    EXPECT_TRUE(m_device->IsInScene());
    EXPECT_TRUE(m_device->EndScene());
    EXPECT_FALSE(m_device->IsInScene());
    EXPECT_TRUE(m_device->Present());

    Calls().Script("BeginScene", D3DERR_INVALIDCALL);
    EXPECT_FALSE(m_device->BeginScene());
    // A refused BeginScene must not leave the device believing that it is in a scene.
    EXPECT_FALSE(m_device->IsInScene());
    Calls().Script("Present", D3DERR_DEVICELOST);
    EXPECT_FALSE(m_device->Present());
    EXPECT_EQ(2u, Calls().Count("Present"));
}
