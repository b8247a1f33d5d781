// CVector, Quaternion and AIParam as Lua values, checked from Lua itself: every chunk asserts its
// expectations and fails with the message of the first one that does not hold.
#include "Core/AIParam.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptValueTypes.h"
#include "ScriptTestSupport.h"
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <string>

using namespace script_test;

namespace {

// One check written in Lua. The chunks all run under the same chunk name, so it is the case's own
// name that tells which one failed.
struct Case {
    const char* name;
    const char* code;
};

// Two vectors are equal only if they are the same value, so components are compared one by one or
// through tostring. Reading an unknown key gives 0 and assigning to one does nothing, without an
// error. In the operators case the sum is (1+1-0, 2+1-0, 3+1-1), which gives (2, 3, 3).
const Case kVectorCases[] = {
    {"prints with three decimals", "assert(tostring(CVector()) == '(0.000, 0.000, 0.000)')"},
    {"nil component is zero", "local v = CVector(1, nil, 3) assert(v.x == 1 and v.y == 0 and v.z == 3)"},
    {"numeric string accepted", "assert(CVector('2', 0, 0).x == 2)"},
    {"copy is a new value", "local a = CVector(1, 2, 3) local b = CVector(a) b.x = 5 assert(a.x == 1 and b.x == 5)"},
    {"unknown keys give 0", "local v = CVector(1, 2, 3) assert(v.w == 0 and v.xy == 0 and v[1] == 0)"},
    {"only x, y and z assign", "local v = CVector(1, 2, 3) v.xy = 9 v.w = 9 v.y = 7 "
                               "assert(tostring(v) == '(1.000, 7.000, 3.000)')"},
    {"normalize of zero is zero", "assert(tostring(CVector():normalize()) == '(0.000, 0.000, 0.000)')"},
    {"length", "assert(CVector(3, 0, 4):length() == 5 and CVector(3, 0, 4):lengthSq() == 25)"},
    {"cross", "assert(tostring(CVector(1, 0, 0):cross(CVector(0, 1, 0))) == '(0.000, 0.000, 1.000)')"},
    {"dot", "assert(CVector(1, 2, 3):dot(CVector(4, 5, 6)) == 32)"},
    {"in place methods return the value", "local v = CVector(4, 5, 6) assert(v:one() == v and v.z == 1 and v:zero().x == 0)"},
    {"operators", "local v = CVector(1, 2, 3) + CVector(1, 1, 1) - CVector(0, 0, 1) "
                  "assert(tostring(v) == '(2.000, 3.000, 3.000)' and tostring(-v) == '(-2.000, -3.000, -3.000)')"},
    {"scalar on either side", "local v = CVector(1, 2, 3) assert(tostring(2 * v) == tostring(v * 2) and (v * 2).z == 6)"},
    {"vector times vector", "local ok, e = pcall(function() return CVector() * CVector() end) "
                            "assert(not ok and e:find('CVector: bad multiplier'))"},
    {"calling gives 0", "assert(CVector(1, 1, 1)() == 0)"},
    {"identity comparison", "local v = CVector() assert(v == v and CVector() ~= CVector())"},
    {"a userdata passes unchanged", "local q = Quaternion() assert(CVector(q) == q)"},
};

// Components are given in the order x, y, z, w. Unlike a vector, a zero quaternion normalizes to
// the identity, and an unknown key of one letter reads as nil while a longer one reads as 0.
// FromAxisAngle doesn't normalize its axis: a length of 2 and a half angle of pi/2 give y = 2 *
// sin(pi/2) = 2. The yaw, pitch, roll case takes the absolute value of w because q and -q are the
// same rotation.
const Case kQuaternionCases[] = {
    {"prints four zeros", "assert(tostring(Quaternion()) == '(0.000, 0.000, 0.000, 0.000)')"},
    {"unknown keys", "local q = Quaternion(1, 2, 3, 4) assert(q.a == nil and q.ab == 0 and q.w == 4)"},
    {"assignment", "local q = Quaternion() q.w = 2 q.ww = 5 assert(tostring(q) == '(0.000, 0.000, 0.000, 2.000)')"},
    {"identity and norm", "local q = Quaternion(1, 1, 1, 1) assert(q:Norm() == 2 and q:Identity() == q and q.w == 1)"},
    {"normalize", "local q = Quaternion(0, 0, 0, 2):Normalize() assert(q.w == 1) "
                  "assert(tostring(Quaternion():Normalize()) == '(0.000, 0.000, 0.000, 1.000)')"},
    {"rotz squared is twice the angle",
     "local a = Quaternion():RotZ(0.4) local b = a * a local c = Quaternion():RotZ(0.8) "
     "assert(math.abs(b.z - c.z) < 1e-6 and math.abs(b.w - c.w) < 1e-6 and b.x == 0 and b.y == 0)"},
    {"hamilton product order", "local i = Quaternion(1, 0, 0, 0) local j = Quaternion(0, 1, 0, 0) "
                               "assert((i * j).z == 1 and (j * i).z == -1)"},
    {"axis angle", "local q = Quaternion():FromAxisAngle(CVector(0, 2, 0), math.pi) "
                   "assert(math.abs(q.y - 2) < 1e-6 and math.abs(q.w) < 1e-6)"},
    {"conjugate and inverse", "local q = Quaternion(1, 2, 3, 4) local c = q:getConjugated() "
                              "assert(c.x == -1 and c.w == 4 and q.x == 1) "
                              "assert(tostring(Quaternion():getInversed()) == '(0.000, 0.000, 0.000, 1.000)')"},
    {"from yaw pitch roll", "local q = Quaternion():fromYPR(0, 0, 0) assert(math.abs(q.w) == 1)"},
    {"scaled by a number", "local q = 2 * Quaternion(1, 2, 3, 4) assert(q.w == 8 and (q * 0.5).x == 1)"},
    {"bad multiplier", "local ok, e = pcall(function() return Quaternion() * CVector() end) "
                       "assert(not ok and e:find('Quaternion: bad multiplier'))"},
};

// Runs each case as its own chunk.
void RunCases(const Case* cases, size_t count)
{
    // A failing case doesn't stop the rest. The chunks keep their values in locals, so one case
    // can't affect the next through the shared state.
    for (size_t i = 0; i < count; ++i)
        EXPECT_TRUE(Runs(cases[i].code)) << cases[i].name;
}

// Publishes a fresh AIParam value as the Lua global p.
tkx::AIParam& NewGlobalParam()
{
    // LuaAIParamNew leaves the new value on top of the Lua stack, and lua_setglobal takes it off
    // again. The reference returned points at the value Lua holds, so use it only while p or
    // another Lua variable still refers to that value; the next call here replaces p.
    lua_State* L = State();
    tkx::AIParam* param = tkx::LuaAIParamNew(L);
    lua_setglobal(L, "p");
    return *param;
}

}  // namespace

TEST(ScriptValueTypes, Vector)
{
    // The count is taken from the array itself, so a new entry is run without any change here.
    RunCases(kVectorCases, std::size(kVectorCases));
}

TEST(ScriptValueTypes, Quaternion)
{
    RunCases(kQuaternionCases, std::size(kQuaternionCases));
}

// Wrong types given to values end as the run-time error 3 in the calling script.
TEST(ScriptValueTypes, ScriptErrorsOfValues)
{
    EXPECT_EQ(Server().Execute("CVector({})", "ctor"), 3);
    EXPECT_EQ(Server().Execute("local v = CVector() v.x = 'abc'", "assign"), 3);
    EXPECT_EQ(Server().Execute("local v = CVector() local x = v[{}]", "key"), 3);
    // The recorder is created only now, so it holds just the asserts of the two calls below. In
    // the first, the number 1 is no vector operand; in the second, the dot passes 5 where a colon
    // would have passed the quaternion.
    test::AssertRecorder asserts;
    EXPECT_EQ(Server().Execute("local v = CVector() + 1", "add"), 3);
    EXPECT_EQ(Server().Execute("Quaternion().RotX(5)", "dot call"), 3);
    ASSERT_EQ(asserts.texts().size(), 2u);
    // The recorded text is the asserted condition as written in the source, so rewording that
    // condition, even in its spacing, changes what is expected here.
    EXPECT_EQ(asserts.texts()[0], "ext_checkTag( L, 1, tag_luaVector ) && ext_checkTag( L, 2, tag_luaVector )");
    EXPECT_EQ(asserts.texts()[1], "tag_luaQuaternion == param1tag && 3 == param2type");
    // A table posing as a vector is not read as one.
    ASSERT_TRUE(Runs("assert(tostring({internalTag = 1001}):find('table'))"));
}

// The value is filled in through the C++ reference after it was published, and Lua sees the change
// because both sides use the same object.
TEST(ScriptValueTypes, AIParamReads)
{
    tkx::AIParam& ids = NewGlobalParam();
    ids.SetIdList(tkx::AIParam::NumList {4, 5, 6});
    // The list starts at index 0, unlike usual Lua tables, so three ids fill t[0] to t[2] and t[3]
    // is nil.
    ASSERT_TRUE(Runs("local t = p.AsNumList assert(t[0] == 4 and t[1] == 5 and t[2] == 6 and t[3] == nil)\n"
                     "assert(p.internalTag == 1000 and p.Unknown == 0 and p.AsString == '4 5 6')"));
    // One stored kind can be read as another: a range comes back as a vector with z = 0, a vector
    // read as a float gives its x, and an id also reads as an integer.
    NewGlobalParam().SetRange(2.0f, 3.0f);
    ASSERT_TRUE(Runs("local r = p.AsRange assert(r.x == 2 and r.y == 3 and r.z == 0)"));
    NewGlobalParam().SetVector(CVector(1, 2, 3));
    ASSERT_TRUE(Runs("assert(tostring(p.AsVector) == '(1.000, 2.000, 3.000)' and p.AsFloat == 1)"));
    NewGlobalParam().SetId(7);
    ASSERT_TRUE(Runs("assert(p.AsID == 7 and p.AsInt == 7)"));
}

// The type of the assigned value decides what is stored, not the property's name: a string given
// to AsFloat makes a string, and 2.5 given to AsInt stays a float.
TEST(ScriptValueTypes, AIParamAssignmentsFollowTheValue)
{
    tkx::AIParam& param = NewGlobalParam();
    ASSERT_TRUE(Runs("p.AsFloat = 'text'"));
    EXPECT_EQ(param.GetType(), tkx::AIPARAM_STRING);
    ASSERT_TRUE(Runs("p.AsVector = {1.9, 2.2}"));
    EXPECT_EQ(param.GetType(), tkx::AIPARAM_ID_LIST);
    // Numbers in a table lose their fraction on the way into the list, so 1.9 becomes 1 and 2.2
    // becomes 2.
    EXPECT_EQ(param.AsNumList(), (tkx::AIParam::NumList {1, 2}));
    ASSERT_TRUE(Runs("p.AsInt = 2.5"));
    EXPECT_EQ(param.GetType(), tkx::AIPARAM_FLOAT);
    ASSERT_TRUE(Runs("p.AsRange = CVector(1, 2, 3)"));
    EXPECT_EQ(param.GetType(), tkx::AIPARAM_VECTOR);
    ASSERT_TRUE(Runs("p.AsNumList = {}"));
    EXPECT_EQ(param.GetType(), tkx::AIPARAM_ID_LIST);
    EXPECT_TRUE(param.AsNumList().empty());
    ASSERT_TRUE(Runs("p.AsString = {'a', 1}"));
    // A table with something other than numbers leaves the parameter undefined, whereas an empty
    // table is a valid empty list.
    EXPECT_EQ(param.GetType(), tkx::AIPARAM_UNDEFINE);
    // The first assignment makes the value a float again, so the check can show that the unknown
    // property, the nil and the boolean after it all leave it alone.
    ASSERT_TRUE(Runs("p.AsFloat = 3 p.Other = 'x' p.AsString = nil p.AsInt = true"));
    EXPECT_EQ(param.GetType(), tkx::AIPARAM_FLOAT);
}

// Each new p replaces the last one, so a and b keep the earlier values: a is 1, b is 2 and the
// final p is 1. Here a == p holds for two separate objects, as parameters compare by content and
// not by identity as vectors do.
TEST(ScriptValueTypes, AIParamComparisons)
{
    NewGlobalParam().SetFloat(1.0f);
    ASSERT_TRUE(Runs("a = p"));
    NewGlobalParam().SetFloat(2.0f);
    ASSERT_TRUE(Runs("b = p"));
    NewGlobalParam().SetFloat(1.0f);
    ASSERT_TRUE(Runs("assert(a == p and a ~= b and a < b and a <= p and not (b <= a))\n"
                     "assert(a.Cmp(a, p) == 0 and b.Cmp(b, a) == 1 and a.Cmp(a, b) == -1)"));
    test::AssertRecorder asserts;
    // Comparing with a plain number is no ordinary "not equal": it trips the tag check and fails
    // the script.
    EXPECT_EQ(Server().Execute("local x = a.Cmp(a, 5)", "cmp"), 3);
    ASSERT_EQ(asserts.texts().size(), 1u);
    EXPECT_EQ(asserts.texts()[0], "ext_checkTag( L, 1, tag_luaAIParam ) && ext_checkTag( L, 2, tag_luaAIParam )");
    // One nil is enough to clear three variables, since Lua fills the missing values with nil. The
    // collection then frees the parameters within this test.
    ASSERT_TRUE(Runs("a, b, p = nil collectgarbage()"));
}
