// Natives, method tables and the conversions between Lua values and C++ arguments, through a
// small scriptable test class.
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/script/ScriptValueTypes.h"
#include "Core/script/sArgStack.h"

#include "Core/AIParam.h"
#include "Core/math/CVector.h"
#include "ScriptTestSupport.h"
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace script_test;

namespace {

// Adds no state to Object, only a class descriptor. Scripts reach the natives below through the
// method table that s_class points to.
class Gadget : public Object {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class* StaticClass() { return &s_class; }
    static tkx::Class s_class;
};

// Looks up argument 0, the value before the colon, as a Gadget. The natives below drop the
// returned pointer and call this for its check alone: a wrong or missing self ends the call with a
// script error.
Gadget* Self(ScriptContext& context)
{
    return static_cast<Gadget*>(context.GetObject(0, "Gadget"));
}

int AsBool(ScriptContext& context)
{
    Self(context);
    context.PushBool(context.GetBool(1));
    return 0;
}

int AsInt(ScriptContext& context)
{
    Self(context);
    context.PushInt(context.GetInt(1));
    return 0;
}

int AsFloat(ScriptContext& context)
{
    Self(context);
    context.PushFloat(context.GetFloat(1));
    return 0;
}

int IsGadget(ScriptContext& context)
{
    Self(context);
    // An explicit nil gives a null object and so a false result, while a missing argument or an
    // object of another class raises an error inside GetObject.
    context.PushBool(context.GetObject(1, "Gadget") != nullptr);
    return 0;
}

// Sets the float 42 into the AIParam argument after pushing its result, so the temporary made
// from a plain number must stay below the result.
int SetParam(ScriptContext& context)
{
    Self(context);
    context.PushString("first");
    context.GetAIParam(1)->SetFloat(42.0f);
    return 0;
}

int Doubled(ScriptContext& context)
{
    Self(context);
    context.PushVector(*context.GetVector(1) * 2.0f);
    return 0;
}

// The argument-stack form of a method: the object comes as a parameter of its own, so the input
// slots hold only what follows it. Results reach Lua in push order, the sum first and then the
// object.
bool Sum(Object* object, sArgStack& stack)
{
    float sum = 0;
    while (stack.m_curInArg < stack.GetNumInArgs())
        sum += stack.NextIn().GetFloat();
    stack.PushOut().SetFloat(sum);
    stack.PushOut().SetObject(object);
    return true;
}

// Registered as "OwnName" in the table below, so it does not hide the GetName that gadgets
// inherit. It reads no argument, not even self.
int GetName(ScriptContext& context)
{
    context.PushString("gadget's own GetName");
    return 0;
}

// Plain braces fill the first member of the function field, so Sum has to name m_argStack, and the
// kind beside it must match the member that was set. "Hidden" has neither of the two named kinds,
// and scripts read it as nil. The entry with a null name ends the table.
const ScriptMethod kGadgetMethods[] = {
    {"AsBool", SCRIPT_METHOD_CONTEXT, {AsBool}, 0, "bool", "value", ""},
    {"AsInt", SCRIPT_METHOD_CONTEXT, {AsInt}, 0, "int", "value", ""},
    {"AsFloat", SCRIPT_METHOD_CONTEXT, {AsFloat}, 0, "float", "value", ""},
    {"IsGadget", SCRIPT_METHOD_CONTEXT, {IsGadget}, 0, "bool", "Gadget", ""},
    {"SetParam", SCRIPT_METHOD_CONTEXT, {SetParam}, 0, "", "AIParam", ""},
    {"Doubled", SCRIPT_METHOD_CONTEXT, {Doubled}, 0, "CVector", "CVector", ""},
    {"Sum", SCRIPT_METHOD_ARG_STACK, {.m_argStack = Sum}, 0, "float", "...", ""},
    {"Hidden", 5, {AsInt}, 0, "", "", ""},
    {"OwnName", SCRIPT_METHOD_CONTEXT, {GetName}, 0, "", "", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// Object::StaticClass is passed as a function and not called, so this initializer does not depend
// on Object's descriptor being set up earlier.
tkx::Class Gadget::s_class = {"Gadget", sizeof(Gadget), tkx::CreateInstanceOf<Gadget>, &Object::StaticClass, -1,
                              kGadgetMethods};

// One gadget published as the global object "gadget" and as the Lua global g.
class Marshalling : public ::testing::Test {
protected:
    // The kernel outlives a single test, so the class is registered only when it is not yet known.
    // The fixture takes its own reference; scripts see a count of 1, so publishing the object
    // under a name adds none.
    void SetUp() override
    {
        if (!tkx::g_Kernel->FindClass("Gadget"))
            tkx::g_Kernel->RegisterClass(Gadget::StaticClass());
        m_gadget = static_cast<Gadget*>(tkx::g_Kernel->New("Gadget"));
        m_gadget->AddRef();
        tkx::g_Kernel->RegisterGlobalObject(m_gadget, CStr("gadget"));
        ASSERT_TRUE(Runs("g = GET_GLOBAL_OBJECT('gadget')"));
    }
    // The name is withdrawn before the reference is released, so it cannot lead to a destroyed
    // object. Tests that destroy the gadget themselves set m_gadget to null, which keeps its
    // reference from being given back twice.
    void TearDown() override
    {
        tkx::g_Kernel->UnregisterGlobalObject(CStr("gadget"));
        if (m_gadget)
            m_gadget->Release();
        Runs("g = nil collectgarbage()");
    }

    Gadget* m_gadget = nullptr;
};

// Records the inputs of a native call as text: one letter per slot type and the values.
std::string g_seen;

// The slot's type number indexes the letter string, so type 2 gives 'f', and the letters must keep
// the order of the type constants. The text is cleared on entry and therefore describes the latest
// call only.
int Record(sArgStack& stack)
{
    g_seen.clear();
    for (uint32_t i = 0; i < stack.GetNumInArgs(); ++i) {
        const sFuncArg& slot = stack.NextIn();
        g_seen += "-ifbsvoq"[slot.m_type];
    }
    stack.PushOut().SetInt(static_cast<int>(stack.GetNumInArgs()));
    return 1;
}

// Pushes a result but returns 0; NativeResults expects Lua to receive no value at all from it.
int ReturnsZero(sArgStack& stack)
{
    stack.PushOut().SetInt(5);
    return 0;
}

// Pushes four slots, of which Lua receives three values: false arrives as nil, true as 1, and the
// unset slot and the null string together add a single nil.
int Bools(sArgStack& stack)
{
    stack.PushOut().SetBool(false);
    stack.PushOut().SetBool(true);
    stack.PushOut();
    stack.PushOut().SetString(nullptr);
    return 1;
}

// GetString accepts string slots only, so a number passed here asserts and raises an error before
// anything is pushed.
int WantsString(sArgStack& stack)
{
    stack.PushOut().SetString(stack.NextIn().GetString());
    return 1;
}

// Reads its first argument, runs a nested native call through Lua, then answers its own
// arguments: a nested call that shared the stack would have replaced them.
int Outer(sArgStack& stack)
{
    // Copied before the nested call, so the second argument and the count, both read afterwards,
    // are what show whether the slots survived. On a shared stack the count would be 5 instead of
    // 2.
    const std::string first = stack.NextIn().GetString();
    Server().Execute("record(1, 2, 3, 4, 5)", "nested");
    stack.PushOut().SetString((first + stack.NextIn().GetString()).c_str());
    stack.PushOut().SetInt(static_cast<int>(stack.GetNumInArgs()));
    return 1;
}

// Answers 2 where Record would answer 1 for a single argument, so the result tells which of the
// two natives ran.
int Other(sArgStack& stack)
{
    stack.PushOut().SetInt(2);
    return 1;
}

}  // namespace

TEST_F(Marshalling, NativesRegisterOnce)
{
    ScriptServer& server = Server();
    ASSERT_EQ(server.RegisterNative(Record, "record", "int", "...", "records its arguments"), 0);
    // A taken name is refused with 8 even for a different function, and a null function with 6.
    // The script call below then gets 1, Record's answer and not Other's, so the first
    // registration stayed in place.
    EXPECT_EQ(server.RegisterNative(Other, "record", "int", "", ""), 8);
    EXPECT_EQ(server.RegisterNative(nullptr, "nothing", "", "", ""), 6);
    ASSERT_TRUE(Runs("assert(record(1) == 1)"));
    const auto& natives = server.GetNativeDescriptions();
    const auto entry = natives.find(CStr("record"));
    ASSERT_NE(entry, natives.end());
    EXPECT_STREQ(entry->second.m_description.c_str(), "records its arguments");
}

TEST_F(Marshalling, NativeArgumentsBecomeSlots)
{
    Server().RegisterNative(Record, "record2", "", "", "");
    // A function has no slot type and is skipped without leaving a gap: two arguments become one
    // slot.
    ASSERT_TRUE(Runs("assert(record2(print, 5) == 1)"));
    EXPECT_EQ(g_seen, "f");
    // Eight arguments give six slots, since the plain table and the coroutine are skipped. nil
    // shares the bool type with true, hence the two leading b's.
    ASSERT_TRUE(Runs("assert(record2(nil, true, 'x', CVector(), Quaternion(), g, {}, coroutine.create(function() end)) == 6)"));
    EXPECT_EQ(g_seen, "bbsvqo");

    LogTail log;
    // The seventeenth argument is dropped with one log line, and the call still goes ahead with
    // the first sixteen.
    ASSERT_TRUE(Runs("assert(record2(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17) == 16)"));
    EXPECT_EQ(g_seen, std::string(16, 'f'));
    EXPECT_EQ(Count(log.Since(), "more than 16 arguments"), 1);
}

TEST_F(Marshalling, ReusedStacksStartEmptyAndNestedCallsGetTheirOwn)
{
    Server().RegisterNative(Record, "record", "", "", "");
    Server().RegisterNative(Outer, "outer", "", "", "");
    Server().RegisterNative(WantsString, "wantsString", "", "", "");
    // The nested record call runs last on g_seen and leaves its five numbers there, while outer
    // still answers from its own two strings.
    ASSERT_TRUE(Runs("local text, count = outer('a', 'b') assert(text == 'ab' and count == 2, text)"));
    EXPECT_EQ(g_seen, "fffff");
    test::AssertRecorder asserts;
    // The error leaves the native with 13 and 14 still unread. The record call that follows must
    // see just its own string, which shows that an abandoned stack is emptied before it is used
    // again.
    EXPECT_EQ(Server().Execute("wantsString(12, 13, 14)", "unwound"), 3);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"m_type == ARGTYPE_STRING"});
    ASSERT_TRUE(Runs("assert(record('s') == 1)"));
    EXPECT_EQ(g_seen, "s");
}

TEST_F(Marshalling, NativeResults)
{
    Server().RegisterNative(ReturnsZero, "returnsZero", "", "", "");
    Server().RegisterNative(Bools, "bools", "", "", "");
    ASSERT_TRUE(Runs("assert(select('#', returnsZero()) == 0)\n"
                     "local n = select('#', bools())\n"
                     "local f, t, s = bools()\n"
                     "assert(n == 3 and f == nil and t == 1 and s == nil, n)"));
}

TEST_F(Marshalling, WrongSlotTypeRaisesInTheNative)
{
    Server().RegisterNative(WantsString, "wantsString", "", "", "");
    test::AssertRecorder asserts;
    ASSERT_TRUE(Runs("assert(wantsString('fine') == 'fine')"));
    EXPECT_EQ(Server().Execute("wantsString(12)", "wrong"), 3);
    ASSERT_EQ(asserts.texts().size(), 1u);
    EXPECT_EQ(asserts.texts()[0], "m_type == ARGTYPE_STRING");

    // With no script call to unwind, the same mismatch only asserts, and GetString still returns a
    // string.
    sArgStack stack;
    stack.PushIn().SetFloat(1.0f);
    EXPECT_STREQ(stack.NextIn().GetString(), "");
    EXPECT_EQ(asserts.texts().size(), 2u);
}

TEST_F(Marshalling, MethodsAreCalledWithTheColon)
{
    // Boolean results reach Lua as 1 or nil, so the script compares with those and not with true
    // or false. The object returned by Sum equals g because an object is represented by one table,
    // not by a new one for each push.
    ASSERT_TRUE(Runs("assert(g:GetClassName() == 'Gadget' and g:IsKindOf('Object') == 1)\n"
                     "assert(g:IsKindOf('ScriptServer') == nil and g:GetRefCount() == 1)\n"
                     "assert(g.Hidden == nil and g.internalTag == 1002)\n"
                     "assert(g:OwnName() == \"gadget's own GetName\")\n"
                     "local sum, self = g:Sum(1, 2, 3.5)\n"
                     "assert(sum == 6.5 and self == g)"));
}

TEST_F(Marshalling, ContextConversions)
{
    // Numbers lose their fraction before they are tested as bool: 0.5 becomes 0 and so nil, -1.7
    // becomes -1 and so 1. A missing argument counts as true, but an explicit nil as false.
    // Strings are read up to the first character that does not fit, so '12abc' is 12 and 'abc' is
    // 0. Dividing 1 by the result tells -0 from 0, which Lua compares as equal: only -0 gives
    // minus infinity.
    ASSERT_TRUE(Runs("assert(g:AsBool() == 1 and g:AsBool(0.5) == nil and g:AsBool(-1.7) == 1)\n"
                     "assert(g:AsBool(nil) == nil and g:AsBool(false) == nil and g:AsBool('') == 1)\n"
                     "assert(g:AsInt('12abc') == 12 and g:AsInt(2.9) == 2 and g:AsInt(-2.9) == -2)\n"
                     "assert(g:AsFloat(2.5) == 2.5 and g:AsFloat('2.5abc') == 2.5 and g:AsFloat(' 0x10 ') == 16)\n"
                     "local zero = 0 assert(g:AsFloat('0') == 0 and g:AsFloat('abc') == 0 and 1 / g:AsFloat(-zero) < 0)\n"
                     "assert(g:IsGadget(nil) == nil and g:IsGadget(g) == 1)\n"
                     "local v = g:Doubled(CVector(1, 2, 3))\n"
                     "assert(v.x == 2 and v.y == 4 and v.z == 6)"));
    EXPECT_EQ(Server().Execute("g:AsInt({})", "int"), 3);
    EXPECT_NE(std::string(GetLastScriptError()->m_message.c_str()).find("number expected, got table"), std::string::npos);
    // Unlike AsBool, the float conversion refuses both a boolean and a missing argument.
    for (const char* code : {"g:AsFloat(true)", "g:AsFloat()"}) {
        EXPECT_EQ(Server().Execute(code, "float"), 3) << code;
        EXPECT_NE(std::string(GetLastScriptError()->m_message.c_str()).find("number expected, got"), std::string::npos)
            << code;
    }
    test::AssertRecorder asserts;
    EXPECT_EQ(Server().Execute("g:Doubled(5)", "vector"), 3);
    ASSERT_EQ(asserts.texts().size(), 1u);
    EXPECT_EQ(asserts.texts()[0], "ext_checkTag( L, pos, tag_luaVector )");
}

TEST_F(Marshalling, AIParamArgumentIsTheValueItself)
{
    ASSERT_TRUE(Runs("local p = GET_GLOBAL_OBJECT('gadget'):SetParam(1)\n"
                     "assert(p == 'first', tostring(p))"));
    // An AIParam value made by the engine is changed in place.
    ASSERT_TRUE(Runs("function change(gadget, param) gadget:SetParam(param) return param.AsFloat end"));
    // The call is made through the Lua API because the second argument has to be an AIParam
    // created in C++. LuaAIParamNew leaves it on the stack above the function and g, where
    // lua_pcall takes it as argument two.
    lua_State* L = State();
    lua_getglobal(L, "change");
    lua_getglobal(L, "g");
    tkx::LuaAIParamNew(L)->SetString(CStr("text"));
    ASSERT_EQ(lua_pcall(L, 2, 1, 0), 0);
    // The script returns param.AsFloat after SetParam ran, so 42 in place of the text shows that
    // the native wrote to this very value and not to a copy.
    EXPECT_EQ(lua_tonumber(L, -1), 42);
    // Removes the single result so that the shared Lua state keeps its stack height.
    lua_pop(L, 1);
    EXPECT_EQ(Server().Execute("g:SetParam({})", "param"), 3);
    EXPECT_STREQ(GetLastScriptError()->m_message.c_str(), "Invalid argument type.");
}

TEST_F(Marshalling, DotInsteadOfColonFails)
{
    LogTail log;
    test::AssertRecorder asserts;
    // With a dot nothing is passed as self, so argument 0 is missing.
    EXPECT_EQ(Server().Execute("g.GetName()", "dot"), 3);
    EXPECT_STREQ(GetLastScriptError()->m_message.c_str(), "Invalid argument, Object expected");
    EXPECT_NE(log.Since().find("Invalid argument, Object expected"), std::string::npos);
    EXPECT_NE(log.Since().find("Did you use '.' instead of ':'?"), std::string::npos);
    ASSERT_EQ(asserts.texts().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // assert text is left open.
    EXPECT_EQ(asserts.texts()[0].rfind("!\"Very bad!!! Most likely you've typed '.' instead of ':'.", 0), 0u);

    EXPECT_EQ(Server().Execute("g.GetName(nil)", "nil self"), 3);
    EXPECT_EQ(Server().Execute("g:IsGadget()", "missing"), 3);
    EXPECT_EQ(Server().Execute("g:IsGadget(GET_GLOBAL_OBJECT('script server'))", "wrong class"), 3);
    EXPECT_STREQ(GetLastScriptError()->m_message.c_str(), "Invalid argument, Gadget expected");
    EXPECT_NE(log.Since().find("Got ScriptServer"), std::string::npos);
    // One assert for each refused call: the dot, the nil self, the missing argument and the wrong
    // class.
    EXPECT_EQ(asserts.texts().size(), 4u);
}

TEST_F(Marshalling, ADestroyedObjectsTableRaisesAnError)
{
    // A second name for the same table, not a copy of it.
    ASSERT_TRUE(Runs("kept = g"));
    tkx::g_Kernel->UnregisterGlobalObject(CStr("gadget"));
    // This was the only counted reference, so the gadget is destroyed here while its table lives
    // on in Lua.
    m_gadget->Release();
    m_gadget = nullptr;
    test::AssertRecorder asserts;
    EXPECT_EQ(Server().Execute("kept:GetName()", "stale"), 3);
    EXPECT_STREQ(GetLastScriptError()->m_message.c_str(), "Invalid argument, Object expected");
    EXPECT_EQ(asserts.texts().size(), 1u);
    // Destroying the object also cleared the address kept at index 0 of its table.
    ASSERT_TRUE(Runs("assert(kept[0] == nil) kept = nil"));
}

// Index 0 of an object table is never trusted, also not for the object's own table: a script
// that clears it changes neither which table is the object's nor what happens when it dies.
TEST_F(Marshalling, ClearingTheAddressOfAnObjectTableChangesNothing)
{
    // Finding the object's table again by name and accepting it as an argument both have to work
    // without index 0.
    ASSERT_TRUE(Runs("g[0] = nil assert(GET_GLOBAL_OBJECT('gadget') == g and g:IsGadget(g))"));
    tkx::g_Kernel->UnregisterGlobalObject(CStr("gadget"));
    m_gadget->Release();
    m_gadget = nullptr;
    test::AssertRecorder asserts;
    EXPECT_EQ(Server().Execute("g:GetName()", "destroyed"), 3);
    EXPECT_STREQ(GetLastScriptError()->m_message.c_str(), "Invalid argument, Object expected");
    EXPECT_EQ(asserts.texts().size(), 1u);
}

// An object argument's tag is read as Lua reads "internalTag": the own table first, then its
// metatable; a number counts by its integer part, anything else is no tag.
TEST_F(Marshalling, AnObjectTagIsReadAsLuaReadsIt)
{
    // The method and the metatable are saved first, because some cases replace or remove the
    // metatable through which g.IsGadget is found.
    ASSERT_TRUE(Runs("ownMetatable = getmetatable(g) isGadget = g.IsGadget"));
    // A gadget's tag is 1002 here. 1002.5 counts as 1002, the string '1002' is not converted, and
    // 1003 in the object's own table hides the right tag in the metatable.
    const struct {
        const char* change;
        bool accepted;
    } cases[] = {
        {"rawset(g, 'internalTag', 1002.5)", true},
        {"rawset(g, 'internalTag', '1002')", false},
        {"rawset(g, 'internalTag', 1003)", false},
        {"setmetatable(g, {__index = function(t, k) if k == 'internalTag' then return 1002 end end})", true},
        {"setmetatable(g, nil)", false},
    };
    test::AssertRecorder asserts;
    for (const auto& c : cases) {
        ASSERT_TRUE(Runs(c.change)) << c.change;
        if (c.accepted) {
            EXPECT_TRUE(Runs("assert(isGadget(g, g) == 1)")) << c.change;
        } else {
            // nil is a valid Gadget argument, so the refusal can come only from self.
            EXPECT_EQ(Server().Execute("isGadget(g, nil)", "tag"), 3) << c.change;
            EXPECT_STREQ(GetLastScriptError()->m_message.c_str(), "Invalid argument, Gadget expected") << c.change;
        }
        // Both changes are undone, the own tag before the metatable, so that each case starts from
        // an unmodified table.
        ASSERT_TRUE(Runs("rawset(g, 'internalTag', nil) setmetatable(g, ownMetatable)"));
    }
    // Only the three refused cases assert.
    EXPECT_EQ(asserts.texts().size(), 3u);
    Runs("ownMetatable = nil isGadget = nil");
}

// Copies of an object table carry its address; none of them may reach the object.
constexpr const char* kCopies =
    "shallow = {} for k, v in pairs(g) do shallow[k] = v end setmetatable(shallow, getmetatable(g)) "
    "forged = setmetatable({[0] = rawget(g, 0), [1] = rawget(g, 1)}, getmetatable(g)) "
    "function returnsCopy() return shallow end";

TEST_F(Marshalling, CopiedOrForgedReferencesNameNoObject)
{
    ASSERT_TRUE(Runs(kCopies));
    // The error names the class that the failing check asked for: GetName needs just an Object,
    // while AsInt and IsGadget ask for a Gadget.
    const struct {
        const char* code;
        const char* error;
    } cases[] = {
        {"shallow:GetName()", "Invalid argument, Object expected"},
        {"forged:AsInt(1)", "Invalid argument, Gadget expected"},
        {"g:IsGadget(shallow)", "Invalid argument, Gadget expected"},
    };
    test::AssertRecorder asserts;
    for (const auto& c : cases) {
        EXPECT_EQ(Server().Execute(c.code, "copy"), 3) << c.code;
        EXPECT_STREQ(GetLastScriptError()->m_message.c_str(), c.error) << c.code;
    }
    EXPECT_EQ(asserts.texts().size(), 3u);
    sArgStack stack;
    // The way back into C++ is covered as well: a copy returned by a script function still fills
    // an output slot, but the slot holds a null object.
    ASSERT_EQ(Server().CallFunction("returnsCopy", stack, 1), 0);
    ASSERT_EQ(stack.GetNumOutArgs(), 1u);
    EXPECT_EQ(stack.NextOut().GetObject(), nullptr);
    ASSERT_TRUE(Runs("assert(g:IsGadget(g))"));  // the object's own table still names it
    Runs("shallow = nil forged = nil returnsCopy = nil");
}

TEST_F(Marshalling, CopiesOfADestroyedObjectNameNoObject)
{
    // The copies are made while the gadget is alive, so after Release they carry an address that
    // no longer names an object. A lookup has to refuse them without following it.
    ASSERT_TRUE(Runs(kCopies));
    tkx::g_Kernel->UnregisterGlobalObject(CStr("gadget"));
    m_gadget->Release();
    m_gadget = nullptr;
    test::AssertRecorder asserts;
    for (const char* code : {"shallow:GetName()", "forged:GetName()", "g:GetName()"}) {
        EXPECT_EQ(Server().Execute(code, "stale copy"), 3) << code;
        EXPECT_STREQ(GetLastScriptError()->m_message.c_str(), "Invalid argument, Object expected") << code;
    }
    EXPECT_EQ(asserts.texts().size(), 3u);
    sArgStack stack;
    ASSERT_EQ(Server().CallFunction("returnsCopy", stack, 1), 0);
    EXPECT_EQ(stack.NextOut().GetObject(), nullptr);
    Runs("shallow = nil forged = nil returnsCopy = nil");
}

TEST_F(Marshalling, ForgedCallsAreRefused)
{
    // A method kind's call function takes only values of its own kind.
    for (const char* code : {"getmetatable(g.GetName).__call(5)", "getmetatable(g.GetName).__call(CVector(), g)",
                             "getmetatable(g.GetName).__call(g.Sum, g)", "getmetatable(g.Sum).__call(g.GetName, g)"}) {
        EXPECT_EQ(Server().Execute(code, "forged"), 3) << code;
        EXPECT_NE(std::string(GetLastScriptError()->m_message.c_str()).find("not a script function"), std::string::npos)
            << code;
    }
    // The same holds for value types: a vector's __index, called with a number in the vector's
    // place, has to raise an error.
    EXPECT_EQ(Server().Execute("getmetatable(CVector()).__index(5, 'x')", "forged"), 3);
}

// A native's __call called directly runs the native in the callable's place, as Lua's own call
// would, and refuses any other value there.
TEST_F(Marshalling, ForgedNativeCallsTakeTheCallableInTheirPlace)
{
    Server().RegisterNative(Record, "forgedRecord", "", "", "");
    Server().RegisterNative(Other, "forgedOther", "", "", "");
    // The result 2 comes from Other: the value passed as the callable decides what runs, not the
    // native whose metatable supplied __call. Record would have answered 1.
    ASSERT_TRUE(Runs("assert(getmetatable(forgedRecord).__call(forgedOther, 1) == 2)"));
    for (const char* code : {"getmetatable(forgedRecord).__call(CVector(), 1)", "getmetatable(forgedRecord).__call()"}) {
        EXPECT_EQ(Server().Execute(code, "forged"), 3) << code;
        EXPECT_NE(std::string(GetLastScriptError()->m_message.c_str()).find("not a script function"), std::string::npos)
            << code;
    }
}

namespace {
// Counts the kernel's allocations (reallocations to a size included) while installed, and
// passes every call on.
int g_allocations = 0;
// The kernel's own functions, kept while the counting ones stand in for them.
tkx::Kernel::AllocateFn g_passAllocate = nullptr;
tkx::Kernel::ReallocateFn g_passReallocate = nullptr;

void* CountedAllocate(size_t size)
{
    ++g_allocations;
    return g_passAllocate(size);
}

void* CountedReallocate(void* block, size_t size)
{
    // A size of 0 asks for the block to be freed, so it is passed on uncounted.
    if (size != 0)
        ++g_allocations;
    return g_passReallocate(block, size);
}

// Swaps the kernel's allocation functions for the counting ones during its lifetime and resets the
// count at the start. Only one may exist at a time: a second would save CountedAllocate as the
// function to pass calls on to, and that function would then call itself without end.
class CountedAllocations {
public:
    CountedAllocations()
    {
        g_allocations = 0;
        g_passAllocate = std::exchange(tkx::g_Kernel->m_allocate, CountedAllocate);
        g_passReallocate = std::exchange(tkx::g_Kernel->m_reallocate, CountedReallocate);
    }
    ~CountedAllocations()
    {
        tkx::g_Kernel->m_allocate = g_passAllocate;
        tkx::g_Kernel->m_reallocate = g_passReallocate;
    }
    // A copy's destructor would put the kernel's functions back while the original is still
    // counting.
    CountedAllocations(const CountedAllocations&) = delete;
    CountedAllocations& operator=(const CountedAllocations&) = delete;
};
}  // namespace

TEST_F(Marshalling, CallsAfterTheFirstAllocateNothing)
{
    Server().RegisterNative(Record, "countedRecord", "", "", "");
    ASSERT_TRUE(Runs("function callMany(n) for i = 1, n do countedRecord(1, 2, 3) g:AsInt(i) g:Sum(1, 2) end end"));
    sArgStack once;
    once.PushIn().SetFloat(1);
    // A first round through the native, the context method and the argument-stack method, so that
    // whatever is set up once and then kept is already there when counting starts.
    ASSERT_EQ(Server().CallFunction("callMany", once, 0), 0);

    sArgStack many;
    many.PushIn().SetFloat(1000);
    int status;
    {
        // The scope holds the measured call alone. Its argument is pushed before and its status
        // checked after, so neither can add to the count.
        CountedAllocations counted;
        status = Server().CallFunction("callMany", many, 0);
    }
    ASSERT_EQ(status, 0);
    // Left by the last countedRecord call, which shows that the loop really ran.
    EXPECT_EQ(g_seen, "fff");
    // The count covers 1000 rounds of three calls, so even an allocation made in a single round
    // would show.
    EXPECT_EQ(g_allocations, 0);
}
