/*
 * Checks the text that SafeWriter leaves in a caller's fixed buffer, for padded and signed numbers
 * and for text that is too long. Each result is read after its writer is destroyed.
 */
#include "platform/crash/SafeWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Runs write on a fresh writer and returns the text. The longest expected result, INT64_MIN, has
// 20 characters and fits easily.
std::string Written(const std::function<void(platform::SafeWriter&)>& write)
{
    char text[64];
    {
        platform::SafeWriter out(text, sizeof text);
        write(out);
    }
    return text;
}

struct FormatCase {
    std::function<void(platform::SafeWriter&)> write;
    const char* expected;
};

TEST(SafeWriter, FormatsNumbersLikeTheReportsPrintfFormats)
{
    // Widths are minimums: 123456 in width 5 keeps all six digits. Decimals are padded with
    // spaces, hexadecimals with zeros. INT64_MIN has no positive counterpart in int64_t.
    const FormatCase cases[] = {
        {[](platform::SafeWriter& o) { o.Unsigned(42, 5); }, "   42"},            // %5lu
        {[](platform::SafeWriter& o) { o.Unsigned(123456, 5); }, "123456"},
        {[](platform::SafeWriter& o) { o.Signed(-17, 10); }, "       -17"},      // %10d
        {[](platform::SafeWriter& o) { o.Signed(12, 0, true); }, "+12"},          // %+ld
        {[](platform::SafeWriter& o) { o.Signed(-12, 0, true); }, "-12"},
        {[](platform::SafeWriter& o) { o.Signed(INT64_MIN); }, "-9223372036854775808"},
        {[](platform::SafeWriter& o) { o.Signed(7, 3); }, "  7"},                 // %3d
        {[](platform::SafeWriter& o) { o.Hex(0xC0000005, 8); }, "C0000005"},      // %8.8X
        {[](platform::SafeWriter& o) { o.Hex(0x2B, 4); }, "002B"},
        {[](platform::SafeWriter& o) { o.Hex(0x7FFE12345678, 8); }, "7FFE12345678"},
        {[](platform::SafeWriter& o) { o.LowerHex(0x55AB, 8); }, "000055ab"},     // %08lx
        {[](platform::SafeWriter& o) { o.Hex(0, 8); }, "00000000"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Written(c.write), c.expected);
}

TEST(SafeWriter, TextTargetIsCutAndTerminated)
{
    char text[8];
    {
        platform::SafeWriter out(text, sizeof text);
        out.Text("0123456789");
    }
    // Eight bytes hold seven characters and the terminating zero.
    EXPECT_STREQ(text, "0123456");
}

}  // namespace
