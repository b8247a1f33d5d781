// Helpers of the script binding tests: the kernel's script server, chunks of Lua that must run
// cleanly (their assert() failures come back with Lua's message), globals read back, and the
// log text written since a mark (the log is opened once per test program in a temporary folder).
#pragma once
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/script/ScriptServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace script_test {

inline ScriptServer& Server()
{
    return *tkx::g_Kernel->GetScriptServer();
}

inline lua_State* State()
{
    return Server().GetLuaState();
}

// Runs a chunk; the failure message of a non-zero result is the recorded Lua error.
inline ::testing::AssertionResult Runs(const char* code)
{
    const int result = Server().Execute(code, "test_chunk");
    if (result == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "result " << result << ": " << GetLastScriptError()->m_message.c_str();
}

inline std::string GlobalText(const char* name)
{
    lua_State* L = State();
    lua_getglobal(L, name);
    const char* text = lua_tostring(L, -1);
    std::string value = text ? text : "<" + std::string(luaL_typename(L, -1)) + ">";
    lua_pop(L, 1);
    return value;
}

inline double GlobalNumber(const char* name)
{
    lua_State* L = State();
    lua_getglobal(L, name);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

// The kernel's log, opened on first use in a folder that lives as long as the test program.
class LogTail {
public:
    LogTail()
    {
        static testing_support::TempFolder folder;
        if (!tkx::g_Kernel->m_log)
            tkx::g_Kernel->OpenLog((folder / "test.log").c_str());
        m_mark = Text().size();
    }
    // What was written since construction.
    std::string Since() const { return Text().substr(m_mark); }

private:
    static std::string Text() { return testing_support::TempFolder::Read(tkx::g_Kernel->m_log->GetPath().c_str()); }
    size_t m_mark;
};

inline int Count(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

}  // namespace script_test
