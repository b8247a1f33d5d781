/*
 * Checks how console and configuration text becomes flags, colors, vectors and lists, and how
 * lists become text again. The cases dwell on incomplete input: a missing number takes a default,
 * an unreadable list item reads as zero, and an unknown word leaves the caller's value alone. Most
 * tests fill the output beforehand, so that a result left over from earlier would show.
 */
#include "Core/TextConvert.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace tkx;

namespace {
// Copies the list into standard strings, which the test macros can compare and print as a whole.
std::vector<std::string> Items(const Vector<CStr>& list)
{
    std::vector<std::string> items;
    for (const CStr& item : list)
        items.emplace_back(item.c_str());
    return items;
}
}  // namespace

TEST(TextConvert, BoolWordsOfConsoleVariablesIgnoreCase)
{
    EXPECT_TRUE(IsTrueWord("YES"));
    EXPECT_TRUE(IsTrueWord("Yep"));
    EXPECT_FALSE(IsTrueWord("1"));
    EXPECT_FALSE(IsTrueWord("maybe"));
    EXPECT_TRUE(IsFalseWord("NONE"));
    EXPECT_FALSE(IsFalseWord(""));
    EXPECT_FALSE(IsFalseWord(nullptr));
}

TEST(TextConvert, ReadBoolWordLeavesTheValueForUnknownWords)
{
    struct Case {
        const char* text;
        bool converted, value;
    };
    const Case cases[] = {{"1", true, true}, {"0", true, false}, {"TRUE", true, true}, {"nope", true, false},
                          {"on", false, true}, {"", false, true}, {nullptr, false, true}};
    for (const Case& c : cases) {
        // Starts as true, so an unknown word such as "on" must leave true behind, while "0" and
        // "nope" must overwrite it with false.
        bool value = true;
        EXPECT_EQ(ReadBoolWord(c.text, value), c.converted) << (c.text ? c.text : "null");
        EXPECT_EQ(value, c.value) << (c.text ? c.text : "null");
    }
}

TEST(TextConvert, ParseColorClampsAndKeepsMissingComponents)
{
    // 300 is cut to 255 and -5 is raised to 0; the missing fourth number comes from the default
    // color, giving alpha 255. Alpha sits in the top byte, then red, green and blue: FF FF 00 0A.
    EXPECT_EQ(ParseColor("300 -5 10", kOpaqueWhite), 0xFFFF000Au);
    EXPECT_STREQ(ColorToStr(ParseColor("300 -5 10", kOpaqueWhite)).c_str(), "255 0 10 255");
    EXPECT_EQ(ParseColor("", 0x80102030u), 0x80102030u);
    EXPECT_EQ(ParseColor(nullptr, 0x80102030u), 0x80102030u);
    EXPECT_EQ(ParseColor("1 2 3 4", kOpaqueWhite), 0x04010203u);
}

TEST(TextConvert, VectorsAndQuaternionsFromText)
{
    const CVector v = StrToVector("1.5 -2");
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(StrToVector(nullptr).x, 0.0f);
    const Quaternion q = StrToQuaternion("1 2 3");
    EXPECT_EQ(q.z, 3.0f);
    // With at least one number present, a missing w is 0; only text without numbers, or null,
    // gives w = 1.
    EXPECT_EQ(q.w, 0.0f);
    EXPECT_EQ(StrToQuaternion("").w, 1.0f);
    EXPECT_EQ(StrToQuaternion(nullptr).w, 1.0f);
    const CVector2 pair = StrToVector2("4");
    EXPECT_EQ(pair.x, 4.0f);
    EXPECT_EQ(pair.y, 0.0f);
}

TEST(TextConvert, SplitDropsEmptyItems)
{
    Vector<CStr> list;
    SplitParamList("(a, b;;c)", list);
    EXPECT_EQ(Items(list), (std::vector<std::string> {"a", "b", "c"}));
    SplitParamList("", list);
    // The two functions differ on empty text: this one empties the list, while SplitString below
    // leaves "kept" in place.
    EXPECT_TRUE(list.empty());

    list.push_back(CStr("kept"));
    SplitString("", list, kListSeparators);
    EXPECT_EQ(list.size(), 1u);
    SplitString("x|y||z|", list, "|");
    EXPECT_EQ(Items(list), (std::vector<std::string> {"x", "y", "z"}));
    // Text made of separators alone is not empty text, so here the old items are dropped.
    SplitString("|||", list, "|");
    EXPECT_TRUE(list.empty());
}

TEST(TextConvert, JoinStringsPutsOneBlankBetween)
{
    Vector<CStr> list;
    EXPECT_STREQ(JoinStrings(list).c_str(), "");
    list.push_back(CStr("a"));
    list.push_back(CStr("b"));
    EXPECT_STREQ(JoinStrings(list).c_str(), "a b");
}

TEST(TextConvert, IntListToStrJoinsDecimalsWithOneBlank)
{
    Vector<int> list;
    EXPECT_STREQ(IntListToStr(list).c_str(), "");
    list.push_back(1);
    EXPECT_STREQ(IntListToStr(list).c_str(), "1");
    list.push_back(-2);
    list.push_back(INT_MIN);
    EXPECT_STREQ(IntListToStr(list).c_str(), "1 -2 -2147483648");
}

TEST(TextConvert, IntegerListsSkipRunsOfSeparatorsAndReadEachItemAsScanfDoes)
{
    const struct {
        const char* text;
        std::vector<int> values;
    } cases[] = {
        {"1,,2", {1, 2}}, {"(4 5)", {4, 5}}, {"", {}}, {"-3;+4", {-3, 4}}, {"  42", {42}}, {"12abc", {12}},
        {"\t3, 7 (12);5 ", {3, 7, 12, 5}},
    };
    for (const auto& c : cases) {
        // The two nines must vanish in each case, even for empty text.
        Vector<int> list {9, 9};
        ParseIntList(c.text, list);
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), c.values) << c.text;
    }
    EXPECT_EQ(CStr("  42").ToInt(), 42);
}

TEST(TextConvert, NumberListsReadZeroForBadItems)
{
    Vector<uint32_t> hex;
    // A bad item keeps its place as 0 instead of being skipped, so later items do not shift.
    ParseHexList("ff 10 zz", hex);
    EXPECT_EQ(std::vector<uint32_t>(hex.begin(), hex.end()), (std::vector<uint32_t> {255, 16, 0}));

    Vector<int> ints {7};
    ParseIntList("(12abc, x; -3)", ints);
    EXPECT_EQ(std::vector<int>(ints.begin(), ints.end()), (std::vector<int> {12, 0, -3}));

    Vector<float> floats;
    ParseFloatList("0.5,2", floats);
    ASSERT_EQ(floats.size(), 2u);
    EXPECT_EQ(floats[0], 0.5f);

    uint32_t triple[3] = {1, 2, 3};
    // Two items are too few for a triple, so the array stays as it was. With four, the first three
    // are taken and the fourth is ignored.
    ParseHexTriple("a b", triple);
    EXPECT_EQ(triple[0], 1u);
    ParseHexTriple("a b c d", triple);
    EXPECT_EQ(triple[0], 10u);
    EXPECT_EQ(triple[2], 12u);
}
