/*
 * Compares the engine's CRC-32 with a known check value and with zlib, and its CRC-16 with fixed
 * results.
 */
#include "Core/Crc.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

using tkx::Crc16;
using tkx::Crc32;

TEST(Crc, Crc32CheckValueAlsoInPieces)
{
    const char* digits = "123456789";
    EXPECT_EQ(Crc32(0, digits, 9), 0xCBF43926u);
    // The result of the first four digits is the start value for the other five.
    EXPECT_EQ(Crc32(Crc32(0, digits, 4), digits + 4, 5), 0xCBF43926u);
    EXPECT_EQ(Crc32(0x12345678u, nullptr, 9), 0u);
}

TEST(Crc, Crc32EqualsZlibAtEveryLengthAndAlignment)
{
    std::vector<unsigned char> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    // Offsets 0 to 8 cover each alignment within an 8-byte word, and steps of 7 reach each
    // remainder of the length by 8.
    for (size_t offset = 0; offset < 9; ++offset)
        for (size_t length = 0; length + offset <= bytes.size(); length += 7) {
            const uInt expected = static_cast<uInt>(crc32(0x5A5Au, bytes.data() + offset, static_cast<uInt>(length)));
            EXPECT_EQ(Crc32(0x5A5Au, bytes.data() + offset, length), expected) << offset << " " << length;
        }
}

TEST(Crc, Crc16CcittFalse)
{
    EXPECT_EQ(Crc16(0xFFFF, "123456789", 9), 0x29B1u);
    EXPECT_EQ(Crc16(0xFFFF, "abc", 3), 0x514Au);
    EXPECT_EQ(Crc16(0xFFFF, "abc", 0), 0xFFFFu);
    EXPECT_EQ(Crc16(0x1234, nullptr, 0), 0x1234u);
    // Null data leaves the CRC-16 start value unchanged whatever the length, whereas Crc32 answers
    // 0.
    EXPECT_EQ(Crc16(0x1234, nullptr, 100), 0x1234u);
}
