#include "Core/script/ScriptServer.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace script_test;

namespace {

constexpr const char* kLimitReached = "Script error: the scripts' memory limit of 16777216 bytes is reached";

// The script server's memory and time limits set for the test, and their texts back afterwards.
class ScriptMemoryLimit : public ::testing::Test {
protected:
    ScriptMemoryLimit() : m_memory(Server().GetMemoryLimit().GetS()), m_time(Server().GetTimeLimit().GetS())
    {
        Server().GetMemoryLimit().SetInt(16 << 20, true);
        Server().GetTimeLimit().SetFloat(0.3f, true);
    }
    ~ScriptMemoryLimit() override
    {
        Server().GetMemoryLimit().SetFromString(m_memory.c_str(), true);
        Server().GetTimeLimit().SetFromString(m_time.c_str(), true);
    }

private:
    CStr m_memory;
    CStr m_time;
};

}  // namespace

// A script that grows past the limit fails with one line in the log, even when it catches the
// error and goes on asking, and what it held is collected: the next script runs.
TEST_F(ScriptMemoryLimit, AScriptGrowingPastTheLimitFailsAndTheNextRuns)
{
    const struct {
        const char* name;
        const char* code;
        int result;
    } cases[] = {
        {"a growing table", "local t = {} for i = 1, 1e8 do t[i] = i end", SCRIPT_MEMORY_ERROR},
        {"a growing string", "local s = 'x' while true do s = s .. s end", SCRIPT_MEMORY_ERROR},
        {"caught by pcall", "held = {} while true do pcall(function() for i = 1, 1e8 do held[#held + 1] = i end end) end",
         SCRIPT_RUNTIME_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogTail log;
        EXPECT_EQ(Server().Execute(c.code, c.name), c.result);
        EXPECT_EQ(Count(log.Since(), kLimitReached), 1) << log.Since();
        EXPECT_TRUE(Runs("held = nil collectgarbage() afterwards = string.rep('y', 1e6)"));
    }
}

// A limit that is no positive number of bytes gives the default, which a script of some
// megabytes stays well within.
TEST_F(ScriptMemoryLimit, AnUnusableLimitGivesTheDefault)
{
    for (const char* text : {"0", "-5", "many"}) {
        SCOPED_TRACE(text);
        Server().GetMemoryLimit().SetFromString(text, true);
        LogTail log;
        EXPECT_TRUE(Runs("local t = {} for i = 1, 2e6 do t[i] = i end"));
        EXPECT_EQ(Count(log.Since(), "memory limit"), 0);
    }
}
