/*
 * Saves parameter values to an XML element and loads them back, checking both the attributes
 * written and the value read. Round trips within a test reuse one element, so a later save must
 * overwrite what an earlier one left.
 */
#include "Core/AIParam.h"

#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

using tkx::AIParam;
using namespace tkx::cmn;

namespace {

class AIParamXml : public ::testing::Test {
protected:
    // Saves the value into a fresh element and loads it back.
    AIParam RoundTrip(const AIParam& value)
    {
        value.SaveToXml(document.get(), node.get());
        AIParam loaded;
        // Starts from an unrelated text so that a load which changed nothing would be noticed.
        loaded.SetString("stale");
        loaded.LoadFromXml(document.get(), node.get());
        return loaded;
    }

    // Declared before the node, so that the document outlives it.
    test::XmlHeld<XmlFile> document = test::NewDocument();
    test::XmlHeld<XmlNode> node = test::NewHandle(*document, XML_ELEMENT, "Param");
};

}  // namespace

TEST_F(AIParamXml, VectorKeepsThreeDecimals)
{
    AIParam value;
    // Values are written rounded to three decimals: 1.23456 returns as 1.235, not as the original.
    value.SetVector(CVector(1.23456f, 2.0f, -3.0004f));
    const AIParam loaded = RoundTrip(value);
    EXPECT_STREQ(node->GetAttribute("GAIParam_Type"), "AIPARAM_VECTOR");
    EXPECT_STREQ(node->GetAttribute("GAIParam_Value"), "1.235 2.000 -3.000");
    ASSERT_EQ(loaded.GetType(), tkx::AIPARAM_VECTOR);
    EXPECT_FLOAT_EQ(loaded.AsVector().x, 1.235f);
    EXPECT_FLOAT_EQ(loaded.AsVector().z, -3.0f);
}

TEST_F(AIParamXml, ListsAndRanges)
{
    AIParam ids(AIParam::NumList {4, -2, 17});
    const AIParam loadedIds = RoundTrip(ids);
    EXPECT_STREQ(node->GetAttribute("GAIParam_Value"), "4 -2 17");
    ASSERT_EQ(loadedIds.GetType(), tkx::AIPARAM_ID_LIST);
    EXPECT_EQ(loadedIds.AsNumList(), (AIParam::NumList {4, -2, 17}));

    AIParam range;
    range.SetRange(1.5f, 2.25f);
    const AIParam loadedRange = RoundTrip(range);
    EXPECT_STREQ(node->GetAttribute("GAIParam_Type"), "AIPARAM_RANGE");
    ASSERT_EQ(loadedRange.GetType(), tkx::AIPARAM_RANGE);
    EXPECT_FLOAT_EQ(loadedRange.AsRange().minimum, 1.5f);
    EXPECT_FLOAT_EQ(loadedRange.AsRange().maximum, 2.25f);

    AIParam text;
    text.SetString("two words");
    EXPECT_EQ(RoundTrip(text).AsString(), "two words");
}

TEST_F(AIParamXml, UndefinedKinds)
{
    RoundTrip(AIParam());
    EXPECT_STREQ(node->GetAttribute("GAIParam_Type"), "AIPARAM_UNDEFINE");
    // An undefined value still names its type but writes no value attribute.
    EXPECT_EQ(node->GetAttribute("GAIParam_Value"), nullptr);

    // A missing type, wrong letter case and an unknown name each load as undefined, even though a
    // value of "12" is present.
    const struct {
        const char* type;
    } cases[] = {{nullptr}, {"aiparam_id"}, {"AIPARAM_NOTHING"}};
    for (const auto& c : cases) {
        auto element = test::NewHandle(*document, XML_ELEMENT, "Param");
        element->SetAttribute("GAIParam_Value", "12");
        if (c.type)
            element->SetAttribute("GAIParam_Type", c.type);
        AIParam loaded;
        // Starts as a defined value, so the load itself must have cleared it.
        loaded.SetId(3);
        loaded.LoadFromXml(document.get(), element.get());
        EXPECT_TRUE(loaded.IsUndefined()) << (c.type ? c.type : "no type");
    }
}
