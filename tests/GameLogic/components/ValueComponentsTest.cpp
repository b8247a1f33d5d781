// Hooked, bounded and rated values: the correction step, the hooks an owner installs, advancing
// at a rate, modifiers and the one functor per hook slot.
#include "Core/AIParam.h"
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/components/RatedValue.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace valuecomponentstest {
namespace {

using ai::BoundedValue;
using ai::RatedValue;

// Checked at compile time: neither type can be copied or moved by construction, so the tests build
// a value in place and pass it by reference.
static_assert(!std::is_copy_constructible_v<BoundedValue> && !std::is_move_constructible_v<BoundedValue>);
static_assert(!std::is_copy_constructible_v<RatedValue> && !std::is_move_constructible_v<RatedValue>);

// The %g format drops trailing zeros, so 5.0f is written as "value 5" and 0.2f as "value 0.2",
// which is the form used in the expected lists.
std::string Told(const char* unit, float old)
{
    char text[48];
    std::snprintf(text, sizeof text, "%s %g", unit, double(old));
    return text;
}

// An owner that writes what its hooks hear.
struct Owner {
    // The hooks after a change receive the old value; the new one has to be read from the value
    // itself.
    void ValueSet(float old) { heard.push_back(Told("value", old)); }
    void MinSet(float old) { heard.push_back(Told("min", old)); }
    void MaxSet(float old) { heard.push_back(Told("max", old)); }
    void RateSet(float old) { heard.push_back(Told("rate", old)); }
    // A hook before a change gets a pointer to the candidate and may rewrite it. Returning false
    // lets the change go on with what is then stored there, here 2.
    bool RewriteToTwo(float* candidate)
    {
        heard.push_back(Told("asked", *candidate));
        *candidate = 2.0f;
        return false;
    }
    // Returning true stops the change: the old value stays, and the hook after the change is not
    // called.
    bool Refuse(float* candidate)
    {
        heard.push_back(Told("refused", *candidate));
        return true;
    }
    bool Watch(float* candidate)
    {
        heard.push_back(Told("asked", *candidate));
        return false;
    }
    bool RefuseModifier(const ai::Modifier*, float* candidate) { return Refuse(candidate); }
    // Entries are in the order of the calls, so the tests check the order as well as the texts.
    std::vector<std::string> heard;
};

// The operation decides how the operand is combined with the value and the second argument of
// ApplyModifier. In the cases below, MO_MULT with 0.5 on a value of 10 and an argument of 40 gives
// 10 + 0.5 * 40 = 30.
ai::Modifier Make(int operation, const tkx::AIParam& operand)
{
    ai::Modifier modifier;
    modifier.Init("Health", operation, operand);
    return modifier;
}

tkx::AIParam Number(float value)
{
    tkx::AIParam param;
    param.SetFloat(value);
    return param;
}

// An operand that a float cannot take: applying it is logged and leaves the value at 5, yet the
// hook after the change is still called.
tkx::AIParam Vector()
{
    tkx::AIParam param;
    param.SetVector(CVector(1, 2, 3));
    return param;
}

class Values : public ::testing::Test {
protected:
    Values() { testlog::Open(); }
    test::AssertRecorder asserts;
};

TEST_F(Values, ChangesCorrectTheValueAndTellTheOwner)
{
    struct Case {
        const char* name;
        float value, min, max, rate;
        // A plain function pointer, which the lambdas convert to because they capture nothing;
        // what they need comes in as arguments.
        void (*act)(RatedValue&, Owner&);
        float expectedValue, expectedMin, expectedMax;
        std::vector<std::string> heard;
        // Null means that the case must log nothing.
        const char* logged;
    };
    // Construction stores 5 above a maximum of 3 unchanged; correction comes with a later change.
    // A minimum of 7 over a maximum of 6 is itself cut to 6 and lifts the value to 6, while a
    // maximum of 2 under a minimum of 3 becomes 3. In both, only the hook of the changed bound is
    // called, although the value moved too. Advancing at rate 0 still calls the value's hook.
    const Case cases[] = {
        {"stored unclamped", 5, 0, 3, 0, [](RatedValue&, Owner&) {}, 5, 0, 3, {}, nullptr},
        {"set above max", 5, 0, 3, 0, [](RatedValue& v, Owner&) { v.Value().Set(4); }, 3, 0, 3, {"value 5"}, nullptr},
        {"min above value and max", 5, 0, 6, 0, [](RatedValue& v, Owner&) { v.Min().Set(7); }, 6, 6, 6, {"min 0"},
         nullptr},
        {"max below value and min", 5, 3, 6, 0, [](RatedValue& v, Owner&) { v.Max().Set(2); }, 3, 3, 3, {"max 6"},
         nullptr},
        {"advance below min", 0.2f, 0, 10, -1, [](RatedValue& v, Owner&) { v.Advance(0.5f); }, 0, 0, 10,
         {"value 0.2"}, nullptr},
        {"advance at rate 0", 4, 0, 10, 0, [](RatedValue& v, Owner&) { v.Advance(1); }, 4, 0, 10, {"value 4"},
         nullptr},
        {"pre-set hook rewrites", 5, 0, 10, 0,
         [](RatedValue& v, Owner& o) {
             v.BeforeSet(BoundedValue::VALUE).Install(&o, &Owner::RewriteToTwo);
             v.Value().Set(9);
         },
         2, 0, 10, {"asked 9", "value 5"}, nullptr},
        {"refusing advance hook", 5, 0, 10, -1,
         [](RatedValue& v, Owner& o) {
             // The advance hook sees the candidate 5 - 1 = 4 and refuses it, so the value stays 5
             // and the value's hook hears nothing.
             v.AdvanceHook().Install(&o, &Owner::Refuse);
             v.Advance(1);
         },
         5, 0, 10, {"refused 4"}, nullptr},
        {"advance skips the pre-set hook", 5, 0, 10, -1,
         [](RatedValue& v, Owner& o) {
             // This hook would refuse the change if it were asked. Advancing does not ask it, so
             // the value goes to 4; an owner that wants to stop an advance must use AdvanceHook.
             v.BeforeSet(BoundedValue::VALUE).Install(&o, &Owner::Refuse);
             v.Advance(1);
         },
         4, 0, 10, {"value 5"}, nullptr},
        {"modifier back", 5, 0, 10, 0,
         [](RatedValue& v, Owner&) { v.Value().ApplyModifier(Make(ai::MO_BACK, Number(3)), 8); }, 8, 0, 10,
         {"value 5"}, nullptr},
        {"modifier mult", 10, 0, 100, 0,
         [](RatedValue& v, Owner&) { v.Value().ApplyModifier(Make(ai::MO_MULT, Number(0.5f)), 40); }, 30, 0, 100,
         {"value 10"}, nullptr},
        {"vector modifier", 5, 0, 10, 0,
         [](RatedValue& v, Owner&) { v.Value().ApplyModifier(Make(ai::MO_ADD, Vector()), 8); }, 5, 0, 10,
         {"value 5"}, "Incorrect Modifier health. Couldn't apply CVector to float property"},
        {"refusing modify hook", 5, 0, 10, 0,
         [](RatedValue& v, Owner& o) {
             // This slot has its own signature, with the modifier before the candidate. The
             // refusal keeps the maximum at 10.
             v.BeforeModify(BoundedValue::MAX).Install(&o, &Owner::RefuseModifier);
             v.Max().ApplyModifier(Make(ai::MO_SET, Number(2)), 0);
         },
         5, 0, 10, {"refused 2"}, nullptr},
        {"reset at min", 0, 0, 5, 0,
         [](RatedValue& v, Owner& o) {
             // ResetToMin goes through the hook before the change, and both hooks are called even
             // though the value is already at the minimum.
             v.BeforeSet(BoundedValue::VALUE).Install(&o, &Owner::Watch);
             v.ResetToMin();
         },
         0, 0, 5, {"asked 0", "value 0"}, nullptr},
        {"rate", 5, 0, 10, -1,
         [](RatedValue& v, Owner& o) {
             // The rate has a hook of its own, apart from the three installed in the loop below.
             // The new rate counts from the next advance: 5 + 2 * 1 = 7.
             v.RateOnSet().Install(&o, &Owner::RateSet);
             v.Rate().Set(2);
             v.Advance(1);
         },
         7, 0, 10, {"rate -1", "value 5"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new owner for each case keeps the heard texts apart. It is declared before the value,
        // so it outlives the hooks that point to it.
        Owner owner;
        RatedValue value(c.value, c.min, c.max, c.rate);
        value.OnSet(BoundedValue::VALUE).Install(&owner, &Owner::ValueSet);
        value.OnSet(BoundedValue::MIN).Install(&owner, &Owner::MinSet);
        value.OnSet(BoundedValue::MAX).Install(&owner, &Owner::MaxSet);
        // Opened just before the action, so messages from the setup do not count.
        test::LogCapture log;
        c.act(value, owner);
        EXPECT_FLOAT_EQ(value.GetValue(), c.expectedValue);
        EXPECT_FLOAT_EQ(value.GetMin(), c.expectedMin);
        EXPECT_FLOAT_EQ(value.GetMax(), c.expectedMax);
        EXPECT_EQ(owner.heard, c.heard);
        EXPECT_EQ(log.texts(), c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
    }
    // Checked once after the loop, for all the cases together.
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Values, ASecondFunctorInOneSlotAssertsAndTheFirstStays)
{
    Owner first, second;
    BoundedValue value(1, 0, 10);
    value.OnSet(BoundedValue::VALUE).Install(&first, &Owner::ValueSet);
    // The slot is already taken: the install asserts and is dropped, so the second owner hears
    // nothing when the value changes.
    value.OnSet(BoundedValue::VALUE).Install(&second, &Owner::ValueSet);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"m_pFunc == 0"});
    value.Value().Set(2);
    EXPECT_EQ(first.heard, std::vector<std::string>{"value 1"});
    EXPECT_TRUE(second.heard.empty());
}

TEST_F(Values, AFunctorWithoutObjectDoesNothingAndRefusesNothing)
{
    RatedValue value(1, 0, 10, 1);
    // The null owner must be noticed before the call, as Refuse would write to its list. The
    // missing hook counts as consent, and the value goes from 1 to 2.
    value.AdvanceHook().Install(static_cast<Owner*>(nullptr), &Owner::Refuse);
    value.Advance(1);
    EXPECT_FLOAT_EQ(value.GetValue(), 2.0f);
}

}  // namespace
}  // namespace valuecomponentstest
