/*
 * Checks how a modifier is parsed from text, applied to properties of several types and stored in
 * XML. Applying takes the current value and a base: add and subtract work on the current value,
 * multiply and divide add or take away the operand times the base, and MO_BACK returns to the
 * base. An operand or operation that does not suit the property leaves it unchanged, in most cases
 * with a logged error that names the modifier. The random generator and the model lookup are
 * shared by the whole process, so the tests that use them seed the one and clear the other.
 */
#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ai;

using test::Logged;

// Compares each component with float tolerance, so a failure shows which one differs.
void ExpectVector(const CVector& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// Builds a modifier from an operand that already has its type, bypassing the text parser. The
// tests below can then pair an operation with any operand.
Modifier Make(const char* name, int operation, const tkx::AIParam& value)
{
    Modifier modifier;
    modifier.Init(name, operation, value);
    return modifier;
}

// Makes an operand of the id list type, which is distinct from a plain integer even when it holds
// one id.
tkx::AIParam Ids(std::initializer_list<int> ids)
{
    tkx::AIParam value;
    value.SetIdList(tkx::AIParam::NumList(ids));
    return value;
}

TEST(Modifier, ParsesOperationAndOperand)
{
    struct Case {
        const char* text;
        int operation;
        int type;
        const char* operand;
    };
    // A sign is an operator only when a space follows it: "- 10" subtracts 10, while "-10" adds
    // -10. Text without an operator means add for a number and set for a word. Blank or null text
    // gives an add with an undefined operand. A number with a decimal point becomes a float, and a
    // whole one takes the id type.
    const Case cases[] = {
        {"+ 10", MO_ADD, tkx::AIPARAM_ID, "10"},        {"- 10", MO_SUB, tkx::AIPARAM_ID, "10"},
        {"-10", MO_ADD, tkx::AIPARAM_ID, "-10"},        {"* 0.5", MO_MULT, tkx::AIPARAM_FLOAT, "0.500"},
        {"/ 0.5", MO_DIV, tkx::AIPARAM_FLOAT, "0.500"}, {"^ 0", MO_BACK, tkx::AIPARAM_ID, "0"},
        {"= 3", MO_SET, tkx::AIPARAM_ID, "3"},          {"7", MO_ADD, tkx::AIPARAM_ID, "7"},
        {"  100", MO_ADD, tkx::AIPARAM_ID, "100"},      {"red", MO_SET, tkx::AIPARAM_STRING, "red"},
        {"= blue", MO_SET, tkx::AIPARAM_STRING, "blue"}, {"+ red", MO_ADD, tkx::AIPARAM_STRING, "red"},
        {"", MO_ADD, tkx::AIPARAM_UNDEFINE, ""},        {"   ", MO_ADD, tkx::AIPARAM_UNDEFINE, ""},
        {nullptr, MO_ADD, tkx::AIPARAM_UNDEFINE, ""},
    };
    for (const Case& c : cases) {
        // A new object for each text, so no operation or operand is left from the case before.
        Modifier modifier;
        modifier.ParseOperation(c.text);
        // The null case needs a printable label, as the trace message has to be built from a valid
        // string.
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(modifier.GetOperation(), c.operation);
        EXPECT_EQ(modifier.GetValue().GetType(), c.type);
        EXPECT_STREQ(modifier.GetValue().ToString().c_str(), c.operand);
    }
}

TEST(Modifier, BlankTextChangesNothing)
{
    Modifier modifier;
    // The undefined operand is what blank text parses to. Applying it must keep 40 and not move
    // the value towards the base of 100.
    modifier.Init("hp", MO_ADD, tkx::AIParam());
    modifier.ParseOperation(" ");
    float hp = 40.0f;
    modifier.Apply(hp, 100.0f);
    EXPECT_EQ(hp, 40.0f);
}

TEST(Modifier, FloatOperationsScaleTheBase)
{
    float value = 50.0f;
    // 50 + 0.1 * 100 = 60: the factor scales the base and the result is added to the current
    // value.
    Make("HP", MO_MULT, tkx::AIParam(0.1f)).Apply(value, 100.0f);
    EXPECT_FLOAT_EQ(value, 60.0f);
    // 60 - 0.1 * 100 = 50, so divide exactly undoes a multiply with the same operand; no real
    // division takes place.
    Make("hp", MO_DIV, tkx::AIParam(0.1f)).Apply(value, 100.0f);
    EXPECT_FLOAT_EQ(value, 50.0f);
    // The operand 7 has no effect, since this operation only restores the base.
    Make("hp", MO_BACK, tkx::AIParam(7.0f)).Apply(value, 100.0f);
    EXPECT_FLOAT_EQ(value, 100.0f);
    // A string operand is converted to a number when it is applied, and the integer operand below
    // works in the same way.
    Make("hp", MO_SET, tkx::AIParam(CStr("12.5"))).Apply(value, 100.0f);
    EXPECT_FLOAT_EQ(value, 12.5f);
    Make("hp", MO_SUB, tkx::AIParam(2)).Apply(value, 100.0f);
    EXPECT_FLOAT_EQ(value, 10.5f);

    test::LogCapture log;
    // 9 is no known operation. The name is given as HP but appears as hp in the message, because
    // names are kept in lower case.
    Make("HP", 9, tkx::AIParam(1.0f)).Apply(value, 100.0f);
    tkx::AIParam vector;
    vector.SetVector({1, 2, 3});
    Make("hp", MO_ADD, vector).Apply(value, 100.0f);
    EXPECT_FLOAT_EQ(value, 10.5f);
    EXPECT_TRUE(Logged(log, "Incorrect operation of Modifier hp"));
    EXPECT_TRUE(Logged(log, "Incorrect Modifier hp. Couldn't apply CVector to float property"));
}

TEST(Modifier, RangeOperandIsDrawnAtEachApplication)
{
    tkx::AIParam range;
    range.SetRange(10.0f, 20.0f);
    // The modifier holds the range itself and not a number drawn from it, so the same const object
    // can give a new step at each call.
    const Modifier modifier = Make("hp", MO_ADD, range);
    tkx::SRand(7);
    std::vector<float> steps;
    float value = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float before = value;
        modifier.Apply(value, 0.0f);
        steps.push_back(value - before);
    }
    for (float step : steps) {
        EXPECT_GE(step, 10.0f);
        EXPECT_LE(step, 20.0f);
    }
    // Looks for the first two neighbouring steps that differ. Reaching the end would mean that all
    // four are equal, as if the number had been drawn only once.
    EXPECT_NE(std::adjacent_find(steps.begin(), steps.end(), std::not_equal_to<>()), steps.end());
    // The same seed must replay the same four draws, so the sums agree.
    tkx::SRand(7);
    float again = 0.0f;
    for (int i = 0; i < 4; ++i)
        modifier.Apply(again, 0.0f);
    EXPECT_FLOAT_EQ(again, value);
}

TEST(Modifier, VectorAndRangeProperties)
{
    test::LogCapture log;
    CVector position{1, 2, 3};
    const CVector base{10, 20, 30};
    // A single float has no meaning as an addition to a vector and is refused, while multiply
    // accepts it as a common factor.
    Make("pos", MO_ADD, tkx::AIParam(2.0f)).Apply(position, base);
    ExpectVector(position, 1, 2, 3);
    EXPECT_TRUE(Logged(log, "Incorrect operation of Modifier pos. Couldn't CVector set,add or sub by float"));
    // Each component uses its own base: 1 + 0.5 * 10 = 6, 2 + 0.5 * 20 = 12 and 3 + 0.5 * 30 = 18.
    Make("pos", MO_MULT, tkx::AIParam(0.5f)).Apply(position, base);
    ExpectVector(position, 6, 12, 18);
    // The text of three numbers is read as a vector.
    Make("pos", MO_SUB, tkx::AIParam(CStr("1 1 1"))).Apply(position, base);
    ExpectVector(position, 5, 11, 17);
    tkx::AIParam vector;
    vector.SetVector({1, 1, 1});
    Make("pos", MO_DIV, vector).Apply(position, base);
    ExpectVector(position, 5, 11, 17);
    EXPECT_TRUE(Logged(log, "Incorrect operation of Modifier pos. Couldn't CVector mult or div by CVector"));

    tkx::Range range{1.0f, 2.0f};
    const tkx::Range rangeBase{10.0f, 20.0f};
    // Both ends are scaled by their own base: 1 + 0.5 * 10 = 6 and 2 + 0.5 * 20 = 12.
    Make("r", MO_MULT, tkx::AIParam(0.5f)).Apply(range, rangeBase);
    EXPECT_FLOAT_EQ(range.minimum, 6.0f);
    EXPECT_FLOAT_EQ(range.maximum, 12.0f);
    tkx::AIParam operand;
    // A range operand works end by end and is not drawn from: 6 - 0.1 * 10 = 5 and 12 - 0.2 * 20 =
    // 8.
    operand.SetRange(0.1f, 0.2f);
    Make("r", MO_DIV, operand).Apply(range, rangeBase);
    EXPECT_FLOAT_EQ(range.minimum, 5.0f);
    EXPECT_FLOAT_EQ(range.maximum, 8.0f);
    // A single number sets both ends, which leaves a range of no width.
    Make("r", MO_SET, tkx::AIParam(3)).Apply(range, rangeBase);
    EXPECT_FLOAT_EQ(range.minimum, 3.0f);
    EXPECT_FLOAT_EQ(range.maximum, 3.0f);
    Make("r", MO_ADD, vector).Apply(range, rangeBase);
    EXPECT_FLOAT_EQ(range.maximum, 3.0f);
    EXPECT_TRUE(Logged(log, "Incorrect Modifier r. Couldn't apply CVector to Range property"));
}

// A lookup that knows one model, tank, with handle 42. It returns -1 for other names, which the
// modifier must treat as not found.
int FindModel(const char* name)
{
    return std::string(name) == "tank" ? 42 : -1;
}

TEST(Modifier, IndexModelHandleAndPrototypeIdList)
{
    test::LogCapture log;
    // The lookup is a global function pointer. It is cleared again once the model checks are done,
    // so later tests do not go through this function.
    SetServerItemHandleLookup(FindModel);
    int model = 7;
    Make("model", MO_SET, tkx::AIParam(CStr("tank"))).ApplyModelHandle(model, 3);
    EXPECT_EQ(model, 42);
    // Going back takes the base handle 3 and makes no use of the name in the operand.
    Make("model", MO_BACK, tkx::AIParam(CStr("tank"))).ApplyModelHandle(model, 3);
    EXPECT_EQ(model, 3);
    // An unknown name and an operand of the wrong type must both keep the handle at 3, each with
    // its own message.
    Make("model", MO_SET, tkx::AIParam(CStr("boat"))).ApplyModelHandle(model, 3);
    Make("model", MO_SET, tkx::AIParam(1.5f)).ApplyModelHandle(model, 3);
    EXPECT_EQ(model, 3);
    SetServerItemHandleLookup(nullptr);
    EXPECT_TRUE(Logged(log, "Incorrect Modifier model. Couldn't find engine model <boat>"));
    EXPECT_TRUE(Logged(log, "Incorrect Modifier model. Couldn't apply float to Index property"));

    int index = 0;
    Make("skin", MO_SET, tkx::AIParam(CStr("4"))).ApplyIndex(index, 1);
    EXPECT_EQ(index, 4);
    // An id of -1 stands for nothing found and is not stored; the plain integer below does not
    // change the index either.
    Make("skin", MO_SET, Ids({-1})).ApplyIndex(index, 1);
    Make("skin", MO_SET, tkx::AIParam(9)).ApplyIndex(index, 1);
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(Logged(log, "Incorrect Modifier skin. Couldn't find <-1>"));

    tkx::Vector<int> ids{3, 5};
    // The list behaves as a set: 5 is already there and is not repeated, 7 is appended and -1 is
    // skipped.
    Make("list", MO_ADD, Ids({5, 7, -1})).Apply(ids);
    EXPECT_EQ(ids, (tkx::Vector<int>{3, 5, 7}));
    // The text "3" is read as an id and removed; the order of the ids that stay is kept.
    Make("list", MO_SUB, tkx::AIParam(CStr("3"))).Apply(ids);
    EXPECT_EQ(ids, (tkx::Vector<int>{5, 7}));
    Make("list", MO_MULT, Ids({1})).Apply(ids);
    EXPECT_EQ(ids, (tkx::Vector<int>{5, 7}));
    EXPECT_TRUE(Logged(log, "Incorrect operation of Modifier list. No mult or div for PrototypeIdVector"));
}

TEST(Modifier, SavesAndLoads)
{
    auto document = test::NewDocument();
    auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Modifier");
    // 0.25 and 1.5 survive the three decimals of the saved text unchanged, so the loaded values
    // can be compared directly.
    Modifier saved = Make("Armor", MO_DIV, tkx::AIParam(0.25f));
    saved.SetTimeOut(1.5f);
    saved.SetSenderId(77);
    saved.SaveToXml(document.get(), element.get());
    // The operation is saved by name and not by number, so the text does not depend on the values
    // of the constants.
    EXPECT_STREQ(element->GetAttribute("Operation"), "MO_DIV");
    EXPECT_STREQ(element->GetAttribute("TimeOut"), "1.500");

    Modifier loaded;
    loaded.LoadFromXml(document.get(), element.get());
    EXPECT_EQ(loaded.GetPropertyName(), "armor");
    EXPECT_EQ(loaded.GetOperation(), MO_DIV);
    EXPECT_EQ(loaded.GetSenderId(), 77);
    EXPECT_FLOAT_EQ(loaded.GetTimeOut(), 1.5f);
    EXPECT_TRUE(loaded.GetValue() == saved.GetValue());

    // Operation names match in either case. The unknown name comes last, when the object still
    // holds MO_BACK, so MO_ADD shows that a load falls back to it instead of keeping the old
    // operation.
    const std::pair<const char*, int> operations[] = {{"mo_sub", MO_SUB}, {"Mo_Back", MO_BACK}, {"MO_NOPE", MO_ADD}};
    for (const auto& [text, operation] : operations) {
        element->SetAttribute("Operation", text);
        loaded.LoadFromXml(document.get(), element.get());
        EXPECT_EQ(loaded.GetOperation(), operation) << text;
    }
}

}  // namespace
