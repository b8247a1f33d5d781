/*
 * Draws with the real device into a 256 x 256 OpenGL window and checks the resulting pixels. Most
 * tests clear the back buffer to a known colour, read it back through the fixture and compare
 * single points or the whole image; the others check capabilities, the screenshot file and shader
 * loading. A clear obeys the current viewport and its flags, so what a test sets before clearing
 * decides which pixels may change.
 */
#include "dxrender9/CDevice.h"
#include "dxrender9/shaders/IHlslShader.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kDeviceSize = 256;

// The real device on the OpenGL backend in a 256 x 256 window.
class CDeviceGlTest : public testsupport::GlDeviceTest {
protected:
    CDeviceGlTest() : GlDeviceTest(int(kDeviceSize)) {}
    // Pixels are stored row by row from the top, so (16, 15) is element 15 * 256 + 16 = 3856. The
    // top byte is masked off because the X8 channel carries no colour. Coordinates must stay below
    // kDeviceSize; nothing checks them.
    static uint32_t At(const std::vector<uint32_t>& pixels, uint32_t x, uint32_t y)
    {
        return pixels[y * kDeviceSize + x] & 0xFFFFFF;
    }
};

TEST_F(CDeviceGlTest, HeadlessDeviceHasTheRequestedBackBuffer)
{
    EXPECT_EQ(kDeviceSize, m_device->GetBackBufferDesc().Width);
    EXPECT_EQ(kDeviceSize, m_device->GetBackBufferDesc().Height);
    EXPECT_EQ(D3DFMT_X8R8G8B8, m_device->GetBackBufferDesc().Format);
    EXPECT_TRUE(m_device->GetFeature(tkx::FEATURE_STENCIL));
    EXPECT_TRUE(m_device->GetFeature(tkx::FEATURE_PS30));
    EXPECT_GE(m_device->GetCaps().MaxTextureWidth, 2048u);
}

TEST_F(CDeviceGlTest, AClearedFrameSavesAsATgaScreenshot)
{
    test::TempFolder folder;
    m_device->Clear(D3DCLEAR_TARGET, 0xFF336699);
    const std::string path = folder / "frame.tga";
    ASSERT_TRUE(m_device->Screenshot(path.c_str(), int(kDeviceSize), int(kDeviceSize)));
    const std::string file = test::ReadWholeFile(path);
    // An 18-byte header and three bytes a pixel: 18 + 256 * 256 * 3 = 196626.
    ASSERT_EQ(18u + kDeviceSize * kDeviceSize * 3, file.size());
    // The length is passed explicitly because the header starts with a zero byte, which would end
    // a plain C string. The size 256 is written out as the little-endian bytes 0, 1 for width and
    // height, so changing kDeviceSize means changing this too.
    const std::string header("\0\0\2\0\0\0\0\0\0\0\0\0\0\1\0\1\x18\x20", 18);
    EXPECT_EQ(header, file.substr(0, 18));
    size_t wrong = 0;
    // TGA stores blue first, so colour 0x336699 appears in the file as 99 66 33.
    for (size_t at = 18; at < file.size(); at += 3)
        wrong += file.compare(at, 3, "\x99\x66\x33") != 0;
    EXPECT_EQ(0u, wrong);
}

TEST_F(CDeviceGlTest, ClearFillsEveryPixel)
{
    m_device->Clear(D3DCLEAR_TARGET, 0xFF336699);
    const std::vector<uint32_t> pixels = ReadBack();
    size_t wrong = 0;
    for (uint32_t pixel : pixels)
        wrong += (pixel & 0xFFFFFF) != 0x336699;
    EXPECT_EQ(0u, wrong);
}

TEST_F(CDeviceGlTest, ClearAfterSetViewportChangesOnlyThatSquare)
{
    m_device->Clear(D3DCLEAR_TARGET, 0xFF000000);
    // The square covers 16 to 47 in both directions. The points below sit on its corners and one
    // pixel outside its edges, which catches an off-by-one. A vertically flipped clear would land
    // on rows 208 to 239 and fail too.
    ASSERT_TRUE(m_device->SetViewport({16, 16, 32, 32, 0.0f, 1.0f}));
    m_device->Clear(D3DCLEAR_TARGET, 0xFFFF8000);
    const std::vector<uint32_t> pixels = ReadBack();
    EXPECT_EQ(0xFF8000u, At(pixels, 16, 16));
    EXPECT_EQ(0xFF8000u, At(pixels, 47, 47));
    EXPECT_EQ(0xFF8000u, At(pixels, 30, 20));
    EXPECT_EQ(0u, At(pixels, 15, 16));
    EXPECT_EQ(0u, At(pixels, 16, 15));
    EXPECT_EQ(0u, At(pixels, 48, 47));
    EXPECT_EQ(0u, At(pixels, 47, 48));
    EXPECT_EQ(0u, At(pixels, 200, 200));
}

TEST_F(CDeviceGlTest, DepthAndStencilClearLeavesColour)
{
    m_device->Clear(D3DCLEAR_TARGET, 0xFF204060);
    // White is passed but D3DCLEAR_TARGET is not, so the colour argument must have no effect.
    m_device->Clear(D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFFFFFFFF);
    EXPECT_EQ(nullptr, m_device->GetLastErrorName());
    const std::vector<uint32_t> pixels = ReadBack();
    EXPECT_EQ(0x204060u, At(pixels, 128, 128));
    EXPECT_EQ(0x204060u, At(pixels, 0, 255));
    EXPECT_EQ(0, m_device->GetStencilMaskLevel(0));
}

}  // namespace

namespace {

// The render thread draws in a context of its own, sharing the back buffer with the main one.
TEST_F(CDeviceGlTest, RenderThreadClearIsSeenByTheMainThreadAfterTheHandOver)
{
    m_device->Clear(D3DCLEAR_TARGET, 0xFF000000);
    // The guard goes on before the second thread exists and comes off only after the join, so two
    // threads never share the device without it.
    m_device->EnableThreadSafeGuard(true);
    std::thread render([this] {
        m_device->Clear(D3DCLEAR_TARGET, 0xFF10E020);
        m_device->GetD3DDevice()->Present(nullptr, nullptr, nullptr, nullptr);
        // The hand-over is the render thread's last step; the join then places it before the main
        // thread's read.
        m_device->GetD3DDevice()->HandOver();
    });
    render.join();
    m_device->EnableThreadSafeGuard(false);
    const std::vector<uint32_t> pixels = ReadBack();
    EXPECT_EQ(0x10E020u, At(pixels, 128, 128));
    EXPECT_EQ(nullptr, m_device->GetLastErrorName());
}

// The demo shaders compile, and GL accepts them, through the device's loaders.
TEST_F(CDeviceGlTest, DemoShadersLoadThroughTheDevice)
{
    // Without the variable the shaders are looked for under the current folder, so the test must
    // then start in the source root.
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    const std::string folder = std::string(source ? source : ".") + "/data/shaders/";
    const struct {
        const char* file;
        const char* entry;
        int profile;
    } shaders[] = {
        {"impostorTest_vs11.vs", "ImpostorVS", tkx::HLSL_VS_1_1},
        {"impostorTest_ps11.ps", "ImpostorPS", tkx::HLSL_PS_1_1},
        {"grassShadows.vs", "GrassVS", tkx::HLSL_VS_1_1},
        {"grassShadows.ps", "GrassPS", tkx::HLSL_PS_1_1},
    };
    for (const auto& shader : shaders) {
        // The joined path is a temporary that lives until the call returns.
        tkx::IHlslShader* loaded = m_device->LoadHlslShader((folder + shader.file).c_str(), shader.entry,
                                                            shader.profile, {});
        ASSERT_NE(nullptr, loaded) << shader.file;
        loaded->Release();
    }
}

}  // namespace
