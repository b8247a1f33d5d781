// The combo box on the widgets' bench, its row measured from a 12-high text: the layout of the
// row, the button and the list, choosing an item, one open box at a time through the station,
// the open and close events, toggling, the look passed to the parts and the dialog keys.
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/FormattedStringsListBoxWnd.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/WidgetBench.h"
#include "support/AssertRecorder.h"

#include <string>

namespace {

// Shares the helpers of the tests below, which work in the owner's coordinates: a box stands at x
// 100, so its parts are hit at 100 plus their own x.
class ComboBoxTest : public WidgetTest {
protected:
    // A box 200 wide at (100, y) with the items "item0" ...
    ComboBoxWnd* Combo(float y, int items, int comboStyle = 0, int id = 3)
    {
        // The given height is 0, since the box works out its own. The last two numbers are the
        // list's height limit, 100, and the fixed text height, 35, which is stored but used only
        // with style 4. The new box is handed to the owner, and no test deletes it.
        auto* box = new ComboBoxWnd;
        EXPECT_TRUE(box->CreateEx(0, {100, y, 200, 0}, id, comboStyle, 100, 35));
        owner->AddChild(box);
        for (int i = 0; i < items; ++i)
            box->AddString(("item" + std::to_string(i)).c_str());
        return box;
    }
    // Turns a rectangle into a vector, so that one comparison checks all four values and a failure
    // prints them.
    static std::vector<float> Rect(const UiRect& r) { return {r.x, r.y, r.width, r.height}; }
    // Counts over the whole host log, so a test that wants only the events of one step clears the
    // log before that step.
    size_t Posted(int type) const
    {
        size_t count = 0;
        for (const dlgtest::Posted& p : ui.host.log)
            count += p.type == type;
        return count;
    }
    void Click(float x, float y)
    {
        // The press and the release are followed by a delivery of the posted events, because the
        // station learns of an opened or closed box through them and not from the mouse call
        // itself.
        Mouse(tkx::AE_LBUTTON, x, y, 1);
        Mouse(tkx::AE_LBUTTON, x, y, 0);
        ASSERT_TRUE(ui.host.DeliverPosted());
    }
};

TEST_F(ComboBoxTest, TheRowFollowsTheFontMarginAndFrameOrTheFixedHeight)
{
    // The measured row is the 12-high text plus an edge of 2 above and below, 16, and with a frame
    // of 3 also 3 on both sides, 22. The button is a square at the right end: inset it loses the
    // frame, so 22 - 6 = 16 at x 200 - 3 - 16 = 181; not inset it takes the full 22 at x 178. A
    // fixed row of 35 gives a button of 29 at x 168. The text ends where the button starts.
    struct Case {
        const char* what;
        int comboStyle;
        float frame;
        std::vector<float> text, button;
    } cases[] = {
        {"measured", 0, 0, {0, 0, 184, 16}, {184, 0, 16, 16}},
        {"measured in a frame", 0, 3, {0, 0, 181, 22}, {181, 3, 16, 16}},
        {"button not inset", ComboBoxWnd::kButtonNotInset, 3, {0, 0, 178, 22}, {178, 0, 22, 22}},
        {"fixed height", ComboBoxWnd::kFixedTextHeight, 3, {0, 0, 168, 35}, {168, 3, 29, 29}},
    };
    for (const Case& c : cases) {
        // The frame is set before the box is made, as the checks below read the layout straight
        // after creation.
        ui.gfx.frameSize = c.frame;
        ComboBoxWnd* box = Combo(100, 0, c.comboStyle);
        EXPECT_EQ(Rect(box->GetTextRect()), c.text) << c.what;
        EXPECT_EQ(Rect(box->GetToggleButton()->GetRect()), c.button) << c.what;
        // A closed box is exactly as high as its row; the list adds nothing.
        EXPECT_EQ(box->GetRect().height, c.text[3]) << c.what;
        EXPECT_EQ(box->GetTextWnd()->GetClientEdges()[0], 2) << c.what;
        EXPECT_EQ(Rect(box->GetList()->GetRect()), (std::vector<float> {0, 0, 0, 0})) << c.what;
    }
    // The fixed height matters only with style 4.
    ui.gfx.frameSize = 0;
    ComboBoxWnd* box = Combo(100, 0);
    // Kept but without effect at first: the row stays at the measured 16.
    box->SetSelTextFixedHeight(50);
    EXPECT_EQ(box->GetTextRect().height, 16);
    // Changing the style lays the row out again at once, with the stored 50 and not the 35 from
    // creation.
    box->SetComboStyle(ComboBoxWnd::kFixedTextHeight);
    EXPECT_EQ(box->GetTextRect().height, 50);
}

TEST_F(ComboBoxTest, TheOpenListShowsWholeItemsUpToTheLimitAndScrollsForTheRest)
{
    // A text 20 high makes the row 20 + 4 = 24 and each item 20, so the list starts at y 24.
    ui.gfx.textExtent = {40, 20};
    ComboBoxWnd* box = Combo(100, 6);
    box->Open();
    // Five items of 20 fill 100 exactly; the sixth is reached by scrolling.
    EXPECT_EQ(Rect(box->GetListRect()), (std::vector<float> {0, 24, 200, 100}));
    // The open box grows by its list, 24 + 100 = 124, and shrinks back to the row when closed.
    EXPECT_EQ(box->GetRect().height, 124);
    FormattedStringsListBoxWnd* list = box->GetList();
    // The scroll range and the visible items are read after this explicit layout.
    list->UpdateLayout();
    // Six items take 120, and 120 - 100 leaves 20 to scroll.
    EXPECT_EQ(list->GetVScroll()->GetRange(), 20);
    EXPECT_TRUE(list->GetVScroll()->IsVisible());
    // Items count from 0, so the fifth and last one shown is 4.
    EXPECT_EQ(list->GetLastVisible(), 4);
    EXPECT_EQ(Rect(box->GetOpenBounds()), (std::vector<float> {0, 0, 200, 124}));
    // Narrower than the open bounds by the 24-wide button: 200 - 24 = 176.
    EXPECT_EQ(Rect(box->GetMaxBounds()), (std::vector<float> {0, 0, 176, 124}));
    box->Close();
    EXPECT_EQ(box->GetRect().height, 24);

    // Created the plain way the list may hold no height: opened, it shows no item.
    auto* bare = new ComboBoxWnd;
    // Create takes neither a list limit nor a fixed height, so both are 0, unlike the boxes made
    // by Combo.
    ASSERT_TRUE(bare->Create("caption", 0, {100, 300, 200, 0}, 4));
    owner->AddChild(bare);
    EXPECT_EQ((std::vector<float> {bare->GetMaxListHeight(), bare->GetSelTextFixedHeight()}),
              (std::vector<float> {0, 0}));
    EXPECT_EQ(std::string(bare->GetCaption().c_str()), "caption");
    bare->AddString("one");
    bare->Open();
    EXPECT_EQ(bare->GetListRect().height, 0);
    // With a list height of 0 the first visible index is -1, although the list holds an item.
    EXPECT_EQ(bare->GetList()->GetFirstVisible(), -1);
}

TEST_F(ComboBoxTest, ChoosingAnItemWritesTheTextNotifiesTheOwnerOnceAndCloses)
{
    ComboBoxWnd* box = Combo(100, 4);
    // Row 16, item 2 at 16 + 24 .. 16 + 36.
    for (int again = 0; again < 2; ++again) {
        // The button covers x 284 to 300 and y 100 to 116 of the owner, so this press hits it.
        Click(290, 108);
        ASSERT_TRUE(box->IsOpen());
        EXPECT_EQ(ui.station.GetOpenComboBox(), box);
        // Drops whatever opening the box has sent, so the check below sees only what the choice
        // sends.
        owner->received.clear();
        Click(150, 100 + 16 + 30);
        EXPECT_EQ(std::string(box->GetCaption().c_str()), "item2") << again;
        EXPECT_EQ(box->GetCurSel(), 2);
        EXPECT_FALSE(box->IsOpen()) << again;
        // In the second round item 2 is already selected, yet choosing it again still notifies
        // once and closes the box.
        EXPECT_EQ(owner->TakeTypes(3), std::vector<int> {WE_CHANGED}) << again;
        EXPECT_EQ(ui.station.GetOpenComboBox(), nullptr);
    }
    // Selecting from code does the same; clearing the selection empties the text.
    box->SetCurSel(0);
    EXPECT_EQ(std::string(box->GetCaption().c_str()), "item0");
    box->SetCurSel(-1);
    EXPECT_TRUE(box->GetCaption().IsEmpty());
    // Clearing the selection notifies as well, so the two calls give two notifications.
    EXPECT_EQ(Notified(3), (std::vector<int> {WE_CHANGED, WE_CHANGED}));
}

TEST_F(ComboBoxTest, OneBoxIsOpenAtATimeAndOnlyAPressOutsideItClosesIt)
{
    ComboBoxWnd* first = Combo(100, 4);
    ComboBoxWnd* second = Combo(400, 4, 0, 5);
    first->Open();
    // The station names the open box only from the posted event, so each change is delivered
    // before the station is asked.
    ASSERT_TRUE(ui.host.DeliverPosted());
    EXPECT_EQ(ui.station.GetOpenComboBox(), first);
    // A press on the open list beside its rows keeps it open and selects nothing.
    Mouse(tkx::AE_LBUTTON, 295, 100 + 16 + 30, 1);
    // The height 146 lies within item 2, so only the x of 295 keeps this from being a choice.
    Mouse(tkx::AE_LBUTTON, 295, 100 + 16 + 30, 0);
    ASSERT_TRUE(ui.host.DeliverPosted());
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(first->GetCurSel(), -1);

    second->Open();
    ASSERT_TRUE(ui.host.DeliverPosted());
    // Nobody closed the first box directly; opening the second and delivering its event did.
    EXPECT_FALSE(first->IsOpen());
    EXPECT_EQ(ui.station.GetOpenComboBox(), second);
    // The point is right of and below both boxes, so it counts as a press outside.
    Click(600, 700);
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(ui.station.GetOpenComboBox(), nullptr);
}

TEST_F(ComboBoxTest, EveryChangeOfStatePostsItsEventAndOnlyForcePostsTheSameAgain)
{
    ComboBoxWnd* box = Combo(100, 2);
    ui.host.log.clear();
    box->SetState(1, false);
    // The box is already open, so without force this call posts nothing and the count stays at 1.
    box->SetState(1, false);
    EXPECT_EQ(Posted(UE_COMBO_OPENED), 1u);
    box->SetState(1, true);
    EXPECT_EQ(Posted(UE_COMBO_OPENED), 2u);
    // A state of 7 is taken as closed, not as open.
    box->SetState(7, false);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(Posted(UE_COMBO_CLOSED), 1u);
    // The event carries the serial of the box, which tells a receiver which box has changed.
    EXPECT_EQ(ui.host.log.back().i0, box->GetSerial());
    // The button's pane is named for what a press will do: "Open" on a closed box, "Close" on an
    // open one.
    EXPECT_EQ(std::string(box->GetToggleButton()->GetPaneName().c_str()), "PaneComboToggleBtnOpenDefault");
    box->Open();
    EXPECT_EQ(std::string(box->GetToggleButton()->GetPaneName().c_str()), "PaneComboToggleBtnCloseDefault");

    // Opened while its parent is away, the box tells the station when it is shown; detached, it
    // closes.
    auto* panel = new Wnd;
    panel->Create("", WS_VISIBLE, {0, 0, 500, 500}, 8);
    auto* away = new ComboBoxWnd;
    away->CreateEx(0, {10, 10, 100, 0}, 6, 0, 100, 35);
    panel->AddChild(away);
    away->Open();
    // The event from Open itself is cleared here, so the one counted below comes from adding the
    // panel.
    ui.host.log.clear();
    owner->AddChild(panel);
    EXPECT_EQ(Posted(UE_COMBO_OPENED), 1u);
    ASSERT_TRUE(ui.host.DeliverPosted());
    EXPECT_EQ(ui.station.GetOpenComboBox(), away);
    owner->DetachChild(panel);
    EXPECT_FALSE(away->IsOpen());
    // A detached panel belongs to the test again; its box is not deleted separately.
    delete panel;
}

TEST_F(ComboBoxTest, TheButtonTogglesOrWithStyle1APressAnywhereOnTheBox)
{
    ComboBoxWnd* box = Combo(100, 2);
    Click(290, 108);
    EXPECT_TRUE(box->IsOpen());
    Click(290, 108);
    EXPECT_FALSE(box->IsOpen());
    // The point is on the text, left of the button, and without style 1 a press there does
    // nothing.
    Click(150, 108);
    EXPECT_FALSE(box->IsOpen());

    ComboBoxWnd* pressed = Combo(300, 2, ComboBoxWnd::kToggleOnPress);
    Click(150, 308);
    EXPECT_TRUE(pressed->IsOpen());
    // The button's press reaches the box and toggles; its click does not toggle again.
    Click(290, 308);
    EXPECT_FALSE(pressed->IsOpen());
    // With Control held too, the press toggles and the release does not.
    Mouse(tkx::AE_LBUTTON, 150, 308, 1, 1);
    EXPECT_TRUE(pressed->IsOpen());
    Mouse(tkx::AE_LBUTTON, 150, 308, 0, 1);
    EXPECT_TRUE(pressed->IsOpen());
}

TEST_F(ComboBoxTest, TheLookReachesTheParts)
{
    ComboBoxWnd* box = Combo(100, 2);
    FormattedStringsListBoxWnd* list = box->GetList();
    box->SetFont(3);
    // Set after the items were added, so the check on item 1 shows that the colour also reaches
    // existing items.
    box->SetTextColor(0xff00aa00);
    box->SetWndColor(0xff101010);
    box->SetPaneName("panel");
    box->SetScrollPaneName("Scroll2");
    EXPECT_EQ((std::vector<int> {list->GetFont(), box->GetTextWnd()->GetFont()}), (std::vector<int> {3, 3}));
    EXPECT_EQ((std::vector<uint32_t> {list->GetItemColor(1), box->GetTextWnd()->GetTextColor(), list->GetWndColor()}),
              (std::vector<uint32_t> {0xff00aa00, 0xff00aa00, 0xff101010}));
    EXPECT_EQ(std::string(box->GetTextWnd()->GetPaneName().c_str()), "panel");
    EXPECT_EQ(std::string(list->GetVScroll()->GetScrollPaneName().c_str()), "Scroll2");
    // Parts are made by the box, never by a dialog file.
    EXPECT_FALSE(list->GetSaveWithParent() || box->GetTextWnd()->GetSaveWithParent() ||
                 box->GetToggleButton()->GetSaveWithParent());
    EXPECT_EQ(list->GetDrawFlags(), 10);

    // Before creation there is nothing to answer.
    test::AssertRecorder asserts;
    // A box that was never created answers quietly with -1, 0 or false and raises no assertion.
    ComboBoxWnd loose;
    EXPECT_EQ((std::vector<int> {loose.AddString("x"), loose.GetCurSel(), loose.GetCount(), loose.GetItemData(0)}),
              (std::vector<int> {-1, -1, 0, -1}));
    EXPECT_FALSE(loose.SetCaption("x"));
    EXPECT_TRUE(asserts.texts().empty());
    EXPECT_TRUE(box->GetString(2).IsEmpty());
    box->SetString(-1, "bad");
    // The box has items 0 and 1, so reading index 2 and writing index -1 are both out of range.
    // Each raises one assertion; the read gives an empty string.
    EXPECT_EQ(asserts.texts().size(), 2u);
    box->SetString(1, "good");
    EXPECT_EQ(std::string(box->GetString(1).c_str()), "good");
}

TEST_F(ComboBoxTest, DialogKeysAreReadIntoTheBoxAndItsListAndWrittenBack)
{
    // The state 5 is not 1, so the box stays closed. Style 4 makes the fixed height of 30 the row,
    // which also replaces the height of 0 in the file.
    ref_ptr<Object> object = Load("ComboBoxWnd", "org=\"10 10 200 0\" state=\"5\" comboStyle=\"4\" maxListHeight=\"60\" "
                                                 "selTextFixedHeight=\"30\" toggleBtnOpenPane=\"open\" "
                                                 "selTextColor=\"ff0000ff\" selColor=\"ff00ff00\"");
    auto* box = dynamic_cast<ComboBoxWnd*>(object.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Rect(box->GetRect()), (std::vector<float> {10, 10, 200, 30}));
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(box->GetComboStyle(), 4);
    EXPECT_EQ(box->GetTextRect().height, 30);
    EXPECT_EQ(box->GetMaxListHeight(), 60);
    EXPECT_EQ(std::string(box->GetToggleButton()->GetPaneName().c_str()), "open");
    EXPECT_EQ((std::vector<uint32_t> {box->GetList()->GetSelTextColor(), box->GetList()->GetSelColor()}),
              (std::vector<uint32_t> {0xff0000ff, 0xff00ff00}));
    // Set on the box although the node has no style key.
    EXPECT_EQ(box->GetStyle() & WS_NOPANE, uint32_t(WS_NOPANE));
    // Values are written as the box holds them: the state 5 comes back as 0, heights get three
    // decimals, and the closing pane, absent from the file, is written with its default.
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>> {
             {"state", "0"}, {"comboStyle", "4"}, {"maxListHeight", "60.000"}, {"selTextFixedHeight", "30.000"},
             {"toggleBtnOpenPane", "open"}, {"toggleBtnClosePane", "PaneComboToggleBtnCloseDefault"},
             {"selTextColor", "ff0000ff"}, {"selColor", "ff00ff00"}})
        EXPECT_EQ(Written(*box, key), value) << key;

    ref_ptr<Object> open = Load("ComboBoxWnd", "state=\"1\" comboStyle=\"-2\"");
    auto* second = dynamic_cast<ComboBoxWnd*>(open.get());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsOpen());
    // A negative style is read as 0.
    EXPECT_EQ(second->GetComboStyle(), 0);

    // Without "state" the box is closed again after its creation, and says so again.
    ui.host.log.clear();
    ref_ptr<Object> plain = Load("ComboBoxWnd", "comboStyle=\"1\"");
    EXPECT_EQ(Posted(UE_COMBO_CLOSED), 2u);
}

}  // namespace
