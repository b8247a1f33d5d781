/*
 * Calls DrawLoadingScreen on a FrameApplication with recording doubles and checks the rectangles,
 * texts, fonts and device calls that come out. The fields of GetLoadingScreen choose what is
 * drawn, and a field left unset adds no rectangle. Each call is a complete frame of its own, from
 * BeginScene to Present, so no Render is needed around it.
 */
#include "Core/Kernel.h"
#include "FrameDrawingDoubles.h"
#include "support/CVarOverride.h"

#include <tuple>

namespace frametest {
namespace {

class LoadingScreen : public ::testing::Test {
protected:
    LoadingScreen() { testlog::Open(); }
    FrameApplication app;
};

TEST_F(LoadingScreen, ProgressBarGrowsFrom292ByFourPointSixEightUnitsPerPercent)
{
    app.GetLoadingScreen().progressBar = 5;
    // The right edge is 292 + 4.68 x progress, so 50 gives 292 + 234 = 526. The texture coordinate
    // grows along with it as progress / 100, which uncovers the picture instead of stretching it.
    for (const auto& [progress, right, u1] : {std::tuple{0, 292.0f, 0.0f}, std::tuple{50, 526.0f, 0.5f},
                                              std::tuple{100, 760.0f, 1.0f}}) {
        app.ui.rects.clear();
        EXPECT_TRUE(app.DrawLoadingScreen(progress, nullptr));
        ASSERT_EQ(app.ui.rects.size(), 1u);
        const Rect& bar = app.ui.rects[0];
        EXPECT_EQ(bar.kind, "ui");
        EXPECT_EQ(bar.x0, 292.0f);
        EXPECT_NEAR(bar.x1, right, 1e-3f) << progress;
        EXPECT_EQ(bar.y0, 686.0f);
        EXPECT_EQ(bar.y1, 717.0f);
        EXPECT_NEAR(bar.u1, u1, 1e-6f);
    }
    // Only the rectangles are cleared between the calls, so this total stands for one texture
    // selection per call, including the bar of zero width at progress 0.
    EXPECT_EQ(app.device.Count("SetTexture 0 5"), 3);
}

TEST_F(LoadingScreen, NothingSetDrawsABlackFrameWithTheLevelFileNameTitle)
{
    // No title is set, so the text comes from this configuration value and has to be known to the
    // test.
    test::CVarOverride level(tkx::g_Kernel->GetEngineCfg()->levFileName, "levels/dunes.lev");
    app.device.width = 2048;
    app.device.height = 1536;
    EXPECT_TRUE(app.DrawLoadingScreen(30, nullptr));
    EXPECT_TRUE(app.ui.rects.empty());
    ASSERT_EQ(app.ui.texts.size(), 1u);
    EXPECT_EQ(app.ui.texts[0].text, "levels/dunes.lev");
    EXPECT_EQ(app.ui.texts[0].x, 250.0f);
    EXPECT_EQ(app.ui.texts[0].y, 820.0f);
    EXPECT_EQ(app.ui.texts[0].colour, 0xFFF5E6BDu);
    EXPECT_EQ(app.device.clearColour, 0xFF000000u);
    EXPECT_EQ(app.device.calls.front(), "BeginScene");
    EXPECT_EQ(app.device.calls.back(), "Present");
}

TEST_F(LoadingScreen, EverySetResourceIsDrawnInOrderAndTheTextCentred)
{
    auto& screen = app.GetLoadingScreen();
    screen.background = 1;
    screen.logo = 2;
    screen.progressBar = 3;
    screen.frame = 8;
    screen.alternativeFrame = 9;
    screen.title = CStr("Dunes");
    screen.subtitle = CStr("Night");
    screen.description = CStr("Hold the pass.");
    EXPECT_TRUE(app.DrawLoadingScreen(10, "Loading"));
    std::vector<std::string> kinds;
    for (const Rect& r : app.ui.rects)
        kinds.push_back(r.kind);
    // Rectangles come in drawing order, so later ones cover earlier ones: the frame follows the
    // progress bar, and the description is last.
    EXPECT_EQ(kinds, (std::vector<std::string>{"textured", "sprite", "ui", "textured", "string @fff5e6bdHold the pass."}));
    // The alternative frame takes the place of the normal one, so texture 8 is never selected
    // although it is set.
    EXPECT_EQ(app.device.Count("SetTexture 0 9"), 1);
    EXPECT_EQ(app.device.Count("SetTexture 0 8"), 0);
    EXPECT_EQ(app.ui.rects[1].x0, 110.0f);
    EXPECT_EQ(app.ui.rects[1].y1, 624.0f);
    EXPECT_EQ(app.ui.rects[3].x1, 74.0f + 367.0f);
    ASSERT_EQ(app.ui.texts.size(), 3u);
    EXPECT_EQ(app.ui.texts[0].text, "Loading");
    // The text is centred on 701.5, so its left edge lies half its width, 28 units, before that.
    EXPECT_EQ(app.ui.texts[0].x, 701.5f - 28.0f);
    EXPECT_EQ(app.ui.texts[0].y, 520.0f);
    EXPECT_EQ(app.ui.texts[1].text, "Dunes");
    EXPECT_EQ(app.ui.texts[2].y, 440.0f);
    EXPECT_EQ(app.ui.fonts, (std::vector<std::string>{"SM_TimesNormal 15.0 1 1 0", "SM_TimesNormal 17.0 1 1 0",
                                                      "SM_TimesNormal 20.0 1 1 0"}));
    // The alternative frame is released with the devices.
    app.ReleaseForTest();
    EXPECT_EQ(app.device.Count("ReleaseTexture 9"), 1);
}

}  // namespace
}  // namespace frametest
