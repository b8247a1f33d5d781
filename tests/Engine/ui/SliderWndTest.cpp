// The slider on a station of doubles: its range and value with their notifications, the thumb
// dragged with the mouse capture, and where it draws its four textures.
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/SliderWnd.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

namespace {

using tkx::GfxServer;

class SliderTest : public ::testing::Test {
protected:
    SliderTest()
    {
        dialog->Create("dialog", 0, {100, 100, 400, 200}, 0);
        ui.station.AddChild(dialog);
        slider->Create("", 0, {20, 40, 200, 16}, 7);
        dialog->AddChild(slider);
        ui.host.queue.clear();
    }
    int Mouse(int type, float x, float y, int pressed = 0, int ctrl = 0)
    {
        return ui.station.OnEvent(dlgtest::MouseEvent(type, x, y, pressed, ctrl));
    }
    // The value-changed notifications the slider queued since the last call.
    int Changes()
    {
        int changes = 0;
        for (const dlgtest::Posted& p : ui.host.queue)
            changes += p.type == UE_WND_EVENT && p.i0 == slider->GetSerial() && p.i2 == WE_CHANGED;
        ui.host.queue.clear();
        return changes;
    }
    // The root x of the point on the track at fraction t.
    float TrackX(float t) const
    {
        const float thumb = slider->GetThumbWidth();
        return 120 + thumb / 2 + t * (200 - thumb);
    }

    dlgtest::UiBench ui;
    Wnd* dialog = new Wnd;
    SliderWnd* slider = new SliderWnd;
};

TEST_F(SliderTest, RangeAndValueStayOrderedAndEverySetNotifies)
{
    EXPECT_EQ((std::vector<int> {slider->GetMin(), slider->GetMax(), slider->GetPos()}), (std::vector<int> {0, 10, 0}));
    EXPECT_TRUE(slider->GetStyle() & WS_NOTIFY);
    EXPECT_EQ(slider->GetThumbWidth(), 0.75f * 16);

    slider->SetPos(12);
    EXPECT_EQ(slider->GetPos(), 10);
    EXPECT_EQ(Changes(), 1);
    slider->SetPos(10);
    EXPECT_EQ(Changes(), 1);

    slider->SetRange(5, 2);
    EXPECT_EQ((std::vector<int> {slider->GetMin(), slider->GetMax(), slider->GetPos()}), (std::vector<int> {5, 5, 5}));
    EXPECT_EQ(Changes(), 1);
    slider->SetPos(-3);
    EXPECT_EQ(slider->GetPos(), 5);

    SliderWnd standard;
    ui.gfx.sliderHeight = 24;
    EXPECT_TRUE(standard.CreateDefault(300, 4));
    const UiRect r = standard.GetRect();
    EXPECT_EQ((std::vector<float> {r.x, r.y, r.width, r.height}), (std::vector<float> {0, 0, 300, 24}));
    EXPECT_EQ(standard.GetId(), 4);
}

TEST_F(SliderTest, ADragHoldsTheCaptureAndTruncatesTheValue)
{
    Mouse(tkx::AE_LBUTTON, TrackX(0.99f), 148, 1);
    EXPECT_EQ(ui.station.GetCapture(), slider);
    EXPECT_TRUE(slider->IsThumbDragging());
    EXPECT_EQ(slider->GetPos(), 9);
    EXPECT_EQ(Changes(), 1);

    // The capture keeps the drag beyond the slider; only the far end gives the maximum.
    Mouse(tkx::AE_MOUSE_MOVE, TrackX(0.5f), 300);
    EXPECT_EQ(slider->GetPos(), 5);
    Mouse(tkx::AE_MOUSE_MOVE, 900, 148);
    EXPECT_EQ(slider->GetPos(), 10);
    Mouse(tkx::AE_MOUSE_MOVE, 0, 148);
    EXPECT_EQ(slider->GetPos(), 0);
    EXPECT_EQ(Changes(), 3);

    // A release with Ctrl held ends the drag like any release.
    Mouse(tkx::AE_LBUTTON, TrackX(0.3f), 148, 0, 1);
    EXPECT_FALSE(slider->IsThumbDragging());
    EXPECT_EQ(ui.station.GetCapture(), nullptr);
    Mouse(tkx::AE_MOUSE_MOVE, TrackX(0.8f), 148);
    EXPECT_EQ(slider->GetPos(), 0);
    EXPECT_EQ(Changes(), 0);

    // Another window taking the capture ends the drag at the next move.
    Mouse(tkx::AE_LBUTTON, TrackX(0.25f), 148, 1);
    EXPECT_EQ(slider->GetPos(), 2);
    ui.station.SetCapture(dialog);
    slider->OnMouseMove({150, 8}, {0, 0});
    EXPECT_FALSE(slider->IsThumbDragging());
    EXPECT_EQ(slider->GetPos(), 2);
}

TEST_F(SliderTest, DrawsCapsBodyAndThumbAndASingleValueRangeAtTheStart)
{
    ui.gfx.sliderTextures = {{GfxServer::kSliderBody, 8},
                             {GfxServer::kSliderThumb, 9},
                             {GfxServer::kSliderLeft, 10},
                             {GfxServer::kSliderRight, 11}};
    slider->SetWndColor(0xff102030);
    struct Case {
        int minValue, maxValue, value;
        float thumbX;
    } cases[] = {{0, 10, 5, (200 - 12) * 0.5f}, {0, 10, 10, 200 - 12}, {3, 3, 3, 0}};
    for (const Case& c : cases) {
        slider->SetRange(c.minValue, c.maxValue);
        slider->SetPos(c.value);
        ui.gfx.ClearDraws();
        slider->Draw({});
        ASSERT_EQ(ui.gfx.textures.size(), 4u);
        // Without a render device the caps have no width: the body spans the slider.
        const dlgtest::TextureDraw& body = ui.gfx.textures[2];
        EXPECT_EQ(body.texture, 8);
        EXPECT_EQ((std::vector<float> {body.rect.x, body.rect.width, body.u1, body.v1}),
                  (std::vector<float> {0, 200, 200.0f / 16, 1}));
        const dlgtest::TextureDraw& thumb = ui.gfx.textures[3];
        EXPECT_EQ(thumb.texture, 9);
        EXPECT_EQ((std::vector<float> {thumb.rect.x, thumb.rect.width, thumb.rect.height}),
                  (std::vector<float> {c.thumbX, 12, 16}))
            << c.value;
        EXPECT_EQ(thumb.colour, 0xff102030u);
    }
    EXPECT_EQ((std::vector<int> {ui.gfx.textures[0].texture, ui.gfx.textures[1].texture}), (std::vector<int> {10, 11}));
    EXPECT_TRUE(ui.gfx.strings.empty());

    slider->Enable(false);
    ui.gfx.ClearDraws();
    slider->Draw({});
    EXPECT_EQ(ui.gfx.textures[3].colour, 3u);
}

}  // namespace
