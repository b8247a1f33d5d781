// The scroll bar on the widgets' bench: position and range, the arrows' page steps and their
// notifications, dragging with the capture, the arrows' places and the drawing.
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/WidgetBench.h"

#include <cmath>

namespace {

class ScrollWndTest : public WidgetTest {
protected:
    // A vertical bar 100 high at (500, 100) over 300 units of content: range 200.
    ScrollWnd* Bar(float height = 100)
    {
        auto* bar = new ScrollWnd;
        EXPECT_TRUE(bar->Create({500, 100, 16, height}, true));
        owner->AddChild(bar);
        bar->SetRange(0, height + 200);
        return bar;
    }
    void Click(ScrollWnd* bar, int buttonId)
    {
        bar->OnEvent(bar->FindChildById(buttonId), buttonId, WE_CLICK, nullptr);
    }
};

TEST_F(ScrollWndTest, PositionIsARatioOfTheRangeThatSurvivesARangeChange)
{
    ScrollWnd* bar = Bar();
    EXPECT_EQ(bar->GetRange(), 200);
    EXPECT_EQ(bar->GetThumbSize(), 32);
    bar->SetPos(50);
    EXPECT_FLOAT_EQ(bar->GetPosRatio(), 0.25f);
    bar->SetPos(-10);
    EXPECT_EQ(bar->GetPos(), 0);
    bar->SetPos(900);
    EXPECT_EQ(bar->GetPos(), 200);

    bar->SetPos(50);
    bar->SetRange(0, 500);
    EXPECT_FLOAT_EQ(bar->GetPos(), 100);
    // The content fits: back to the top; then no position can be set.
    bar->SetRange(999, 100);
    EXPECT_EQ((std::vector<float> {bar->GetRange(), bar->GetPosRatio()}), (std::vector<float> {0, 0}));
    bar->SetPos(30);
    EXPECT_EQ(bar->GetPos(), 0);
    bar->SetRange(0, 100.0005f);
    bar->SetPos(30);
    EXPECT_EQ(bar->GetPosRatio(), 0);

    // Without a skin the thumb is 30 long and the geometry empty.
    ui.gfx.scrolls.clear();
    bar->SetRange(0, 300);
    EXPECT_EQ(bar->GetThumbSize(), ScrollWnd::kThumbWithoutSkin);
    EXPECT_EQ(bar->GetTrackRect().height, 0);
}

TEST_F(ScrollWndTest, ArrowsStepByAPageAndNotifyOnceAtOnceOnlyWhenThePositionMoves)
{
    ScrollWnd* bar = Bar();
    Click(bar, ScrollWnd::kNextButtonId);
    EXPECT_FLOAT_EQ(bar->GetPosRatio(), 0.5f);
    // The owner sees the forwarded click, then the change, both before any queue is delivered.
    EXPECT_EQ(owner->TakeTypes(ScrollWnd::kNextButtonId), std::vector<int> {WE_CLICK});
    EXPECT_EQ(owner->TakeTypes(0), std::vector<int> {WE_CHANGED});
    Click(bar, ScrollWnd::kNextButtonId);
    Click(bar, ScrollWnd::kNextButtonId);
    EXPECT_EQ(bar->GetPosRatio(), 1);
    EXPECT_EQ(Notified(0), std::vector<int> {WE_CHANGED});
    Click(bar, ScrollWnd::kPrevButtonId);
    Click(bar, ScrollWnd::kPrevButtonId);
    Click(bar, ScrollWnd::kPrevButtonId);
    EXPECT_EQ(bar->GetPosRatio(), 0);
    EXPECT_EQ(Notified(0), (std::vector<int> {WE_CHANGED, WE_CHANGED}));

    // Content that fits has no page: the position stays at the top and nothing is sent.
    bar->SetRange(0, 50);
    Click(bar, ScrollWnd::kNextButtonId);
    EXPECT_EQ(bar->GetPosRatio(), 0);
    EXPECT_TRUE(Notified(0).empty());

    // A real click on the arrow, through the station.
    bar->SetRange(0, 300);
    Mouse(tkx::AE_LBUTTON, 508, 190, 1);
    Mouse(tkx::AE_LBUTTON, 508, 190, 0);
    EXPECT_EQ(Notified(0), std::vector<int> {WE_CHANGED});
    EXPECT_FLOAT_EQ(bar->GetPosRatio(), 0.5f);
    EXPECT_FALSE(bar->IsThumbDragging());
}

TEST_F(ScrollWndTest, APressAboveTheThumbPutsItsTopAtTheMouseAndTheDragHoldsTheCapture)
{
    ScrollWnd* bar = Bar();
    bar->SetPos(200);
    // Track 16..84; the thumb at the end covers 52..84.
    EXPECT_EQ(bar->GetThumbRect().y, 52);
    Mouse(tkx::AE_LBUTTON, 508, 130, 1);
    EXPECT_TRUE(bar->IsThumbDragging());
    EXPECT_EQ(ui.station.GetCapture(), bar);
    EXPECT_FLOAT_EQ(bar->GetThumbRect().y, 30);
    EXPECT_EQ(Notified(0), (std::vector<int> {WE_MOUSE_ENTER, WE_CHANGED}));

    // Grabbed at its top, the thumb follows; a move that changes nothing sends nothing.
    Mouse(tkx::AE_MOUSE_MOVE, 508, 140, 0, 10);
    EXPECT_FLOAT_EQ(bar->GetThumbRect().y, 40);
    Mouse(tkx::AE_MOUSE_MOVE, 508, 140, 0, 0);
    EXPECT_EQ(Notified(0), std::vector<int> {WE_CHANGED});
    Mouse(tkx::AE_MOUSE_MOVE, 900, 700, 0, 5);
    EXPECT_EQ(bar->GetPosRatio(), 1);

    // Released far outside the bar: the capture brings the release, the drag ends.
    Mouse(tkx::AE_LBUTTON, 900, 700, 0);
    EXPECT_FALSE(bar->IsThumbDragging());
    EXPECT_EQ(ui.station.GetCapture(), nullptr);
    bar->OnMouseMove({8, 20}, {0, 3});
    EXPECT_EQ(bar->GetPosRatio(), 1);

    // A press inside the thumb keeps the grabbed spot under the mouse; a release with Ctrl
    // held ends the drag too.
    bar->OnLeftButton(1, {8, 60});
    bar->OnMouseMove({8, 50}, {0, -10});
    EXPECT_FLOAT_EQ(bar->GetThumbRect().y, 42);
    bar->OnLeftButton(2, {8, 50});
    EXPECT_FALSE(bar->IsThumbDragging());
    EXPECT_EQ(ui.station.GetCapture(), nullptr);
}

TEST_F(ScrollWndTest, ATrackNoLongerThanTheThumbLeavesThePositionAtTheTop)
{
    ScrollWnd* bar = Bar(64);
    ASSERT_EQ(bar->GetTrackRect().height, bar->GetThumbSize());
    bar->OnLeftButton(1, {8, 40});
    EXPECT_FALSE(std::isnan(bar->GetPos()));
    bar->OnMouseMove({8, 45}, {0, 5});
    EXPECT_EQ(bar->GetPosRatio(), 0);
    EXPECT_TRUE(Notified(0).empty());
}

TEST_F(ScrollWndTest, ArrowsSitAtTheEndsWithTheSkinsPanesAndFollowShowAndEnable)
{
    skin.prevButtonPane = "up";
    skin.nextButtonPane = "down";
    ScrollWnd* bar = Bar();
    bar->SetScrollPaneName("Scroll1");
    ButtonWnd* prev = bar->GetPrevButton();
    ButtonWnd* next = bar->GetNextButton();
    ASSERT_TRUE(prev && next);
    EXPECT_FALSE(prev->GetSaveWithParent() || bar->GetSaveWithParent());
    EXPECT_FALSE(prev->GetStyle() & (WS_TABSTOP | WS_FOCUS_ON_ACTIVATE));
    const UiRect a = prev->GetRect(), b = next->GetRect();
    EXPECT_EQ((std::vector<float> {a.x, a.y, a.width, a.height, b.y}), (std::vector<float> {0, 0, 16, 16, 84}));
    EXPECT_EQ((std::vector<std::string> {prev->GetPaneName().c_str(), next->GetPaneName().c_str()}),
              (std::vector<std::string> {"up", "down"}));
    bar->SetRect({500, 100, 16, 200}, true);
    EXPECT_EQ(next->GetRect().y, 184);

    bar->Enable(false);
    bar->Show(false);
    EXPECT_TRUE((prev->GetStyle() & WS_DISABLED) && (next->GetStyle() & WS_DISABLED));
    EXPECT_FALSE(prev->IsVisible() || next->IsVisible());
}

TEST_F(ScrollWndTest, DrawsItsPaneAndTheThumbButNoThumbWhenDisabledOrTooLong)
{
    tkx::FrameSkin frame;
    tkx::PaneSkin withDisabled, plain;
    withDisabled.frames[3] = &frame;
    ScrollWnd* bar = Bar();
    bar->SetWndColor(0xff336699);
    struct Case {
        const char* what;
        tkx::PaneSkin* pane;
        bool disabled;
        float height;
        uint32_t colour;
        int state;
        size_t thumbs;
    } cases[] = {
        {"enabled", &plain, false, 100, 0xff336699, 0, 1},
        {"disabled with its own look", &withDisabled, true, 100, 0xff336699, 3, 0},
        {"disabled without", &plain, true, 100, 3, 0, 0},
        {"a thumb longer than the track", &plain, false, 60, 0xff336699, 0, 0},
    };
    for (const Case& c : cases) {
        ui.gfx.skins = {{skin.barPane.c_str(), c.pane}};
        bar->SetRect({500, 100, 16, c.height}, true);
        bar->Enable(!c.disabled);
        ui.gfx.ClearDraws();
        bar->Draw({});
        ASSERT_EQ(ui.gfx.panes.size(), 1u) << c.what;
        const dlgtest::PaneDraw& pane = ui.gfx.panes[0];
        // The track 16 .. height - 16, grown by the skin's space at both ends.
        EXPECT_EQ((std::vector<float> {pane.rect.y, pane.rect.height}), (std::vector<float> {15, c.height - 30}))
            << c.what;
        EXPECT_EQ((std::vector<uint32_t> {pane.colour, uint32_t(pane.state), uint32_t(pane.flags)}),
                  (std::vector<uint32_t> {c.colour, uint32_t(c.state), 7}))
            << c.what;
        ASSERT_EQ(ui.gfx.textures.size(), c.thumbs) << c.what;
        if (c.thumbs) {
            EXPECT_EQ((std::vector<uint32_t> {uint32_t(ui.gfx.textures[0].texture), ui.gfx.textures[0].colour}),
                      (std::vector<uint32_t> {77, 0xff336699}));
        }
    }
}

}  // namespace
