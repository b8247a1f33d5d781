/*
 * Runs the console's built-in commands and checks what they print, write or change. Start prepares
 * the console of the fixture; Execute then runs one line and returns the text it printed, while
 * ExecuteCommand is called directly where text already on the console must survive. Files for the
 * commands are made in a TempFolder. Files run by /conExec are taken line by line like typed
 * input, so they can change variables, run script code and start further files.
 */
#include "ConsoleTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"

#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"

#include <gtest/gtest.h>

using namespace console_test;
using test::TempFolder;

TEST_F(ConsoleTest, DebugOverlaySwitch)
{
    Start();
    // The argument is compared without regard to case: "ON" here and "Off" below both work.
    EXPECT_EQ(Execute("/conDebug ON"), "");
    EXPECT_TRUE(m_console->GetDebug());
    // A missing argument, another word, one argument too many and a mere beginning of "off" are
    // all refused. The overlay is on at this point, so a refused line that switched it off would
    // be noticed.
    for (const char* line : {"/conDebug", "/conDebug yes", "/conDebug on off", "/conDebug of"})
        EXPECT_EQ(Execute(line), "Usage: /conDebug on|off\n") << line;
    EXPECT_TRUE(m_console->GetDebug());
    EXPECT_EQ(Execute("/conDebug Off"), "");
    EXPECT_FALSE(m_console->GetDebug());
}

TEST_F(ConsoleTest, UsageTexts)
{
    Start();
    EXPECT_EQ(Execute("/conDump"), "Usage: /conDump <file_name>\n");
    EXPECT_EQ(Execute("/conDump a b"), "Usage: /conDump <file_name>\n");
    EXPECT_EQ(Execute("/conExec"), "Usage: /conExec <filename>\n");
    EXPECT_EQ(Execute("/conScript a b"), "Usage: /conScript <filename>\n");
}

TEST_F(ConsoleTest, DumpWritesTheTextWithTopBitsCleared)
{
    TempFolder folder;
    Start();
    const std::string path = folder / "blank.txt";
    EXPECT_EQ(Execute(("/conDump " + path).c_str()), "Dumped console text to file " + path + "\n");
    // The dump ran on a cleared console; its own message came after it.
    EXPECT_EQ(test::ReadWholeFile(path), "");

    m_console->Clear();
    m_console->Print("caf\xE9 ok\n");
    const std::string out = folder / "out.txt";
    // Not Execute, which would clear the printed text before the dump. Byte E9 is 1110 1001 in
    // binary; without its top bit it becomes 0110 1001, which is 69, the letter i.
    m_console->ExecuteCommand(("/conDump " + out).c_str());
    EXPECT_EQ(test::ReadWholeFile(out), "caf\x69 ok\n");

    // The subfolder does not exist, so the file cannot be created.
    const std::string unwritable = folder / "missing/out.txt";
    EXPECT_EQ(Execute(("/conDump " + unwritable).c_str()), "Failed write file " + unwritable + "\n");
}

TEST_F(ConsoleTest, ConsoleFileLinesAreTypedLikeInput)
{
    TempFolder folder;
    Start();
    // Comment and empty lines are skipped without an echo, and leading spaces and tabs are dropped
    // before a line is entered.
    const std::string path = folder.Write("start.con", "# note\n\n  /r_maxLights 3\n\t/conDebug on\n");
    m_console->ExecuteCommand(("/conExec " + path).c_str());
    EXPECT_EQ(m_config->r_maxLights.GetI(), 3);
    EXPECT_TRUE(m_console->GetDebug());
    // Echoed lines; the read at the end of the file enters an empty line.
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "/r_maxLights 3");
    EXPECT_EQ(lines[1], "r_maxLights changed to \"3\"");
    EXPECT_EQ(lines[2], "/conDebug on");
    EXPECT_EQ(lines[3], "");

    // The history holds the file's lines.
    m_console->KeyDown(tkx::KEYCHAR_UP);
    // The newest entry is the file's last command. The empty line entered at the end of the file
    // is not kept in the history.
    EXPECT_EQ(EditLine(), "/conDebug on");
    m_console->KeyDown(tkx::KEYCHAR_ESCAPE);

    const std::string clearing = folder.Write("clear.con", "# note\n\n/conClear\n");
    m_console->ExecuteCommand(("/conExec " + clearing).c_str());
    // /conClear removes its own echo as well as everything the first file printed.
    EXPECT_TRUE(Lines().empty()) << Text();

    // The slash operator binds tighter than plus, so the path is joined first and then appended to
    // the text.
    EXPECT_EQ(Execute(("/conExec " + folder / "none.con").c_str()),
              "Could not run file " + folder / "none.con" + "\n");
}

TEST_F(ConsoleTest, ConsoleFilesThatRunThemselvesStopAtTheNestingLimit)
{
    TempFolder folder;
    Start();
    const std::string self = folder / "self.con";
    const std::string first = folder / "first.con", second = folder / "second.con";
    // A line without a leading slash runs as script, so each run of a file adds one to execRuns
    // before it starts the next file. One file calls itself and the other two call each other,
    // which shows that the limit counts depth, not repeats of one name.
    folder.Write("self.con", "execRuns = (execRuns or 0) + 1\n/conExec " + self + "\n");
    folder.Write("first.con", "execRuns = (execRuns or 0) + 1\n/conExec " + second + "\n");
    folder.Write("second.con", "execRuns = (execRuns or 0) + 1\n/conExec " + first + "\n");
    ScriptServer& scripts = *tkx::g_Kernel->GetScriptServer();
    // The counter is a script global, and this function lets the test fetch it through
    // CallFunction.
    ASSERT_EQ(scripts.Execute("function execCount() return execRuns end", "count"), 0);
    const auto runs = [&] {
        sArgStack stack;
        EXPECT_EQ(scripts.CallFunction("execCount", stack, 1), 0);
        return stack.NextOut().GetFloat();
    };
    for (const std::string& start : {self, first}) {
        // Taken anew for each start, so the search below sees the messages of this pass alone.
        const size_t mark = testlog::Mark();
        ASSERT_EQ(scripts.Execute("execRuns = 0", "reset"), 0);
        m_console->ExecuteCommand(("/conExec " + start).c_str());
        EXPECT_EQ(runs(), float(tkx::ConsoleImp::kMaxExecDepth)) << start;
        const std::string log = testlog::Since(mark);
        EXPECT_NE(log.find("Console files nest deeper than 16: "), std::string::npos) << start;
        // The second search begins inside the first message, so it finds nothing unless the
        // message was logged again while the nested files were returning.
        EXPECT_EQ(log.find("Console files nest deeper", log.find("nest deeper") + 1), std::string::npos);
        // The console takes the next file as usual.
        m_console->ExecuteCommand(("/conExec " + self).c_str());
        // The counter was not reset, so a second full run brings it to twice the limit. A depth
        // that was not counted back down would stop this run early.
        EXPECT_EQ(runs(), float(2 * tkx::ConsoleImp::kMaxExecDepth)) << start;
    }
    // Assigning nil removes both globals from the script state.
    scripts.Execute("execRuns = nil execCount = nil", "reset");
}

TEST_F(ConsoleTest, ScriptFileErrorsAreReported)
{
    TempFolder folder;
    Start();
    const std::string good = folder.Write("good.lua", "console_test_value = 5\n");
    EXPECT_EQ(Execute(("/conScript " + good).c_str()), "");

    const std::string bad = folder.Write("bad.lua", "error('broken script')\n");
    const std::string printed = Execute(("/conScript " + bad).c_str());
    // Two parts are looked for separately, the kind of error and the script's own message; the
    // text around them is left open.
    EXPECT_NE(printed.find("): run-time script error\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("broken script"), std::string::npos) << printed;

    const std::string missing = Execute(("/conScript " + folder / "none.lua").c_str());
    EXPECT_NE(missing.find("file not found or could not be read"), std::string::npos) << missing;
}
