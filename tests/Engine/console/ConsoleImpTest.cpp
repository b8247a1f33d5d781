/*
 * Drives the console directly: its state before and after Init, its text layout, typed lines,
 * registration and application events. Start initialises the console and, unless called with
 * false, registers the variables of m_config; Execute returns what one line printed.
 * RecordingHandler stands in for the code behind commands and variables, so a test can see which
 * registration was reached and can allow or refuse a change. A console line is matched against
 * commands and variables by exact name.
 */
#include "Engine/console/ConsoleImp.h"

#include "ConsoleTestSupport.h"
#include "Core/Tokenizer.h"
#include "Core/cvar/CVar.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/console/CreateConsole.h"
#include "support/ReplacedWhole.h"

#include <gtest/gtest.h>

#include <vector>

using namespace console_test;
using tkx::ConsoleImp;

namespace {

// Serves both as command target and as change hook. The result of OnConsoleVariable decides
// whether the new value is taken, and it refuses until a test sets allowChange.
struct RecordingHandler : tkx::IConsoleCommandHandler {
    void OnConsoleCommand(int commandId, tkx::Tokenizer& arguments) override
    {
        ids.push_back(commandId);
        // The command word is counted as well: "/zeta one two" gives 3.
        lastArguments = arguments.CountTokens();
    }
    bool OnConsoleVariable(tkx::CVar&, tkx::Tokenizer&) override
    {
        ++vetoes;
        return allowChange;
    }
    std::vector<int> ids;
    int lastArguments = 0;
    // Counts the calls of the hook, including those that allowed the change.
    int vetoes = 0;
    bool allowChange = false;
};

}  // namespace

TEST_F(ConsoleTest, NothingWorksBeforeInit)
{
    // Printed before Init, so it must be dropped; the empty Lines after Start confirm that.
    m_console->Print("lost\n");
    EXPECT_EQ(m_console->GetState(), ConsoleImp::STATE_NOT_INITIALISED);
    EXPECT_FALSE(m_console->SetOpen(true));
    EXPECT_FALSE(m_console->ToggleOpen());
    EXPECT_FALSE(m_console->IsOpen());
    EXPECT_FALSE(m_console->DumpToFile("/nonexistent/never.txt"));

    Start();
    EXPECT_EQ(m_console->GetState(), ConsoleImp::STATE_CLOSED);
    // Lines times width stays just below 65536: 655 times 100 is 65500. The narrow layout in the
    // resize test gives 1724 times 38, which is 65512.
    EXPECT_EQ(m_console->GetText().GetLineWidth(), 100);
    EXPECT_EQ(m_console->GetText().GetLineCount(), 655);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(m_console->ToggleOpen());
    EXPECT_TRUE(m_console->IsOpen());
    // The result reports that the call worked, not the new state, so closing returns true as well.
    EXPECT_TRUE(m_console->SetOpen(false));
    EXPECT_FALSE(m_console->IsOpen());
}

TEST_F(ConsoleTest, DumpReplacesTheFileWholeOrNotAtAll)
{
    Start();
    // The dump writes what the console holds, so there must be text first.
    for (int i = 0; i < 40; ++i)
        m_console->Print("a line of the console's text to dump\n");
    test::TempFolder folder;
    const std::string path = folder / "dump.txt";
    test::ExpectReplacedWholeOrNotAtAll(path, [&] { return m_console->DumpToFile(path.c_str()); });
}

TEST_F(ConsoleTest, ResizeToATinyScreenGivesTheNarrowestLayout)
{
    Start();
    m_console->Print("text\n");
    // A width of 5 cannot hold a useful line, so 38 columns are used. Changing the layout also
    // discards the text.
    m_console->Resize(5, 768);
    EXPECT_EQ(m_console->GetText().GetLineWidth(), 38);
    EXPECT_EQ(m_console->GetText().GetLineCount(), 1724);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ConsoleTest, VariableLines)
{
    Start();
    struct Case {
        const char* line;
        std::string printed;
    };
    // The lines run in order on one console, so the 4 set by the second is what the third prints.
    // A number variable takes the first argument and ignores the rest, while a string variable
    // takes everything after its name. A backslash starts a command just like a slash.
    const Case cases[] = {
        {"/r_width 800",
         "r_width is a read-only variable\n\"r_width\" = \"1024\" default: \"1024\"\n"},
        {"/r_maxLights 4", "r_maxLights changed to \"4\"\n"},
        {"/r_maxLights", "\"r_maxLights\" = \"4\" default: \"8\"\n"},
        {"/r_maxLights 6 5", "r_maxLights changed to \"6\"\n"},
        {"/ui_codePageName windows 1252", "ui_codePageName changed to \"windows 1252\"\n"},
        {"\\g_contourColor 1 2 3 4", "g_contourColor changed to \"1 2 3 4\"\n"},
        {"/r_maxLights x", "r_maxLights changed to \"\" \"\"\n"},
        {"/nonexistent", "No command or variable found\n"},
        {"/", "No command or variable found\n"},
        {"", "No command or variable found\n"},
        {"/R_WIDTH", "No command or variable found\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Execute(c.line), c.printed) << c.line;
    EXPECT_EQ(m_config->r_width.GetI(), 1024);
    EXPECT_STREQ(m_config->ui_codePageName.GetS().c_str(), "windows 1252");
    // The fourth number goes to the top byte and the first three follow it: 1 2 3 4 becomes 04 01
    // 02 03.
    EXPECT_EQ(m_config->g_contourColor.GetI(), 0x04010203);
}

TEST_F(ConsoleTest, QuotesDoNotChangeTheTokenPositions)
{
    Start();
    EXPECT_EQ(Execute("/profile \"a b\" c"), "profile changed to \"a b b\" c\"\n");
}

TEST_F(ConsoleTest, CommandsAreFoundByExactNameAndTheFirstRegistrationWins)
{
    Start();
    RecordingHandler first, second;
    // Both registrations of "zeta" are kept, as the list below shows by naming it twice, but a
    // typed line reaches handler 7 alone.
    m_console->RegisterCommand("zeta", 7, &first);
    m_console->RegisterCommand("zeta", 8, &second);
    m_console->RegisterCommand("alpha", 9, &second);

    EXPECT_EQ(Execute("/zeta one two"), "");
    EXPECT_EQ(first.ids, std::vector<int>({7}));
    EXPECT_EQ(first.lastArguments, 3);
    EXPECT_TRUE(second.ids.empty());
    EXPECT_EQ(Execute("/Zeta"), "No command or variable found\n");

    // The list is sorted by name, not by the order of registration.
    EXPECT_EQ(Execute("/conCmdList"),
              "alpha\nconCVarList\nconClear\nconCmdList\nconDebug\nconDump\nconExec\nconScript\nzeta\nzeta\n");
}

TEST_F(ConsoleTest, ChangeHookVetoKeepsTheVariableAndPrintsIt)
{
    RecordingHandler hook;
    // Registered before Start, which registers the variable again with the rest of the list. The
    // hook must survive that.
    m_console->RegisterVariable(&m_config->r_maxLights, &hook);
    Start();
    EXPECT_EQ(m_config->r_maxLights.GetChangeHook(), &hook);
    // A refused change prints the variable as if it had been typed without a value.
    EXPECT_EQ(Execute("/r_maxLights 2"), "\"r_maxLights\" = \"8\" default: \"8\"\n");
    EXPECT_EQ(m_config->r_maxLights.GetI(), 8);
    hook.allowChange = true;
    EXPECT_EQ(Execute("/r_maxLights 2"), "r_maxLights changed to \"2\"\n");
    EXPECT_EQ(hook.vetoes, 2);
}

TEST_F(ConsoleTest, VariablesAreKeptSortedAndCanBeUnregistered)
{
    // False leaves out the list of m_config, so the three variables below are the whole list.
    Start(false);
    m_console->RegisterVariable(&m_config->r_width, nullptr);
    m_console->RegisterVariable(&m_config->FogOfWar, nullptr);
    m_console->RegisterVariable(&m_config->alphaTestWorld, nullptr);
    // Sorting goes by character code, which puts capitals before small letters: FogOfWar comes
    // before alphaTestWorld.
    EXPECT_EQ(Execute("/conCVarList"), "FogOfWar\nalphaTestWorld\nr_width\n");
    EXPECT_EQ(m_console->FindVariable("r_width"), &m_config->r_width);
    EXPECT_EQ(m_console->FindVariable("R_width"), nullptr);

    m_console->UnregisterVariable(&m_config->FogOfWar);
    // Removing a variable that is no longer registered has no effect.
    m_console->UnregisterVariable(&m_config->FogOfWar);
    EXPECT_EQ(Execute("/conCVarList"), "alphaTestWorld\nr_width\n");
    EXPECT_EQ(m_console->FindVariable("FogOfWar"), nullptr);
}

TEST_F(ConsoleTest, FocusKeysAndWheelEvents)
{
    Start();
    // One event object is reused, so each step sets its type and the payload field it needs.
    // OnEvent returns 1 for an event the console takes and 0 for one it leaves to others.
    tkx::ApplicationEvent event;
    event.m_type = tkx::AE_FOCUS_GAINED;
    EXPECT_EQ(m_console->OnEvent(event), 1);
    EXPECT_TRUE(m_console->IsOpen());

    event.m_type = tkx::AE_KEY_DOWN;
    event.m_payload.s[0] = 'x';
    EXPECT_EQ(m_console->OnEvent(event), 1);
    EXPECT_EQ(EditLine(), "x");
    event.m_type = tkx::AE_KEY_UP;
    // Releasing a key is taken too, but the x still in the payload is not entered a second time.
    EXPECT_EQ(m_console->OnEvent(event), 1);
    EXPECT_EQ(EditLine(), "x");

    // Gives the display enough lines to scroll back through.
    for (int i = 0; i < 10; ++i)
        m_console->Print("line\n");
    const int current = m_console->GetText().GetCurrentLine();
    event.m_type = tkx::AE_MOUSE_WHEEL;
    event.m_payload.s[2] = 3;
    EXPECT_EQ(m_console->OnEvent(event), 1);
    // A positive wheel value scrolls back by that many lines. The following -2 scrolls forward
    // again, from current - 3 to current - 1.
    EXPECT_EQ(m_console->GetText().GetDisplayLine(), current - 3);
    event.m_payload.s[2] = -2;
    m_console->OnEvent(event);
    EXPECT_EQ(m_console->GetText().GetDisplayLine(), current - 1);

    event.m_type = tkx::AE_MOUSE_MOVE;
    EXPECT_EQ(m_console->OnEvent(event), 0);
    event.m_type = tkx::AE_FOCUS_LOST;
    EXPECT_EQ(m_console->OnEvent(event), 1);
    EXPECT_FALSE(m_console->IsOpen());
}

TEST_F(ConsoleTest, CreatedAndClonedConsolesAreEmpty)
{
    ref_ptr<Object> created(tkx::CreateConsole());
    EXPECT_STREQ(created->GetClassName(), "ConsoleImp");
    Start();
    // The source is started and has its variables registered, so the uninitialised state and the
    // failed lookup below show that Clone takes over neither.
    ref_ptr<Object> copy(m_console->Clone());
    auto* console = static_cast<ConsoleImp*>(copy.get());
    EXPECT_TRUE(copy->IsKindOf("IConsole"));
    EXPECT_STREQ(copy->GetClassName(), "ConsoleImp");
    EXPECT_EQ(console->GetState(), ConsoleImp::STATE_NOT_INITIALISED);
    EXPECT_EQ(console->FindVariable("r_width"), nullptr);
}
