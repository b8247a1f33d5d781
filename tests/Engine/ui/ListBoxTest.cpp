// List boxes and the text box on the widgets' bench, every item 40 x 12: selection with its
// notifications and the middle-half scrolling, keys and wheel, the bar's place and state,
// deletion, hits, drawing, the text box's lines and colours, and the dialog keys.
#include "Engine/ui/FormattedStringsListBoxWnd.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Engine/ui/TextBoxWnd.h"
#include "Engine/ui/WidgetBench.h"
#include "support/AssertRecorder.h"

#include <string>

namespace {

// Drives list boxes and the text box through direct calls, simulated mouse input and dialog nodes,
// and reads the results from scroll position, selection, recorded draws and the owner's
// notifications. Lists are added under id 9, by which the owner's records are fetched; fetching
// also empties them, so a check sees just what happened since the last one. Some notifications
// arrive at once and others are posted, which makes the order of fetching and delivering part of
// the tests. Rows are 12 high, and most expected numbers follow from that.
constexpr int kUp = 27, kDown = 28;

class ListBoxTest : public WidgetTest {
protected:
    // A 200 x 60 list at (100, 100): five rows in view, a client area 182 wide beside the bar.
    template <class T = StringsListBoxWnd> T* List(int items, uint32_t style = 0)
    {
        T* list = Add<T>({100, 100, 200, 60}, 9, style);
        // The call picks an AddItem overload by the list's type, so one helper fills lists of
        // plain strings and of formatted lines.
        for (int i = 0; i < items; ++i)
            AddItem(list, "item" + std::to_string(i));
        return list;
    }
    static void AddItem(StringsListBoxWnd* list, const std::string& text) { list->AddString(text.c_str()); }
    static void AddItem(FormattedStringsListBoxWnd* list, const std::string& text)
    {
        tkx::TextLine line;
        line.text = text.c_str();
        list->AddItem(line);
    }
    static float Pos(const Wnd* list) { return list->GetScrollPos().y; }
};

TEST_F(ListBoxTest, SelectionNotifiesChangingAtOnceThenChangedWithTheOldAndNewIndex)
{
    StringsListBoxWnd* list = List(20);
    list->SetCurSel(10);
    // Read before anything posted is delivered, so just the immediate notification is there.
    // Notified then brings the posted one.
    EXPECT_EQ(owner->TakeTypes(9), std::vector<int> {WE_CHANGING});
    EXPECT_EQ(Notified(9), std::vector<int> {WE_CHANGED});
    EXPECT_GT(Pos(list), 0);

    // Clearing the selection is a change like any other, and it takes the view back to the top.
    list->SetCurSel(-1);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(Pos(list), 0);
    ASSERT_TRUE(ui.host.DeliverPosted());
    ASSERT_EQ(owner->received.size(), 2u);
    for (const auto& r : owner->received) {
        // Both notifications carry the same pair: the old index as minimum, the new one as
        // maximum.
        const tkx::Range range = r.param.AsRange();
        EXPECT_EQ((std::vector<float> {range.minimum, range.maximum}), (std::vector<float> {10, -1}));
    }
    EXPECT_EQ(owner->TakeTypes(9), (std::vector<int> {WE_CHANGING, WE_CHANGED}));

    // Outside the items: nothing, not even a notification; the same index again notifies.
    list->SetCurSel(20);
    list->SetCurSel(-2);
    EXPECT_TRUE(Notified(9).empty());
    list->SetCurSel(-1);
    EXPECT_EQ(Notified(9), (std::vector<int> {WE_CHANGING, WE_CHANGED}));
}

TEST_F(ListBoxTest, AnItemWhollyOutsideTheMiddleHalfScrollsItsTopToTheMiddle)
{
    StringsListBoxWnd* list = List(20);
    ASSERT_NE(list->GetVScroll(), nullptr);
    // Twenty rows of 12 make 240, of which 60 are in view: 240 - 60 = 180.
    EXPECT_EQ(list->GetVScroll()->GetRange(), 180);
    struct Step {
        int select;
        float position;
    } steps[] = {
        {2, 0},    // 24 .. 36 lies in the middle half 15 .. 45
        {3, 0},    // its top 36 is still above 3/4
        {4, 18},   // its top 48 lies below: 48 - 30
        {5, 18},   // 60 - 18 = 42, inside again
        {0, 0},    // -18 .. -6 above the quarter: -30 limited to the top
        {19, 180}, // 228 - 30 limited to the end of the range
    };
    for (const Step& s : steps) {
        // The steps share one list and depend on their order: selecting 5 stays at 18 because
        // selecting 4 had scrolled there.
        list->SetCurSel(s.select);
        EXPECT_EQ(Pos(list), s.position) << s.select;
    }
}

TEST_F(ListBoxTest, ArrowKeysAndTheWheelStepTheSelectionOrWithFlag4TheView)
{
    StringsListBoxWnd* list = List(3);
    // With nothing selected, the first arrow press selects item 0, even when it is the up key.
    EXPECT_TRUE(list->OnKey(kUp, 0, true));
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_TRUE(list->OnKey(kDown | 0x100, 0, true));
    EXPECT_TRUE(list->OnKey(kDown, 0, true));
    EXPECT_TRUE(list->OnKey(kDown, 0, true));
    EXPECT_EQ(list->GetCurSel(), 2);
    // Releases are reported as handled but do not move the selection.
    EXPECT_TRUE(list->OnKey(kDown, 0, false));
    EXPECT_TRUE(list->OnKey(kUp, 0, false));
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_FALSE(list->OnKey(4, 0, true));
    // The size of the wheel turn does not count, just its sign: 3 moves up by one row, from 2 to
    // 1, and 0 moves nothing.
    list->OnWheel(3, {5, 5});
    EXPECT_EQ(list->GetCurSel(), 1);
    list->OnWheel(0, {5, 5});
    EXPECT_EQ(list->GetCurSel(), 1);
    StringsListBoxWnd* empty = List(0);
    // An empty list still takes the key, while its selection stays at -1.
    EXPECT_TRUE(empty->OnKey(kDown, 0, true));
    EXPECT_EQ(empty->GetCurSel(), -1);

    StringsListBoxWnd* view = List(20);
    view->SetDrawFlags(StringsListBoxWnd::kStepScrollsView);
    // Item 1 lies at 12 .. 24 and reaches into the middle half, so the view is still at 0 when the
    // key steps begin.
    view->SetCurSel(1);
    view->OnKey(kDown, 0, true);
    EXPECT_FLOAT_EQ(Pos(view), 12);
    // A turn of -2 scrolls down by one row, 12 to 24, as a key press does.
    view->OnWheel(-2, {5, 5});
    EXPECT_FLOAT_EQ(Pos(view), 24);
    view->OnKey(kUp, 0, true);
    EXPECT_FLOAT_EQ(Pos(view), 12);
    EXPECT_EQ(view->GetCurSel(), 1);
}

TEST_F(ListBoxTest, ABarThatIsNotNeededHidesWithFlag2AndIsDisabledOtherwiseAndKeepsItsRoom)
{
    for (const int flags : {0, StringsListBoxWnd::kHideUnneededBar}) {
        StringsListBoxWnd* list = List(3);
        list->SetDrawFlags(flags);
        list->UpdateLayout();
        const ScrollWnd* bar = list->GetVScroll();
        const bool hides = flags != 0;
        EXPECT_EQ(bar->IsVisible(), !hides) << flags;
        EXPECT_EQ((bar->GetStyle() & WS_DISABLED) != 0, !hides) << flags;
        // The bar takes the right 16 of 200 and so starts at 184. The client area ends 2 before
        // it, at 182, and does not grow when the bar is hidden.
        const UiRect client = list->GetClientRect(), place = bar->GetRect();
        EXPECT_EQ((std::vector<float> {client.width, place.x, place.width, place.height}),
                  (std::vector<float> {182, 184, 16, 60}))
            << flags;
        // Three rows need 36 of the 60 in view. With six they need 72, so the bar comes into use
        // under either flag set.
        AddItem(list, "four");
        AddItem(list, "five");
        AddItem(list, "six");
        EXPECT_TRUE(bar->IsVisible() && !(bar->GetStyle() & WS_DISABLED)) << flags;
    }
    // Inside a pane the bar keeps the distance the client area keeps from the left.
    StringsListBoxWnd* framed = List(1);
    framed->SetClientEdges(5, 0, 2, 0);
    // The distance on the right is the left edge of 5, not the right edge of 2.
    EXPECT_EQ(framed->GetVScroll()->GetRect().x, 200 - 16 - 5);
    framed->SetDrawFlags(StringsListBoxWnd::kBarOutsidePane);
    framed->PlaceScrollBar();
    EXPECT_EQ(framed->GetVScroll()->GetRect().x, 200 - 16);
}

TEST_F(ListBoxTest, DeletingTheLastItemSelectsTheNewLastAndNoSelectionIsLeftBeyondTheEnd)
{
    // Collects failed assertions as texts, so calls with a bad index can be made and counted
    // below.
    test::AssertRecorder asserts;
    auto* list = List<FormattedStringsListBoxWnd>(4);
    list->SetCurSel(1);
    // Item 1 was selected, yet deleting the last item moves the selection to index 2, the new last
    // one.
    EXPECT_TRUE(list->DeleteItem(3));
    EXPECT_EQ(list->GetCurSel(), 2);
    // An item before the selection goes: the index stays, within the items.
    EXPECT_TRUE(list->DeleteItem(0));
    // Index 2 no longer exists among the two items left, so the selection is limited to 1, which
    // now holds "item2".
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(std::string(list->GetItems()[1].value.text.c_str()), "item2");
    EXPECT_EQ(list->GetItems()[1].origin.y, 12);
    EXPECT_TRUE(asserts.texts().empty());
    // A bad index is refused with one assertion and leaves the items alone. GetString below adds
    // the second one and returns an empty string.
    EXPECT_FALSE(list->DeleteItem(5));
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(asserts.texts().size(), 1u);

    StringsListBoxWnd* strings = List(1);
    EXPECT_EQ(std::string(strings->GetString(0).c_str()), "item0");
    EXPECT_TRUE(strings->GetString(1).IsEmpty());
    EXPECT_EQ(asserts.texts().size(), 2u);

    // Inserting lays every item out again.
    tkx::TextLine line;
    line.text = "first";
    EXPECT_EQ(list->InsertItem(line, 0), 0);
    // The former second item is now third, so its top moves from 12 to 2 * 12 = 24.
    EXPECT_EQ(list->GetItems()[2].origin.y, 24);
    // An index beyond the end inserts nothing and gives -1.
    EXPECT_EQ(list->InsertItem(line, 9), -1);
    list->ResetContent();
    EXPECT_EQ((std::vector<int> {list->GetCount(), list->GetCurSel()}), (std::vector<int> {0, -1}));
}

TEST_F(ListBoxTest, APressSelectsTheRowUnderItAndAPressBetweenRowsKeepsTheSelection)
{
    StringsListBoxWnd* list = List(20);
    list->SetCurSel(19);
    const float scrolled = Pos(list);
    ASSERT_EQ(scrolled, 180);
    // Row 17 starts at 204 - 180 = 24.
    Mouse(tkx::AE_LBUTTON, 150, 100 + 25, 1);
    // The press is 25 below the list's top. With the scroll that is 25 + 180 = 205, inside row 17
    // at 204 .. 216.
    EXPECT_EQ(list->GetCurSel(), 17);
    Mouse(tkx::AE_LBUTTON, 150, 125, 0);

    StringsListBoxWnd* few = List(3);
    few->SetCurSel(1);
    // Three rows end at 36, so y = 50 is below them. The next press has a row at its height but x
    // = 190 is beyond the client width of 182.
    few->OnLeftButton(1, {50, 50});
    few->OnLeftButton(1, {190, 5});
    EXPECT_EQ(few->GetCurSel(), 1);
    // Empties the record of the selection changes above, so the double click is seen alone.
    Notified(9);
    // Both presses must hit the same row: 2 and 8 are in row 0, while 2 and 14 in the next call
    // fall into rows 0 and 1.
    EXPECT_TRUE(few->OnDoubleClick({10, 2}, {12, 8}));
    EXPECT_EQ(Notified(9), std::vector<int> {WE_DBLCLICK});
    EXPECT_FALSE(few->OnDoubleClick({10, 2}, {10, 14}));
    EXPECT_FALSE(few->OnDoubleClick({10, 50}, {10, 50}));
    EXPECT_TRUE(Notified(9).empty());
}

TEST_F(ListBoxTest, DrawsTheSelectionBarAndEachItemInItsColourAndAlignment)
{
    StringsListBoxWnd* list = List(3);
    list->SetDrawFlags(StringsListBoxWnd::kHideUnneededBar);
    list->SetTextColor(0xff00aa00);
    list->SetSelColor(0xff223344);
    list->SetSelTextColor(0xffeeeeee);
    list->SetCurSel(1);
    list->Draw({});
    // The bar hidden: the selection also covers its room and the right client edge.
    ASSERT_EQ(ui.gfx.fills.size(), 1u);
    const UiRect bar = ui.gfx.fills[0].rect;
    EXPECT_EQ((std::vector<float> {bar.x, bar.y, bar.width, bar.height}), (std::vector<float> {0, 12, 200, 12}));
    EXPECT_EQ(ui.gfx.fills[0].colour, 0xff223344u);
    ASSERT_EQ(ui.gfx.strings.size(), 3u);
    // An item's colour goes out as a code in front of its text: @ and eight hex digits. The
    // selected item gets the selection's text colour instead.
    EXPECT_EQ(ui.gfx.strings[0].text, "@ff00aa00item0");
    EXPECT_EQ(ui.gfx.strings[1].text, "@ffeeeeeeitem1");
    EXPECT_EQ((std::vector<float> {ui.gfx.strings[2].position.x, ui.gfx.strings[2].position.y}),
              (std::vector<float> {0, 24}));
    EXPECT_TRUE(ui.gfx.panes.empty());

    list->Enable(false);
    // Format 0 centres the text: x becomes 182 / 2 = 91, the middle of the client area.
    list->SetFormat(0);
    list->SetDrawFlags(StringsListBoxWnd::kNoSelectionBar);
    ui.gfx.ClearDraws();
    list->Draw({});
    EXPECT_TRUE(ui.gfx.fills.empty());
    // Item 1 is still selected, but a disabled list gives it the disabled colour. The code is
    // built through GetColor because the stored value need not be a plain colour.
    EXPECT_EQ(ui.gfx.strings[1].text, "@" + [&] {
        char code[16];
        std::snprintf(code, sizeof code, "%08x", ui.gfx.GetColor(list->GetTextColorDisabled()));
        return std::string(code);
    }() + "item1");
    EXPECT_EQ((std::vector<float> {ui.gfx.strings[1].position.x, float(ui.gfx.strings[1].format)}),
              (std::vector<float> {91, 0}));

    // Flag 8 with the bar shown: the pane stops at the bar.
    StringsListBoxWnd* panel = List(20, StringsListBoxWnd::kListStyle & ~uint32_t(WS_NOPANE));
    // The style above leaves out WS_NOPANE, so this list has a pane whose width can be measured:
    // 200 - 16 = 184.
    panel->SetDrawFlags(StringsListBoxWnd::kBarOutsidePane);
    panel->PlaceScrollBar();
    ui.gfx.ClearDraws();
    panel->Draw({});
    ASSERT_EQ(ui.gfx.panes.size(), 1u);
    EXPECT_EQ(ui.gfx.panes[0].rect.width, 184);
    // The narrower pane is a matter of drawing; the window's own rectangle keeps its width.
    EXPECT_EQ(panel->GetRect().width, 200);
}

TEST_F(ListBoxTest, TextBoxLinesTakeTheWindowColourUnlessTheyKeepTheirOwnWhileEnabled)
{
    auto* empty = Add<TextBoxWnd>({0, 0, 200, 60});
    EXPECT_EQ(empty->GetCount(), 0);
    // Bit 4 is the flag that makes steps scroll the view, which is why the keys below move the
    // text and select nothing.
    EXPECT_EQ(empty->GetDrawFlags() & 5, 5);

    // The bars separate lines, and the colour code belongs to the second one. The first line has
    // no colour of its own, hence kNoLineColour when lines keep theirs.
    const CStr caption("ab|@ff112233cd|ef");
    struct Case {
        uint32_t style;
        uint32_t first, second;
    } cases[] = {
        {WS_KEEP_TEXT_COLOURS, tkx::kNoLineColour, 0xff112233},
        {0, 0xff00aa00, 0xff00aa00},
        {WS_KEEP_TEXT_COLOURS | WS_DISABLED, 0xff777777, 0xff777777},
    };
    for (const Case& c : cases) {
        // A height of 24 shows two of the three lines, leaving a scroll range of 36 - 24 = 12.
        auto* box = Add<TextBoxWnd>({0, 0, 200, 24}, 2, TextBoxWnd::kListStyle | c.style);
        box->SetTextColor(0xff00aa00);
        box->SetTextColorDisabled(0xff777777);
        box->SetCaption(caption);
        // The caption comes back as it was set, bars and colour code included, although the items
        // hold the split lines.
        EXPECT_EQ(std::string(box->GetCaption().c_str()), caption.c_str());
        ASSERT_EQ(box->GetCount(), 3) << c.style;
        EXPECT_EQ((std::vector<uint32_t> {box->GetItemColor(0), box->GetItemColor(1)}),
                  (std::vector<uint32_t> {c.first, c.second}))
            << c.style;
        EXPECT_EQ(std::string(box->GetItems()[2].value.text.c_str()), "ef");
        // Keys scroll by a line; the range is the one line that does not fit.
        box->OnKey(kDown, 0, true);
        EXPECT_EQ((std::vector<float> {Pos(box), float(box->GetCurSel())}), (std::vector<float> {12, -1}));
        EXPECT_TRUE(box->SetScrollPercent(0));
        EXPECT_EQ(Pos(box), 0);
        // A percentage above 100 is limited to the end of the range.
        box->SetScrollPercent(250);
        EXPECT_EQ(Pos(box), 12);
    }
}

TEST_F(ListBoxTest, DialogKeysAreReadAfterTheWindowKeysAndWrittenInHex)
{
    ref_ptr<Object> object = Load("StringsListBoxWnd", "org=\"0 0 200 60\" drawFlags=\"12\" selColor=\"ff00ff00\" selTextColor=\"ff0000ff\"");
    auto* list = dynamic_cast<StringsListBoxWnd*>(object.get());
    ASSERT_NE(list, nullptr);
    // 12 combines 4, steps scroll the view, with 8, the bar outside the pane.
    EXPECT_EQ(list->GetDrawFlags(), 12);
    EXPECT_EQ((std::vector<uint32_t> {list->GetSelColor(), list->GetSelTextColor()}),
              (std::vector<uint32_t> {0xff00ff00, 0xff0000ff}));
    ASSERT_NE(list->GetVScroll(), nullptr);
    EXPECT_EQ(list->GetVScroll()->GetRect().x, 184);
    // The flags are written in decimal, unlike the colours.
    EXPECT_EQ(Written(*list, "drawFlags"), "12");
    EXPECT_EQ(Written(*list, "selColor"), "ff00ff00");

    // A negative flag set and an empty colour keep the defaults, written in the short form.
    ref_ptr<Object> plain = Load("StringsListBoxWnd", "drawFlags=\"-3\" selColor=\"\"");
    auto* other = dynamic_cast<StringsListBoxWnd*>(plain.get());
    ASSERT_NE(other, nullptr);
    // The defaults are flag set 0 and selection colour 1.
    EXPECT_EQ((std::vector<uint32_t> {uint32_t(other->GetDrawFlags()), other->GetSelColor()}),
              (std::vector<uint32_t> {0, 1}));
    EXPECT_EQ(Written(*other, "selColor"), "1");
    EXPECT_EQ(Written(*other, "selTextColor"), "ffffffff");

    // A text box lays out the caption of its node.
    ref_ptr<Object> text = Load("TextBoxWnd", "org=\"0 0 200 60\" caption=\"one|two\"");
    auto* box = dynamic_cast<TextBoxWnd*>(text.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::string(box->GetCaption().c_str()), "one|two");
    EXPECT_EQ(box->GetCount(), 2);
}

}  // namespace
