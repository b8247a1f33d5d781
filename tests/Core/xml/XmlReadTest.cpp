/*
 * Checks the readers that turn an XML attribute into a typed value. Each test stores text in
 * attribute v of one element, calls a reader and compares both the returned flag and the target
 * variable. The two are checked together because a refused read must leave the caller's default in
 * place. The expectations also show how differently the readers treat partial or malformed text.
 */
#include "Core/xml/XmlRead.h"

#include "Core/math/CVector.h"
#include "Core/math/CVector2.h"
#include "Core/math/Quaternion.h"
#include "Core/stringtkx.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

using namespace tkx::cmn;

namespace {

// Holds one element that takes the values and one empty handle for the failure paths. Both are
// declared after the document and so are destroyed before it.
class XmlReadTest : public ::testing::Test {
protected:
    // The value of attribute "v" of a fresh element.
    void Set(const char* value) { node->SetAttribute("v", value); }

    test::XmlHeld<XmlFile> document = test::NewDocument();
    test::XmlHeld<XmlNode> node = test::NewHandle(*document, XML_ELEMENT, "e");
    test::XmlHeld<XmlNode> empty = test::NewHandle(*document);
};

}  // namespace

// The failing reads must come before Set, while the element still lacks v. An absent attribute, an
// empty handle and a null pointer all return false and keep the default.
TEST_F(XmlReadTest, MissingAttributeOrEmptyHandleKeepsTheValue)
{
    CStr text("keep");
    int number = 7;
    EXPECT_FALSE(ReadXmlString(text, node.get(), "v"));
    EXPECT_FALSE(ReadXmlInt(number, empty.get(), "v"));
    EXPECT_FALSE(ReadXmlInt(number, nullptr, "v"));
    EXPECT_STREQ(text.c_str(), "keep");
    EXPECT_EQ(number, 7);
    Set("new");
    EXPECT_TRUE(ReadXmlString(text, node.get(), "v"));
    EXPECT_STREQ(text.c_str(), "new");
}

// The target starts as true, so a refused word such as maybe or on shows up as false returned with
// true kept, while 0 and NONE must actually overwrite it.
TEST_F(XmlReadTest, Bool)
{
    const struct {
        const char* text;
        bool read;
        bool value;
    } cases[] = {
        {"Yes", true, true}, {"1", true, true}, {"0", true, false}, {"NONE", true, false},
        {"maybe", false, true}, {"on", false, true}, {"", false, true},
    };
    for (const auto& c : cases) {
        Set(c.text);
        bool value = true;
        EXPECT_EQ(ReadXmlBool(value, node.get(), "v"), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// 99 marks a target that was not written. The int reader takes leading digits and reports success
// even without any, so ff gives 0, while the 64-bit reader refuses ff and empty text. For 12abc
// the decimal readers stop at 12 and the hex reader uses all five digits. A minus sign is refused
// by the unsigned reader, but the hex reader wraps -1 to 0xFFFFFFFF.
TEST_F(XmlReadTest, Numbers)
{
    const struct {
        const char* text;
        bool intRead;
        int intValue;
        bool uintRead;
        uint32_t uintValue;
        bool hexRead;
        uint32_t hexValue;
        bool int64Read;
        int64_t int64Value;
    } cases[] = {
        {"", true, 0, true, 0, false, 99, false, 99},
        {"12abc", true, 12, true, 12, true, 0x12ABC, true, 12},
        {"-1", true, -1, false, 99, true, 0xFFFFFFFFu, true, -1},
        {"ff", true, 0, true, 0, true, 0xFF, false, 99},
        {"zz", true, 0, true, 0, false, 99, false, 99},
    };
    for (const auto& c : cases) {
        Set(c.text);
        int intValue = 99;
        uint32_t uintValue = 99, hexValue = 99;
        int64_t int64Value = 99;
        EXPECT_EQ(ReadXmlInt(intValue, node.get(), "v"), c.intRead) << c.text;
        EXPECT_EQ(ReadXmlUInt(uintValue, node.get(), "v"), c.uintRead) << c.text;
        EXPECT_EQ(ReadXmlHex(hexValue, node.get(), "v"), c.hexRead) << c.text;
        EXPECT_EQ(ReadInt64FromXml(int64Value, node.get(), "v"), c.int64Read) << c.text;
        EXPECT_EQ(intValue, c.intValue) << c.text;
        EXPECT_EQ(uintValue, c.uintValue) << c.text;
        EXPECT_EQ(hexValue, c.hexValue) << c.text;
        EXPECT_EQ(int64Value, c.int64Value) << c.text;
    }
    // This value is above 4294967295, the largest 32-bit unsigned number, so it survives only if
    // the whole conversion is done in 64 bits.
    Set("9000000000");
    int64_t wide = 0;
    EXPECT_TRUE(ReadInt64FromXml(wide, node.get(), "v"));
    EXPECT_EQ(wide, 9000000000LL);
}

// One text of three numbers serves four readers: the float takes the first, the pair the first
// two, the vector all three. The quaternion needs a fourth, and its w comes out as 0.
TEST_F(XmlReadTest, FloatsAndVectors)
{
    Set("1.5 -2 3");
    float number = 0;
    CVector vector(9, 9, 9);
    Quaternion quaternion;
    CVector2 pair {9, 9};
    EXPECT_TRUE(ReadXmlFloat(number, node.get(), "v"));
    EXPECT_TRUE(ReadXmlVector(vector, node.get(), "v"));
    EXPECT_TRUE(ReadXmlQuaternion(quaternion, node.get(), "v"));
    EXPECT_TRUE(ReadXmlVector2(pair, node.get(), "v"));
    EXPECT_FLOAT_EQ(number, 1.5f);
    EXPECT_EQ(vector.x, 1.5f);
    EXPECT_EQ(vector.y, -2.0f);
    EXPECT_EQ(vector.z, 3.0f);
    EXPECT_EQ(quaternion.z, 3.0f);
    EXPECT_EQ(quaternion.w, 0.0f);
    EXPECT_EQ(pair.x, 1.5f);
    EXPECT_EQ(pair.y, -2.0f);
}
