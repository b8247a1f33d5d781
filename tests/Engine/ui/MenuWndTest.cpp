// The cascading menu on a station whose nested loop runs frame by frame: the columns it lays
// out and opens under the mouse, the modal run with its ignored opening release, the application
// event of a chosen leaf, the ways it ends without one, and a menu without items.
#include "Engine/ui/MenuWnd.h"
#include "support/ui/UiDoubles.h"
#include "tests/Engine/ui/UiHostDouble.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kEscape = 1;
constexpr int kChooseOk = 1001, kChooseYes = 1002, kChooseError = 1003, kChooseMissing = 1004;
// Ids of the items with sub-items, never posted.
constexpr int kCancelColumn = 2001, kNoColumn = 2002;
constexpr uint32_t kHoveredColour = 0xff008f00u, kItemColour = 0xff7f7f7fu, kClosedColour = 0xff505050u;

std::vector<float> Values(const MenuItem& item) { return {item.x, item.y, item.width, item.height}; }

class MenuTest : public ::testing::Test {
protected:
    // The captions are the station's default strings; every text measures 40 x 12, so every item
    // is 48 x 14. The top level: ok, cancel > {yes, no > {error}}, and a caption the table lacks.
    MenuTest()
    {
        host.station = &station;
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
        station.AddChild(menu);
        menu->SetItems(&ok);
    }
    ~MenuTest() override { station.Done(); }

    int Mouse(int type, float x, float y, int pressed = 0)
    {
        return station.OnEvent(dlgtest::MouseEvent(type, x, y, pressed));
    }
    void Click(float x, float y)
    {
        Mouse(tkx::AE_LBUTTON, x, y, 1);
        Mouse(tkx::AE_LBUTTON, x, y, 0);
    }
    // Opens the menu with a press at (x, y); the run plays the frame given, then ends with
    // Escape if the frame left it running. The frame's mouse events follow the opening release.
    void Run(float x, float y, const std::function<void()>& frame)
    {
        host.onFrame = [&, x, y](int, int number) {
            if (number > 0) {
                station.OnEvent(dlgtest::KeyEvent(kEscape, true));
                return;
            }
            Mouse(tkx::AE_LBUTTON, x, y, 0);
            frame();
        };
        Mouse(tkx::AE_LBUTTON, x, y, 1);
        host.onFrame = nullptr;
    }
    size_t Chosen(int id) const { return host.Count(id); }
    std::vector<const MenuItem*> Columns() const { return {menu->GetColumns().begin(), menu->GetColumns().end()}; }

    // The host, the server and the items outlive the station and its windows.
    uitest::LoopHost host;
    dlgtest::GfxDouble gfx;
    MenuItem error {"error", kChooseError, nullptr, nullptr};
    MenuItem no {"no", kNoColumn, &error, nullptr};
    MenuItem yes {"yes", kChooseYes, nullptr, &no};
    MenuItem missing {"nowhere", kChooseMissing, nullptr, nullptr};
    MenuItem cancel {"cancel", kCancelColumn, &yes, &missing};
    MenuItem ok {"ok", kChooseOk, nullptr, &cancel};
    uitest::Station station {&host};
    MenuWnd* menu = new MenuWnd;
};

TEST_F(MenuTest, TheClosedMenuShowsItsTopLevelColumn)
{
    EXPECT_EQ(menu->GetStyle(), uint32_t(WS_VISIBLE | WS_FOCUS_ON_ACTIVATE));
    EXPECT_EQ(menu->GetPaneFlags(), 0);
    EXPECT_EQ(Values(ok), (std::vector<float> {0, 0, 48, 14}));
    EXPECT_EQ(Values(cancel), (std::vector<float> {0, 14, 48, 14}));
    EXPECT_STREQ(cancel.text.c_str(), "Cancel");
    // The caption the table lacks collapses.
    EXPECT_EQ(Values(missing), (std::vector<float> {0, 28, 48, 0}));
    EXPECT_TRUE(missing.text.IsEmpty());
    const UiRect r = menu->GetRect();
    EXPECT_EQ((std::vector<float> {r.x, r.y, r.width, r.height}), (std::vector<float> {0, 0, 48, 28}));

    menu->Draw({});
    ASSERT_EQ(gfx.fills.size(), 3u);
    EXPECT_EQ(gfx.fills[1].colour, kClosedColour);
    ASSERT_EQ(gfx.strings.size(), 3u);
    EXPECT_EQ(gfx.strings[1].text, "Cancel");
    EXPECT_EQ((std::vector<float> {gfx.strings[1].position.x, gfx.strings[1].position.y}),
              (std::vector<float> {2, 14}));

    // No caption the table knows: nothing to show.
    MenuItem lost {"lost", 1, nullptr, nullptr};
    MenuWnd empty;
    empty.SetItems(&lost);
    EXPECT_EQ((std::vector<float> {empty.GetRect().width, empty.GetRect().height}), (std::vector<float> {0, 0}));
}

TEST_F(MenuTest, ALeafChosenWithASecondPressPostsItsIdOnce)
{
    Run(10, 20, [&] {
        EXPECT_TRUE(station.IsModal(menu));
        // The opening release chose nothing.
        EXPECT_EQ(host.Count(UE_END_MODAL), 0u);
        Mouse(tkx::AE_MOUSE_MOVE, 10, 20);
        EXPECT_EQ(menu->GetHoveredItem(), &cancel);
        EXPECT_EQ(Values(yes), (std::vector<float> {48, 14, 48, 14}));
        Mouse(tkx::AE_MOUSE_MOVE, 60, 20);
        EXPECT_EQ(menu->GetHoveredItem(), &yes);
        EXPECT_EQ(Columns(), (std::vector<const MenuItem*> {menu->GetRoot(), &cancel}));
        gfx.ClearDraws();
        menu->Draw({});
        ASSERT_EQ(gfx.fills.size(), 5u);
        EXPECT_EQ(gfx.fills[3].colour, kHoveredColour);
        EXPECT_EQ(gfx.fills[1].colour, kItemColour);
        Click(60, 20);
    });
    EXPECT_FALSE(station.IsModal(menu));
    EXPECT_EQ(Chosen(kChooseYes), 1u);
    EXPECT_EQ(station.GetModalResult(), 0);
    // Closed again: the window holds the top level only.
    EXPECT_EQ(Columns(), (std::vector<const MenuItem*> {menu->GetRoot()}));
    EXPECT_EQ(menu->GetRect().width, 48);

    // The next opening ignores its release again: a press on a top-level leaf chooses nothing.
    Run(10, 5, [&] { EXPECT_TRUE(station.IsModal(menu)); });
    EXPECT_EQ(Chosen(kChooseOk), 0u);
    EXPECT_EQ(station.GetModalResult(), ModalWnd::kAnswerCancel);
    Run(10, 5, [&] { Click(10, 5); });
    EXPECT_EQ(Chosen(kChooseOk), 1u);
}

TEST_F(MenuTest, DeeperColumnsOpenAlongThePathAndCloseWithinTheirColumn)
{
    Run(10, 20, [&] {
        Mouse(tkx::AE_MOUSE_MOVE, 10, 20);
        Mouse(tkx::AE_MOUSE_MOVE, 60, 30);
        EXPECT_EQ(menu->GetHoveredItem(), &no);
        EXPECT_EQ(Columns(), (std::vector<const MenuItem*> {menu->GetRoot(), &cancel, &no}));
        EXPECT_EQ(Values(error), (std::vector<float> {96, 28, 48, 14}));
        Mouse(tkx::AE_MOUSE_MOVE, 100, 30);
        EXPECT_EQ(menu->GetHoveredItem(), &error);
        EXPECT_EQ(Columns(), (std::vector<const MenuItem*> {menu->GetRoot(), &cancel, &no}));
        const UiRect r = menu->GetRect();
        EXPECT_EQ((std::vector<float> {r.width, r.height}), (std::vector<float> {144, 42}));
        // Within the second column, from "no" to "yes": the third closes.
        Mouse(tkx::AE_MOUSE_MOVE, 60, 30);
        Mouse(tkx::AE_MOUSE_MOVE, 60, 16);
        EXPECT_EQ(Columns(), (std::vector<const MenuItem*> {menu->GetRoot(), &cancel}));
        // The missing caption can't be hovered.
        Mouse(tkx::AE_MOUSE_MOVE, 10, 28);
        EXPECT_EQ(menu->GetHoveredItem(), nullptr);
        EXPECT_EQ(Columns(), (std::vector<const MenuItem*> {menu->GetRoot()}));
        Mouse(tkx::AE_MOUSE_MOVE, 10, 20);
        Mouse(tkx::AE_MOUSE_MOVE, 60, 30);
        Mouse(tkx::AE_MOUSE_MOVE, 100, 30);
        Click(100, 30);
    });
    EXPECT_EQ(Chosen(kChooseError), 1u);
}

TEST_F(MenuTest, ANonLeafEscapeAndAReleaseOverNothingPostNothing)
{
    Run(10, 20, [&] {
        Mouse(tkx::AE_MOUSE_MOVE, 10, 20);
        Click(10, 20);
    });
    EXPECT_FALSE(station.IsModal(menu));
    // Reopened over the item it closed on, the menu opens that item's column again.
    Run(10, 20, [&] {
        Mouse(tkx::AE_MOUSE_MOVE, 10, 20);
        EXPECT_EQ(Columns(), (std::vector<const MenuItem*> {menu->GetRoot(), &cancel}));
        Mouse(tkx::AE_MOUSE_MOVE, 60, 20);
        EXPECT_EQ(menu->GetHoveredItem(), &yes);
        Click(500, 400);
    });
    EXPECT_EQ(station.GetModalResult(), 0);
    Run(10, 20, [&] { Mouse(tkx::AE_MOUSE_MOVE, 60, 20); });
    EXPECT_EQ(station.GetModalResult(), ModalWnd::kAnswerCancel);
    for (int id : {kChooseOk, kChooseYes, kChooseError, kChooseMissing, kCancelColumn, kNoColumn})
        EXPECT_EQ(Chosen(id), 0u) << id;
    EXPECT_EQ(host.Count(UE_END_MODAL), 3u);
}

TEST_F(MenuTest, AMenuWithoutItemsDrawsNothingAndRefusesToRun)
{
    MenuWnd* bare = new MenuWnd;
    station.AddChild(bare);
    bare->SetRect({0, 0, 100, 100}, true);
    bare->Draw({});
    EXPECT_TRUE(gfx.fills.empty());
    bare->OnMouseMove({10, 10}, {0, 0});
    bare->OnLeftButton(1, {10, 10});
    bare->OnLeftButton(0, {10, 10});
    EXPECT_FALSE(station.HasModal());
    EXPECT_TRUE(host.posted.empty());
    // Run by someone else, it ends at its first frame.
    EXPECT_EQ(station.DoModal(bare), 0);
    EXPECT_FALSE(station.HasModal());
    EXPECT_EQ(host.Count(UE_END_MODAL), 1u);
}

}  // namespace
