/*
 * Checks CStr through what callers can observe: capacity, inline state, returned positions,
 * resulting text and raised assertions. Exact capacities are part of the contract here: buffers
 * come in powers of two from 32 up and must hold the terminator too. AssertRecorder and
 * BreakRecorder collect failures for as long as they are in scope, so a test can break a
 * precondition, compare the assertion's text and then still check the value that came back.
 */
#include "Core/stringtkx.h"

#include "Core/Kernel.h"
#include "support/AssertRecorder.h"
#include "support/BreakRecorder.h"

#include <climits>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CStr, CapacityRules)
{
    // A null pointer gives the inline empty state, and c_str() still returns a usable pointer, so
    // callers need no null check.
    CStr fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.IsInline());
    EXPECT_NE(fromNull.c_str(), nullptr);
    EXPECT_EQ(fromNull.Length(), 0);

    // An empty literal does get a 32-byte buffer, but copying from that string or assigning it
    // yields the inline state with capacity 0. The assignment also gives up the buffer that "abc"
    // had.
    CStr fromEmpty("");
    EXPECT_EQ(fromEmpty.GetCapacity(), 32);
    EXPECT_EQ(CStr(fromEmpty).GetCapacity(), 0);
    CStr assigned("abc");
    assigned = fromEmpty;
    EXPECT_EQ(assigned.GetCapacity(), 0);
    EXPECT_TRUE(assigned.IsInline());

    // The terminator decides the step: 31 characters need 32 bytes and fit, 32 characters need 33
    // and go to 64.
    EXPECT_EQ(CStr(std::string(31, 'x').c_str()).GetCapacity(), 32);
    EXPECT_EQ(CStr(std::string(32, 'x').c_str()).GetCapacity(), 64);

    // Assigning a short text keeps a larger buffer, so a Reserve made up front is not lost.
    CStr large;
    large.Reserve(256);
    large = CStr("hello");
    EXPECT_EQ(large.GetCapacity(), 256);
    EXPECT_STREQ(large.c_str(), "hello");
}

TEST(CStr, Appending)
{
    CStr empty;
    empty += CStr();
    EXPECT_TRUE(empty.IsInline());

    CStr fromEmpty;
    fromEmpty += CStr("0123456789");
    EXPECT_EQ(fromEmpty.GetCapacity(), 32);

    // Source and destination are the same string here, so the append must not read its own text
    // after overwriting or releasing it. The next case also forces growth: 30 + 30 characters and
    // a terminator need 61 bytes, which moves the buffer from 32 to 64.
    CStr self("ab");
    self += self;
    EXPECT_STREQ(self.c_str(), "abab");

    CStr grown(std::string(30, 'a').c_str());
    grown += grown;
    EXPECT_EQ(grown.Length(), 60);
    EXPECT_EQ(grown.GetCapacity(), 64);

    EXPECT_STREQ((CStr("ab") + "cd").c_str(), "abcd");
}

TEST(CStr, SearchOnAbcabc)
{
    const CStr text("abcabc");
    // Find and FindOneOf return an offset from the start position: 'c' sits at index 2, so a
    // search from 2 gives 0. FindStr returns an index into the whole text, hence 4 for "bc"
    // searched from 2.
    EXPECT_EQ(text.Find('c', 2), 0);
    EXPECT_EQ(text.Find('z'), -1);
    EXPECT_EQ(text.FindStr("bc", 2), 4);
    EXPECT_EQ(text.FindStr("zz"), -1);
    EXPECT_EQ(text.ReverseFind('c'), 5);
    EXPECT_EQ(text.ReverseFind('z'), -1);
    EXPECT_EQ(text.FindOneOf("cb", 0), 1);
    EXPECT_EQ(text.FindOneOf("c", 3), 2);
    EXPECT_EQ(text.FindOneOf("z", 0), -1);
    // A start beyond the end finds nothing and returns -1.
    EXPECT_EQ(CStr("abcde").FindOneOf("a", 10), -1);
    EXPECT_EQ(text.Find('a', 100), -1);
}

TEST(CStr, SubStrAndDelete)
{
    const CStr text("abcdef");
    // A count of -1 takes everything from the position to the end.
    EXPECT_STREQ(text.SubStr(2, -1).c_str(), "cdef");
    EXPECT_STREQ(text.SubStr(0, 3).c_str(), "abc");
    CStr out;
    text.SubStr(out, 1, 2);
    EXPECT_STREQ(out.c_str(), "bc");

    CStr editable("abcdef");
    // Delete cuts the count to what is left and returns the new length, not the number of
    // characters removed.
    EXPECT_EQ(editable.Delete(1, 100), 1);
    EXPECT_STREQ(editable.c_str(), "a");
}

TEST(CStr, PreconditionsAssertAndStayInside)
{
    test::AssertRecorder asserts;
    CStr text("abc");
    // After the assertion the call still returns: Delete leaves the text alone and reports its
    // length 3, and SubStr treats position -1 as 0. The expected texts stand in the order of these
    // three calls.
    EXPECT_EQ(text.Delete(5, 1), 3);
    EXPECT_EQ(text.Delete(0, 0), 3);
    EXPECT_STREQ(text.SubStr(-1, 2).c_str(), "ab");
    EXPECT_STREQ(text.c_str(), "abc");
    const std::vector<std::string> expected = {"idx >= 0 && idx < ( int )length()", "count > 0", "pos >= 0"};
    EXPECT_EQ(asserts.texts(), expected);
}

TEST(CStr, HugeSubStrCountsAreClampedToTheText)
{
    test::AssertRecorder asserts;
    const CStr text(std::string(100, 'x').c_str());
    struct Case { int pos; int count; int length; int capacity; };
    // Sums such as 10 + INT_MAX do not fit an int, so the clamp cannot rely on pos + count. The
    // first case leaves 90 characters, which need 128 bytes; position 100 is the very end and
    // gives an empty string that still has a 32-byte buffer.
    const Case cases[] = {{10, INT_MAX, 90, 128}, {0, 1 << 30, 100, 128}, {0, INT_MAX - 1, 100, 128},
                          {99, 0x7FFFFFF0, 1, 32}, {100, INT_MAX, 0, 32}};
    for (const Case& c : cases) {
        const CStr part = text.SubStr(c.pos, c.count);
        EXPECT_EQ(part.Length(), c.length) << c.pos << " " << c.count;
        EXPECT_EQ(part.GetCapacity(), c.capacity) << c.pos << " " << c.count;
    }
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(std::size(cases), "(npos - pos) <= ( int )length()"));
}

TEST(CStr, SizeBeyondTheLargestBufferFailsLikeARefusedAllocation)
{
    test::BreakRecorder breaks;
    // 0x40000001 is one above 2^30, and the next power of two, 2^31, no longer fits an int. A
    // refused Reserve loses the text but leaves a usable empty string with capacity 32, and raises
    // one break.
    for (int size : {0x40000001, INT_MAX}) {
        CStr text("kept buffer");
        EXPECT_FALSE(text.Reserve(size)) << size;
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(text.GetCapacity(), 32);
    }
    EXPECT_EQ(breaks.reasons().size(), 2u);
    CStr grown;
    EXPECT_TRUE(grown.Reserve(1 << 10));
    EXPECT_EQ(grown.GetCapacity(), 1024);
}

TEST(CStr, Comparison)
{
    EXPECT_EQ(CStr::Compare(nullptr, ""), 0);
    EXPECT_EQ(CStr::Compare("a", "b"), -1);
    // Bytes compare as unsigned: 0xE0 ranks above 'z', where a signed char would make it negative
    // and rank it below.
    EXPECT_EQ(CStr::Compare("\xE0", "z"), 1);
    EXPECT_TRUE(CStr("a") < CStr("b"));
    EXPECT_TRUE(CStr() == "");
    EXPECT_TRUE(CStr("Ab") != "ab");
}

TEST(CStr, NumbersAndFormat)
{
    EXPECT_STREQ(CStr(1.5f).c_str(), "1.500");
    EXPECT_STREQ(CStr(int64_t(-5)).c_str(), "-5");
    EXPECT_STREQ(CStr(-7).c_str(), "-7");
    EXPECT_STREQ(CStr(7u).c_str(), "7");
    EXPECT_STREQ(CStr('q').c_str(), "q");

    CStr formatted;
    // Format cuts its result at 1023 characters and returns the length after the cut.
    EXPECT_EQ(formatted.Format("%s", std::string(2000, 'x').c_str()), 1023);
    EXPECT_EQ(formatted.Length(), 1023);
    EXPECT_EQ(FormatStr("%d-%s", 4, "b"), "4-b");
    EXPECT_EQ(FormatStr("%d", 4).GetCapacity(), 32);

    // Parsing stops at the first character that is not a digit, and text without leading digits
    // gives 0.
    EXPECT_EQ(CStr("42abc").ToInt(), 42);
    EXPECT_EQ(CStr("abc").ToInt(), 0);
    EXPECT_EQ(CStr("").ToInt(), 0);
}

TEST(CStr, PathNormalisation)
{
    CStr path("Data\\Maps\\A.SSL");
    path.NormalizePathSlashes();
    EXPECT_STREQ(path.c_str(), "data/maps/a.ssl");

    CStr back("Data/Maps");
    back.NormalizeBackslashPath();
    EXPECT_STREQ(back.c_str(), "data\\maps");

    // Lower-casing covers the Cyrillic bytes as well, and not by one fixed distance: 0xC0 moves by
    // 0x20 to 0xE0, 0xA8 by 0x10 to 0xB8.
    CStr cyrillic("\xC0\xE1/\xA8");  // capital A, small be, capital yo
    cyrillic.NormalizeBackslashPath();
    EXPECT_STREQ(cyrillic.c_str(), "\xE0\xE1\\\xB8");
}

TEST(CStr, EmptyStringsSurviveVectorReallocation)
{
    // Nothing is reserved, so push_back relocates the elements several times. Empty strings must
    // still count as inline at their new address.
    std::vector<CStr> strings;
    for (int i = 0; i < 100; ++i)
        strings.push_back(i % 2 ? CStr("x") : CStr());
    for (const CStr& s : strings) {
        if (s.IsEmpty())
            EXPECT_TRUE(s.IsInline());
        else
            EXPECT_STREQ(s.c_str(), "x");
    }
}
