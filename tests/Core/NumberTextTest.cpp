/*
 * Runs text through the number readers and compares formatted numbers as strings. The table cases
 * pair a text with the status and the value expected afterwards. The output starts out holding a
 * sentinel, so one comparison covers both a value that was read and the promise that a refused
 * text leaves the output alone.
 */
#include "Core/NumberText.h"

#include <gtest/gtest.h>

#include <string>

namespace numbertexttest {

using tkx::NumberStatus;

TEST(NumberText, IntegersReadAsAtoiWouldAndRefuseWhatDoesNotFit)
{
    struct Case {
        const char* text;
        NumberStatus status;
        int value;  // 77 stands for "left as it was"
    };
    const Case cases[] = {
        {"12abc", NumberStatus::Read, 12},      {"  -5", NumberStatus::Read, -5},
        {"+7", NumberStatus::Read, 7},          {"3.7", NumberStatus::Read, 3},
        {"abc", NumberStatus::NotANumber, 77},  {"", NumberStatus::NotANumber, 77},
        {"+-5", NumberStatus::NotANumber, 77},  {"2147483647", NumberStatus::Read, 2147483647},
        {"2147483648", NumberStatus::OutOfRange, 77}, {"-99999999999", NumberStatus::OutOfRange, 77},
    };
    for (const Case& c : cases) {
        // Set anew for each case, or a refused text would show the value read by the case before
        // it.
        int value = 77;
        EXPECT_EQ(tkx::ReadLeadingInt(c.text, value), c.status) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    int64_t big = 0;
    EXPECT_EQ(tkx::ReadLeadingInt64("1099511627776", big), NumberStatus::Read);
    // 1099511627776 is 2 to the power 40, which a reader working in 32 bits could not hold.
    EXPECT_EQ(big, int64_t(1) << 40);
    EXPECT_EQ(tkx::ReadLeadingInt64("99999999999999999999", big), NumberStatus::OutOfRange);
}

TEST(NumberText, RealNumbersMustBeFiniteFloats)
{
    struct Case {
        const char* text;
        NumberStatus status;
        float value;
    };
    // 1e39 fits a double but passes the largest float, about 3.4e38; 1e999 is too large even for a
    // double. Both count as out of range.
    const Case cases[] = {
        {"2.5", NumberStatus::Read, 2.5f},        {" -0.25x", NumberStatus::Read, -0.25f},
        {"1e3", NumberStatus::Read, 1000.0f},     {"x", NumberStatus::NotANumber, 9.0f},
        {"nan", NumberStatus::OutOfRange, 9.0f},  {"inf", NumberStatus::OutOfRange, 9.0f},
        {"1e39", NumberStatus::OutOfRange, 9.0f}, {"1e999", NumberStatus::OutOfRange, 9.0f},
    };
    for (const Case& c : cases) {
        float value = 9.0f;
        EXPECT_EQ(tkx::ReadLeadingFloat(c.text, value), c.status) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(NumberText, FixedDecimalsAsPrintfWritesThem)
{
    EXPECT_STREQ(tkx::FormatFixed(2.5, 2).c_str(), "2.50");
    EXPECT_STREQ(tkx::FormatFixed(2.5f, 3).c_str(), "2.500");
    EXPECT_STREQ(tkx::FormatFixed(100.0 / 3.0, 2).c_str(), "33.33");
    // -0.125 is exact in binary and lies midway between -0.12 and -0.13; the tie goes to the even
    // digit.
    EXPECT_STREQ(tkx::FormatFixed(-0.125, 2).c_str(), "-0.12");
    EXPECT_STREQ(tkx::FormatFixed(1e20, 0).c_str(), "100000000000000000000");
}

}  // namespace numbertexttest
