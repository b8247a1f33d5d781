// The lens flare on the OpenGL backend with the demo flare textures, a 256-pixel view along +z
// with a field of view of 90 degrees, and the flare clock in the test's hand. The last test keeps
// a frame with the sun up and right of the centre as build/test-out/flare.tga.
#include "Engine/scene/LensFlare.h"

#include "Engine/scene/SceneDoubles.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "support/FlatLandscape.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"
#include "support/d3d9gl/GlDeviceTest.h"
#include "tools/texgen/ModelTextures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace lensflaregltest {
namespace {

constexpr int kSize = 256;
// The flare size of a 256-pixel view: a quarter of its height.
constexpr float kFlareSize = 64.0f;

uint32_t g_now = 0;
uint32_t TestNow()
{
    return g_now;
}

class LensFlareGlTest : public testsupport::GlDeviceTest {
protected:
    LensFlareGlTest() : GlDeviceTest(kSize) {}
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
        // The demo textures as the generator writes them, the flares among them.
        ASSERT_TRUE(texgen::WriteModelTextures((m_folder.path() / "data").string()));
        m_working = std::make_unique<test::WorkingFolder>(m_folder.path());
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(m_working->Register("data/fx/flare" + std::to_string(i) + ".bmp"));
        ASSERT_TRUE(LoadFlareTextures(*m_device));
        ASSERT_TRUE(AreFlareTexturesLoaded());
        SetLensFlareClock(&TestNow);
        g_now = 1000;
        const CVector eye(1000.0f, 100.0f, 200.0f);
        const CMatrix view = CMatrix::LookAt(eye, eye + CVector(0.0f, 0.0f, 1.0f), CVector(0.0f, 1.0f, 0.0f));
        const CMatrix projection = CMatrix::Perspective(1.0f, 1.0f, 1.0f, 5000.0f);
        m_device->SetViewMatrix(&view);
        m_device->SetProjectionMatrix(&projection);
        ASSERT_TRUE(m_device->BeginScene());
        m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
        m_device->SetLighting(false, false);
    }
    void TearDown() override
    {
        if (m_device && m_device->IsInScene())
            m_device->EndScene();
        SetLensFlareClock(nullptr);
        if (m_device)
            ReleaseFlareTextures(*m_device);
        m_working.reset();
        m_app.reset();
        GlDeviceTest::TearDown();
    }
    // The direction that projects to the screen point.
    CVector SunAt(float x, float y)
    {
        CVector direction;
        m_device->ScreenToRay(&direction, x, y);
        return direction;
    }
    int Render(int mode, const CVector& sun) { return RenderLensFlare(m_state, mode, sun, 1.0f, 1.0f); }

    test::CVarOverride m_mainThread {CVAR(mt_render_in_separate_thread), "no"};
    // Beside the test programs' folder, taken before the test moves into its game folder.
    const std::filesystem::path m_testOut = std::filesystem::absolute("../test-out");
    test::TempFolder m_folder;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    std::unique_ptr<test::WorkingFolder> m_working;
    scenetest::NodeKindScope m_kinds;
    scenetest::RegisteredKind m_modelKind {SgAnimatedModelNode::StaticClass()};
    testsupport::FlatLandscape m_landscape;
    testsupport::SceneWorldDouble m_scene {&m_landscape};
    LensFlareState m_state;
};

uint32_t Brightness(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
}

TEST_F(LensFlareGlTest, ASunBehindTheViewerDrawsNothingAndKeepsTheFade)
{
    m_state.visibility = 0.7f;
    m_state.fadeTime = 123;
    for (const int mode : {kFlareSunDisc, kFlareLine | kFlareOcclusionTest | kFlareGlowAndFlash})
        EXPECT_EQ(0, Render(mode, {0.0f, 0.0f, -1.0f})) << mode;
    EXPECT_FALSE(m_state.visible);
    EXPECT_EQ(0, m_state.glowVisible);
    EXPECT_EQ(0.7f, m_state.visibility);
    EXPECT_EQ(123u, m_state.fadeTime);
    ASSERT_TRUE(m_device->EndScene());
    for (const uint32_t pixel : ReadBackRgb())
        ASSERT_EQ(0u, pixel);
}

TEST_F(LensFlareGlTest, ASunWithinHalfAFlareOutsideTheEdgeIsVisible)
{
    const struct {
        float x, y;
        bool visible;
    } cases[] = {
        {kSize + kFlareSize / 2 - 1, 128, true}, {kSize + kFlareSize / 2 + 1, 128, false},
        {-kFlareSize / 2 + 1, 128, true},        {-kFlareSize / 2 - 1, 128, false},
        {128, kSize + kFlareSize / 2 - 1, true}, {128, -kFlareSize / 2 - 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.visible ? 2 : 0, Render(kFlareSunDisc, SunAt(c.x, c.y))) << c.x << "," << c.y;
        EXPECT_EQ(c.visible, m_state.visible) << c.x << "," << c.y;
        EXPECT_NEAR(c.x, m_state.screenX, 0.01f);
        EXPECT_NEAR(c.y, m_state.screenY, 0.01f);
        // The glow's square is four times as wide.
        EXPECT_EQ(1, m_state.glowVisible);
    }
}

TEST_F(LensFlareGlTest, TheSunDiscTracesNothingAndLeavesTheFade)
{
    m_state.visibility = 0.3f;
    m_state.fadeTime = 77;
    EXPECT_EQ(2, Render(kFlareSunDisc | kFlareOcclusionTest, {0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(0.3f, m_state.visibility);
    EXPECT_EQ(77u, m_state.fadeTime);
}

TEST_F(LensFlareGlTest, AHalfCoveredSunFadesToHalfWithin500Milliseconds)
{
    // A box in front of the left half of the sun's traced points: the rays through x = 96 pass
    // x = 900 at z = 600, those through x = 128 pass x = 1000.
    auto* blocker = new scenetest::ScriptedNode(SgAnimatedModelNode::StaticClass());
    blocker->boxMin.Set(-50.0f, -100.0f, -20.0f);
    blocker->boxMax.Set(50.0f, 100.0f, 20.0f);
    m_scene.graph.GetRoot()->AddChild(blocker);
    blocker->SetOrigin({900.0f, 150.0f, 600.0f});
    m_scene.graph.LinkToGrid(blocker);
    m_scene.graph.Purge();
    m_scene.graph.Update(false);

    m_state.visibility = 1.0f;
    m_state.fadeTime = 1000;
    const struct {
        uint32_t now;
        float visibility;
        uint32_t fadeTime;
    } frames[] = {{1250, 0.75f, 1000}, {1500, 0.5f, 1000}, {1600, 0.5f, 1600}};
    for (const auto& frame : frames) {
        g_now = frame.now;
        EXPECT_EQ(12, Render(kFlareLine | kFlareOcclusionTest, {0.0f, 0.0f, 1.0f})) << frame.now;
        EXPECT_NEAR(frame.visibility, m_state.visibility, 1e-5f) << frame.now;
        EXPECT_EQ(frame.fadeTime, m_state.fadeTime) << frame.now;
    }
    // Without the occlusion test the whole sun counts.
    g_now = 2200;
    Render(kFlareLine, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(1.0f, m_state.visibility);
}

TEST_F(LensFlareGlTest, ASunAtTheCentreDrawsEveryFlareThereAtFullStrength)
{
    EXPECT_EQ(12, Render(kFlareLine, {0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(1.0f, m_state.visibility);
    ASSERT_TRUE(m_device->EndScene());
    const std::vector<uint32_t> pixels = ReadBackRgb();
    const auto at = [&](int x, int y) { return pixels[size_t(y * kSize + x)]; };
    // Six flares added at the centre: their colour sums reach white there and fall off evenly.
    EXPECT_EQ(0xFFFFFFu, at(128, 128));
    for (const int d : {20, 40, 60})
        EXPECT_NEAR(double(Brightness(at(128 + d, 128))), double(Brightness(at(128, 128 + d))), 12.0) << d;
    EXPECT_GT(Brightness(at(148, 128)), Brightness(at(188, 128)));
}

TEST_F(LensFlareGlTest, TheSunRightOfTheCentreWithGlowFlaresAndFlash)
{
    const CVector sun = SunAt(165.0f, 95.0f);
    EXPECT_EQ(2, Render(kFlareSunDisc, sun));
    EXPECT_EQ(2 + 12 + 2, Render(kFlareLine | kFlareOcclusionTest | kFlareGlowAndFlash, sun));
    ASSERT_TRUE(m_device->EndScene());
    const std::vector<uint32_t> pixels = ReadBackRgb();
    const auto at = [&](int x, int y) { return pixels[size_t(y * kSize + x)]; };
    // The disc is white at the sun; flare 3 lies at 1.5 times the sun's offset on the other
    // side of the centre; the flash alone lifts the far corner above black.
    EXPECT_EQ(0xFFFFFFu, at(165, 95));
    EXPECT_GT(Brightness(at(int(128 - 1.5f * 37), int(128 + 1.5f * 33))), Brightness(at(250, 250)) + 30);
    EXPECT_GT(Brightness(at(250, 250)), 100u);

    const test::CVarOverride tga(CVAR(r_screenshotTGA), "yes");
    std::filesystem::create_directories(m_testOut);
    EXPECT_TRUE(m_device->Screenshot((m_testOut / "flare.tga").string().c_str(), kSize, kSize));
}

}  // namespace
}  // namespace lensflaregltest
