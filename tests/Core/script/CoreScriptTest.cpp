// The start-up script of the demo data.
#include "ScriptTestSupport.h"

#include "Core/script/sArgStack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace script_test;

TEST(CoreScript, LogsAndCompletesGlobalNames)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    LogTail log;
    ASSERT_EQ(Server().ExecuteScriptFile((std::string(source) + "/data/scripts/core.lua").c_str()), 0);
    EXPECT_NE(log.Since().find("core.lua: scripting ready"), std::string::npos);

    ASSERT_TRUE(Runs("completionAlpha = 1 completionAlbum = 2"));
    struct {
        const char* word;
        const char* completion;
    } const cases[] = {{"GET_GLO", "GET_GLOBAL_OBJECT"}, {"completionAl", "completionAl"}, {"completionAlp", "completionAlpha"},
                       {"zzz", "zzz"}};
    for (const auto& c : cases) {
        sArgStack stack;
        stack.PushIn().SetString(c.word);
        ASSERT_EQ(Server().CallFunction("_GET_MOST_APPROPRIATE_GLOBAL_NAME", stack, 1), 0);
        ASSERT_EQ(stack.GetNumOutArgs(), 1u);
        EXPECT_STREQ(stack.NextOut().GetString(), c.completion) << c.word;
    }
}
