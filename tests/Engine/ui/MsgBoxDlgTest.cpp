// The message box run by its show function on a station of doubles: the answers by click and
// Escape, the layout of the title, the message and the answer row, the game paused around the
// run, and the answer 2 when the class can't be made.
#include "Core/Kernel.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/MsgBoxDlg.h"
#include "Engine/ui/ShowDialogs.h"
#include "Engine/ui/WndKeys.h"
#include "support/HeadlessApplication.h"
#include "support/ui/UiDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace msgboxdlgtest {
namespace {

class MsgBoxDlgTest : public ::testing::Test {
protected:
    MsgBoxDlgTest() { ui.host.sendTo = &ui.station; }

    // While the dialog runs: play acts on the top modal window, then the posted events are
    // delivered.
    void WhileRunning(const std::function<void(MsgBoxDlg&)>& play)
    {
        ui.host.nestedRun = [this, play] {
            auto* dialog = dynamic_cast<MsgBoxDlg*>(ui.station.GetTopModal());
            ASSERT_NE(dialog, nullptr);
            play(*dialog);
            ui.host.DeliverPosted();
        };
    }
    void Press(int key)
    {
        ui.station.OnEvent(dlgtest::KeyEvent(key, true));
        ui.station.OnEvent(dlgtest::KeyEvent(key, false));
    }

    dlgtest::UiBench ui;
};

// The answer ids: a click gives the button's id, Escape the cancel id that the box's answer
// set maps (ok box: ok, yes/no box: no).
TEST_F(MsgBoxDlgTest, AnswersByClickAndEscape)
{
    constexpr int kEscape = -1;
    const struct {
        int flags, button, expected;
    } cases[] = {
        {MsgBoxDlg::kOkAnswer, kEscape, 1},           {MsgBoxDlg::kYesNoAnswers, kEscape, 2},
        {MsgBoxDlg::kYesNoCancelAnswers, kEscape, 3}, {MsgBoxDlg::kOkAnswer, 0, 1},
        {MsgBoxDlg::kYesNoAnswers, 1, 2},             {MsgBoxDlg::kYesNoCancelAnswers, 0, 1},
        {MsgBoxDlg::kYesNoCancelAnswers, 2, 3},
    };
    for (const auto& c : cases) {
        WhileRunning([&](MsgBoxDlg& dialog) {
            if (c.button == kEscape)
                Press(kKeyEscape);
            else
                dialog.GetButton(c.button)->NotifyParent(WE_CLICK, nullptr);
        });
        EXPECT_EQ(ShowMsgBoxDlg(CStr("Convoy"), CStr("Leave the depot?"), c.flags, false), c.expected)
            << "flags " << c.flags << ", button " << c.button;
        EXPECT_FALSE(ui.station.HasModal());
        EXPECT_EQ(ui.station.GetChildCount(), 0) << "the dialog is gone";
    }
}

// Without a title the message starts at (20, 0), with one at (20, 40) below the title; the
// answer row lies 10 below the message and the dialog fits around it all.
TEST_F(MsgBoxDlgTest, TitleAndMessageLayout)
{
    const struct {
        const char* title;
        const char* text;
        std::vector<float> titleRect, textRect;
        float rowTop;
    } cases[] = {
        {"", "Fuel low", {}, {20, 0, 45, 17}, 27},
        {"Depot", "Fuel low", {20, 0, 45, 17}, {20, 40, 45, 17}, 67},
        {"Depot", "", {20, 0, 45, 17}, {}, 27},
    };
    for (const auto& c : cases) {
        std::vector<float> titleRect, textRect, button;
        std::vector<float> dialogRect;
        WhileRunning([&](MsgBoxDlg& dialog) {
            if (dialog.GetTitleWnd())
                titleRect = dlgtest::RectValues(dialog.GetTitleWnd()->GetRect());
            if (dialog.GetTextWnd()) {
                textRect = dlgtest::RectValues(dialog.GetTextWnd()->GetRect());
                EXPECT_EQ(dialog.GetTextWnd()->GetFont(), 1);
            }
            button = dlgtest::RectValues(dialog.GetButton(0)->GetRect());
            dialogRect = dlgtest::RectValues(dialog.GetRect());
            EXPECT_TRUE(dialog.GetCaption().IsEmpty());
            Press(kKeyEscape);
        });
        ShowMsgBoxDlg(CStr(c.title), CStr(c.text), MsgBoxDlg::kOkAnswer, false);
        EXPECT_EQ(titleRect, c.titleRect) << c.title << " / " << c.text;
        EXPECT_EQ(textRect, c.textRect) << c.title << " / " << c.text;
        ASSERT_EQ(button.size(), 4u);
        EXPECT_EQ(button[1], c.rowTop) << c.title << " / " << c.text;
        // The dialog fits the row (wider than the texts here) and is centred in the root.
        const float width = button[0] + button[2], height = c.rowTop + 20;
        EXPECT_EQ(dialogRect, (std::vector<float> {(1024 - width) / 2, (768 - height) / 2, width, height}));
    }
}

// The title and the message windows have no pane but show their texts.
TEST_F(MsgBoxDlgTest, TheTextWindowsDrawTheirTextsWithoutAPane)
{
    std::vector<std::string> strings;
    size_t panes = 0;
    WhileRunning([&](MsgBoxDlg& dialog) {
        ui.gfx.ClearDraws();
        dialog.GetTitleWnd()->Draw({});
        dialog.GetTextWnd()->Draw({});
        for (const dlgtest::StringDraw& drawn : ui.gfx.strings)
            strings.push_back(drawn.text);
        panes = ui.gfx.panes.size();
        Press(kKeyEscape);
    });
    ShowMsgBoxDlg(CStr("Depot"), CStr("Fuel low"), MsgBoxDlg::kOkAnswer, false);
    // Each after its colour prefix.
    EXPECT_THAT(strings, ::testing::ElementsAre(::testing::EndsWith("Depot"), ::testing::EndsWith("Fuel low")));
    EXPECT_EQ(panes, 0u);
}

// The answer row: the buttons as wide as the widest caption key plus 20, 10 apart and centred
// in the dialog, or from x = 25 on when they don't fit, the final fit then widening the dialog.
TEST_F(MsgBoxDlgTest, AnswerRowIsCentredOrStartsAt25)
{
    const struct {
        float charWidth;
        int messageLength, flags;
        std::vector<float> xs;
        float buttonWidth, dialogWidth;
    } cases[] = {
        {2, 140, MsgBoxDlg::kOkAnswer, {117.5f}, 70, 305},
        {2, 140, MsgBoxDlg::kYesNoCancelAnswers, {37.5f, 117.5f, 197.5f}, 70, 305},
        {20, 14, MsgBoxDlg::kYesNoCancelAnswers, {25, 215, 405}, 180, 585},
    };
    for (const auto& c : cases) {
        ui.gfx.charWidth = c.charWidth;
        std::vector<float> xs, widths;
        std::vector<int> ids, orders;
        float dialogWidth = 0;
        WhileRunning([&](MsgBoxDlg& dialog) {
            for (int i = 0; dialog.GetButton(i); ++i) {
                xs.push_back(dialog.GetButton(i)->GetRect().x);
                widths.push_back(dialog.GetButton(i)->GetRect().width);
                ids.push_back(dialog.GetButton(i)->GetId());
                orders.push_back(dialog.GetButton(i)->GetOrder());
            }
            dialogWidth = dialog.GetRect().width;
            Press(kKeyEscape);
        });
        ShowMsgBoxDlg(CStr(), CStr(std::string(size_t(c.messageLength), 'm').c_str()), c.flags, false);
        EXPECT_EQ(xs, c.xs) << "char width " << c.charWidth;
        EXPECT_EQ(widths, std::vector<float>(c.xs.size(), c.buttonWidth));
        EXPECT_EQ(dialogWidth, c.dialogWidth);
        const bool ok = c.flags == MsgBoxDlg::kOkAnswer;
        EXPECT_EQ(ids, (ok ? std::vector<int> {1} : std::vector<int> {1, 2, 3}));
        EXPECT_EQ(orders, (ok ? std::vector<int> {0} : std::vector<int> {0, 1, 2}));
    }
}

// Records the pause and the resume around what happens while the box runs.
class PausingApplication final : public testsupport::HeadlessApplication {
public:
    PausingApplication() : HeadlessApplication("MsgBoxDlgTest.log") {}
    void PauseGame() override { calls.push_back("pause"); }
    void ResumeGame() override { calls.push_back("resume"); }
    std::vector<std::string> calls;
};

TEST_F(MsgBoxDlgTest, ThePauseFlagPausesTheGameAroundTheRun)
{
    PausingApplication application;
    WhileRunning([&](MsgBoxDlg&) {
        application.calls.push_back("run");
        Press(kKeyEscape);
    });
    const struct {
        const char* entry;
        std::function<int(bool)> show;
    } entries[] = {
        {"ShowMsgBoxDlg", [](bool pause) { return ShowMsgBoxDlg(CStr(), CStr("Paused"), 1, pause); }},
        {"ShowMsgBox", [&](bool pause) { return application.ShowMsgBox(CStr(), CStr("Paused"), 1, pause); }},
        {"ShowModalMessage",
         [&](bool pause) { return application.ShowModalMessage(CStr(), CStr("Paused"), 1, pause); }},
    };
    for (const auto& entry : entries)
        for (bool pause : {true, false}) {
            application.calls.clear();
            EXPECT_EQ(entry.show(pause), 1) << entry.entry;
            const std::vector<std::string> expected =
                pause ? std::vector<std::string> {"pause", "run", "resume"} : std::vector<std::string> {"run"};
            EXPECT_EQ(application.calls, expected) << entry.entry;
        }
}

TEST_F(MsgBoxDlgTest, AClassThatCannotBeMadeAnswers2AndShowsNothing)
{
    PausingApplication application;
    bool ran = false;
    ui.host.nestedRun = [&] { ran = true; };
    const struct {
        const char* missing;
        std::function<int()> show;
    } cases[] = {
        {"MsgBoxDlg", [] { return ShowMsgBoxDlg(CStr("t"), CStr("m"), 3, true); }},
        {"ArtDlg", [] { return ShowArtDlg(CStr("t"), CStr("m"), CStr(), CStr(), 3); }},
    };
    for (const auto& c : cases) {
        tkx::Class* cl = tkx::g_Kernel->FindClass(c.missing);
        ASSERT_NE(cl, nullptr);
        tkx::g_Kernel->UnregisterClass(cl);
        EXPECT_EQ(c.show(), 2) << c.missing;
        tkx::g_Kernel->RegisterClass(cl);
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(application.calls.empty()) << "nothing paused";
}

}  // namespace
}  // namespace msgboxdlgtest
