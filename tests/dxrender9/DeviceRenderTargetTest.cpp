// Render to texture on the recording backend: targets and depth surfaces set and restored,
// the size-keyed depth cache, refused starts, and the shared render-target textures.
#include "RecordingDeviceFixture.h"

namespace {

using tkx::TexHandle;

// Tests that count calls empty the log again after making their targets, so that the creation
// calls don't mix with those of the pass under test.
class DeviceRenderTargetTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        Calls().Clear();
    }
    TexHandle Target(int width, int height) { return m_device->CreateRenderTargetTexture("rt", width, height); }
    D3DVIEWPORT9 Viewport()
    {
        D3DVIEWPORT9 viewport;
        m_device->GetViewport(&viewport);
        return viewport;
    }
    // Matches the full text with its arguments, which tells SetRenderState(7,0) from
    // SetRenderState(7,1). Calls().Count goes by the call's name alone.
    size_t Count(const std::string& text)
    {
        const std::vector<std::string> texts = Calls().Texts();
        return size_t(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_F(DeviceRenderTargetTest, BadHandlesAndEndsWithoutAStartChangeNothing)
{
    // A negative handle is turned down before any backend call, and since no pass was opened, the
    // end that follows has nothing to restore.
    TexHandle negative = -1;
    EXPECT_FALSE(m_device->RenderToTexStart(&negative, true, nullptr));
    m_device->RenderToTexEnd();
    EXPECT_EQ(0u, Calls().Size());
    EXPECT_FALSE(m_device->IsRenderingToTexture());
}

TEST_F(DeviceRenderTargetTest, StartWithoutDepthSwitchesDepthOffAndTheEndRestoresEverything)
{
    TexHandle target = Target(64, 32);
    ASSERT_GE(target, 0);
    Calls().Clear();
    // A level on the back buffer's entry, index 0, shows below that the pass works on entry 1,
    // which starts at -1, and leaves the 4 in place.
    m_device->SetStencilMaskLevel(0, 4);
    ASSERT_TRUE(m_device->RenderToTexStart(&target, false, nullptr));
    EXPECT_EQ(64u, Viewport().Width);
    EXPECT_EQ(32u, Viewport().Height);
    EXPECT_EQ(1, m_device->GetStencilTarget());
    EXPECT_EQ(-1, m_device->GetStencilMaskLevel(1));
    EXPECT_EQ(4, m_device->GetStencilMaskLevel(0));
    EXPECT_EQ(1u, Count("SetRenderState(7,0)")) << "depth off for the pass";
    // Without depth the surface is unbound as well as the depth test switched off, and no depth
    // surface is created for the pass.
    EXPECT_EQ(1u, Count("SetDepthStencilSurface(0)"));
    EXPECT_EQ(0u, Calls().Count("CreateDepthStencilSurface"));
    Calls().Clear();
    m_device->RenderToTexEnd();
    // The back buffer is 256 wide, so the viewport comes back along with the stencil target, the
    // depth mode and both surfaces.
    EXPECT_EQ(256u, Viewport().Width);
    EXPECT_EQ(0, m_device->GetStencilTarget());
    EXPECT_EQ(1u, Count("SetRenderState(7,1)")) << "depth mode popped";
    EXPECT_EQ(1u, Calls().Count("SetRenderTarget"));
    EXPECT_EQ(1u, Calls().Count("SetDepthStencilSurface"));
    Calls().Clear();
    m_device->RenderToTexEnd();
    EXPECT_EQ(0u, Calls().Size()) << "a second end does nothing";
}

TEST_F(DeviceRenderTargetTest, DepthSurfacesAreCachedPerWidthAndHeightUntilTheReset)
{
    TexHandle wide = Target(64, 32), square = Target(64, 64);
    Calls().Clear();
    // The first size comes round again: three passes, but two surfaces created, as the third pass
    // finds the 64 x 32 one in the cache. The equal widths prove that the height is part of the
    // key.
    for (TexHandle* target : {&wide, &square, &wide}) {
        ASSERT_TRUE(m_device->RenderToTexStart(target, true, nullptr));
        m_device->RenderToTexEnd();
    }
    EXPECT_EQ(std::vector<std::string>({"CreateDepthStencilSurface(64,32,75,0,1)",
                                        "CreateDepthStencilSurface(64,64,75,0,1)"}),
              [&] {
                  std::vector<std::string> made;
                  // Keeps just the creation calls, in the order they were made; rfind with
                  // position 0 tests whether the text starts with the name.
                  for (const std::string& text : Calls().Texts())
                      if (text.rfind("CreateDepthStencilSurface", 0) == 0)
                          made.push_back(text);
                  return made;
              }());
    EXPECT_EQ(0u, Count("SetRenderState(7,0)")) << "with depth the depth mode stays";
    EXPECT_EQ(2u, m_device->GetDepthCacheSize());
    // Direct3D 9 refuses a reset while default-pool surfaces are alive, and depth surfaces belong
    // to that pool, so the cache has to be emptied for this to succeed.
    EXPECT_TRUE(m_device->Reset());
    EXPECT_EQ(0u, m_device->GetDepthCacheSize());
}

TEST_F(DeviceRenderTargetTest, ASecondStartIsRefusedAndTheBackBufferStillComesBack)
{
    TexHandle first = Target(32, 32), second = Target(16, 16);
    ASSERT_TRUE(m_device->RenderToTexStart(&first, false, nullptr));
    // Takes the assert that the nested start raises, so its text can be compared.
    test::AssertRecorder asserts;
    EXPECT_FALSE(m_device->RenderToTexStart(&second, false, nullptr));
    EXPECT_EQ(std::vector<std::string>({"RenderToTexStart without RenderToTexEnd"}), asserts.texts());
    // Still the first target's 32 and not the second's 16: the refused start has changed nothing
    // of the running pass.
    EXPECT_EQ(32u, Viewport().Width);
    // One end closes the first pass and goes straight back to the 256-wide back buffer, since the
    // refused start opened no pass that needs its own end.
    m_device->RenderToTexEnd();
    EXPECT_EQ(256u, Viewport().Width);
    EXPECT_FALSE(m_device->IsRenderingToTexture());
}

TEST_F(DeviceRenderTargetTest, AStartWhoseTargetIsRefusedUndoesItsSteps)
{
    TexHandle target = Target(32, 32);
    Calls().Clear();
    // The failure comes after the depth mode has been pushed, so the start has to undo that step
    // itself: no pass is open, and an end would do nothing.
    Calls().Script("SetRenderTarget", D3DERR_INVALIDCALL);
    test::LogCapture log;
    EXPECT_FALSE(m_device->RenderToTexStart(&target, false, nullptr));
    EXPECT_TRUE(Logged(log, "d3d: ERROR! RenderToTexStart:: Cannot set rt"));
    EXPECT_FALSE(m_device->IsRenderingToTexture());
    EXPECT_EQ(1u, Count("SetRenderState(7,1)")) << "the pushed depth mode is popped";
    // The scripted failure is used up by one call. A second start on the same target succeeds,
    // which shows that the failed one left no pass open.
    EXPECT_TRUE(m_device->RenderToTexStart(&target, false, nullptr));
    m_device->RenderToTexEnd();
}

TEST_F(DeviceRenderTargetTest, SharedTargetsOnePerSizeAndTheFrameBufferTextureAtTheNewSize)
{
    // Requests for one size share a handle, while another size gets a texture of its own.
    const TexHandle first = m_device->GetBufferedRenderTarget(256);
    EXPECT_GE(first, 0);
    EXPECT_EQ(first, m_device->GetBufferedRenderTarget(256));
    const TexHandle other = m_device->GetBufferedRenderTarget(128);
    EXPECT_NE(first, other);
    int width = 0, height = 0;
    m_device->GetTextureSize(other, &width, &height);
    EXPECT_EQ(128, width);

    TexHandle frame = m_device->GetFrameBufferTexture();
    m_device->GetTextureSize(frame, &width, &height);
    EXPECT_EQ(256, width);
    // The cvars are given the same size as the switch below, so configuration and call agree.
    auto wide = Set(CVAR(r_width), "1280");
    auto tall = Set(CVAR(r_height), "1024");
    ASSERT_TRUE(m_device->SwitchDisplayMode(tkx::g_Kernel->GetEngineCfg()->m_mainWnd, 1280, 1024, false));
    // Asked for again after the switch, because the texture follows the back buffer: 256 wide
    // before, 1280 x 1024 now.
    frame = m_device->GetFrameBufferTexture();
    m_device->GetTextureSize(frame, &width, &height);
    EXPECT_EQ(1280, width);
    EXPECT_EQ(1024, height);
}

TEST_F(DeviceRenderTargetTest, EveryRequestOfASharedTargetCarriesAReferenceOfItsOwn)
{
    // Reads the count by adding a reference and giving it back: with 2 held, AddRefTexture returns
    // 3 and the result is 2. The handle is passed by value, so the release can't alter the
    // caller's variable.
    const auto references = [&](TexHandle handle) {
        const int count = m_device->AddRefTexture(handle);
        m_device->ReleaseTexture(handle);
        return count - 1;
    };
    TexHandle first = m_device->GetBufferedRenderTarget(64);
    ASSERT_GE(first, 0);
    // Taking off the reference that the first request returned leaves the baseline. If the device
    // holds 1, the count runs 2 after the first request, 3 after the second, then 2 and 1 as the
    // holders release.
    const int kept = references(first) - 1;  // the device's own
    TexHandle second = m_device->GetBufferedRenderTarget(64);
    EXPECT_EQ(first, second);
    EXPECT_EQ(kept + 2, references(first));
    m_device->ReleaseTexture(first);
    EXPECT_EQ(kept + 1, references(second)) << "the second holder's target survives the first release";
    m_device->ReleaseTexture(second);
    // The handle may still be used after its holder's release only because the device's own
    // reference keeps the target alive.
    EXPECT_EQ(kept, references(second));
    // The device's reference keeps the target for the next request.
    EXPECT_EQ(second, m_device->GetBufferedRenderTarget(64));
}

TEST_F(DeviceRenderTargetTest, StretchCopiesRenderTargetZeroOntoTheTexture)
{
    TexHandle target = Target(32, 32);
    TexHandle negative = -1;
    Calls().Clear();
    // The negative handle goes first, on an empty log, to show that it reaches no backend call;
    // the valid one then makes exactly one copy.
    m_device->StretchRenderTargetToTexture(&negative);
    EXPECT_EQ(0u, Calls().Size());
    m_device->StretchRenderTargetToTexture(&target);
    EXPECT_EQ(1u, Calls().Count("StretchRect"));
}

}  // namespace
