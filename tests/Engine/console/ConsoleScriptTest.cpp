/*
 * Runs typed lines that are not commands as Lua and checks their effect on script globals, the
 * printed error report, the refusal during a network game and the wait for the render thread. The
 * script state is shared by the tests, so those that set a global reset it to nil at the end.
 */
#include "ConsoleTestSupport.h"
#include "Core/script/ScriptTestSupport.h"
#include "Engine/WaitForRenderThread.h"

#include <gtest/gtest.h>

using namespace console_test;

namespace {
// A global, because the query handed to the console takes no arguments and has to find the answer
// somewhere.
bool g_networkGame = false;
bool IsNetworkGame() { return g_networkGame; }

int g_renderWaits = 0;
void CountRenderWait() { ++g_renderWaits; }
}  // namespace

TEST_F(ConsoleTest, TypedLuaLinesRunAsConsoleString)
{
    Start();
    m_console->InputLine("console_test_value = 1 + 2");
    EXPECT_EQ(script_test::GlobalNumber("console_test_value"), 3);
    EXPECT_EQ(Text(), "console_test_value = 1 + 2\n");

    m_console->Clear();
    m_console->InputLine("error('boom')");
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("(console_string @ ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("): run-time script error"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("boom"), std::string::npos) << lines[2];
    EXPECT_TRUE(script_test::Runs("console_test_value = nil"));
}

TEST_F(ConsoleTest, LuaLinesAreRefusedDuringANetworkGame)
{
    Start();
    m_console->SetNetworkGameQuery(IsNetworkGame);
    g_networkGame = true;
    m_console->InputLine("console_test_value = 7");
    // The refused line is reported like a failing script, and its assignment must not have
    // happened.
    EXPECT_EQ(script_test::GlobalText("console_test_value"), "<nil>");
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[1].find("): run-time script error"), std::string::npos) << lines[1];

    g_networkGame = false;
    m_console->InputLine("console_test_value = 7");
    EXPECT_EQ(script_test::GlobalNumber("console_test_value"), 7);
    EXPECT_TRUE(script_test::Runs("console_test_value = nil"));
}

TEST_F(ConsoleTest, LinesWaitForTheRenderThread)
{
    Start();
    g_renderWaits = 0;
    tkx::SetRenderThreadWait(CountRenderWait);
    m_console->ExecuteCommand("/r_maxLights");
    m_console->InputLine("local unused = 1");
    // Taken out before the check, so no later test calls the counter. The command and the Lua line
    // have waited once each.
    tkx::SetRenderThreadWait(nullptr);
    EXPECT_EQ(g_renderWaits, 2);
}

TEST(ConsoleImp, ScriptErrorReport)
{
    EXPECT_STREQ(tkx::ConsoleImp::FormatScriptError(0).c_str(), "");
    ASSERT_NE(script_test::Server().Execute("error('report me')", "chunk_x"), 0);
    // The number passed carries no text: chunk name and message come from the failed Execute just
    // above.
    const std::string report = tkx::ConsoleImp::FormatScriptError(3).c_str();
    EXPECT_EQ(report.rfind("(chunk_x @ ", 0), 0u) << report;
    EXPECT_NE(report.find("): run-time script error\n"), std::string::npos) << report;
    EXPECT_NE(report.find("report me"), std::string::npos) << report;
}
