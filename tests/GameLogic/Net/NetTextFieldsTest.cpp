/*
 * Checks the text fields that packets carry: narrow ones of a given width, and wide ones of UTF-16
 * units converted through a code page. Writers must cut and terminate, readers must stop at the
 * field's width even without a terminator. Cleaning of received text and the hash of part slot
 * names are covered at the end.
 */
#include "GameLogic/Net/NetTextFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace tkx;

platform::CodePageInfo Cp1251CodePage()
{
    platform::CodePageInfo info;
    EXPECT_TRUE(platform::GetCodePageInfo(1251, info));
    return info;
}

platform::CodePageInfo Utf8CodePage()
{
    return {65001, 4, "UTF-8"};
}

TEST(NetTextFieldsTest, NarrowFieldsCutTerminateAndReadUpToTheirWidth)
{
    // Filled with 0xAA so that a terminator the writer leaves out cannot pass for one.
    std::vector<uint8_t> field(9, 0xAA);
    WriteNarrowText(field.data(), field.size(), "longmapname!");
    EXPECT_EQ(std::memcmp(field.data(), "longmapn\0", 9), 0);
    EXPECT_STREQ(ReadNarrowText(field.data(), field.size()).c_str(), "longmapn");

    std::vector<uint8_t> empty(5, 0xAA);
    WriteNarrowText(empty.data(), empty.size(), nullptr);
    EXPECT_EQ(empty[0], 0);
    // Just the terminator is written for a null text and the rest is left alone, so a caller that
    // wants zeros there must clear the field first.
    EXPECT_EQ(empty[1], 0xAA);
    WriteNarrowText(empty.data(), empty.size(), "");
    EXPECT_EQ(empty[0], 0);

    const uint8_t unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_STREQ(ReadNarrowText(unterminated, 4).c_str(), "abcd");
}

TEST(NetTextFieldsTest, WideFieldsHoldNineteenUnitsAndATerminator)
{
    std::vector<uint8_t> field(kWideTextBytes, 0xAA);
    WriteWideText(field.data(), "abcdefghijklmnopqrstuvwxy", Cp1251CodePage());
    EXPECT_EQ(field[0], 'a');
    EXPECT_EQ(field[1], 0);
    // The 19 letters take bytes 0 to 37, so the terminator is the unit at 38.
    EXPECT_EQ(field[38], 0);
    EXPECT_EQ(field[39], 0);
    EXPECT_STREQ(ReadWideText(field.data(), Cp1251CodePage()).c_str(), "abcdefghijklmnopqrs");

    WriteWideText(field.data(), nullptr, Cp1251CodePage());
    EXPECT_EQ(field[0], 0);
    EXPECT_EQ(field[1], 0);

    std::vector<uint8_t> unterminated(kWideTextBytes, 0);
    for (int i = 0; i < kWideTextUnits; ++i)
        unterminated[2 * i] = 'z';
    EXPECT_EQ(ReadWideText(unterminated.data(), Cp1251CodePage()).Length(), kWideTextUnits);
}

TEST(NetTextFieldsTest, CyrillicNamesRoundTripUnderBothCodePageRules)
{
    // "Иван" in windows-1251 and in UTF-8.
    const char cp1251[] = "\xC8\xE2\xE0\xED";
    const char utf8[] = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";
    std::vector<uint8_t> a(kWideTextBytes, 0), b(kWideTextBytes, 0);
    WriteWideText(a.data(), cp1251, Cp1251CodePage());
    WriteWideText(b.data(), utf8, Utf8CodePage());
    EXPECT_EQ(a[0] | (a[1] << 8), 0x0418);
    EXPECT_EQ(a[6] | (a[7] << 8), 0x043D);
    EXPECT_EQ(a[8] | (a[9] << 8), 0);
    // Four bytes in one code page and eight in the other give the same four units, so peers with
    // different code pages can exchange names.
    EXPECT_EQ(a, b);
    EXPECT_STREQ(ReadWideText(a.data(), Cp1251CodePage()).c_str(), cp1251);
    EXPECT_STREQ(ReadWideText(b.data(), Utf8CodePage()).c_str(), utf8);
}

TEST(NetTextFieldsTest, ReceivedControlCharactersShowAsQuestionMarks)
{
    // Replacement is one for one: escape, line break and 0x7F each become a question mark, while
    // the printable "[2J" stays.
    EXPECT_STREQ(PrintableText(CStr("a\x1b[2Jb\n\x7f")).c_str(), "a?[2Jb??");
}

TEST(NetTextFieldsTest, PartSlotHashesNameSlotsAndAnEmptyNameIsZero)
{
    // This CRC starts from 0xFFFF, so zero for no name is a case of its own, not a result of the
    // sum.
    EXPECT_EQ(GetPartSlotHash(""), 0);
    EXPECT_EQ(GetPartSlotHash(nullptr), 0);
    // CRC-16/CCITT-FALSE of "123456789".
    EXPECT_EQ(GetPartSlotHash("123456789"), 0x29B1);
}

}  // namespace
