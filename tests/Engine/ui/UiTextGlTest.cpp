// Text of the UI server drawn on the real render device through the GL layer: the glyph quads
// of the test font's opaque white page land on the expected pixels in their codes' colours.
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/UiTestFont.h"
#include "support/ReadBackPng.h"
#include "support/d3d9gl/GlDeviceTest.h"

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

}  // namespace
