#include "Core/script/ScriptServer.h"

#include "Core/script/ScriptRunLimit.h"
#include "Core/script/sArgStack.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace script_test;

namespace {

// The script server's time limit set for the test, and its text and the engine's _ALERT back
// afterwards.
class ScriptRunLimit : public ::testing::Test {
protected:
    ScriptRunLimit() : m_saved(Server().GetTimeLimit().GetS()) { EXPECT_TRUE(Runs("engineAlert = _ALERT")); }
    ~ScriptRunLimit() override
    {
        Server().GetTimeLimit().SetFromString(m_saved.c_str(), true);
        EXPECT_TRUE(Runs("_ALERT = engineAlert engineAlert = nil"));
    }

    static void SetLimit(float seconds) { Server().GetTimeLimit().SetFloat(seconds, true); }

    // The failed call's message names the place and the reason; the log holds one line of the
    // stop (and the caller's report of the failure, if it makes one).
    static void ExpectStopped(const std::string& written, const std::string& where, const char* reason)
    {
        const std::string message = GetLastScriptError()->m_message.c_str();
        EXPECT_NE(message.find(where + reason), std::string::npos) << message;
        EXPECT_EQ(Count(written, "Script error: "), 1) << written;
        EXPECT_GE(Count(written, where + reason), 1) << written;
    }

private:
    CStr m_saved;
};

constexpr const char* kPastTheLimit = "the script ran past its time limit";

}  // namespace

// A script that never ends fails at its limit, whatever it does to escape, and the next one runs.
TEST_F(ScriptRunLimit, EndlessScriptsStopAtTheLimitWithTheirFileAndLine)
{
    SetLimit(0.05f);
    const struct {
        const char* name;
        const char* code;
        const char* where;
    } cases[] = {
        {"plain loop", "x = 1\nwhile true do end", "[string \"plain loop\"]:2: "},
        {"caught by pcall", "while true do pcall(function()\n while true do end end) end", "[string \"caught by pcall\"]:2: "},
        {"in a coroutine", "local loop = coroutine.wrap(function()\n\n while true do end end)\nloop()",
         "[string \"in a coroutine\"]:3: "},
        {"own alert", "function _ALERT() while true do end end\nwhile true do end", "[string \"own alert\"]:2: "},
    };
    for (const auto& c : cases) {
        LogTail log;
        EXPECT_EQ(Server().Execute(c.code, c.name), 3) << c.name;
        ExpectStopped(log.Since(), c.where, kPastTheLimit);
    }
    EXPECT_TRUE(Runs("afterwards = 'runs'"));
    EXPECT_EQ(GlobalText("afterwards"), "runs");
}

// A script run from a script shares the outer call's time: the outer one fails with it.
TEST_F(ScriptRunLimit, NestedScriptsShareTheOuterLimit)
{
    SetLimit(0.05f);
    ScriptFolder folder;
    const std::string inner = folder.Write("inner.lua", "\nwhile true do end");
    const std::string outer = "EXECUTE_SCRIPT('" + inner + "')\nouterGoesOn = 'yes'";
    LogTail log;
    EXPECT_EQ(Server().Execute(outer.c_str(), "outer"), 3);
    EXPECT_EQ(GlobalText("outerGoesOn"), "<nil>");
    ExpectStopped(log.Since(), "inner.lua\"]:2: ", kPastTheLimit);

    // Scripts that each end in time add up to the outer call's time.
    const std::string brief = folder.Write("brief.lua", "for i = 1, 100000 do end");
    const std::string repeated = "for i = 1, 1000 do EXECUTE_SCRIPT('" + brief + "') end\nrepeatedGoesOn = 'yes'";
    EXPECT_EQ(Server().Execute(repeated.c_str(), "repeated"), 3);
    EXPECT_EQ(GlobalText("repeatedGoesOn"), "<nil>");
}

TEST_F(ScriptRunLimit, FunctionCallsStopAtTheLimit)
{
    SetLimit(0.05f);
    ASSERT_TRUE(Runs("function Spin()\n  while true do end\nend"));
    sArgStack stack;
    LogTail log;
    EXPECT_EQ(Server().CallFunction("Spin", stack, 0), 3);
    EXPECT_EQ(Count(log.Since(), "Script error: [string \"test_chunk\"]:2: the script ran past its time limit"), 1);
    ASSERT_TRUE(Runs("function Quick() return 1 end"));
    EXPECT_EQ(Server().CallFunction("Quick", stack, 1), 0);
    ASSERT_TRUE(Runs("Spin = nil Quick = nil"));
}

namespace {

// A native standing for the application's nested loop: 100 ms of a modal window, during which a
// pass runs a script of its own.
int NestedLoopWithPause(lua_State*)
{
    tkx::ScriptRunPause pause;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Server().Execute("for i = 1, 100000 do end\ninnerRan = 'yes'", "inner pass");
    return 0;
}

}  // namespace

// A modal window's loop is not the script's time that opened it: the loop's scripts each have the
// whole limit, and the opener goes on with the time it had left.
TEST_F(ScriptRunLimit, ANestedLoopPausesTheOuterRun)
{
    SetLimit(0.05f);
    lua_register(State(), "NestedLoopWithPause", &NestedLoopWithPause);
    LogTail log;
    EXPECT_EQ(Server().Execute("NestedLoopWithPause()\nfor i = 1, 100000 do end\nouterGoesOn = 'yes'", "opener"), 0);
    EXPECT_EQ(GlobalText("innerRan"), "yes");
    EXPECT_EQ(GlobalText("outerGoesOn"), "yes");
    EXPECT_EQ(Count(log.Since(), "Script error: "), 0) << log.Since();
    EXPECT_TRUE(Runs("NestedLoopWithPause = nil innerRan = nil outerGoesOn = nil"));
}
