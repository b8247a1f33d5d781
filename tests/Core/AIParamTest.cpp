/*
 * Checks a value that can hold one of several kinds, such as id, float, string, vector, range or
 * list, and convert between them. The small builders make a value of a known kind to compare with;
 * Parsed instead lets FromString choose the kind. The tests cover this choice, equality, ordering,
 * getters, conversion in place and copying. Text links many of them: it serves parsing, comparison
 * across kinds and several conversions.
 */
#include "Core/AIParam.h"

#include "Core/Random.h"
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include <string>
#include <vector>

using tkx::AIParam;

namespace {
AIParam Parsed(const char* text)
{
    AIParam p;
    p.FromString(text);
    return p;
}

AIParam Id(int id)
{
    AIParam p;
    p.SetId(id);
    return p;
}

AIParam Float(float value)
{
    AIParam p;
    p.SetFloat(value);
    return p;
}

AIParam Text(const char* text)
{
    AIParam p;
    p.SetString(CStr(text));
    return p;
}

AIParam Ids(std::initializer_list<int> ids)
{
    return AIParam(AIParam::NumList(ids));
}

AIParam Names(std::initializer_list<const char*> names)
{
    AIParam::NameList list;
    for (const char* name : names)
        list.push_back(CStr(name));
    AIParam p;
    p.SetStringList(list);
    return p;
}
}  // namespace

TEST(AIParam, FromStringGuessesTheKind)
{
    struct Case {
        const char* text;
        int type;
        const char* printed;
    };
    // Two numbers with a decimal point among them make a range, four whole numbers an id list. In
    // the mixed rows the first word decides: "1 x" is an id list with x read as 0, while "x 1 2"
    // is a string list. Separators alone leave the value undefined.
    const Case cases[] = {
        {"12", tkx::AIPARAM_ID, "12"},
        {"1.5", tkx::AIPARAM_FLOAT, "1.500"},
        {"-3", tkx::AIPARAM_ID, "-3"},
        {"(1, 2, 3)", tkx::AIPARAM_VECTOR, "1.000 2.000 3.000"},
        {"1 2 3 4", tkx::AIPARAM_ID_LIST, "1 2 3 4"},
        {"two words", tkx::AIPARAM_STRING_LIST, "two words"},
        {"word", tkx::AIPARAM_STRING, "word"},
        {"2 5.5", tkx::AIPARAM_RANGE, "2.000 5.500 "},
        {"1 x", tkx::AIPARAM_ID_LIST, "1 0"},
        {"x 1 2", tkx::AIPARAM_STRING_LIST, "x 1 2"},
        {" ;, ", tkx::AIPARAM_UNDEFINE, ""},
    };
    for (const Case& c : cases) {
        const AIParam p = Parsed(c.text);
        EXPECT_EQ(p.GetType(), c.type) << c.text;
        EXPECT_STREQ(p.ToString().c_str(), c.printed) << c.text;
    }
}

TEST(AIParam, DifferentKindsCompareTheirTexts)
{
    // The texts are "3" and "3.000", so equal numbers of different kinds can be unequal.
    EXPECT_FALSE(Id(3) == Float(3.0f));
    EXPECT_TRUE(Id(3) == Text("3"));
    EXPECT_TRUE(Float(2.5f) == Text("2.500"));
    // An undefined value prints as empty text, yet it still differs from an empty string.
    EXPECT_FALSE(AIParam() == Text(""));
    EXPECT_TRUE(AIParam() == AIParam());
    // Floats compare with a tolerance: 0.00005 apart is equal, 0.0002 is not.
    EXPECT_TRUE(Float(1.0f) == Float(1.00005f));
    EXPECT_FALSE(Float(1.0f) == Float(1.0002f));
}

TEST(AIParam, ListsCompareInAnyOrder)
{
    EXPECT_TRUE(Ids({3, 1, 2}) == Ids({1, 2, 3}));
    // Order is ignored but repeats count, so the extra 2 makes the lists differ.
    EXPECT_FALSE(Ids({1, 2}) == Ids({1, 2, 2}));
    EXPECT_TRUE(Names({"b", "", "a"}) == Names({"a", "b", ""}));
    EXPECT_FALSE(Names({"a"}) == Names({"A"}));
}

TEST(AIParam, GettersConvertTotally)
{
    // An undefined value reads as -1, while empty text reads as 0.
    EXPECT_EQ(AIParam().AsInt(), -1);
    EXPECT_EQ(Float(-2.7f).AsInt(), -2);
    EXPECT_EQ(Text("12abc").AsInt(), 12);
    EXPECT_EQ(Text("").AsInt(), 0);
    EXPECT_EQ(Text("2.5").AsFloat(), 2.5f);
    EXPECT_EQ(Id(4).AsVector().x, 4.0f);
    EXPECT_TRUE(Id(4).AsString().IsEmpty());

    // Missing components keep the identity's values, hence z 0 and w 1.
    const Quaternion q = Text("1.5 2").AsQuaternion();
    EXPECT_EQ(q.x, 1.5f);
    EXPECT_EQ(q.y, 2.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(Id(1).AsQuaternion().w, 1.0f);

    // The unreadable x becomes 0 and keeps its place, so 6 stays third.
    const AIParam::NumList ids = Text("(4, x;6)").AsNumList();
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), (std::vector<int> {4, 0, 6}));
    EXPECT_EQ(Text("a, b").AsNameList().size(), 2u);
    EXPECT_TRUE(Id(1).AsNameList().empty());
}

// Converting a float outside the int range is undefined in C++, so these values must be limited
// before the cast; NaN becomes 0.
TEST(AIParam, NumbersBeyondTheIntRangeSaturate)
{
    const auto vector = [](float x) { AIParam p; p.SetVector(CVector(x, 0, 0)); return p; };
    const auto quaternion = [](float x) { AIParam p; p.SetQuaternion(Quaternion(x, 0, 0, 1)); return p; };
    // Equal bounds leave one possible draw, which makes reading a range as an int predictable.
    const auto range = [](float value) { AIParam p; p.SetRange(value, value); return p; };
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        AIParam param;
        int value;
    } cases[] = {
        {Float(1e10f), INT_MAX}, {Float(-1e10f), INT_MIN}, {Float(std::nanf("")), 0}, {Float(-2.7f), -2},
        {vector(3e9f), INT_MAX}, {quaternion(-infinity), INT_MIN}, {range(1e20f), INT_MAX}, {range(-5.5f), -5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.param.AsInt(), c.value) << c.param.AsString().c_str();
        AIParam converted = c.param;
        converted.ConvertTo(tkx::AIPARAM_ID);
        EXPECT_EQ(converted.AsInt(), c.value) << c.param.AsString().c_str();
    }
}

TEST(AIParam, RangeDrawsWithinItsBounds)
{
    tkx::SRand(3);
    AIParam range;
    // The bounds are given in reverse, and the draws must still fall between 1 and 2.
    range.SetRange(2.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        const float value = range.AsFloat();
        ASSERT_GE(value, 1.0f);
        ASSERT_LE(value, 2.0f);
    }
}

// Both bounds are exact at three decimals, so passing through the text "-1.250 4.500 " loses
// nothing. The last check shows that FromString also recognises it as a range.
TEST(AIParam, RangeSurvivesTextAndConversion)
{
    AIParam range;
    range.SetRange(-1.25f, 4.5f);
    AIParam text = Text(range.ToString().c_str());
    text.ConvertTo(tkx::AIPARAM_RANGE);
    EXPECT_EQ(text.GetType(), tkx::AIPARAM_RANGE);
    EXPECT_TRUE(text == range);
    EXPECT_EQ(text.AsRange().minimum, -1.25f);
    EXPECT_EQ(text.AsRange().maximum, 4.5f);
    EXPECT_EQ(range.AsVector().y, 4.5f);

    AIParam converted = range;
    converted.ConvertTo(tkx::AIPARAM_STRING);
    converted.ConvertTo(tkx::AIPARAM_RANGE);
    EXPECT_TRUE(converted == range);
    EXPECT_TRUE(Parsed(range.ToString().c_str()) == range);
}

TEST(AIParam, ConvertToEachKind)
{
    // Each step starts from the result of the one before: the vector becomes "1.000 2.000 3.000",
    // the id list reads that as 1, 2, 3, and only then does the text become "1 2 3", which splits
    // into three names.
    AIParam p = Text("1 2 3");
    p.ConvertTo(tkx::AIPARAM_VECTOR);
    EXPECT_EQ(p.AsVector().z, 3.0f);
    p.ConvertTo(tkx::AIPARAM_STRING);
    EXPECT_STREQ(p.AsString().c_str(), "1.000 2.000 3.000");
    p.ConvertTo(tkx::AIPARAM_ID_LIST);
    EXPECT_TRUE(p == Ids({1, 2, 3}));
    p.ConvertTo(tkx::AIPARAM_STRING);
    p.ConvertTo(tkx::AIPARAM_STRING_LIST);
    EXPECT_TRUE(p == Names({"1", "2", "3"}));
    p.ConvertTo(tkx::AIPARAM_UNDEFINE);
    EXPECT_TRUE(p.IsUndefined());
    AIParam f = Float(7.9f);
    f.ConvertTo(tkx::AIPARAM_ID);
    EXPECT_TRUE(f == Id(7));
}

TEST(AIParam, CopiesOwnDeepCopies)
{
    AIParam original = Names({"a", "b"});
    AIParam copy = original;
    original.SetString(CStr("other"));
    EXPECT_STREQ(copy.ToString().c_str(), "a b");
    // Self-assignment would destroy the list if the old contents were released before being
    // copied.
    copy = copy;
    EXPECT_STREQ(copy.ToString().c_str(), "a b");
    AIParam text = Text("self");
    text.SetString(text.AsString());
    EXPECT_STREQ(text.AsString().c_str(), "self");
}

// Copy asserts when the target still owns a string, but the copy goes through. The recorder must
// exist first, because an assertion that no recorder takes fails the test.
TEST(AIParam, CopyIntoAnOwningValueAssertsAndLosesNothing)
{
    test::AssertRecorder asserts;
    AIParam target = Text("held");
    target.Copy(Ids({1}));
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"!m_Str"}));
    EXPECT_TRUE(target == Ids({1}));
}

TEST(AIParam, LessAndGreaterByKind)
{
    struct Case {
        AIParam a, b;
        bool less, greater;
    };
    AIParam shortVector, longVector;
    shortVector.SetVector({1, 0, 0});
    longVector.SetVector({0, 2, 0});
    AIParam quaternion;
    quaternion.SetQuaternion({});
    AIParam range;
    range.SetRange(0, 1);
    // The right side is read as the left side's kind: against Id(2), 3.5 reads as 3 and is
    // greater, while 2.5 is equal. Vectors compare by length, lists of different size by size, so
    // {9} is below {1, 2}, and {1, 5} against {3, 4} is neither less nor greater. The quaternion
    // and the range on the left show no order against an id.
    const Case cases[] = {
        {AIParam(), Id(1), true, false},
        {AIParam(), AIParam(), false, false},
        {shortVector, longVector, true, false},
        {longVector, Text("1 0 0"), false, true},
        {Id(2), Float(3.5f), true, false},
        {Id(2), Float(2.5f), false, false},  // the float is read as an int
        {Float(2.5f), Id(2), false, true},
        {Text("abc"), Text("abd"), true, false},
        {Text("b"), Id(1), false, true},
        {Ids({2, 1}), Ids({3, 4}), true, false},
        {Ids({1, 5}), Ids({3, 4}), false, false},
        {Ids({9}), Ids({1, 2}), true, false},
        {Ids({}), Ids({}), false, false},
        {Names({"b", "a"}), Names({"c", "b"}), true, false},
        {Names({"a", "b", "c"}), Names({"z"}), false, true},
        {quaternion, Id(5), false, false},
        {range, Id(5), false, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Less(c.b), c.less) << index;
        EXPECT_EQ(c.a.Greater(c.b), c.greater) << index;
        ++index;
    }
}

TEST(AIParam, ConstructorsMakeTheKindOfTheirArgument)
{
    const AIParam id(42);
    const AIParam number(2.5f);
    const AIParam text(CStr("wheel"));
    EXPECT_EQ(id.GetType(), tkx::AIPARAM_ID);
    EXPECT_EQ(id.AsInt(), 42);
    EXPECT_EQ(number.GetType(), tkx::AIPARAM_FLOAT);
    EXPECT_EQ(number.AsFloat(), 2.5f);
    EXPECT_EQ(text.GetType(), tkx::AIPARAM_STRING);
    EXPECT_STREQ(text.AsString().c_str(), "wheel");
    EXPECT_TRUE(id == Id(42));
    EXPECT_TRUE(text == Text("wheel"));
    // The text is the value's own copy.
    CStr source("abc");
    const AIParam copied(source);
    source = CStr("xyz");
    EXPECT_STREQ(copied.AsString().c_str(), "abc");
}
