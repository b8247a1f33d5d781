// The scrolling item list on the widgets' bench, with plain row windows 12 high in a 200 x 60
// list (five rows in view beside the 16-wide bar): the bar's state, the selection with its
// notifications and centring, the keys, rows added late, hits, double clicks and the draw walk.
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/WidgetBench.h"
#include "Game/UiWindows_kq/ItemListWnd.h"

#include <vector>

namespace itemlisttest {

constexpr int kUp = 27, kDown = 28;
constexpr float kRowHeight = 12;

// Rows are plain windows of their own size; every placement is recorded.
class PlainList final : public ItemListWnd {
public:
    struct Placed {
        int index;
        CVector2 position;
    };
    // The row becomes the list's child first and is then registered as an item. Its window always
    // sits at 0, 0, so a row's place can only come from the list stacking the heights.
    void AddRow(float height = kRowHeight)
    {
        Wnd* row = new Wnd;
        row->Create("", WS_VISIBLE, {0, 0, 150, height}, 0);
        AddChild(row);
        AddItem(row);
    }
    std::vector<Placed> placed;

protected:
    // Only the size is handed on, so a row's height adds to the stack while its own position
    // counts for nothing.
    UiRect GetItemRect(int index) const override { return UiRect::SizeOnly(GetItem(index)->GetRect()); }
    // The window is not moved here. The recorded position is therefore exactly what the list
    // computed, scroll included.
    void PlaceItem(int index, const CVector2& position, const UiDrawContext&) override
    {
        placed.push_back({index, position});
    }
};

class ItemListWndTest : public WidgetTest {
protected:
    PlainList* List(int rows, int drawFlags = 0)
    {
        // The list stands at 100, 100, so a screen point lies 100 further right and down than the
        // same point in client coordinates. Every list of a test gets this place and the id 9, so
        // notifications of an earlier list must be taken before a later one is checked.
        PlainList* list = Add<PlainList>({100, 100, 200, 60}, 9);
        list->SetScrollPaneName("Scroll1");
        list->SetDrawFlags(drawFlags);
        for (int i = 0; i < rows; ++i)
            list->AddRow();
        return list;
    }
    static float Pos(const Wnd* list) { return list->GetScrollPos().y; }
};

TEST_F(ItemListWndTest, ABarThatIsNotNeededIsDisabledOrHiddenWithFlag2AndRowScrollingMovesNothing)
{
    for (const int flags : {0, ItemListWnd::kHideUnneededBar}) {
        // Five rows of 12 fill the height of 60 exactly, the last case in which nothing needs
        // scrolling.
        PlainList* list = List(5, flags | ItemListWnd::kStepScrollsView);
        const ScrollWnd* bar = list->GetVScroll();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->IsVisible(), flags == 0) << flags;
        EXPECT_EQ(bar->IsEnabled(), flags != 0) << flags;
        // The bar keeps its 16 units at the right, 200 - 16 = 184, even when it is hidden, so the
        // client width does not jump once a row too many arrives.
        EXPECT_EQ(bar->GetRect().x, 184) << flags;
        EXPECT_EQ(list->GetClientRect().width, 184) << flags;
        // With kStepScrollsView a key or a wheel step would move the view by a row, but the range
        // is 0 here and the position has nowhere to go.
        list->OnKey(kDown, 0, true);
        list->OnWheel(-1, {5, 5});
        EXPECT_EQ(Pos(list), 0) << flags;
        // A sixth row no longer fits.
        list->AddRow();
        EXPECT_TRUE(bar->IsVisible() && bar->IsEnabled()) << flags;
    }
}

TEST_F(ItemListWndTest, SelectionNotifiesChangingThenChangedAndCentresOnlyRowsOutsideTheMiddleHalf)
{
    // Twenty rows are 240 high and the view 60, so positions run from 0 to 180. A row whose top
    // lies outside the middle half is scrolled until that top is at 30, the middle of the view.
    PlainList* list = List(20);
    // The steps share one list and build on each other: row 5 stays put only because row 4 has
    // left the position at 18.
    struct Step {
        int select;
        float position;
    } steps[] = {
        {2, 0},     // 24 .. 36 lies in the middle half 15 .. 45
        {3, 0},     // its top 36 is still above 3/4
        {4, 18},    // its top 48 lies below: 48 - 30
        {5, 18},    // 60 - 18 = 42, inside again
        {0, 0},     // above the quarter: -30 limited to the top
        {19, 180},  // 228 - 30 limited to the end of the range
        {-1, 0},    // no selection: back to the top
    };
    for (const Step& s : steps) {
        list->SelectItem(s.select);
        EXPECT_EQ(list->GetSelected(), s.select);
        EXPECT_EQ(Pos(list), s.position) << s.select;
    }
    // Takes what the steps above have sent, so that the selection of row 7 is seen alone.
    Notified(9);
    list->SelectItem(7);
    // The changing notice arrives within SelectItem, while the changed one is posted and comes
    // with DeliverPosted.
    EXPECT_EQ(owner->TakeTypes(9), std::vector<int> {WE_CHANGING});
    ASSERT_TRUE(ui.host.DeliverPosted());
    ASSERT_EQ(owner->received.size(), 1u);
    // The range carries the old selection as its minimum and the new one as its maximum. It is
    // read before TakeTypes empties the received list.
    const tkx::Range range = owner->received[0].param.AsRange();
    EXPECT_EQ((std::vector<float> {range.minimum, range.maximum}), (std::vector<float> {-1, 7}));
    EXPECT_EQ(owner->TakeTypes(9), std::vector<int> {WE_CHANGED});

    // Outside the rows: ignored, without a notification.
    list->SelectItem(20);
    list->SelectItem(-2);
    // 20 is one past the last row. -1 would clear the selection, but -2 is refused like any other
    // bad index.
    EXPECT_EQ(list->GetSelected(), 7);
    EXPECT_TRUE(Notified(9).empty());
}

TEST_F(ItemListWndTest, KeysStopAtBothEndsAndWithFlag4ScrollByOneRow)
{
    PlainList* list = List(3);
    // From no selection, up picks row 0. At the end of the rows the key is still answered with
    // true although nothing moves.
    EXPECT_TRUE(list->OnKey(kUp, 0, true));
    EXPECT_EQ(list->GetSelected(), 0);
    EXPECT_TRUE(list->OnKey(kUp, 0, true));
    EXPECT_EQ(list->GetSelected(), 0);
    // Four steps down from row 0 go 1, 2, 2, 2.
    for (int i = 0; i < 4; ++i)
        list->OnKey(kDown, 0, true);
    EXPECT_EQ(list->GetSelected(), 2);
    EXPECT_FALSE(list->OnKey(4, 0, true));
    // A positive wheel step goes up like the up key, from row 2 to row 1.
    list->OnWheel(1, {5, 5});
    EXPECT_EQ(list->GetSelected(), 1);

    PlainList* empty = List(0);
    EXPECT_TRUE(empty->OnKey(kDown, 0, true));
    EXPECT_EQ(empty->GetSelected(), -1);

    PlainList* view = List(20, ItemListWnd::kStepScrollsView);
    // One key and one wheel step give 2 x 12 = 24, and the selection stays at -1 throughout.
    view->OnKey(kDown, 0, true);
    view->OnWheel(-1, {5, 5});
    EXPECT_FLOAT_EQ(Pos(view), 24);
    view->OnKey(kUp, 0, true);
    EXPECT_FLOAT_EQ(Pos(view), 12);
    EXPECT_EQ(view->GetSelected(), -1);
}

TEST_F(ItemListWndTest, RowsKeepTheirFirstPlaceAndALateRowGoesBelowAtTheTotalHeight)
{
    PlainList* list = List(2);
    // The heights 12, 12 and 30 put the third row at 24 and the next at 54. With that row the
    // total is 66, which leaves 66 - 60 = 6 to scroll.
    list->AddRow(30);
    list->UpdateLayout();
    list->AddRow();
    EXPECT_EQ(list->GetRow(2).layoutY, 24);
    EXPECT_EQ(list->GetRow(3).layoutY, 54);
    EXPECT_EQ(list->GetVScroll()->GetRange(), 6);
    // The row's rectangle in client coordinates, scrolled; zero outside the rows.
    list->GetVScroll()->SetPos(6);
    // 54 - 6 = 48, and the width is the row's own 150, not the client's 184.
    const UiRect rect = list->GetItemScreenRect(3);
    EXPECT_EQ((std::vector<float> {rect.x, rect.y, rect.width, rect.height}), (std::vector<float> {0, 48, 150, 12}));
    for (const int bad : {-1, 4}) {
        const UiRect none = list->GetItemScreenRect(bad);
        EXPECT_TRUE(none.IsEmpty() && none.x == 0 && none.y == 0) << bad;
        EXPECT_EQ(list->GetItem(bad), nullptr) << bad;
    }
}

TEST_F(ItemListWndTest, HitsAndDoubleClicksFollowTheScrolledRows)
{
    PlainList* list = List(20);
    // The last row starts at 228; 228 - 30 = 198 is limited to 180, the end of the range.
    list->SelectItem(19);
    ASSERT_EQ(Pos(list), 180);
    // Row 17 starts at 204 - 180 = 24; the right and bottom edges lie outside.
    EXPECT_EQ(list->HitTest({150, 25}), 17);
    // Row 17 covers 24 up to but not including 36, so 36 belongs to row 18. In the same way x =
    // 184 is already the bar.
    EXPECT_EQ(list->HitTest({150, 36}), 18);
    EXPECT_EQ(list->HitTest({184, 25}), -1);
    // The mouse works in screen coordinates: 150, 125 is 50, 25 in the list, inside row 17. The
    // press alone selects, before the release.
    Mouse(tkx::AE_LBUTTON, 150, 100 + 25, 1);
    EXPECT_EQ(list->GetSelected(), 17);
    Mouse(tkx::AE_LBUTTON, 150, 125, 0);

    PlainList* few = List(3);
    Notified(9);
    // Both clicks must fall into the same row: 2 and 8 lie in row 0, but 14 lies in row 1, and 50
    // is below the last row, which ends at 36.
    EXPECT_TRUE(few->OnDoubleClick({10, 2}, {12, 8}));
    EXPECT_EQ(Notified(9), std::vector<int> {WE_DBLCLICK});
    EXPECT_FALSE(few->OnDoubleClick({10, 2}, {10, 14}));
    EXPECT_FALSE(few->OnDoubleClick({10, 50}, {10, 50}));
    EXPECT_TRUE(Notified(9).empty());
}

TEST_F(ItemListWndTest, DrawingPlacesEveryRowScrolledAndHighlightsTheSelectionUnlessFlag1)
{
    for (const int flags : {0, ItemListWnd::kNoSelectionHighlight}) {
        PlainList* list = List(8, flags);
        list->SelectItem(7);
        // Eight rows are 96 high, so the range ends at 96 - 60 = 36, short of the 84 - 30 that
        // centring asks for.
        ASSERT_EQ(Pos(list), 36);
        ui.gfx.fills.clear();
        list->Draw(UiDrawContext {});
        // Rows out of view are placed too, row 0 at -36.
        ASSERT_EQ(list->placed.size(), 8u);
        EXPECT_EQ(list->placed[7].position.y, 84 - 36);
        EXPECT_EQ(list->placed[0].position.y, -36);
        if (flags == 0) {
            ASSERT_EQ(ui.gfx.fills.size(), 1u);
            const UiRect fill = ui.gfx.fills[0].rect;
            // The highlight spans the client width of 184, not the row's 150, at 84 - 36 = 48.
            EXPECT_EQ((std::vector<float> {fill.y, fill.width, fill.height}), (std::vector<float> {48, 184, 12}));
        } else {
            EXPECT_TRUE(ui.gfx.fills.empty());
        }
    }
}

TEST_F(ItemListWndTest, InsertedAndRemovedRowsMoveTheRowsAfterThemAndASelectionPastTheEndFollows)
{
    PlainList* list = List(3);
    Wnd* inserted = new Wnd;
    inserted->Create("", WS_VISIBLE, {0, 0, 150, 20}, 0);
    list->AddChild(inserted);
    EXPECT_EQ(list->InsertItem(1, inserted), 1);
    const auto top = [&](int index) { return list->GetItemScreenRect(index).y; };
    EXPECT_EQ(top(1), kRowHeight);
    EXPECT_EQ(top(2), kRowHeight + 20) << "the rows after it moved down";
    Wnd* appended = new Wnd;
    list->AddChild(appended);
    // The list holds four rows by now, so the index 99 ends up as 4. This row is removed again at
    // once, which leaves four rows for the removals below.
    EXPECT_EQ(list->InsertItem(99, appended), 4) << "past the rows: appended";
    list->RemoveItem(4);

    // Row 3 is the last of four. Removing row 1 leaves rows 0 to 2, so the selected index 3 no
    // longer exists and drops to 2.
    list->SelectItem(3);
    EXPECT_TRUE(list->RemoveItem(1));
    EXPECT_EQ(top(1), kRowHeight) << "the rows after it moved up";
    EXPECT_EQ(list->GetSelected(), 2) << "past the end: the new last row";
    list->SelectItem(0);
    EXPECT_TRUE(list->RemoveItem(2));
    EXPECT_EQ(list->GetSelected(), 0) << "a selection before it stays";
    EXPECT_FALSE(list->RemoveItem(5));
    list->RemoveItem(0);
    list->RemoveItem(0);
    EXPECT_EQ(list->GetSelected(), -1) << "nothing left";
}

}  // namespace itemlisttest
