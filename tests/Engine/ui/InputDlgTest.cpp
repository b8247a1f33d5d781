// The input dialog run by ShowInputDlg on a station of doubles: its parts, the typed text
// returned after ok, the initial text after cancel or Escape, and the dialog deleted after the run.
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/InputDlg.h"
#include "Engine/ui/ShowDialogs.h"
#include "Engine/ui/WndKeys.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace inputdlgtest {
namespace {

// Runs ShowInputDlg without a real message loop: the call blocks in the host's nested run, which
// is replaced by a lambda that plays the user. The lambda must be set before the call, finds the
// dialog as the station's top modal, drives it by keys or button notifications, and delivers the
// posted messages. Once the call returns the dialog is gone, so whatever is checked later is
// copied out during the run.
constexpr int kKeyEnd = 24;

struct InputDlgTest : ::testing::Test {
    // Ties the host to the station, so that messages delivered by the host reach the windows
    // there.
    InputDlgTest() { ui.host.sendTo = &ui.station; }
    void Press(int key)
    {
        ui.station.OnEvent(dlgtest::KeyEvent(key, true));
        ui.station.OnEvent(dlgtest::KeyEvent(key, false));
    }
    dlgtest::UiBench ui;
};

TEST_F(InputDlgTest, OkReturnsTheTypedTextAndCancelTheInitialOne)
{
    enum Answer { OK, CANCEL, ESCAPE };
    const struct {
        Answer answer;
        const char* expected;
        int result;
    } cases[] = {
        {OK, "Rover 7", 1},
        {CANCEL, "Rover", 3},
        {ESCAPE, "Rover", 3},
    };
    for (const auto& c : cases) {
        // The serial outlives the dialog. After the run it can be looked up without touching a
        // pointer to a deleted window.
        int serial = -1;
        ui.host.nestedRun = [&] {
            auto* dialog = dynamic_cast<InputDlg*>(ui.station.GetTopModal());
            ASSERT_NE(dialog, nullptr);
            serial = dialog->GetSerial();
            ASSERT_NE(dialog->GetEdit(), nullptr);
            EXPECT_STREQ(dialog->GetCaption().c_str(), "Yes") << "the caption's string";
            EXPECT_STREQ(dialog->GetEdit()->GetCaption().c_str(), "Rover");
            ui.station.SetFocus(dialog->GetEdit());
            // End puts the caret behind the initial "Rover", so the space and the 7 are appended
            // and give "Rover 7".
            for (int key : {kKeyEnd, int(' '), int('7')})
                Press(key);
            if (c.answer == ESCAPE) {
                // Escape is meant for the dialog here, so the focus is first taken from the edit.
                ui.station.SetFocus(dialog);
                Press(kKeyEscape);
            } else {
                // Raises the click straight from the button, without mouse positions. Button 0 is
                // ok and button 1 is cancel.
                dialog->GetButton(c.answer == OK ? 0 : 1)->NotifyParent(WE_CLICK, nullptr);
            }
            // The answer travels as a posted message, so it has to be delivered before the lambda
            // returns.
            ui.host.DeliverPosted();
        };
        int result = -1;
        EXPECT_STREQ(ShowInputDlg(CStr("yes"), CStr("Rover"), &result).c_str(), c.expected);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ui.station.GetWindowBySerial(serial), nullptr) << "the dialog was deleted";
    }
}

TEST_F(InputDlgTest, PartsKeepTheirPlacesInTheFixedDialog)
{
    std::vector<std::vector<float>> rects;
    std::vector<int> ids, orders;
    ui.host.nestedRun = [&] {
        auto* dialog = dynamic_cast<InputDlg*>(ui.station.GetTopModal());
        ASSERT_NE(dialog, nullptr);
        // A 300 x 200 dialog at (362, 284) is centred in 1024 x 768: (1024 - 300) / 2 and (768 -
        // 200) / 2.
        rects.push_back(dlgtest::RectValues(dialog->GetRect()));
        for (Wnd* part : {static_cast<Wnd*>(dialog->GetEdit()), static_cast<Wnd*>(dialog->GetButton(0)),
                          static_cast<Wnd*>(dialog->GetButton(1))}) {
            // Places are relative to the dialog. The edit leaves 16 on both sides, 300 - 32 = 268;
            // the buttons with their gap take 160, so they start at (300 - 160) / 2 = 70 and at 70
            // + 70 + 20 = 160.
            rects.push_back(dlgtest::RectValues(part->GetRect()));
            ids.push_back(part->GetId());
            orders.push_back(part->GetOrder());
        }
        Press(kKeyEscape);
        ui.host.DeliverPosted();
    };
    // A null result pointer is accepted when the caller does not need the answer's code.
    ShowInputDlg(CStr("yes"), CStr(), nullptr);
    // Buttons 70 wide (the schema's 50 + 20), 20 apart, 20 above the bottom.
    EXPECT_EQ(rects, (std::vector<std::vector<float>> {
                         {362, 284, 300, 200}, {16, 30, 268, 30}, {70, 160, 70, 20}, {160, 160, 70, 20}}));
    // The button ids 1 and 3 are the same numbers the run reports for ok and cancel.
    EXPECT_EQ(ids, (std::vector<int> {0, 1, 3}));
    EXPECT_EQ(orders, (std::vector<int> {0, 1, 2}));
}

}  // namespace
}  // namespace inputdlgtest
