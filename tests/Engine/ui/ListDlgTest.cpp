// The list dialog on a station of doubles: the choice kept after ok, a double click, cancel and
// ok without a selection (no item read), the empty list with its two buttons, and ShowListDlg's answer.
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/ListDlg.h"
#include "Engine/ui/ShowDialogs.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Engine/ui/WndKeys.h"
#include "support/AssertRecorder.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listdlgtest {
namespace {

tkx::Vector<CStr> Items(std::initializer_list<const char*> texts)
{
    // The list is built by push_back because the dialog takes a tkx::Vector<CStr>, while the tests
    // write plain literals.
    tkx::Vector<CStr> items;
    for (const char* text : texts)
        items.push_back(CStr(text));
    return items;
}

struct ListDlgTest : ::testing::Test {
    // Connects the bench's host to its station, so that what the dialog posts reaches the station
    // when a test calls DeliverPosted.
    ListDlgTest() { ui.host.sendTo = &ui.station; }
    dlgtest::UiBench ui;
};

TEST_F(ListDlgTest, TheAnswerKeepsTheChosenItem)
{
    enum Answer { OK, DOUBLE_CLICK, CANCEL, ESCAPE };
    constexpr int kNone = -1;
    // Result 1 is ok and 3 is cancel. Index and text count only with ok: {1, CANCEL, 3, -1, ""}
    // selects "Salt flats" first, yet the dialog must report -1 and an empty text afterwards.
    const struct {
        int select;
        Answer answer;
        int result, index;
        const char* text;
    } cases[] = {
        {1, OK, 1, 1, "Salt flats"},
        {2, DOUBLE_CLICK, 1, 2, "Old quarry"},
        {kNone, OK, 1, -1, ""},
        {1, CANCEL, 3, -1, ""},
        {kNone, ESCAPE, 3, -1, ""},
    };
    for (const auto& c : cases) {
        // A recorder per case, so that an assertion raised in one case is not counted against the
        // next.
        const test::AssertRecorder asserts;
        ListDlg dialog;
        ASSERT_TRUE(dialog.Create(CStr("Route"), {0, 0, 300, 200}, 0, Items({"Depot", "Salt flats", "Old quarry"})));
        // Runs inside DoModal, so it has to be set before that call. It captures this pass's
        // dialog by reference and is replaced in the next pass.
        ui.host.nestedRun = [&] {
            ASSERT_NE(dialog.GetList(), nullptr);
            EXPECT_EQ(dialog.GetList()->GetCount(), 3);
            if (c.select != kNone)
                dialog.GetList()->SetCurSel(c.select);
            if (c.answer == OK)
                dialog.GetButton(0)->NotifyParent(WE_CLICK, nullptr);
            if (c.answer == CANCEL)
                dialog.GetButton(1)->NotifyParent(WE_CLICK, nullptr);
            if (c.answer == DOUBLE_CLICK)
                dialog.GetList()->NotifyParent(WE_DBLCLICK, nullptr);
            if (c.answer == ESCAPE) {
                ui.station.OnEvent(dlgtest::KeyEvent(kKeyEscape, true));
            }
            // The answers above take effect through posted events; delivering them here lets the
            // run end with the result of the case.
            ui.host.DeliverPosted();
        };
        EXPECT_EQ(ui.station.DoModal(&dialog), c.result) << c.select << " " << c.answer;
        EXPECT_EQ(dialog.GetSelectedIndex(), c.index) << c.select << " " << c.answer;
        EXPECT_STREQ(dialog.GetSelectedText().c_str(), c.text) << c.select << " " << c.answer;
        EXPECT_TRUE(asserts.texts().empty()) << "no item outside the list is read";
    }
}

TEST_F(ListDlgTest, AnEmptyListStillHasOkAndCancel)
{
    // ShowListDlg makes its own dialog, so the test can reach it only as the top modal during the
    // run. What is checked afterwards is copied into these locals.
    std::vector<int> ids;
    int count = -1;
    ui.host.nestedRun = [&] {
        auto* dialog = dynamic_cast<ListDlg*>(ui.station.GetTopModal());
        ASSERT_NE(dialog, nullptr);
        count = dialog->GetList()->GetCount();
        for (int i = 0; i < 2; ++i)
            ids.push_back(dialog->GetButton(i)->GetId());
        // Below the list, 20 apart.
        const UiRect list = dialog->GetList()->GetRect();
        EXPECT_EQ(dialog->GetButton(0)->GetRect().y, list.y + list.height + 20);
        EXPECT_EQ(dialog->GetButton(1)->GetRect().x - dialog->GetButton(0)->GetRect().x, 90);
        EXPECT_TRUE(dialog->GetCaption().IsEmpty()) << "the title shows the caption";
        dialog->GetButton(0)->NotifyParent(WE_CLICK, nullptr);
        ui.host.DeliverPosted();
    };
    // Ok returns 1 even when there was nothing to select, so a caller can't take 1 as proof of a
    // chosen item.
    EXPECT_EQ(ShowListDlg(CStr("Route"), tkx::Vector<CStr>(), 0), 1);
    EXPECT_EQ(count, 0);
    // The button ids are the results the dialog returns: 1 for ok, 3 for cancel.
    EXPECT_EQ(ids, (std::vector<int> {1, 3}));
    // The dialog was a child of the station for the run only; none may be left behind.
    EXPECT_EQ(ui.station.GetChildCount(), 0);
}

}  // namespace
}  // namespace listdlgtest
