/*
 * Sends key words to a console that has the engine's variables registered, then checks the edit
 * line, the caret, the printed text and the clipboard double. Type and KeyDown feed the edit line,
 * Enter or InputLine executes it, and Tab completes it from registered names or, with Control on a
 * line that is no command, through a Lua function. Start must run before the first key. The steps
 * of a test build on each other, so Escape and Clear are used to empty the edit line and the
 * printed text between them.
 */
#include "ConsoleTestSupport.h"
#include "Core/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace console_test;
using tkx::ConsoleImp;
using namespace tkx;

TEST_F(ConsoleTest, TabListsCandidatesAndKeepsTheTypedPrefix)
{
    Start();
    Type("/g_shadowMapD");
    m_console->Clear();
    m_console->KeyDown(KEYCHAR_TAB);
    // The listing opens with the prefix without its slash and indents the candidates by four
    // blanks. The edit line stays as typed, with the caret at its end, 13.
    EXPECT_EQ(Text(), "g_shadowMapD\n"
                      "    g_shadowMapDebugInfo\n"
                      "    g_shadowMapDepthTextures\n"
                      "    g_shadowMapDist0\n"
                      "    g_shadowMapDist1\n"
                      "    g_shadowMapDist2\n");
    EXPECT_EQ(EditLine(), "/g_shadowMapD");
    EXPECT_EQ(Caret(), 13);
}

TEST_F(ConsoleTest, TabCompletesASingleCandidate)
{
    Start();
    struct Case {
        const char* typed;
        const char* completed;
    };
    // Names match without regard to case. "/R_WID" takes the registered spelling, while "/R_WIDTH"
    // is already complete, keeps its own spelling and only gains the blank. A missing slash is
    // added, and a line without a candidate stays as it is.
    const Case cases[] = {
        {"/R_WID", "/r_width "},
        {"/R_WIDTH", "/R_WIDTH "},
        {"/conex foo", "/conExec foo "},
        {"\\conex  \"a b\"   c", "/conExec a b b\" c "},
        {"r_maxl", "/r_maxLights "},
        {"/zzz x", "/zzz x"},
    };
    for (const Case& c : cases) {
        // All cases share one console: Escape drops the line of the case before, and Clear makes
        // Lines() show only what Tab prints, which is nothing here.
        m_console->KeyDown(KEYCHAR_ESCAPE);
        Type(c.typed);
        m_console->Clear();
        m_console->KeyDown(KEYCHAR_TAB);
        EXPECT_EQ(EditLine(), c.completed) << c.typed;
        EXPECT_TRUE(Lines().empty()) << c.typed;
    }
    EXPECT_EQ(Caret(), 4);  // no candidate: the caret stands after the prefix
    m_console->KeyDown(KEYCHAR_ESCAPE);
    Type("/r_widt");
    m_console->KeyDown(KEYCHAR_TAB);
    // After a completion the caret stands behind the added blank, ready for an argument.
    EXPECT_EQ(Caret(), static_cast<int>(EditLine().size()));
}

TEST_F(ConsoleTest, TabOnAnEmptyLineListsEverything)
{
    Start();
    m_console->KeyDown(KEYCHAR_TAB);
    // Tab writes the slash even though nothing was typed.
    EXPECT_EQ(EditLine(), "/");
    const std::vector<std::string> lines = Lines();
    // The empty prefix line comes first; the dump starts at the first line that is not blank.
    ASSERT_EQ(lines.size(), 7 + m_config->GetVariables().size());
    EXPECT_EQ(lines[0], "    DoNotLoadMainmenuLevel");
    EXPECT_EQ(lines.back(), "    weather_PathToTextures");
}

TEST_F(ConsoleTest, EnterEchoesKeepsHistoryAndExecutes)
{
    Start();
    Type("/r_maxLights 5");
    m_console->KeyDown(KEYCHAR_ENTER);
    EXPECT_EQ(Text(), "/r_maxLights 5\nr_maxLights changed to \"5\"\n");
    EXPECT_EQ(EditLine(), "");
    // Enter on the empty line must not get in the way of the history: a single Up still brings
    // back the command.
    m_console->KeyDown(KEYCHAR_ENTER);
    m_console->KeyDown(KEYCHAR_UP);
    EXPECT_EQ(EditLine(), "/r_maxLights 5");

    m_console->Clear();
    // Up left the old command in the edit line. InputLine enters that pending line before its own,
    // so the text shows two echoes and two results.
    EXPECT_EQ(m_console->InputLine("/r_maxLights 6"), 1);
    EXPECT_EQ(m_config->r_maxLights.GetI(), 6);
    // The recalled line was entered first.
    EXPECT_EQ(Text(), "/r_maxLights 5\nr_maxLights changed to \"5\"\n/r_maxLights 6\nr_maxLights changed to \"6\"\n");
}

TEST_F(ConsoleTest, InputLineDoesNotTypeHighBytes)
{
    Start();
    // The literal is split because "c" is a hex digit and would otherwise be read as part of the
    // \xF0 escape.
    m_console->InputLine("/profile ab\xE9\xF0" "c");
    EXPECT_STREQ(m_config->profile.GetS().c_str(), "abc");
}

TEST_F(ConsoleTest, UpOnAFreshConsoleLeavesTheLineEmpty)
{
    Start();
    m_console->KeyDown(KEYCHAR_UP);
    EXPECT_EQ(EditLine(), "");
    m_console->KeyDown(KEYCHAR_DOWN);
    EXPECT_EQ(EditLine(), "");
}

TEST_F(ConsoleTest, ModifiersDecideWhatIsTyped)
{
    Start();
    // Alt alone keeps "x" from being typed, but Alt with Shift lets "y" through. Control+z types
    // nothing, Alt+Backspace erases nothing and Shift+Left does not move the caret, so "yA" with
    // the caret at 2 remains.
    m_console->KeyDown(Key('x', KEYWORD_LALT));
    m_console->KeyDown(Key('y', KEYWORD_LALT | KEYWORD_LSHIFT));
    m_console->KeyDown(Key('A', KEYWORD_LSHIFT));
    m_console->KeyDown(Key('z', KEYWORD_LCONTROL));
    m_console->KeyDown(Key(KEYCHAR_BACKSPACE, KEYWORD_LALT));
    m_console->KeyDown(Key(KEYCHAR_LEFT, KEYWORD_LSHIFT));
    EXPECT_EQ(EditLine(), "yA");
    EXPECT_EQ(Caret(), 2);

    for (int i = 0; i < 5; ++i)
        m_console->Print("line\n");
    // Taken before scrolling as the point of reference. A page key moves the view by two lines;
    // Shift does not hinder it, Alt does.
    const int current = m_console->GetText().GetCurrentLine();
    m_console->KeyDown(Key(KEYCHAR_PAGEUP, KEYWORD_LSHIFT));
    EXPECT_EQ(m_console->GetText().GetDisplayLine(), current - 2);
    m_console->KeyDown(Key(KEYCHAR_PAGEUP, KEYWORD_LALT));
    EXPECT_EQ(m_console->GetText().GetDisplayLine(), current - 2);
    m_console->KeyDown(KEYCHAR_PAGEDOWN);
    EXPECT_EQ(m_console->GetText().GetDisplayLine(), current);
}

TEST_F(ConsoleTest, CaretKeysAndWordMoves)
{
    Start();
    Type("abc def");
    m_console->KeyDown(Key(KEYCHAR_LEFT, KEYWORD_LCONTROL));
    EXPECT_EQ(Caret(), 4);
    m_console->KeyDown(Key(KEYCHAR_LEFT, KEYWORD_RCONTROL));
    EXPECT_EQ(Caret(), 0);
    // The caret is already at 0, so this key has nowhere to go, and the next move starts from 0
    // and ends at 4.
    m_console->KeyDown(Key(KEYCHAR_LEFT, KEYWORD_LCONTROL | KEYWORD_RCONTROL));
    m_console->KeyDown(Key(KEYCHAR_RIGHT, KEYWORD_LCONTROL));
    EXPECT_EQ(Caret(), 4);
    // Delete at 4 takes the "d", End and Backspace take the "f", which leaves "abc e". Home and
    // Right then put the caret at 1.
    m_console->KeyDown(KEYCHAR_DELETE);
    m_console->KeyDown(KEYCHAR_END);
    m_console->KeyDown(KEYCHAR_BACKSPACE);
    m_console->KeyDown(KEYCHAR_HOME);
    m_console->KeyDown(KEYCHAR_RIGHT);
    EXPECT_EQ(EditLine(), "abc e");
    EXPECT_EQ(Caret(), 1);
    m_console->KeyDown(KEYCHAR_ESCAPE);
    EXPECT_EQ(EditLine(), "");
    EXPECT_EQ(Caret(), 0);
}

TEST_F(ConsoleTest, LineLimitOf255Characters)
{
    Start();
    Type(std::string(300, 'a').c_str());
    EXPECT_EQ(EditLine().size(), 255u);
    // The line is full, so a paste must neither lengthen it nor replace any of it.
    m_clipboard.m_text = "bbb";
    m_console->KeyDown(Key('v', KEYWORD_LCONTROL));
    EXPECT_EQ(EditLine(), std::string(255, 'a'));
}

TEST_F(ConsoleTest, ClipboardKeys)
{
    Start();
    Type("/copy me");
    // Alt held beside Control does not stop the copy.
    m_console->KeyDown(Key('c', KEYWORD_LCONTROL | KEYWORD_LALT));
    EXPECT_EQ(m_clipboard.m_text, "/copy me");
    m_console->KeyDown(KEYCHAR_ESCAPE);
    Type("/ab");
    // Moves the caret off the end to show that the whole line is copied, not just the part before
    // the caret.
    m_console->KeyDown(KEYCHAR_LEFT);
    m_console->KeyDown(Key(KEYCHAR_INSERT, KEYWORD_RCONTROL));
    EXPECT_EQ(m_clipboard.m_text, "/ab");

    m_clipboard.m_text = "first\nsecond";
    // The caret stands at 2, between "a" and "b". Only the clipboard's first line goes in, with
    // its newline: 6 characters, so the caret ends at 2 + 6 = 8.
    m_console->KeyDown(Key(KEYCHAR_INSERT, KEYWORD_LSHIFT));
    EXPECT_EQ(EditLine(), "/afirst\nb");
    EXPECT_EQ(Caret(), 8);
    m_clipboard.m_text = "";
    m_console->KeyDown(Key('v', KEYWORD_LCONTROL));
    EXPECT_EQ(EditLine(), "/afirst\nb");
}

// Adds the Lua function that Control+Tab asks for a completion. It is a global of the script
// state, so the destructor sets it to nil again; WithoutTheFunctionTheLineStays depends on finding
// none, whichever test ran before.
class ScriptCompletionTest : public ConsoleTest {
protected:
    ~ScriptCompletionTest() override { script_test::Runs("_GET_MOST_APPROPRIATE_GLOBAL_NAME = nil"); }
    void Define()
    {
        // Gives the three kinds of answer the console has to handle: a longer string for "pri", a
        // number for "num", and the word itself for anything else.
        ASSERT_TRUE(script_test::Runs(
            "function _GET_MOST_APPROPRIATE_GLOBAL_NAME(word)\n"
            "  if word == 'pri' then return 'print' end\n"
            "  if word == 'num' then return 42 end\n"
            "  return word\n"
            "end"));
    }
};

TEST_F(ScriptCompletionTest, ControlTabCompletesTheWordAtTheCaret)
{
    Define();
    Start();
    Type("x = pri(1)");
    // Four steps left from 10 put the caret at 6, inside "pri". The whole word from 4 to 7 is
    // replaced, and the caret lands behind "print" at 9.
    for (int i = 0; i < 4; ++i)
        m_console->KeyDown(KEYCHAR_LEFT);
    m_console->KeyDown(Key(KEYCHAR_TAB, KEYWORD_LCONTROL));
    EXPECT_EQ(EditLine(), "x = print(1)");
    EXPECT_EQ(Caret(), 9);

    // The caret at the end: the word before it.
    m_console->KeyDown(KEYCHAR_ESCAPE);
    Type("f(pri");
    m_console->KeyDown(Key(KEYCHAR_TAB, KEYWORD_RCONTROL));
    EXPECT_EQ(EditLine(), "f(print");

    // Results that are no string or equal the word change nothing; so does Control+Shift+Tab.
    for (const char* typed : {"num", "other", "pri"}) {
        m_console->KeyDown(KEYCHAR_ESCAPE);
        Type(typed);
        // "pri" would be completed with Control alone, so it is the word that shows the effect of
        // Shift.
        m_console->KeyDown(Key(KEYCHAR_TAB, typed[0] == 'p' ? KEYWORD_LCONTROL | KEYWORD_LSHIFT : KEYWORD_LCONTROL));
        EXPECT_EQ(EditLine(), typed);
    }

    // On a command line Control+Tab completes the name.
    m_console->KeyDown(KEYCHAR_ESCAPE);
    Type("/conex");
    m_console->KeyDown(Key(KEYCHAR_TAB, KEYWORD_LCONTROL));
    EXPECT_EQ(EditLine(), "/conExec ");
}

TEST_F(ScriptCompletionTest, WithoutTheFunctionTheLineStays)
{
    Start();
    Type("x = pri");
    m_console->Clear();
    m_console->KeyDown(Key(KEYCHAR_TAB, KEYWORD_LCONTROL));
    EXPECT_EQ(EditLine(), "x = pri");
    // A missing function must not print a script error either.
    EXPECT_TRUE(Lines().empty());
}
