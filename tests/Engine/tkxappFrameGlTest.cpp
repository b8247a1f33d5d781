// The application's frame on the real render device in a headless window: every frame is
// cleared to the clear colour and presented.
#include "ApplicationDoubles.h"

#include "platform/d3d9gl/D3D9Interfaces.h"
#include "support/GlTestEnvironment.h"
#include "support/ReadBackPng.h"

namespace apptest {
namespace {

// The test starts the engine application with a real window and render device, draws a frame in
// each of two colours and compares every pixel read back with the colour set. The size below goes
// both into the configuration and into the check of the read-back, so the two must agree. Each
// pass sets the colour, draws the frame and only then reads the back buffer.
constexpr int kSize = 128;

// The engine application with its real window system and render device; no input, no crash
// handler, no waits.
class FrameApplication final : public tkx::tkxApplication {
public:
    FrameApplication() : tkxApplication("Skidrail.log") {}
    bool InitMedia() override { return true; }
    void DoneMedia() override {}
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override {}
    void OnLoopPass() override {}
    void SetClearColor(uint32_t color) { m_clearColor = color; }

protected:
    // Start-up has to succeed without an input device.
    tkx::IInput* CreateInputDevice() override { return nullptr; }
    bool LogSystemInfo() override { return true; }
    void InstallCrashHandler() override {}
    void RemoveCrashHandler() override {}
    void Sleep(unsigned) override {}
};

class ApplicationFrame : public ApplicationTest {
protected:
    // Reads the back buffer with the device's thread guard switched off and restores the guard
    // afterwards. The checks are EXPECT, which do not leave the function, so the guard comes back
    // on even when the read fails.
    std::vector<uint32_t> ReadBack(tkx::IDevice* device)
    {
        uint32_t width = 0, height = 0;
        m_pixels.clear();
        device->EnableThreadSafeGuard(false);
        EXPECT_EQ(D3D_OK, device->GetD3DDevice()->ReadBackBuffer(m_pixels, width, height));
        EXPECT_EQ(uint32_t(kSize), width);
        EXPECT_EQ(uint32_t(kSize), height);
        device->EnableThreadSafeGuard(true);
        testsupport::SaveReadBackOnFailure(m_pixels, width, height);
        return m_pixels;
    }
    std::vector<uint32_t> m_pixels;
};

TEST_F(ApplicationFrame, EveryFrameIsClearedToTheClearColourAndPresented)
{
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before init, since SDL reads it when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string config = m_folder.Write(
        "config.cfg", "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<config r_fullScreen=\"no\" "
                      "r_width=\"" + std::to_string(kSize) + "\" r_height=\"" + std::to_string(kSize) + "\" />\n");
    UseRepositoryDecalShaders();
    FrameApplication application;
    const bool started = application.init(CStr(config.c_str()), nullptr, CStr());
    REQUIRE_GL(started && application.GetDevice(), "application start-up");
    testsupport::PinLoadedLibraries();

    // With two colours, a frame left over from the first pass or a fixed clear colour fails in the
    // second.
    for (uint32_t color : {0xFF336699u, 0xFF20C040u}) {
        application.SetClearColor(color);
        ASSERT_TRUE(application.Frame());
        size_t wrong = 0;
        // Compares red, green and blue only: 0xFF336699 is checked as 0x336699, whatever alpha the
        // buffer returns.
        for (uint32_t pixel : ReadBack(application.GetDevice()))
            wrong += (pixel & 0xFFFFFF) != (color & 0xFFFFFF);
        EXPECT_EQ(0u, wrong) << std::hex << color;
    }
    application.Shutdown();
}

}  // namespace
}  // namespace apptest
