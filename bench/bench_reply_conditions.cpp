// Offering the player's lines after a greeting: 20 candidate replies whose conditions the replies
// manager builds into a script and runs from text (RepliesManager::GetPlayerChoices) against
// calling 20 precompiled Lua functions of the same expressions. The interface asks on demand;
// only a regression of more than 2x against the recorded ratio matters.
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "Game/UiMisc/RepliesManager.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kReplies = 20;

ScriptServer& Server() { return *tkx::g_Kernel->GetScriptServer(); }

// The text serves both sides, so they evaluate equal expressions. With g_BenchValue at 3, i = 7
// gives 10 > 10, false, and i = 8 gives 11 > 10, true: 12 of the 20 replies pass.
std::string Condition(int i) { return "g_BenchValue + " + std::to_string(i) + " > 10"; }

// The static's initialiser does the whole setup on the first call, and later calls only return the
// manager. The extra reference keeps it alive for the rest of the process.
RepliesManager& Replies()
{
    static RepliesManager* replies = [] {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_reply_conditions.xml";
        std::ofstream out(file);
        out << "<DialogsResource><Reply name=\"Hello\" role=\"NPC\" nextReplies=\"";
        for (int i = 0; i < kReplies; ++i)
            out << "R" << i << " ";
        out << "\"/>";
        // A bare ">" is allowed inside an XML attribute; a condition with "<" would need escaping
        // here.
        for (int i = 0; i < kReplies; ++i)
            out << "<Reply name=\"R" << i << "\" role=\"PLAYER\" scriptCondition=\"" << Condition(i) << "\"/>";
        out << "</DialogsResource>";
        // Closing flushes the text to disk, which must happen before LoadFromXml reads the file.
        out.close();
        auto* manager = new RepliesManager;
        manager->AddRef();
        manager->LoadFromXml(file.string().c_str());
        std::filesystem::remove(file);
        // Must come before the script below, which looks the manager up by this name.
        tkx::g_Kernel->RegisterGlobalObject(manager, "RepliesManager");
        std::string functions = "g_BenchValue = 3 RepliesManager = GET_GLOBAL_OBJECT('RepliesManager') g_BenchConditions = {";
        for (int i = 0; i < kReplies; ++i)
            functions += "function() return " + Condition(i) + " end, ";
        // Lua accepts the comma left after the last function in the table.
        Server().Execute((functions + "}").c_str(), "bench");
        return manager;
    }();
    return *replies;
}

void ConditionsFromText(benchmark::State& state)
{
    RepliesManager& replies = Replies();
    const Reply* hello = replies.GetReply("Hello");
    for (auto _ : state)
        benchmark::DoNotOptimize(replies.GetPlayerChoices(hello, nullptr).size());
}

void PrecompiledFunctions(benchmark::State& state)
{
    // Called only for its setup, which creates g_BenchConditions.
    Replies();
    lua_State* L = Server().GetLuaState();
    for (auto _ : state) {
        int available = 0;
        lua_getglobal(L, "g_BenchConditions");
        // Lua tables count from 1, so entry i holds the condition of reply i - 1. Each result is
        // popped, which leaves the table on top for the next lua_rawgeti.
        for (int i = 1; i <= kReplies; ++i) {
            lua_rawgeti(L, -1, i);
            lua_pcall(L, 0, 1, 0);
            available += lua_toboolean(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        benchmark::DoNotOptimize(available);
    }
}

}  // namespace

BENCHMARK(ConditionsFromText);
BENCHMARK(PrecompiledFunctions);

BENCHMARK_MAIN();
