// Costs of crossing between Lua and the engine: a plain lua_CFunction against the same call
// through NativeCall and an sArgStack and through a kind-0 method's ScriptContext;
// ScriptServer::CallFunction against a raw lua_pcall; a first against a cached object table.
#include "Core/Kernel.h"
#include "Core/Object.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "support/script/LuaLoopBench.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace {

// One timed run makes a million calls inside Lua, so the cost of entering the loop function hardly
// shows in the time per call.
constexpr int kCallsPerRun = 1000000;

class Adder : public Object {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
};

int AddMethod(ScriptContext& context)
{
    // Argument 0 is the object before the colon in a:Add(1, 2, 3), so the numbers start at 1. The
    // sum needs nothing from the object, but fetching it is part of the measured call.
    context.GetObject(0, "Adder");
    context.PushFloat(context.GetFloat(1) + context.GetFloat(2) + context.GetFloat(3));
    return 0;
}

// The class receives this array without a length, so the row of nulls has to stay last.
const ScriptMethod kAdderMethods[] = {
    {"Add", SCRIPT_METHOD_CONTEXT, {AddMethod}, 0, "float", "float a, float b, float c", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

tkx::Class Adder::s_class = {"Adder", sizeof(Adder), tkx::CreateInstanceOf<Adder>, &Object::StaticClass, -1,
                             kAdderMethods};

int RawAdd(lua_State* L)
{
    // The sum is left on the Lua stack, and the 1 returned tells Lua how many results to take from
    // there.
    lua_pushnumber(L, lua_tonumber(L, 1) + lua_tonumber(L, 2) + lua_tonumber(L, 3));
    return 1;
}

int NativeAdd(sArgStack& stack)
{
    // NextIn moves on with each call. Separate statements fix the order of the reads, which
    // operands of a single sum would not.
    const float a = stack.NextIn().GetFloat();
    const float b = stack.NextIn().GetFloat();
    const float c = stack.NextIn().GetFloat();
    stack.PushOut().SetFloat(a + b + c);
    return 1;
}

ScriptServer& Server()
{
    return *tkx::g_Kernel->GetScriptServer();
}

// Sets up the functions once: the loops call each kind kCallsPerRun times from Lua.
void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    lua_State* L = Server().GetLuaState();
    lua_register(L, "rawAdd", RawAdd);
    Server().RegisterNative(NativeAdd, "nativeAdd", "float", "float a, float b, float c", "");
    // The class has to be registered before New can find it by name, and the object has to be
    // registered globally before loopMethod runs and looks it up.
    tkx::g_Kernel->RegisterClass(&Adder::s_class);
    static Object* adder = tkx::g_Kernel->New("Adder");
    adder->AddRef();
    tkx::g_Kernel->RegisterGlobalObject(adder, CStr("adder"));
    // loopMethod fetches the object once, ahead of its loop, so only the method call is repeated.
    Server().Execute("function loopRaw(n) for i = 1, n do rawAdd(1, 2, 3) end end\n"
                     "function loopNative(n) for i = 1, n do nativeAdd(1, 2, 3) end end\n"
                     "function loopMethod(n) local a = GET_GLOBAL_OBJECT('adder') for i = 1, n do a:Add(1, 2, 3) end end\n"
                     "function add(a, b, c) return a + b + c end",
                     "bench");
}

void RunLoop(benchmark::State& state, const char* loop)
{
    Prepare();
    test::RunLuaLoop(state, loop, kCallsPerRun);
}

void RawCFunction(benchmark::State& state) { RunLoop(state, "loopRaw"); }
void NativeThroughArgStack(benchmark::State& state) { RunLoop(state, "loopNative"); }
void MethodThroughContext(benchmark::State& state) { RunLoop(state, "loopMethod"); }

void CallFunctionIntoLua(benchmark::State& state)
{
    Prepare();
    for (auto _ : state) {
        // A fresh stack per call, so making and filling it counts as part of the cost of
        // CallFunction.
        sArgStack stack;
        stack.PushIn().SetFloat(1);
        stack.PushIn().SetFloat(2);
        stack.PushIn().SetFloat(3);
        Server().CallFunction("add", stack, 1);
        benchmark::DoNotOptimize(stack.m_out[0].m_f);
    }
}

void RawPcallIntoLua(benchmark::State& state)
{
    Prepare();
    lua_State* L = Server().GetLuaState();
    for (auto _ : state) {
        // The function goes on the stack before its arguments. lua_pcall replaces all four values
        // with one result, and the pop removes it so that the stack doesn't grow with the
        // iterations.
        lua_getglobal(L, "add");
        lua_pushnumber(L, 1);
        lua_pushnumber(L, 2);
        lua_pushnumber(L, 3);
        lua_pcall(L, 3, 1, 0);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
}

// Every iteration needs a new object, because a table is cached once made. The time therefore
// includes creating and deleting the object, which CachedScriptTable leaves out.
void FirstScriptTable(benchmark::State& state)
{
    Prepare();
    for (auto _ : state) {
        Object* object = tkx::g_Kernel->New("Adder");
        benchmark::DoNotOptimize(object->GetScriptTable());
        delete object;
    }
    // Collects the garbage left by the loop now, so that it does not slow the benchmarks that run
    // later.
    lua_gc(Server().GetLuaState(), LUA_GCCOLLECT, 0);
}

void CachedScriptTable(benchmark::State& state)
{
    Prepare();
    Object* object = tkx::g_Kernel->New("Adder");
    // The first request makes the table, so the loop meets only the cached one.
    object->GetScriptTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(object->GetScriptTable());
    delete object;
}

}  // namespace

BENCHMARK(RawCFunction);
BENCHMARK(NativeThroughArgStack);
BENCHMARK(MethodThroughContext);
BENCHMARK(CallFunctionIntoLua);
BENCHMARK(RawPcallIntoLua);
BENCHMARK(FirstScriptTable);
BENCHMARK(CachedScriptTable);

BENCHMARK_MAIN();
