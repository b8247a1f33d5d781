/*
 * Drives the kernel's one script server from outside: a test runs Lua chunks, script files or
 * single functions, then checks the result code, the globals left behind, the last error record
 * and the text added to the log. Success is 0 and each kind of failure has its own number, such as
 * 3 for a run-time error and 4 for a syntax error. The server and its Lua state are shared by the
 * tests, so a global set in one can be seen in the next, and several tests clear theirs first or
 * last. A test that calls Done() has to call init() again before it ends, or the tests after it
 * meet a closed server.
 */
#include "Core/script/ScriptServer.h"

#include "Core/Random.h"
#include "Core/math/CVector.h"
#include "Core/script/sArgStack.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace script_test;

namespace {

// Spells a path in another way, so that "a/b.lua" becomes "A\B.LUA". The registered script tests
// use it to check that the server finds the same entry whatever the case and the slashes.
std::string Shout(std::string path)
{
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : path)
        c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return path;
}

}  // namespace

// The reference count is read after both ways of getting the server have been used, so the
// expected 1 also shows that neither of them leaves a reference behind.
TEST(ScriptServer, KernelCreatesAndPublishesIt)
{
    ScriptServer* server = tkx::g_Kernel->GetScriptServer();
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->IsInitialized());
    EXPECT_EQ(ScriptServer::StaticClass()->m_classId, 1);
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject(CStr("script server")), server);
    EXPECT_EQ(server->GetRefCount(), 1);
    // A second server can be created, but its init() is refused with 6 while the first one is
    // running. The chunk after the delete shows that removing the second leaves the first one's
    // Lua state working.
    Object* second = tkx::g_Kernel->New("ScriptServer");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(static_cast<ScriptServer*>(second)->init(), 6);
    delete second;
    EXPECT_TRUE(Runs("assert(coroutine.create and string.format and math.sin and table.insert and pcall)"));
}

// What a script handed over by a player or a modder could use to reach files, processes or
// unchecked code is absent.
TEST(ScriptServer, SandboxLeavesOutFilesProcessesAndCodeLoading)
{
    for (const char* name : {"io", "os", "debug", "package", "require", "module", "dofile", "loadfile", "load",
                             "loadstring", "newproxy", "xpcall"}) {
        // Each lookup pushes one value, nil included, so the pop in every round keeps the shared
        // stack level.
        lua_State* L = State();
        lua_getglobal(L, name);
        EXPECT_TRUE(lua_isnil(L, -1)) << name;
        lua_pop(L, 1);
    }
    ScriptFolder folder;
    const std::string outside = folder / "written-by-a-script";
    const std::string write = "local f = io.open('" + outside + "', 'w') f:write('x') f:close()";
    // The chunk is valid Lua, so it compiles and fails only when it indexes the nil io. That is
    // why the code is 3 and not 4, and the check on disk confirms that nothing was written before
    // the failure.
    EXPECT_EQ(Server().Execute(write.c_str(), "hostile.lua"), 3);
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(Server().Execute("os.execute('id')", "hostile.lua"), 3);
}

// Scripts draw from the game's generator, with Lua's ranges; numbers no int holds are refused.
TEST(ScriptServer, MathRandomDrawsFromTheGameGenerator)
{
    // Both sides start from the seed 11 and draw twice, so the script must see the same two
    // numbers in the same order. Another draw between the seeding and the chunk's calls would
    // shift the sequence.
    tkx::SRand(11);
    const int first = tkx::Rand();
    const int second = tkx::Rand();
    ASSERT_TRUE(Runs("math.randomseed(11) r1 = math.random() r2 = math.random(10)"));
    lua_State* L = State();
    lua_getglobal(L, "r1");
    lua_getglobal(L, "r2");
    // The remainder lies in 0 to 32766, so the quotient is at least 0 and below 1. For
    // math.random(10), a remainder of 16384 gives about 5.0002 after the multiplication, floor
    // makes it 5 and adding one gives 6, so results run from 1 to 10. Index -2 is r1 because r2
    // was pushed after it.
    EXPECT_DOUBLE_EQ(lua_tonumber(L, -2), static_cast<double>(first % 32767) / 32767);
    EXPECT_DOUBLE_EQ(lua_tonumber(L, -1), std::floor(static_cast<double>(second % 32767) / 32767 * 10) + 1);
    lua_pop(L, 2);
    // The refused calls cover a number too large for an int, a NaN, a range whose lower end is
    // above its upper one, the range 1 to 0 that a single 0 stands for, and a seed below the int
    // range.
    for (const char* call : {"math.random(1e300)", "math.random(0/0)", "math.random(3, 2)", "math.random(0)",
                             "math.randomseed(-1e20)"})
        EXPECT_EQ(Server().Execute(call, "random.lua"), 3) << call;
}

TEST(ScriptServer, UninitialisedOperationsReturnOne)
{
    ScriptServer& server = Server();
    // Asking for the server's table before the close makes sure one has been handed out by the old
    // state. The check after init() then proves that the new state doesn't depend on it.
    ASSERT_TRUE(Runs("kept = GET_GLOBAL_OBJECT('script server')"));
    server.Done();
    sArgStack stack;
    EXPECT_EQ(server.Execute("x = 1", "after done"), 1);
    EXPECT_EQ(server.ExecuteScriptFile("any.lua"), 1);
    EXPECT_EQ(server.AddScript("any.lua"), 1);
    EXPECT_EQ(server.CallFunction("print", stack, 0), 1);
    EXPECT_STREQ(ScriptServer::GetErrorName(1), "ScriptServer::init() was not called or that call had been failed");
    // The same object is opened again, so pointers to the server stay valid, but Lua globals such
    // as kept are gone with the old state.
    EXPECT_EQ(server.init(), 0);
    // Tables cached in the closed state are made again in the new one.
    EXPECT_TRUE(Runs("assert(GET_GLOBAL_OBJECT('script server'):GetClassName() == 'ScriptServer')"));
}

// A syntax error is found before anything runs and gives 4, while an error raised by running code
// gives 3. The record keeps the file name in lower case with backslashes, so tests must compare
// against that form.
TEST(ScriptServer, FailuresMapToCodesAndKeepTheMessage)
{
    ScriptServer& server = Server();
    EXPECT_EQ(server.Execute("x = = 1", "Broken/Syntax.lua"), 4);
    EXPECT_STREQ(GetLastScriptError()->m_file.c_str(), "broken\\syntax.lua");
    EXPECT_NE(std::string(GetLastScriptError()->m_message.c_str()).find("syntax.lua"), std::string::npos);

    EXPECT_EQ(server.Execute("error('boom')", "raise"), 3);
    const std::string message = GetLastScriptError()->m_message.c_str();
    EXPECT_NE(message.find("boom"), std::string::npos);
    EXPECT_EQ(GetLastScriptError()->m_line, 0);
    EXPECT_STREQ(server.GetErrorText(3).c_str(), ("(raise/ @ 0): run-time script error\n" + message).c_str());
    EXPECT_STREQ(server.GetErrorText(0).c_str(), "");

    // Lua lets a script raise any value, not just a string. A table is recorded as its printed
    // form, whose address varies, so only the start is compared: rfind with position 0 can match
    // nowhere else. A missing value is recorded as "nil".
    EXPECT_EQ(server.Execute("error({})", "raise"), 3);
    EXPECT_EQ(std::string(GetLastScriptError()->m_message.c_str()).rfind("table:", 0), 0u);
    EXPECT_EQ(server.Execute("error()", "raise"), 3);
    EXPECT_STREQ(GetLastScriptError()->m_message.c_str(), "nil");
}

TEST(ScriptServer, AlertRecordsTheRunningLuaFunction)
{
    ASSERT_TRUE(Runs("function report()\n  _ALERT('by hand')\nend\nreport()"));
    // This is a reference to the server's record and not a copy, so the fields are read before the
    // failing call at the end, which may replace them.
    const ScriptErrorRecord& error = *GetLastScriptError();
    EXPECT_STREQ(error.m_message.c_str(), "by hand");
    EXPECT_EQ(error.m_line, 2);
    EXPECT_EQ(error.m_lineDefined, 1);
    EXPECT_STREQ(error.m_functionKind.c_str(), "Lua");
    EXPECT_STREQ(error.m_functionName.c_str(), "report");
    EXPECT_STREQ(error.m_nameKind.c_str(), "global");
    EXPECT_EQ(Server().Execute("_ALERT({})", "alert"), 3);
}

// A registered script runs from the text read when it was added, and changes on disk take effect
// only through a reload.
TEST(ScriptServer, RegisteredScriptsRunFromMemoryUntilReloaded)
{
    ScriptFolder folder;
    const std::string path = folder.Write("Scripts/Counter.lua", "counter = (counter or 0) + 1");
    ScriptServer& server = Server();
    // The first version of the script adds to counter, so a value left from before would spoil the
    // expected 1.
    ASSERT_TRUE(Runs("counter = nil"));
    ASSERT_EQ(server.AddScript(path.c_str()), 0);
    folder.Write("Scripts/Counter.lua", "counter = 100");
    // Adding a known path again succeeds without reading the file. The run that follows therefore
    // still gives 1 from the old text, and not the 100 now on disk.
    EXPECT_EQ(server.AddScript(path.c_str()), 0);
    EXPECT_EQ(server.ExecuteScriptFile(Shout(path).c_str()), 0);
    EXPECT_EQ(GlobalNumber("counter"), 1);

    EXPECT_EQ(server.ReloadScript(Shout(path).c_str()), 0);
    EXPECT_EQ(server.ExecuteScriptFile(path.c_str()), 0);
    EXPECT_EQ(GlobalNumber("counter"), 100);

    std::filesystem::remove(path);
    // With the file gone the reload fails with 2, and the entry can no longer be run: executing it
    // gives 6 and not the old result. Reloading a path that was never added also gives 6.
    EXPECT_EQ(server.ReloadScript(path.c_str()), 2);
    EXPECT_EQ(server.ExecuteScriptFile(path.c_str()), 6);
    EXPECT_EQ(server.ReloadAllScripts(), 2);
    EXPECT_EQ(server.ReloadScript((folder / "never.lua").c_str()), 6);
}

// An empty file and a missing one both give 2, and only the log tells them apart. The log mark is
// taken once at the top, so the counts cover everything from there on: the two "read" lines come
// from adding and from executing the empty file.
TEST(ScriptServer, FilesAreReadThroughTheFileServer)
{
    ScriptFolder folder;
    LogTail log;
    ScriptServer& server = Server();
    const std::string good = folder.Write("Good.lua", "fileRan = 'yes'");
    EXPECT_EQ(server.ExecuteScriptFile(good.c_str()), 0);
    EXPECT_EQ(GlobalText("fileRan"), "yes");

    const std::string empty = folder.Write("empty.lua", "");
    EXPECT_EQ(server.AddScript(empty.c_str()), 2);
    EXPECT_EQ(server.ExecuteScriptFile(empty.c_str()), 2);
    EXPECT_EQ(Count(log.Since(), "Could not read script file"), 2);

    EXPECT_EQ(server.ExecuteScriptFile((folder / "missing.lua").c_str()), 2);
    EXPECT_EQ(Count(log.Since(), "Could not open script file"), 1);

    const std::string failing = folder.Write("fails.lua", "error('inside the file')");
    EXPECT_EQ(server.ExecuteScriptFile(failing.c_str()), 3);
    EXPECT_NE(log.Since().find("run-time script error"), std::string::npos);
    EXPECT_NE(log.Since().find("inside the file"), std::string::npos);
}

// A binary chunk is refused on each of the three ways in: straight from a file, from a buffer and
// through a registered script.
TEST(ScriptServer, PrecompiledChunksAreRefusedWithTheirName)
{
    ScriptFolder folder;
    ASSERT_TRUE(Runs("precompiled = string.dump(function() precompiledRan = 'yes' end) precompiledRan = nil"));
    lua_State* L = State();
    lua_getglobal(L, "precompiled");
    size_t size = 0;
    const char* bytes = lua_tolstring(L, -1, &size);
    // The bytes are copied with their length because a dumped chunk can contain zeros, and before
    // the pop because Lua keeps the pointer valid only while the value is on the stack.
    const std::string chunk(bytes, size);
    lua_pop(L, 1);
    const std::string path = folder.Write("Profiles/Keys.lua", chunk);

    LogTail log;
    ScriptServer& server = Server();
    EXPECT_EQ(server.ExecuteScriptFile(path.c_str()), 4);
    EXPECT_EQ(server.ExecuteBuffer(chunk.data(), int(chunk.size()), "bindings.lua"), 4);
    // Adding the file succeeds, since the content is refused only when it is run. This makes two
    // refusals under the file's name and one under the buffer's.
    ASSERT_EQ(server.AddScript(path.c_str()), 0);
    EXPECT_EQ(server.ExecuteScriptFile(path.c_str()), 4);
    EXPECT_EQ(GlobalText("precompiledRan"), "<nil>");
    std::string named = path;  // the server's name of the file
    for (char& c : named)
        c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(Count(log.Since(), "ERROR! precompiled Lua chunk refused: " + named), 2);
    EXPECT_EQ(Count(log.Since(), "ERROR! precompiled Lua chunk refused: bindings.lua"), 1);
    ASSERT_TRUE(Runs("precompiled = nil"));
}

// The inner script shares the caller's globals, so innerRan is visible straight after the call. A
// missing file doesn't stop the caller, whereas an argument of the wrong type raises an error.
TEST(ScriptServer, ExecuteScriptFromLua)
{
    ScriptFolder folder;
    const std::string path = folder.Write("inner.lua", "innerRan = true");
    const std::string code = "EXECUTE_SCRIPT('" + path + "')\nafter = innerRan and 'ran' or 'not run'\n"
                             "EXECUTE_SCRIPT('" + (folder / "missing.lua") + "')\nafterMissing = 'yes'";
    ASSERT_TRUE(Runs(code.c_str()));
    EXPECT_EQ(GlobalText("after"), "ran");
    EXPECT_EQ(GlobalText("afterMissing"), "yes");
    EXPECT_EQ(Server().Execute("EXECUTE_SCRIPT({})", "bad"), 3);
}

// Each line names the file of the function that calls LOG, also after a nested script has run.
TEST(ScriptServer, LogNamesTheFileOfTheCallingFunction)
{
    ScriptFolder folder;
    const std::string nested = folder.Write("Scripts/Completion.lua", "function Nested()\n  LOG('nested')\nend");
    const std::string core = "EXECUTE_SCRIPT('" + nested + "')\nLOG('outer')\nNested()";
    LogTail log;
    ASSERT_EQ(Server().Execute(core.c_str(), "Data\\Scripts\\Core.lua"), 0);
    const std::string written = log.Since();
    EXPECT_EQ(Count(written, "\n"), 2) << written;
    EXPECT_NE(written.find("core.lua[0002]"), std::string::npos) << written;
    EXPECT_NE(written.find("completion.lua[0002]"), std::string::npos) << written;
    ASSERT_TRUE(Runs("Nested = nil"));
}

// A name that holds nothing gives 7, with the name stored in the record's file field. A value that
// exists but can't be called gives the ordinary run-time error 3.
TEST(ScriptServer, CallFunctionErrors)
{
    sArgStack stack;
    EXPECT_EQ(Server().CallFunction("noSuchFunction", stack, 0), 7);
    EXPECT_STREQ(GetLastScriptError()->m_file.c_str(), "noSuchFunction");
    ASSERT_TRUE(Runs("aNumber = 5"));
    EXPECT_EQ(Server().CallFunction("aNumber", stack, 0), 3);
}

// Results are stored from the last to the first, and a wanted count of -1 asks for however many
// the function returns.
TEST(ScriptServer, CallFunctionResultsComeBackLastFirst)
{
    ASSERT_TRUE(Runs("function two() return 1, 'a' end\nfunction seven() return 7 end\n"
                     "function many() local t = {} for i = 1, 20 do t[i] = i end return unpack(t) end"));
    sArgStack all;
    ASSERT_EQ(Server().CallFunction("two", all, -1), 0);
    ASSERT_EQ(all.GetNumOutArgs(), 2u);
    EXPECT_STREQ(all.NextOut().GetString(), "a");
    EXPECT_EQ(all.NextOut().GetFloat(), 1.0f);

    sArgStack padded;
    // Lua fills the missing second result with nil. Being the last one, it lands in slot 0 as a
    // false bool, and the real 7 moves to slot 1.
    ASSERT_EQ(Server().CallFunction("seven", padded, 2), 0);
    ASSERT_EQ(padded.GetNumOutArgs(), 2u);
    EXPECT_EQ(padded.m_out[0].m_type, ARGTYPE_BOOL);
    EXPECT_FALSE(padded.m_out[0].GetBool());
    EXPECT_EQ(padded.m_out[1].GetFloat(), 7.0f);

    LogTail log;
    sArgStack many;
    ASSERT_EQ(Server().CallFunction("many", many, -1), 0);
    // Of the 20 results the last 16 are kept, so slot i holds 20 - i, from 20 in slot 0 down to 5
    // in slot 15. The first four are dropped with a single log line, and the Lua stack must still
    // end up empty.
    EXPECT_EQ(many.GetNumOutArgs(), 16u);
    EXPECT_EQ(many.m_out[0].GetFloat(), 20.0f);
    EXPECT_EQ(many.m_out[15].GetFloat(), 5.0f);
    EXPECT_EQ(Count(log.Since(), "more than 16"), 1);
    EXPECT_EQ(lua_gettop(State()), 0);
}

// Lua fills every wanted result slot on return; a count its stack cannot hold is refused before
// the call.
TEST(ScriptServer, CallFunctionRefusesMoreResultsThanLuaCanHold)
{
    ASSERT_TRUE(Runs("function counted() calls = (calls or 0) + 1 end"));
    sArgStack stack;
    EXPECT_EQ(Server().CallFunction("counted", stack, 100000), 5);
    // The function would have set calls, so a nil here proves that it was never entered.
    EXPECT_EQ(GlobalText("calls"), "<nil>");
    EXPECT_EQ(lua_gettop(State()), 0);
}

// On the way into Lua, true becomes 1 and false becomes nil. The string is joined without
// tostring, so it must arrive as a real Lua string, and the object must come back as the same
// pointer.
TEST(ScriptServer, CallFunctionPassesTypedArguments)
{
    ASSERT_TRUE(Runs("function kinds(a, b, c, d, e) got = tostring(a) .. ' ' .. tostring(b) .. ' ' .. c .. ' ' .. "
                     "tostring(d) .. ' ' .. e:GetClassName() return e end"));
    sArgStack stack;
    stack.PushIn().SetBool(true);
    stack.PushIn().SetBool(false);
    stack.PushIn().SetString("text");
    stack.PushIn().SetVector(CVector(1, 2, 3));
    stack.PushIn().SetObject(&Server());
    ASSERT_EQ(Server().CallFunction("kinds", stack, 1), 0);
    EXPECT_EQ(GlobalText("got"), "1 nil text (1.000, 2.000, 3.000) ScriptServer");
    ASSERT_EQ(stack.GetNumOutArgs(), 1u);
    EXPECT_EQ(stack.NextOut().GetObject(), &Server());

    // A pushed argument that was never given a value has no Lua form, and the call is refused with
    // 6.
    sArgStack unusable;
    unusable.PushIn();
    EXPECT_EQ(Server().CallFunction("kinds", unusable, 0), 6);
}

// Two lookups of the same name must compare equal in Lua. An unknown name is no script error: it
// gives nil and one line in the log.
TEST(ScriptServer, GetGlobalObject)
{
    LogTail log;
    ASSERT_TRUE(Runs("server = GET_GLOBAL_OBJECT('script server')\n"
                     "assert(server:GetClassName() == 'ScriptServer')\n"
                     "assert(server.internalTag == 1002 and server:IsKindOf('Object'))\n"
                     "assert(server == GET_GLOBAL_OBJECT('script server'))\n"
                     "assert(GET_GLOBAL_OBJECT('nobody here') == nil)"));
    EXPECT_EQ(Count(log.Since(), "Script side: cound not find global nobody here"), 1);
}

// LOG puts the file and line of the call in front of its values and separates them with tabs.
// print writes the values alone, which is why its text is compared whole.
TEST(ScriptServer, LogWritesOneLineFromTheCallingLine)
{
    LogTail log;
    ASSERT_EQ(Server().Execute("local v = CVector(1, 2, 3)\nLOG(1, 'a', v)", "Data/Scripts/LogTest.lua"), 0);
    const std::string written = log.Since();
    EXPECT_EQ(Count(written, "\n"), 1);
    EXPECT_NE(written.find("logtest.lua[0002]"), std::string::npos) << written;
    EXPECT_NE(written.find("1\ta\t(1.000, 2.000, 3.000)\n"), std::string::npos) << written;
    LogTail printed;
    ASSERT_TRUE(Runs("print(1, 'a', Quaternion())"));
    EXPECT_EQ(printed.Since(), "1\ta\t(0.000, 0.000, 0.000, 0.000)\n");
    // LOG goes through the global tostring, so a replacement that returns a table makes it fail.
    // The original is saved first and put back last, as the tests that follow share this state.
    ASSERT_TRUE(Runs("savedTostring = tostring"));
    EXPECT_EQ(Server().Execute("tostring = function() return {} end\nLOG(1)", "bad"), 3);
    EXPECT_NE(std::string(GetLastScriptError()->m_message.c_str()).find("must return a string"), std::string::npos);
    ASSERT_TRUE(Runs("tostring = savedTostring"));
}

// Called from Lua, the methods hand back the same codes as in C++: the inner syntax error returns
// 4 to the chunk and doesn't stop it. The result of reloadAllScripts can depend on scripts
// registered earlier, so only its type is checked.
TEST(ScriptServer, MethodsOfTheServer)
{
    LogTail log;
    ASSERT_TRUE(Runs("local server = GET_GLOBAL_OBJECT('script server')\n"
                     "assert(server:execute('viaMethod = 5', 'inner') == 0)\n"
                     "assert(server:execute('x = = 1', 'inner') == 4)\n"
                     "assert(server:reloadScript('never registered') == 6)\n"
                     "assert(type(server:reloadAllScripts()) == 'number')\n"
                     "server:dumpStack()"));
    EXPECT_EQ(GlobalNumber("viaMethod"), 5);
    EXPECT_NE(log.Since().find(" 1: userdata (user data)\n"), std::string::npos) << log.Since();
}

// A closed server refuses a native with 1, the code its other operations give in that state.
TEST(ScriptServer, RegisterNativeAfterDoneRefuses)
{
    Server().Done();
    EXPECT_EQ(Server().RegisterNative([](sArgStack&) { return 0; }, "lateNative", "", "", ""), 1);
    EXPECT_EQ(Server().init(), 0);
}

// Ten thousand numbers of 8 bytes need at least 80000 bytes, so the kernel's count has to rise by
// more than that if Lua allocates there. Setting big to nil frees nothing by itself; the forced
// collection gives the memory back.
TEST(ScriptServer, LuaMemoryComesFromTheKernelHeap)
{
    const int before = tkx::g_Kernel->GetMemUsed();
    ASSERT_TRUE(Runs("big = {} for i = 1, 10000 do big[i] = i end"));
    EXPECT_GT(tkx::g_Kernel->GetMemUsed(), before + 10000 * 8);
    ASSERT_TRUE(Runs("big = nil collectgarbage()"));
    EXPECT_LT(tkx::g_Kernel->GetMemUsed(), before + 10000 * 8);
}
