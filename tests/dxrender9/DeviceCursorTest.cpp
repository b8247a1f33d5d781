// The hardware cursor on the recording backend: which image reaches the layer, the reference
// the device holds, the cached and animated updates and the cursor position.
#include "TextureFixture.h"

#include "platform/window/WindowSystem.h"
#include "support/GlTestEnvironment.h"

namespace {

using tkx::TexHandle;

class DeviceCursorTest : public TextureTest {
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        // The lambda reads m_now at each call, so animation time stands still until a test assigns
        // a new value.
        Manager().SetFrameClock([this] { return m_now; });
    }
    // Four frames coloured 0..3 at 10 frames per second, looped.
    TexHandle FourFrames()
    {
        WriteFrames("c0", {0, 1, 2, 3}, ".dds");
        return Load(WriteDescription("c.anim", m_folder / "c%%.dds", 10, 1), 4);
    }
    int References(TexHandle handle) { return Manager().Entry(handle)->refCount; }
    // The image colour of the last cursor image sent, or -1 when none was sent.
    int64_t LastImageColour()
    {
        // The decrement sits inside the condition, so the unsigned index stops at zero without
        // wrapping, and an empty log falls through to -1. Masking off alpha turns 0xFF000002 into
        // 2, and no 24-bit colour can be mistaken for -1.
        for (size_t i = Calls().Size(); i-- > 0;)
            if (std::string(Calls().At(i).name) == "SetCursorProperties")
                return int64_t(Calls().At(i).arguments[3] & 0xFFFFFF);
        return -1;
    }

    // Time in milliseconds: at 10 frames per second each frame lasts 100.
    uint32_t m_now = 0;
};

TEST_F(DeviceCursorTest, AFrameOutsideTheAnimationShowsFrameZeroButIsKept)
{
    const TexHandle cursor = FourFrames();
    ASSERT_GE(cursor, 0);
    Calls().Clear();
    // Frame 7 does not exist among four frames, so the image sent is frame 0, the opaque black
    // 0xFF000000.
    ASSERT_TRUE(m_device->SetCursor(cursor, 3, 5, 7));
    EXPECT_EQ("SetCursorProperties(3,5,4," + std::to_string(0xFF000000u) + ")", Calls().Text(0));
    Calls().Clear();
    // The cached call compares against the requested frame 7, not the frame 0 that was shown. Had
    // the device stored 0, this repeat would send the image again.
    EXPECT_TRUE(m_device->SetCursorCached(cursor, 3, 5, 7));
    EXPECT_EQ(0u, Calls().Size());
    EXPECT_TRUE(m_device->SetCursorCached(cursor, 3, 5, 2));
    EXPECT_EQ(2, LastImageColour());
}

TEST_F(DeviceCursorTest, TheDeviceHoldsOneReferenceOnTheCursorTexture)
{
    const TexHandle first = Load(WriteArgbDds("first.dds", 32, {0xFF0000FFu}), 0);
    const TexHandle second = Load(WriteArgbDds("second.dds", 32, {0xFF00FF00u}), 0);
    ASSERT_TRUE(m_device->SetCursor(first, 0, 0, 0));
    ASSERT_TRUE(m_device->SetCursor(first, 1, 1, 0));
    // One reference comes from loading and one from the device. Setting the same texture with
    // another hot spot must not add a third.
    EXPECT_EQ(2, References(first));
    ASSERT_TRUE(m_device->SetCursor(second, 0, 0, 0));
    EXPECT_EQ(1, References(first));
    EXPECT_EQ(2, References(second));

    // A refused image changes nothing.
    Calls().Script("SetCursorProperties", D3DERR_INVALIDCALL);
    EXPECT_FALSE(m_device->SetCursor(first, 0, 0, 0));
    // The counts show that references change hands after the backend has accepted the image;
    // swapping them earlier would leave the device holding the refused texture.
    EXPECT_EQ(1, References(first));
    EXPECT_EQ(2, References(second));
    EXPECT_FALSE(m_device->SetCursor(-1, 0, 0, 0));
    EXPECT_FALSE(m_device->SetCursor(999, 0, 0, 0));
}

TEST_F(DeviceCursorTest, UpdateFollowsTheAnimationClock)
{
    // Without a cursor there is nothing to update, and the call reports false.
    EXPECT_FALSE(m_device->UpdateCursor());
    const TexHandle cursor = FourFrames();
    ASSERT_TRUE(m_device->SetCursor(cursor, 0, 0, 0));
    Calls().Clear();
    EXPECT_TRUE(m_device->UpdateCursor());
    // The clock is still at 0 and frame 0 is already shown, so the update succeeds without sending
    // an image.
    EXPECT_EQ(0u, Calls().Size());
    // 250 ms at 10 frames per second is 2.5 frames, which rounds down to frame 2.
    m_now = 250;
    EXPECT_TRUE(m_device->UpdateCursor());
    EXPECT_EQ(2, LastImageColour());
}

TEST_F(DeviceCursorTest, AResetShowsFrameZeroOfTheCursorAgain)
{
    const TexHandle cursor = FourFrames();
    ASSERT_TRUE(m_device->SetCursor(cursor, 0, 0, 2));
    Calls().Clear();
    ASSERT_TRUE(m_device->Reset());
    // The cursor was on frame 2 before the reset, so colour 0 proves that the image was sent
    // afresh from the start of the animation.
    EXPECT_EQ(0, LastImageColour());
    // Restoring the cursor must not take a further reference, or each reset would leak one.
    EXPECT_EQ(2, References(cursor));

    auto noCursor = Set(CVAR(r_dxcursor), "no");
    Calls().Clear();
    ASSERT_TRUE(m_device->Reset());
    EXPECT_EQ(0u, Calls().Count("SetCursorProperties"));
}

TEST_F(DeviceCursorTest, HardwareCursorUseBySizeAndMode)
{
    const TexHandle small = Load(WriteArgbDds("small.dds", 32, {0xFFFFFFFFu}), 0);
    const TexHandle large = Load(WriteArgbDds("large.dds", 64, {0xFFFFFFFFu}), 0);
    EXPECT_TRUE(m_device->CanUseHardwareCursor(small));
    EXPECT_TRUE(m_device->CanUseHardwareCursor(large));
    // The full-screen setting is read at the time of the query, with no reset in between. It rules
    // out the 64-pixel image, while the 32-pixel one passes in both modes.
    auto fullScreen = Set(CVAR(r_fullScreen), "yes");
    EXPECT_TRUE(m_device->CanUseHardwareCursor(small));
    EXPECT_FALSE(m_device->CanUseHardwareCursor(large));
}

// The device on a real (offscreen) window placed at screen (100, 50).
class DeviceCursorPositionTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        m_windows = platform::CreateWindowSystem();
        ASSERT_TRUE(m_windows);
        void* window = m_windows->CreateMainWindow("cursor", 64, 64, false);
        ASSERT_TRUE(window);
        // The video driver stays loaded: what it keeps for the process is no leak.
        testsupport::PinLoadedLibraries();
        ASSERT_TRUE(m_windows->PlaceWindow(window, 100, 50, 64, 64));
        // The window is handed over before Bring, so the device is created on it and can use its
        // screen position.
        tkx::g_Kernel->GetEngineCfg()->m_mainWnd = window;
        ASSERT_TRUE(Bring());
        Calls().Clear();
    }
    void TearDown() override
    {
        // The device is released here, while m_windows lives until the fixture is destroyed, so
        // the window outlasts the device that uses it.
        if (m_device)
            m_device->Release();
        m_device = nullptr;
    }

    std::unique_ptr<platform::WindowSystem> m_windows;
};

TEST_F(DeviceCursorPositionTest, WindowedPositionsAreClientCoordinates)
{
    m_device->SetCursorPosition(10, 20);
    // The window origin is added in windowed mode: 100 + 10 = 110 and 50 + 20 = 70. In full-screen
    // mode the same position passes through unchanged.
    EXPECT_EQ("SetCursorPosition(110,70,1)", Calls().Text(0));
    auto fullScreen = Set(CVAR(r_fullScreen), "yes");
    m_device->SetCursorPosition(10, 20);
    EXPECT_EQ("SetCursorPosition(10,20,1)", Calls().Text(1));
    m_device->ShowCursor(true);
    EXPECT_EQ("ShowCursor(1)", Calls().Text(2));
}

}  // namespace
