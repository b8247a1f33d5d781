// The tab control on a station of doubles: pages and their windows among the children, the
// notifications with [old, new, reason], keys and clicks, the tab sizes and places, the client
// edges below the tab bar and what it asks the interface server to draw.
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/TabWnd.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTab = 3, kShift = 0x1000;


// A parent that keeps the notifications forwarded to it.
class Parent final : public Wnd {
public:
    bool OnEvent(Wnd*, int senderId, int type, const tkx::AIParam*) override
    {
        forwarded.push_back({senderId, type});
        return true;
    }
    std::vector<std::pair<int, int>> forwarded;
};

class TabTest : public ::testing::Test {
protected:
    TabTest()
    {
        ui.gfx.tabStyle[0] = 40;
        ui.gfx.tabStyle[1] = 100;
        ui.gfx.tabStyle[2] = 24;
        ui.gfx.tabStyle[3] = 4;
        parent->Create("", 0, {0, 0, 800, 600}, 0);
        ui.station.AddChild(parent);
        tabs = new TabWnd;
        tabs->Create("", 0, {50, 50, 400, 300}, 77);
        parent->AddChild(tabs);
    }
    Wnd* Page(const char* caption = "page")
    {
        Wnd* page = new Wnd;
        page->Create(caption, 0, {10, 60, 100, 50}, 0);
        return page;
    }
    // The control's notifications sent and posted since the last call: type, then [old, new, reason].
    std::vector<std::vector<int>> Notifications()
    {
        std::vector<std::vector<int>> seen;
        for (const dlgtest::Posted& p : ui.host.queue)
            if (p.type == UE_WND_EVENT && p.i0 == tabs->GetSerial()) {
                std::vector<int> entry {p.i2};
                for (int n : p.param.AsNumList())
                    entry.push_back(n);
                seen.push_back(entry);
            }
        ui.host.queue.clear();
        return seen;
    }

    dlgtest::UiBench ui;
    Parent* parent = new Parent;
    TabWnd* tabs = nullptr;
};

TEST_F(TabTest, PagesSwapTheirWindowsAmongTheChildrenAndNotifyBeforeAndAfter)
{
    EXPECT_TRUE(tabs->GetStyle() & WS_NOTIFY);
    EXPECT_EQ(tabs->AddPage(nullptr, TabInfo()), -1);
    EXPECT_EQ(tabs->GetPageCount(), 0);

    Wnd* first = Page();
    Wnd* second = Page();
    EXPECT_EQ(tabs->AddPage(first, TabInfo("One", "", -1, -1, 0)), 0);
    EXPECT_EQ(tabs->GetCurrentTab(), 0);
    EXPECT_EQ(Notifications(), (std::vector<std::vector<int>> {{WE_CHANGING, -1, 0, 0}, {WE_CHANGED, -1, 0, 0}}));
    EXPECT_EQ(tabs->AddPage(second, TabInfo("Two", "", -1, -1, 0)), 1);
    EXPECT_EQ(tabs->AddPage(second, TabInfo("Two again", "", -1, -1, 0)), 2);
    EXPECT_TRUE(Notifications().empty());
    EXPECT_EQ(first->GetParent(), tabs);
    EXPECT_EQ(second->GetParent(), nullptr);

    EXPECT_EQ(tabs->SelectTab(1, TabWnd::BY_PROGRAM), 0);
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(second->GetParent(), tabs);
    EXPECT_EQ(Notifications(), (std::vector<std::vector<int>> {{WE_CHANGING, 0, 1, 0}, {WE_CHANGED, 0, 1, 0}}));

    // Two pages of one window: the window stays, both notifications go out.
    EXPECT_EQ(tabs->SelectTab(2, TabWnd::BY_PROGRAM), 1);
    EXPECT_EQ(second->GetParent(), tabs);
    EXPECT_EQ(Notifications().size(), 2u);
    int children = 0;
    for (Object* child = tabs->GetFirstChild(); child; child = child->GetNextSibling())
        children += child == second;
    EXPECT_EQ(children, 1);

    // The current page again, or one out of range: nothing.
    for (int index : {2, 3, -1})
        EXPECT_EQ(tabs->SelectTab(index, TabWnd::BY_PROGRAM), 2);
    EXPECT_TRUE(Notifications().empty());

    // The pages hold their windows: they go with the control.
    Wnd* kept = Page();
    ref_ptr<Wnd> holder(kept);
    tabs->AddPage(kept, TabInfo());
    tabs->SetCurrentTab(3);
    delete tabs;
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(holder->GetRefCount(), 1);
}

TEST_F(TabTest, TabKeysStopAtTheEndsAndClicksOnTabsSelect)
{
    for (int i = 0; i < 3; ++i)
        tabs->AddPage(Page(), TabInfo("Tab", "", -1, -1, i));
    Notifications();
    EXPECT_FALSE(tabs->OnKey(kTab | kShift, 15, true));
    EXPECT_FALSE(tabs->OnKey(kTab, 15, false));
    EXPECT_EQ(tabs->GetCurrentTab(), 0);
    EXPECT_FALSE(tabs->OnKey(kTab, 15, true));
    EXPECT_EQ(Notifications(), (std::vector<std::vector<int>> {{WE_CHANGING, 0, 1, 2}, {WE_CHANGED, 0, 1, 2}}));
    tabs->OnKey(kTab, 15, true);
    tabs->OnKey(kTab, 15, true);
    EXPECT_EQ(tabs->GetCurrentTab(), 2);
    EXPECT_EQ(Notifications().size(), 2u);
    tabs->OnKey(kTab | kShift, 15, true);
    EXPECT_EQ(tabs->GetCurrentTab(), 1);
    Notifications();

    GlyphButton* button = tabs->GetTabButton(0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), TabWnd::kFirstButtonId);
    EXPECT_FALSE(button->GetStyle() & (WS_TABSTOP | WS_FOCUS_ON_ACTIVATE));
    EXPECT_TRUE(tabs->OnEvent(button, button->GetId(), WE_CLICK, nullptr));
    EXPECT_EQ(Notifications(), (std::vector<std::vector<int>> {{WE_CHANGING, 1, 0, 1}, {WE_CHANGED, 1, 0, 1}}));

    // The current page's notifications go on to the parent; others only with 0x100000.
    Wnd* current = tabs->GetPage(0)->GetWindowPointer();
    tabs->OnEvent(current, 9, WE_CHANGED, nullptr);
    Wnd* stranger = Page();
    tabs->AddChild(stranger);
    EXPECT_FALSE(tabs->OnEvent(stranger, 501, WE_CLICK, nullptr));
    EXPECT_EQ(tabs->GetCurrentTab(), 0);
    tabs->SetStyle(tabs->GetStyle() | WS_FORWARD_EVENTS);
    tabs->OnEvent(stranger, 8, WE_CLICK, nullptr);
    EXPECT_EQ(parent->forwarded, (std::vector<std::pair<int, int>> {{9, WE_CHANGED}, {8, WE_CLICK}}));
}

TEST_F(TabTest, TextTabsFitTheirCaptionsBetweenTheLimitsInAlignedRows)
{
    // Captions 200, 10 and 50 wide, with client edges of 5 on either side.
    for (float width : {200.0f, 10.0f, 50.0f}) {
        ui.gfx.textExtent.x = width;
        tabs->AddPage(Page(), TabInfo("caption", width == 10 ? "" : "description", -1, -1, 0));
    }
    const auto row = [&] {
        std::vector<float> xs;
        for (int i = 0; i < 3; ++i) {
            const UiRect r = tabs->GetTabButton(i)->GetRect();
            EXPECT_EQ((std::vector<float> {r.y, r.height}), (std::vector<float> {0, 24}));
            xs.insert(xs.end(), {r.x, r.width});
        }
        return xs;
    };
    EXPECT_EQ(row(), (std::vector<float> {0, 100, 104, 40, 148, 60}));
    CStr tip;
    tabs->GetTabButton(1)->GetParam(Wnd::kTooltipParam, &tip);
    EXPECT_STREQ(tip.c_str(), "caption");
    tabs->GetTabButton(0)->GetParam(Wnd::kTooltipParam, &tip);
    EXPECT_STREQ(tip.c_str(), "description");
    EXPECT_EQ(tabs->GetTabButton(0)->GetFont(), 1);
    EXPECT_TRUE(tabs->GetTabButton(0)->GetStyle() & WS_NOPANE);

    // Right-aligned within the pane's frame: the first tab ends at the width less the frame.
    ui.gfx.frameSize = 6;
    ui.gfx.textExtent.x = 50;
    TabStyle right(40, 100, 24, 4, TabStyle::FROM_RIGHT, 15);
    tabs->SetStyle(right);
    EXPECT_EQ(row(), (std::vector<float> {400 - 6 - 60, 60, 400 - 6 - 124, 60, 400 - 6 - 188, 60}));
    // Tabs added to a right-aligned row take their places as they come.
    TabWnd added;
    added.Create("", 0, {0, 0, 300, 200}, 0);
    added.SetStyle(right);
    added.AddPage(Page(), TabInfo("caption", "", -1, -1, 0));
    added.AddPage(Page(), TabInfo("caption", "", -1, -1, 0));
    EXPECT_EQ((std::vector<float> {added.GetTabButton(0)->GetRect().x, added.GetTabButton(1)->GetRect().x}),
              (std::vector<float> {300 - 6 - 60, 300 - 6 - 124}));
}

TEST_F(TabTest, TheTabBarStaysAboveTheUsersOwnClientEdges)
{
    // Text tabs: the row, a line of the font ("A" is 12 high) and a margin of 5 above and below it.
    EXPECT_EQ(tabs->GetTabBarHeight(), 24 + 12 + 10);
    EXPECT_EQ(tabs->GetClientEdges()[1], 46);
    tabs->SetClientEdges(1, 2, 3, 4);
    EXPECT_EQ(tabs->GetClientEdges()[1], 48);
    float user[4];
    tabs->GetUserClientEdges(user);
    EXPECT_EQ((std::vector<float>(user, user + 4)), (std::vector<float> {1, 2, 3, 4}));

    TabStyle taller = tabs->GetTabStyle();
    taller.height += 10;
    tabs->SetStyle(taller);
    EXPECT_EQ(tabs->GetClientEdges()[1], 58);
    tabs->GetUserClientEdges(user);
    EXPECT_EQ((std::vector<float>(user, user + 4)), (std::vector<float> {1, 2, 3, 4}));

    // Image tabs within a framed pane: the row less the frame.
    ui.gfx.frameSize = 3;
    tabs->SetStyle(TabStyle(32, 30, 2, TabStyle::FROM_LEFT));
    EXPECT_EQ(tabs->GetTabBarHeight(), 27);
    tabs->GetUserClientEdges(user);
    EXPECT_EQ(user[1], 2);
    tabs->SetPaneFlags(1);
    EXPECT_EQ(tabs->GetTabBarHeight(), 30);

    // A page asking to be centred: across the control, and in the client area's height.
    Wnd* page = Page();
    TabInfo centred;
    centred.centerX = centred.centerY = true;
    tabs->AddPage(page, centred);
    const UiRect client = tabs->GetClientRect();
    EXPECT_EQ(dlgtest::RectValues(page->GetRect()), (std::vector<float> {150, (client.height - 50) / 2 + client.y, 100, 50}));
}

TEST_F(TabTest, DrawsTheStripOfItsModeAndTheDescriptionUnderTheRow)
{
    tabs->SetWndColor(0xff203040);
    tabs->AddPage(Page(), TabInfo("One", "first page", 21, 31, 0));
    tabs->AddPage(Page(), TabInfo("Two", "", 22, 32, 0));
    UiDrawContext context;
    context.rect = context.visibleRect = {50, 50, 400, 300};
    context.clientRect = context.visibleClientRect = {50, 96, 400, 254};
    ui.gfx.ClearDraws();
    tabs->Draw(context);
    ASSERT_EQ(ui.gfx.tabStrips.size(), 1u);
    const dlgtest::TabStripDraw& strip = ui.gfx.tabStrips[0];
    EXPECT_EQ(dlgtest::RectValues(strip.rect), (std::vector<float> {0, 0, 400, 300}));
    EXPECT_EQ(strip.rowHeight, 24);
    ASSERT_EQ(strip.tabs.size(), 2u);
    EXPECT_EQ(dlgtest::RectValues(strip.tabs[1]), dlgtest::RectValues(tabs->GetTabButton(1)->GetRect()));
    EXPECT_EQ((std::vector<int> {strip.selected, strip.flags}), (std::vector<int> {0, 7}));
    EXPECT_TRUE(strip.textures.empty());
    ASSERT_EQ(ui.gfx.strings.size(), 1u);
    EXPECT_EQ(ui.gfx.strings[0].text, "first page");
    EXPECT_EQ((std::vector<float> {ui.gfx.strings[0].position.x, ui.gfx.strings[0].position.y}),
              (std::vector<float> {0, 5 + 24}));
    EXPECT_EQ(ui.gfx.strings[0].context.clientRect.y, 50);

    // The second page has no description.
    tabs->SetCurrentTab(1);
    ui.gfx.ClearDraws();
    tabs->Draw(context);
    EXPECT_TRUE(ui.gfx.strings.empty());

    // Image tabs: the current tab's first image, the others' second; the buttons draw nothing.
    tabs->SetStyle(TabStyle(32, 30, 2, TabStyle::FROM_LEFT));
    ui.gfx.ClearDraws();
    tabs->Draw(context);
    ASSERT_EQ(ui.gfx.tabStrips.size(), 1u);
    EXPECT_EQ(ui.gfx.tabStrips[0].textures, (std::vector<int> {31, 22}));
    EXPECT_EQ(ui.gfx.tabStrips[0].selected, 1);
    EXPECT_EQ(dlgtest::RectValues(ui.gfx.tabStrips[0].tabs[1]), (std::vector<float> {34, 0, 32, 30}));
    EXPECT_TRUE(ui.gfx.strings.empty());
    TabWnd imageTabs;
    imageTabs.SetStyle(TabStyle(32, 30, 2, TabStyle::FROM_LEFT));
    imageTabs.AddPage(Page(), TabInfo("One", "", 21, 31, 0));
    EXPECT_TRUE(imageTabs.GetTabButton(0)->GetStyle() & WS_NODRAW);
}

}  // namespace
