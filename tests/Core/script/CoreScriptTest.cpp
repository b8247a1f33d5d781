// The start-up script of the demo data.
#include "ScriptTestSupport.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/script/sArgStack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace script_test;

// Run in the game folder through its data sources, as the game runs it: the completion script
// that core.lua runs comes from the demo archive.
TEST(CoreScript, LogsAndCompletesGlobalNames)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(previous.parent_path() / "game");
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    ASSERT_EQ(files->Reset("data\\datasources.txt"), 0);
    EXPECT_FALSE(std::filesystem::exists("data/scripts/completion.lua"));
    LogTail log;
    const int result = Server().ExecuteScriptFile("data\\scripts\\core.lua");
    files->Clear();
    std::filesystem::current_path(previous);
    ASSERT_EQ(result, 0);
    EXPECT_NE(log.Since().find("core.lua: scripting ready"), std::string::npos);
    EXPECT_EQ(log.Since().find("rror"), std::string::npos) << log.Since();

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
