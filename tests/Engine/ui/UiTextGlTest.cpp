// Text of the UI server drawn on the real render device through the GL layer: the glyph quads
// of the test font's opaque white page land on the expected pixels in their codes' colours, and
// a system font's glyph edges blend the text colour over the background by their coverage.
#include "Engine/ui/Font.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/UiTestFont.h"
#include "support/ReadBackPng.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// A 1024 x 1024 window: x maps 1:1 from the interface, y by 4/3.
constexpr uint32_t kSize = 1024;
constexpr uint32_t kBackground = 0x102030;

class UiTextGlTest : public testsupport::GlDeviceTest {
protected:
    UiTextGlTest() : GlDeviceTest(int(kSize)) {}
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app = std::make_unique<UiApplication>(m_device);
        fontsPath = std::make_unique<test::CVarOverride>(
            CVAR(ui_pathToFonts), m_folder.Write("fonts.xml", "<Fonts>" + TestFontItem(m_folder) + "</Fonts>").c_str());
        framesPath = std::make_unique<test::CVarOverride>(CVAR(ui_pathToFrames),
                                                          m_folder.Write("frames.xml", "<Themes/>").c_str());
        server = std::make_unique<tkx::GfxServer>(m_device);
        server->SetReady();
        ASSERT_TRUE(server->Create(CStr(m_folder.Write("schema.xml", TestFontSchema()).c_str())));
    }
    void TearDown() override
    {
        testsupport::SaveReadBackOnFailure(m_pixels, kSize, kSize);
        server.reset();
        app.reset();
        GlDeviceTest::TearDown();
    }
    uint32_t At(uint32_t x, uint32_t y) const { return m_pixels[y * kSize + x] & 0xFFFFFF; }

    test::TempFolder m_folder;
    std::unique_ptr<test::CVarOverride> fontsPath, framesPath;
    std::unique_ptr<UiApplication> app;
    std::unique_ptr<tkx::GfxServer> server;
    std::vector<uint32_t> m_pixels;
};

TEST_F(UiTextGlTest, GlyphQuadsCoverTheirPixelsInTheCodesColours)
{
    ASSERT_TRUE(m_device->BeginScene());
    m_device->Clear(D3DCLEAR_TARGET, 0xFF000000u | kBackground);
    UiDrawContext context;
    context.rect = context.visibleRect = context.clientRect = context.visibleClientRect = {0, 0, 1024, 768};
    // Interface (100, 60) is pixel (100, 80); each glyph 10 x 12 pixels from x + 0.5, y + 0.5.
    server->DrawString(context, {100, 60}, CStr("@ff00ff00a@ffff0000b#@c"), 0, 0, tkx::kAlignLeft);
    m_device->EndScene();
    uint32_t width = 0, height = 0;
    ASSERT_EQ(D3D_OK, m_device->GetD3DDevice()->ReadBackBuffer(m_pixels, width, height));
    ASSERT_EQ(kSize, width);
    ASSERT_EQ(kSize, height);
    struct Probe {
        uint32_t x, y, colour;
    };
    const Probe probes[] = {
        {101, 81, 0x00ff00}, {110, 92, 0x00ff00}, {105, 86, 0x00ff00},                      // "a"
        {111, 81, 0xff0000}, {120, 92, 0xff0000},                                           // "b"
        {125, 86, 0xff0000}, {135, 86, 0xff0000},                                           // "@" and "c"
        {100, 86, kBackground}, {105, 80, kBackground}, {105, 93, kBackground}, {141, 86, kBackground},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(probe.colour, At(probe.x, probe.y)) << probe.x << ", " << probe.y;
}

// Grey text on a 0x50 background: every pixel of a glyph's quad is the text colour mixed with
// the background by the page's coverage at its texel, so edges lie between the two.
TEST_F(UiTextGlTest, SystemFontEdgesMixTextAndBackgroundByCoverage)
{
    constexpr int kText = 0xA0, kGround = 0x50;
    const int fontId = server->GetFont(CStr("DejaVu Sans"), 20, false, 0, 1251);
    const tkx::Font* font = server->GetFontById(fontId);
    ASSERT_NE(font, nullptr);
    const tkx::Glyph* glyph = font->GetGlyph('O');
    ASSERT_NE(glyph, nullptr);
    const tkx::TexHandle page = font->GetTextures()[size_t(glyph->texture)];
    int pageWidth = 0, pageHeight = 0;
    m_device->GetTextureSize(page, &pageWidth, &pageHeight);
    std::vector<uint32_t> coverage(size_t(pageWidth) * size_t(pageHeight));
    ASSERT_TRUE(m_device->ReadTexturePixels(coverage.data(), page));

    ASSERT_TRUE(m_device->BeginScene());
    m_device->Clear(D3DCLEAR_TARGET, 0xFF505050u);
    UiDrawContext context;
    context.rect = context.visibleRect = context.clientRect = context.visibleClientRect = {0, 0, 1024, 768};
    server->DrawString(context, {100, 60}, CStr("@ffa0a0a0O"), fontId, 0, tkx::kAlignLeft);
    m_device->EndScene();
    uint32_t width = 0, height = 0;
    ASSERT_EQ(D3D_OK, m_device->GetD3DDevice()->ReadBackBuffer(m_pixels, width, height));

    // The quad starts half a pixel right of and below the pen (100, 80) plus the bearing and
    // maps texel for texel.
    const int left = int(std::trunc(100 + glyph->a)) + 1, top = 81;
    const int u = int(std::lround(glyph->u0 * float(pageWidth))), v = int(std::lround(glyph->v0 * float(pageHeight)));
    int edges = 0;
    for (int y = 0; y < int(glyph->height); ++y)
        for (int x = 0; x < int(glyph->width); ++x) {
            const int alpha = int(coverage[size_t(v + y) * size_t(pageWidth) + size_t(u + x)] >> 24);
            const int expected = (kText * alpha + kGround * (255 - alpha) + 127) / 255;
            const uint32_t pixel = At(uint32_t(left + x), uint32_t(top + y));
            for (int shift : {0, 8, 16})
                EXPECT_LE(std::abs(int(pixel >> shift & 0xFF) - expected), 2)
                    << "pixel " << left + x << ", " << top + y << " coverage " << alpha;
            edges += alpha > 0 && alpha < 255;
        }
    EXPECT_GT(edges, 10);
}

}  // namespace
