#include "platform/Desktop.h"

#include "Core/script/ScriptTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

using namespace script_test;

// SDL turns SIGINT into its quit event: QuitRequested sees it and leaves it for the main loop,
// and a script running meanwhile gives way to it.
TEST(Desktop, SigintBecomesAQuitRequestThatStopsARunningScript)
{
    EXPECT_FALSE(platform::QuitRequested());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    EXPECT_FALSE(platform::QuitRequested());
    std::raise(SIGINT);
    EXPECT_TRUE(platform::QuitRequested());
    EXPECT_TRUE(platform::QuitRequested());

    const CStr limit = Server().GetTimeLimit().GetS();
    Server().GetTimeLimit().SetFloat(2.0f, true);
    LogTail log;
    EXPECT_EQ(Server().Execute("while true do end", "until quit"), 3);
    const std::string stopped = "[string \"until quit\"]:1: the script was stopped: the game is quitting";
    EXPECT_NE(std::string(GetLastScriptError()->m_message.c_str()).find(stopped), std::string::npos);
    EXPECT_EQ(Count(log.Since(), "Script error: " + stopped), 1) << log.Since();
    Server().GetTimeLimit().SetFromString(limit.c_str(), true);

    EXPECT_EQ(SDL_HasEvent(SDL_QUIT), SDL_TRUE);
    SDL_FlushEvent(SDL_QUIT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
