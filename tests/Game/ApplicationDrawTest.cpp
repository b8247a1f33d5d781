// The game scene's drawing over recording devices: the projection from fov and the target's
// sides, what a video, the black menu and a target without a size leave undrawn, the frozen frame
// through a device reset, and the overlays' texts in the interface screen.
#include "Core/cvar/EngineConfig.h"
#include "Engine/FrameDrawingDoubles.h"
#include "Engine/StatisticsOverlay.h"
#include "GameFixture.h"
#include "support/CVarOverride.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/game/RecordingNetwork.h"

#include <cmath>

namespace applicationdrawtest {

constexpr float kDegrees = 3.14159265f / 180.0f;

class ApplicationDraw : public gametest::GameTest {
protected:
    ApplicationDraw()
    {
        device.AddRef();
        game.UseDevice(&device);
        game.SetUiDrawing(&ui);
    }
    ~ApplicationDraw() override { game.SetUiDrawing(nullptr); }

    // A projection the drawing did not write.
    void MarkProjection()
    {
        const CMatrix marked = CMatrix::Identity();
        device.SetProjectionMatrix(&marked);
    }
    bool ProjectionMarked() { return device.GetProjectionMatrix()->m11 == 1.0f; }

    // Drawn on the test's thread, as without a render thread.
    test::CVarOverride sameThread{CVAR(mt_render_in_separate_thread), "no"};
    frametest::RecordingDevice device;
    frametest::RecordingUi ui;
};

// The longer side gets fov times the ratio of the sides; the projection is Direct3D's
// left-handed one of near 1 and far 32000 with the quarter-angle scales.
TEST_F(ApplicationDraw, TheProjectionWidensTheLongerSide)
{
    const struct {
        int width, height;
        float horizontal, vertical;
    } cases[] = {{1024, 768, 120.0f, 90.0f}, {768, 1024, 90.0f, 120.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        device.width = c.width;
        device.height = c.height;
        game.RenderDebugInfo(false);
        const CMatrix& projection = *device.GetProjectionMatrix();
        EXPECT_NEAR(projection.m11, 1.0f / std::tan(c.horizontal * 0.25f * kDegrees), 1e-4f);
        EXPECT_NEAR(projection.m22, 1.0f / std::tan(c.vertical * 0.25f * kDegrees), 1e-4f);
        EXPECT_NEAR(projection.m33, 32000.0f / 31999.0f, 1e-6f);
        EXPECT_FLOAT_EQ(projection.m34, 1.0f);
        EXPECT_NEAR(projection.m43, -32000.0f / 31999.0f, 1e-6f);
        EXPECT_FLOAT_EQ(projection.m44, 0.0f);
        EXPECT_FLOAT_EQ(game.GetRenderCamera().FovX, c.horizontal);
    }
}

TEST_F(ApplicationDraw, NothingIsDrawnWithoutATargetOrDuringAVideo)
{
    device.width = 0;
    MarkProjection();
    game.RenderDebugInfo(false);
    EXPECT_TRUE(ProjectionMarked()) << "a target without a size has no aspect";

    device.width = 1024;
    game.SetVideoPlaying(nullptr);
    game.RenderDebugInfo(false);
    EXPECT_TRUE(ProjectionMarked());
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(ApplicationDraw, TheMenuWithoutItsLevelIsBlack)
{
    test::CVarOverride black(CVAR(DoNotLoadMainmenuLevel), "yes");
    ASSERT_TRUE(StartMedia());
    game.SetGameMode(CTessark3d::kGameModeMainMenu, -1);
    MarkProjection();
    device.calls.clear();
    game.RenderDebugInfo(false);
    EXPECT_EQ(device.calls, std::vector<std::string>{"Clear 3"});
    EXPECT_EQ(device.clearColour, 0xFF000000u);
    EXPECT_TRUE(ProjectionMarked());
    EXPECT_EQ(game.LoadMainMenuLevel(), 0) << "and its level is never loaded";
    game.DoneMedia();
}

// camInfo needs a world; net_showStats a network game; the world statistics lines stand at
// x 800 from y 413 in steps of 13.
TEST_F(ApplicationDraw, TheOverlaysNeedTheirWorldOrTheirNetworkGame)
{
    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;
    test::Network().firstLines = {"ping 20"};
    test::CVarOverride camera(CVAR(camInfo), "yes");
    test::CVarOverride network(CVAR(net_showStats), "yes");
    test::CVarOverride world(CVAR(ai_vehicle_stats), "yes");
    game.RenderDebugInfo(false);
    EXPECT_TRUE(ui.texts.empty());

    test::Network().mode = ai::SERVER_GAME;
    game.RenderDebugInfo(false);
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_EQ(ui.texts[0].text, "ping 20");
    EXPECT_FLOAT_EQ(ui.texts[0].y, 745.0f);
    EXPECT_EQ(ui.fonts.size(), 1u);

    test::Network().mode = ai::NO_NETWORK_GAME;
    ui.texts.clear();
    // Made without the device, which would look for the landscape's shaders.
    game.UseDevice(nullptr);
    game.UseWorld(true);
    game.UseDevice(&device);
    game.GetRenderCamera().WorldOrigin = CVector(1.0f, 2.0f, 3.0f);
    game.RenderDebugInfo(false);
    ASSERT_EQ(ui.TextsWith("1.0000 2.0000 3.0000").size(), 1u);
    const frametest::Text& position = *ui.TextsWith("1.0000 2.0000 3.0000")[0];
    EXPECT_FLOAT_EQ(position.x, 1024.0f - 10.0f * float(position.text.size()));
    EXPECT_FLOAT_EQ(position.y, 12.0f);
    EXPECT_EQ(ui.TextsWith("Y=").size(), 1u);
    ASSERT_EQ(ui.TextsWith(" game time").size(), 1u);
    EXPECT_FLOAT_EQ(ui.TextsWith(" game time")[0]->x, 800.0f);
    EXPECT_EQ(ui.TextsWith(" game time")[0]->text, "0.000 game time") << "the seconds since the clock was set";
    ASSERT_EQ(ui.TextsWith(" removals").size(), 1u);
    EXPECT_FLOAT_EQ(ui.TextsWith(" removals")[0]->y, 504.0f);
    EXPECT_TRUE(ui.TextsWith(" fuel").empty()) << "no player's vehicle";

    // With the render statistics in the top-right corner the camera lines stand below them.
    ui.texts.clear();
    game.GetDisplays().renderStats = true;
    game.RenderDebugInfo(false);
    game.GetDisplays().renderStats = false;
    ASSERT_EQ(ui.TextsWith("1.0000 2.0000 3.0000").size(), 1u);
    EXPECT_FLOAT_EQ(ui.TextsWith("1.0000 2.0000 3.0000")[0]->y, tkx::StatisticsOverlay::kRenderStatsBottom + 12.0f);
}

// A device reset lets go of the frozen frame and of the device's frame-buffer texture: the game
// asks for the new one, of the new size, and the next frame captures into it.
class ApplicationDrawReset : public gametest::GameTest {
protected:
    testsupport::RecordingDevice recording;
};

TEST_F(ApplicationDrawReset, TheFrozenFrameIsCapturedAgainAfterAReset)
{
    ASSERT_NE(recording.Get(), nullptr);
    {
        // The world first, without the device, which would look for the landscape's shaders.
        game.GameInit();
        game.UseDevice(recording.Get());
        ASSERT_TRUE(StartMedia());
        ASSERT_GE(game.GetCaptureTexture(), 0);
        int widthBefore = 0, heightBefore = 0;
        recording.Get()->GetTextureSize(game.GetCaptureTexture(), &widthBefore, &heightBefore);
        game.RequestCapture(true);
        game.RenderDebugInfo(false);
        EXPECT_TRUE(game.IsCaptureDone());

        test::CVarOverride width(CVAR(r_width), "640");
        test::CVarOverride height(CVAR(r_height), "480");
        ASSERT_TRUE(recording.Get()->Reset());
        EXPECT_FALSE(game.IsCaptureDone());
        EXPECT_EQ(game.GetCaptureTexture(), recording.Get()->GetFrameBufferTexture());
        int textureWidth = 0, textureHeight = 0;
        recording.Get()->GetTextureSize(game.GetCaptureTexture(), &textureWidth, &textureHeight);
        EXPECT_EQ(widthBefore, 1024);
        EXPECT_EQ(heightBefore, 768);
        EXPECT_LE(textureWidth, 640) << "the old frame's texture is gone";
        EXPECT_LE(textureHeight, 480);
        game.RenderDebugInfo(false);
        EXPECT_TRUE(game.IsCaptureDone());
        game.DoneMedia();
    }
}

}  // namespace applicationdrawtest
