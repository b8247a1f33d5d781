// The edit box on the widgets' bench: editing in shown characters with the escapes of the text
// format, digits only, select-all, the notifications, which keys are handled, the blinking caret
// and the dialog keys.
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/WidgetBench.h"
#include "input_di8/KeyWord.h"

#include <string>

namespace {


// Every box from Edit is added with the number 4, so Notified(4) covers whichever box a test made.
// Keys calls OnKey on the box directly, so the key tests need no focus.
class EditWndTest : public WidgetTest {
protected:
    EditWnd* Edit(const char* caption = "", uint32_t style = 0)
    {
        auto* edit = Add<EditWnd>({10, 10, 200, 20}, 4, style);
        edit->SetCaption(caption);
        return edit;
    }
    // Each key pressed and released.
    static void Keys(EditWnd* edit, std::initializer_list<int> keys)
    {
        for (int key : keys) {
            edit->OnKey(key, 0, true);
            edit->OnKey(key, 0, false);
        }
    }
    static std::string Caption(const EditWnd* edit) { return edit->GetCaption().c_str(); }
};

TEST_F(EditWndTest, EditingCountsShownCharactersAndKeepsTheEscapes)
{
    // One row is one editing session. Caret and length count shown characters, while caption and
    // result are the raw text with its codes and escapes. For "a#@b" with the caret at 1, the raw
    // position is also 1, before the #, so typing c gives "ac#@b": four shown characters and the
    // caret at 2.
    struct Case {
        const char* what;
        const char* caption;
        int caret;  // -1 leaves it at the end
        std::initializer_list<int> keys;
        const char* result;
        int shownLength, caretAfter;
    } cases[] = {
        {"typing @ stores it escaped", "", -1, {'@'}, "#@", 1, 1},
        {"a colour code takes no place", "@ff00ff00ab", -1, {tkx::KEYCHAR_END, tkx::KEYCHAR_BACKSPACE}, "@ff00ff00a", 1, 1},
        {"backspace removes an escaped # whole", "x##", -1, {tkx::KEYCHAR_BACKSPACE}, "x", 1, 1},
        {"delete removes the escape pair, not the letter", "#|a", 0, {tkx::KEYCHAR_DELETE}, "a", 1, 0},
        {"typing lands before an escape's #", "a#@b", 1, {'c'}, "ac#@b", 4, 2},
        {"every code character is escaped", "", -1, {'|', '$', '#', '&', 'z'}, "#|#$###&z", 5, 5},
        {"home and delete", "abc", -1, {tkx::KEYCHAR_HOME, tkx::KEYCHAR_DELETE}, "bc", 2, 0},
        {"backspace at the start", "abc", 0, {tkx::KEYCHAR_BACKSPACE}, "abc", 3, 0},
        {"a short colour code hides only its @", "@ab", -1, {tkx::KEYCHAR_LEFT, 'x'}, "@axb", 3, 2},
        {"a windows-1251 letter", "", -1, {0xe0}, "\xe0", 1, 1},
    };
    // Each row gets a new box, so no caret or text carries over from the row before.
    for (const Case& c : cases) {
        EditWnd* edit = Edit(c.caption);
        if (c.caret >= 0) {
            EXPECT_TRUE(edit->SetCursorPos(c.caret)) << c.what;
        }
        Keys(edit, c.keys);
        EXPECT_EQ(Caption(edit), c.result) << c.what;
        EXPECT_EQ(edit->GetTextLength(), c.shownLength) << c.what;
        EXPECT_EQ(edit->GetCursorPos(), c.caretAfter) << c.what;
    }
    EditWnd* edit = Edit("@ff00ff00a#|b");
    EXPECT_EQ(std::string(edit->GetShownText().c_str()), "a|b");
    // The raw text has 13 bytes: the colour code takes 0 to 8, a is 9, the escape pair 10 and 11,
    // and b is 12. Shown position 1 therefore maps to 10, in front of the pair's #. Positions
    // outside the text are clamped, -1 to 0 and 9 to 13.
    EXPECT_EQ((std::vector<int> {edit->ShownToRaw(-1), edit->ShownToRaw(1), edit->ShownToRaw(3), edit->ShownToRaw(9)}),
              (std::vector<int> {0, 10, 13, 13}));
    // The text shows three characters, so 7 is refused by the return value and the caret still
    // reads 3, the end, from where it cannot move right either.
    EXPECT_FALSE(edit->SetCursorPos(7));
    EXPECT_EQ(edit->GetCursorPos(), 3);
    EXPECT_FALSE(edit->MoveCursorRight());
}

TEST_F(EditWndTest, DigitsOnlyRefusesOtherCharactersAndSelectAllIsReplacedByTheFirstOne)
{
    EditWnd* digits = Edit("", EditWnd::kEditStyle | WS_DIGITS_ONLY);
    EXPECT_TRUE(digits->OnKey('5', 0, true));
    // A refused character still counts as handled: OnKey returns true and the caption stays as it
    // was.
    EXPECT_TRUE(digits->OnKey('a', 0, true));
    // The code is compared whole, not by its low byte: '7' with 0x100 added is no digit, so the
    // caption remains "5".
    EXPECT_TRUE(digits->OnKey('7' | 0x100, 0, true));
    EXPECT_EQ(Caption(digits), "5");

    EditWnd* edit = Edit("old text");
    edit->SetSelectAll(true);
    Keys(edit, {'q'});
    EXPECT_EQ(Caption(edit), "q");
    EXPECT_FALSE(edit->GetSelectAll());
    edit->SetSelectAll(true);
    // A caret key ends the selection without touching the text. The caret stood at 1 after the q
    // and goes to 0.
    Keys(edit, {tkx::KEYCHAR_LEFT});
    EXPECT_FALSE(edit->GetSelectAll());
    EXPECT_EQ((std::vector<std::string> {Caption(edit)}), (std::vector<std::string> {"q"}));
    EXPECT_EQ(edit->GetCursorPos(), 0);
    edit->SetSelectAll(true);
    Keys(edit, {tkx::KEYCHAR_DELETE});
    EXPECT_EQ(Caption(edit), "");

    // Entering a box of style 0x200000 offers its text, also by the press that enters it; a
    // press inside the active box takes the offer back without moving the caret.
    EditWnd* offered = Edit("name", EditWnd::kEditStyle | WS_SELECT_ALL_ON_ACTIVATE);
    // The other boxes lie at 10, 10; this one is moved down so that the press at 20, 105 falls
    // inside it alone.
    offered->SetRect({10, 100, 200, 20}, true);
    Mouse(tkx::AE_LBUTTON, 20, 105, 1);
    EXPECT_EQ(ui.station.GetActiveWindow(), offered);
    EXPECT_TRUE(offered->GetSelectAll());
    Mouse(tkx::AE_LBUTTON, 20, 105, 0);
    Mouse(tkx::AE_LBUTTON, 20, 105, 1);
    EXPECT_FALSE(offered->GetSelectAll());
    // The press is near the left edge of the box, yet the caret is still at 4, the end of "name".
    EXPECT_EQ(offered->GetCursorPos(), 4);
    EXPECT_FALSE(edit->GetSelectAll());
}

TEST_F(EditWndTest, OneNotificationPerChangingKeyAndKeysAreHandledUnlessPassedToTheParent)
{
    EditWnd* edit = Edit("ab");
    EXPECT_TRUE(Notified(4).empty());
    // Three of the seven keys change the text: c, d and the last backspace, which removes the d.
    // Left and backspace at the start find nothing to do and must not notify.
    Keys(edit, {'c', 'd', tkx::KEYCHAR_HOME, tkx::KEYCHAR_LEFT, tkx::KEYCHAR_BACKSPACE, tkx::KEYCHAR_END, tkx::KEYCHAR_BACKSPACE});
    EXPECT_EQ(Notified(4), (std::vector<int> {WE_CHANGED, WE_CHANGED, WE_CHANGED}));
    edit->SetCaption("code");
    // Setting the caption from code sends nothing. The empty result also relies on the previous
    // Notified call having taken its three entries out of the list.
    EXPECT_TRUE(Notified(4).empty());

    for (const uint32_t style : {EditWnd::kEditStyle, EditWnd::kEditStyle | WS_MOUSE_TO_PARENT}) {
        EditWnd* box = Edit("x", style);
        // With WS_MOUSE_TO_PARENT the box reports press and release alike as unhandled, even for a
        // plain letter such as y; without it, even escape, tab and enter are kept.
        const bool handled = !(style & WS_MOUSE_TO_PARENT);
        for (int key : {int(tkx::KEYCHAR_ESCAPE), int(tkx::KEYCHAR_TAB), int(tkx::KEYCHAR_ENTER), int('y')}) {
            EXPECT_EQ(box->OnKey(key, 0, true), handled) << key;
            EXPECT_EQ(box->OnKey(key, 0, false), handled) << key;
        }
    }
}

TEST_F(EditWndTest, TheCaretBlinksAfterTheCaptionForHalfOfEverySecondLessOneMillisecond)
{
    // A fixed width of 10 per character turns the positions below into byte counts.
    ui.gfx.charWidth = 10;
    EditWnd* edit = Edit("@ff00ff00ab#@c");
    edit->SetCursorPos(2);
    edit->SetCursorColor(0xff123456);
    ui.station.SetFocus(edit);
    int shown = 0;
    // One full second in steps of a millisecond. The draws are cleared each time, so two strings
    // mean the caption and the caret, and one means the caption alone.
    for (uint32_t ms = 3000; ms < 4000; ++ms) {
        ui.host.frameStart = ms;
        ui.gfx.ClearDraws();
        edit->Draw({});
        const bool caret = ui.gfx.strings.size() == 2;
        shown += caret;
        if (ms == 3501) {
            ASSERT_TRUE(caret);
            EXPECT_EQ(ui.gfx.strings[1].text, "@ff123456_");
            // The caption's bytes up to the escape, colour code included: 11 bytes of 10.
            EXPECT_EQ(ui.gfx.strings[1].position.x, 110);
            EXPECT_EQ(ui.gfx.strings[1].position.y, 4);
        }
        // Remainders 501 to 999 show the caret, which makes the 499 counted below; at exactly 500
        // it is still hidden.
        EXPECT_EQ(caret, ms % 1000 > 500) << ms;
    }
    EXPECT_EQ(shown, 499);

    // Unfocused: no caret; focused with select-all: the highlight under the caption.
    ui.station.SetFocus(nullptr);
    ui.gfx.ClearDraws();
    edit->Draw({});
    // The clock still stands at 3999, when a focused box would draw its caret, so the single
    // string comes from the lost focus.
    EXPECT_EQ(ui.gfx.strings.size(), 1u);
    ui.station.SetFocus(edit);
    edit->SetSelectAll(true);
    ui.gfx.ClearDraws();
    edit->Draw({});
    ASSERT_EQ(ui.gfx.fills.size(), 1u);
    // The highlight is measured over the raw caption, 14 bytes of 10, with the colour code and the
    // escape included.
    EXPECT_EQ(ui.gfx.fills[0].rect.width, 140);
}

TEST_F(EditWndTest, CursorKeysOfTheDialogFile)
{
    const auto load = [&](const std::string& keys) { return Load("EditWnd", "font=\"2\" " + keys); };
    // The number in cursorFont wins over the face name and size: font 3 is taken and no font is
    // requested. The pointer taken from this reference is used until the end of the test, so the
    // reference has to live as long.
    ref_ptr<Object> a = load("cursorColor=\"ff00ff00\" cursorFont=\"3\" cursorFontName=\"Test\" cursorFontSize=\"9\"");
    auto* edit = dynamic_cast<EditWnd*>(a.get());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ((std::vector<uint32_t> {edit->GetCursorColor(), uint32_t(edit->GetCursorFont())}),
              (std::vector<uint32_t> {0xff00ff00, 3}));
    EXPECT_TRUE(ui.gfx.fonts.empty());
    EXPECT_TRUE(edit->GetStyle() & WS_NOTIFY);

    // With the name and size alone, one font is requested, and the box uses its id 7 instead of
    // the window's font 2.
    ref_ptr<Object> b = load("cursorFontName=\"Test\" cursorFontSize=\"9\"");
    auto* named = dynamic_cast<EditWnd*>(b.get());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ((std::vector<uint32_t> {named->GetCursorColor(), uint32_t(named->GetCursorFont())}),
              (std::vector<uint32_t> {1, 7}));
    ASSERT_EQ(ui.gfx.fonts.size(), 1u);
    EXPECT_EQ(ui.gfx.fonts[0].face, "Test");

    // Without the keys: schema colour 1 and the window's own font.
    EditWnd plain;
    // Values unlike the defaults are set first, so the check shows that loading overwrites them
    // even when the keys are absent.
    plain.SetCursorColor(0xff445566);
    plain.SetCursorFont(5);
    ASSERT_TRUE(LoadExistingDialog(&plain, DialogPath("EditWnd", "font=\"2\"").c_str()));
    EXPECT_EQ((std::vector<uint32_t> {plain.GetCursorColor(), uint32_t(plain.GetCursorFont())}),
              (std::vector<uint32_t> {1, 2}));

    EXPECT_EQ(Written(*edit, "cursorColor"), "ff00ff00");
    // The cursor font was loaded as 3 but is not written back, unlike the colour.
    EXPECT_EQ(Written(*edit, "cursorFont"), "(none)");
}

}  // namespace
