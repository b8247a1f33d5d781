/*
 * Checks the attribute writers by the exact text they store and by reading values back, and checks
 * that they refuse a missing or empty node.
 */
#include "Core/xml/XmlWrite.h"

#include "Core/stringtkx.h"
#include "Core/xml/XmlRead.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <climits>

using namespace tkx::cmn;

TEST(XmlWrite, WrittenValuesReadBack)
{
    test::XmlHeld<XmlFile> document = test::NewDocument();
    test::XmlHeld<XmlNode> node = test::NewHandle(*document, XML_ELEMENT, "e");
    EXPECT_TRUE(WriteXmlAttrBool(node.get(), "on", true));
    EXPECT_TRUE(WriteXmlAttrBool(node.get(), "off", false));
    EXPECT_TRUE(WriteXmlAttrInt(node.get(), "low", INT_MIN));
    // Floats are written with three decimals, so 2.5 becomes 2.500.
    EXPECT_TRUE(WriteXmlAttrFloat(node.get(), "f", 2.5f));
    EXPECT_STREQ(node->GetAttribute("on"), "1");
    EXPECT_STREQ(node->GetAttribute("off"), "0");
    EXPECT_STREQ(node->GetAttribute("low"), "-2147483648");
    EXPECT_STREQ(node->GetAttribute("f"), "2.500");

    // The targets start with the opposite of the expected values, so a read that changed nothing
    // would fail the checks below.
    bool on = false, off = true;
    int low = 0;
    EXPECT_TRUE(ReadXmlBool(on, node.get(), "on"));
    EXPECT_TRUE(ReadXmlBool(off, node.get(), "off"));
    EXPECT_TRUE(ReadXmlInt(low, node.get(), "low"));
    EXPECT_TRUE(on);
    EXPECT_FALSE(off);
    EXPECT_EQ(low, INT_MIN);
}

// A null pointer and an empty handle both make the writers return false.
TEST(XmlWrite, EmptyHandlesWriteNothing)
{
    test::XmlHeld<XmlFile> document = test::NewDocument();
    test::XmlHeld<XmlNode> empty = test::NewHandle(*document);
    EXPECT_FALSE(WriteXmlAttrBool(nullptr, "v", true));
    EXPECT_FALSE(WriteXmlAttrInt(empty.get(), "v", 3));
    EXPECT_FALSE(WriteXmlAttrFloat(empty.get(), "v", 3.0f));
}
