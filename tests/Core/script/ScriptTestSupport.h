// Helpers of the script binding tests: the kernel's script server, chunks of Lua that must run
// cleanly (their assert() failures come back with Lua's message), globals read back, and the
// log text written since a mark (the log is opened once per test program in a temporary folder).
#pragma once
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/script/ScriptServer.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace script_test {

// A fresh folder under the system's temporary folder for script files, removed with its
// contents at the end of the test.
class ScriptFolder {
public:
    ScriptFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "skidrail-script-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScriptFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScriptFolder(const ScriptFolder&) = delete;
    ScriptFolder& operator=(const ScriptFolder&) = delete;

    // Absolute path of a name below the folder.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    // Writes a file below the folder, creating its folders; returns its absolute path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = *this / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

private:
    std::string m_path;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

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
        static ScriptFolder folder;
        if (!tkx::g_Kernel->m_log)
            tkx::g_Kernel->OpenLog((folder / "test.log").c_str());
        m_mark = Text().size();
    }
    // What was written since construction.
    std::string Since() const { return Text().substr(m_mark); }

private:
    static std::string Text() { return ReadFile(tkx::g_Kernel->m_log->GetPath().c_str()); }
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
