// Render to texture and display-mode switches of the render device on the OpenGL backend,
// checked by their pixels: a target filled by a draw or by a copy of the back buffer and then
// drawn as the full-screen quad, depth order in targets of two heights, and a headless switch.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/VertexTypes.h"
#include "support/LogCapture.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tkx::TexHandle;

constexpr uint32_t kTargetSize = 64;
constexpr int kColour = 1, kSelectTexture = 1, kSelectDiffuse = 2;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// Equal but for a step or two on each channel: the layer's vertical pixel centre is 1/256 pixel
// short (see GlDrawState.cpp), so the filtered row above an edge takes a trace of the next row.
bool Near(uint32_t expected, uint32_t rgb)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((expected >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

using testsupport::ScreenVertex;

class DeviceRenderTargetGlTest : public testsupport::GlDeviceTest {
protected:
    DeviceRenderTargetGlTest() : GlDeviceTest(int(kTargetSize)) {}
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Colours(kSelectDiffuse);
    }
    void TearDown() override
    {
        if (m_device) {
            m_device->ResetTexture(0);
            for (TexHandle& handle : m_targets)
                m_device->ReleaseTexture(handle);
            if (m_vertices >= 0)
                m_device->ReleaseVertexBuffer(m_vertices);
        }
        GlDeviceTest::TearDown();
    }
    // Stage 0 draws the vertex colour (kSelectDiffuse) or the texel (kSelectTexture).
    void Colours(int mode)
    {
        m_device->SetTextureOp(0, kColour, mode);
        if (mode == kSelectDiffuse)
            m_device->ResetTexture(0);
    }
    TexHandle Target(int width, int height)
    {
        const TexHandle handle = m_device->CreateRenderTargetTexture("rt", width, height);
        EXPECT_GE(handle, 0);
        m_targets.push_back(handle);
        return handle;
    }
    // A flat screen rectangle at depth z through the fixed-function draw.
    bool Rectangle(float left, float top, float right, float bottom, float z, uint32_t rgb)
    {
        if (m_vertices < 0)
            m_device->CreateVertexBuffer(&m_vertices, tkx::VERTEX_XYZWCT1, 4, "quad", 0);
        auto* v = static_cast<ScreenVertex*>(m_device->LockVertexBuffer(m_vertices, 4, 0, 0));
        if (!v)
            return false;
        const uint32_t color = 0xFF000000 | rgb;
        v[0] = {left, top, z, 1, color, 0, 0};
        v[1] = {right, top, z, 1, color, 1, 0};
        v[2] = {right, bottom, z, 1, color, 1, 1};
        v[3] = {left, bottom, z, 1, color, 0, 1};
        m_device->UnlockVertexBuffer(m_vertices);
        m_device->SetVertexBuffer(m_vertices);
        return m_device->DrawPrimitive(tkx::PRIMITIVE_TRIANGLE_FAN, 0, 2);
    }
    // The texture drawn over the whole back buffer as the full-screen quad.
    bool DrawAsFullScreenQuad(TexHandle texture)
    {
        m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF);
        Colours(kSelectTexture);
        m_device->SetTexture(0, texture, 0);
        const bool drawn = m_device->DrawFullScreenQuad(false);
        Colours(kSelectDiffuse);
        return drawn;
    }

    std::vector<TexHandle> m_targets;
    int m_vertices = -1;
};

// A red 16 x 16 marker at the top left of a black 64 x 64 target, put there by a draw into the
// target or by a copy of the back buffer, comes out at the top left of the back buffer.
TEST_F(DeviceRenderTargetGlTest, AMarkerInTheTargetIsTopLeftOnTheFullScreenQuad)
{
    const struct {
        const char* how;
        bool renderIntoTarget;
    } cases[] = {{"rendered into the target", true}, {"copied from the back buffer", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TexHandle target = Target(int(kTargetSize), int(kTargetSize));
        if (c.renderIntoTarget) {
            ASSERT_TRUE(m_device->RenderToTexStart(&target, false, nullptr));
        }
        m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
        ASSERT_TRUE(Rectangle(0, 0, 16, 16, 0.5f, kRed));
        if (c.renderIntoTarget)
            m_device->RenderToTexEnd();
        else
            m_device->StretchRenderTargetToTexture(&target);
        ASSERT_FALSE(m_device->IsRenderingToTexture());
        ASSERT_TRUE(DrawAsFullScreenQuad(target));
        const std::vector<uint32_t> frame = ReadBackRgb();
        const struct {
            uint32_t x, y, rgb;
        } pixels[] = {{0, 0, kRed}, {15, 15, kRed}, {16, 16, 0}, {60, 4, 0}, {4, 60, 0}, {63, 63, 0}};
        for (const auto& p : pixels)
            EXPECT_PRED2(Near, p.rgb, frame[p.y * kTargetSize + p.x]) << p.x << "," << p.y;
    }
}

// A near green quad, then a far red one over the whole target: green must win in every row of
// a 64 x 32 target and then of a 64 x 64 one, which needs a depth surface of its own height.
TEST_F(DeviceRenderTargetGlTest, DepthOrderHoldsInTargetsOfTheSameWidthAndTwoHeights)
{
    for (int height : {32, 64}) {
        SCOPED_TRACE(height);
        TexHandle target = Target(int(kTargetSize), height);
        ASSERT_TRUE(m_device->RenderToTexStart(&target, true, nullptr));
        m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
        ASSERT_TRUE(Rectangle(0, 0, float(kTargetSize), float(height), 0.25f, kGreen));
        ASSERT_TRUE(Rectangle(0, 0, float(kTargetSize), float(height), 0.75f, kRed));
        m_device->RenderToTexEnd();
        std::vector<uint32_t> texels(size_t(kTargetSize) * size_t(height));
        ASSERT_TRUE(m_device->ReadTexturePixels(texels.data(), target));
        for (int y : {0, height / 2, height - 1})
            EXPECT_EQ(kGreen, texels[size_t(y) * kTargetSize + 32] & 0xFFFFFF) << "row " << y;
    }
}

// A target's drawing copied into a second target, while the first is still drawn into (as the
// shadow blurs copy theirs) or afterwards, arrives with it: the copy runs on the GPU.
TEST_F(DeviceRenderTargetGlTest, ACopyOfATargetHoldsWhatWasDrawnIntoIt)
{
    for (const bool whileDrawing : {true, false}) {
        SCOPED_TRACE(whileDrawing ? "while drawing" : "afterwards");
        TexHandle drawn = Target(int(kTargetSize), int(kTargetSize));
        const TexHandle copy = Target(int(kTargetSize), int(kTargetSize));
        ASSERT_TRUE(m_device->RenderToTexStart(&drawn, false, nullptr));
        m_device->Clear(D3DCLEAR_TARGET, 0xFF000000);
        ASSERT_TRUE(Rectangle(0, 0, 16, 16, 0.5f, kRed));
        if (whileDrawing)
            m_device->CopyTexture(copy, drawn, false);
        m_device->RenderToTexEnd();
        if (!whileDrawing)
            m_device->CopyTexture(copy, drawn, false);
        std::vector<uint32_t> texels(size_t(kTargetSize) * kTargetSize);
        ASSERT_TRUE(m_device->ReadTexturePixels(texels.data(), copy));
        EXPECT_EQ(kRed, texels[4 * kTargetSize + 4] & 0xFFFFFF);
        EXPECT_EQ(0u, texels[40 * kTargetSize + 40] & 0xFFFFFF);
    }
}

// Windowed 640 x 480 on a headless display: the back buffer and its read-back take the new size.
// The layer refuses the reset while a default-pool resource lives, so the render targets, a
// cached depth surface and the shared targets alive before the switch prove them all released.
TEST_F(DeviceRenderTargetGlTest, HeadlessSwitchTo640x480Windowed)
{
    TexHandle target = Target(32, 32);
    ASSERT_TRUE(m_device->RenderToTexStart(&target, true, nullptr));
    m_device->RenderToTexEnd();
    ASSERT_GE(m_device->GetFrameBufferTexture(), 0);
    ASSERT_GE(m_device->GetBufferedRenderTarget(64), 0);
    test::LogCapture log;
    ASSERT_TRUE(m_device->SwitchDisplayMode(tkx::g_Kernel->GetEngineCfg()->m_mainWnd, 640, 480, false));
    EXPECT_EQ(640u, m_device->GetBackBufferDesc().Width);
    EXPECT_EQ(480u, m_device->GetBackBufferDesc().Height);
    D3DVIEWPORT9 viewport;
    m_device->GetViewport(&viewport);
    EXPECT_EQ(640u, viewport.Width);
    EXPECT_EQ(480u, viewport.Height);
    m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
    ASSERT_TRUE(Rectangle(600, 440, 640, 480, 0.5f, kBlue));
    const std::vector<uint32_t> frame = ReadBackRgb(640, 480);
    EXPECT_EQ(kBlue, frame[479 * 640 + 639]) << "bottom right drawn";
    EXPECT_EQ(0u, frame[0]);
    const std::vector<std::string> texts = log.texts();
    for (const char* line : {"Switching display modes: width = 640, height = 480, fullscreen = 0",
                             "Device reset ok", "Creating or resetting the device", "Back buffer format: X8R8G8B8"})
        EXPECT_TRUE(std::find(texts.begin(), texts.end(), line) != texts.end()) << line;
}

}  // namespace
