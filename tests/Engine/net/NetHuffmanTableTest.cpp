/*
 * Checks that a Huffman table built from 256 byte counts codes byte streams and decodes them back,
 * and pins details of the format: the order of equal weights, the bits that pad the last byte and
 * the size limit of decoding. Two helpers wrap vectors in bit streams for the round trips, while a
 * slow writer built on the table's per-symbol lengths and bits gives the exact output expected of
 * the encoder. A table codes nothing until Build has run, and Destroy takes it back to that state.
 * Random inputs come from constant seeds, so a failing round repeats on the next run.
 */
#include "Engine/net/NetHuffmanTable.h"

#include "Engine/net/BitStream.h"
#include "Engine/net/INetCodec.h"
#include "Engine/net/NetFrequencyTables.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace {

using tkx::BitStream;
using tkx::NetHuffmanTable;

std::vector<uint8_t> Encode(const NetHuffmanTable& table, const std::vector<uint8_t>& input)
{
    BitStream in(input.data(), static_cast<int>(input.size()), false);
    BitStream out;
    table.Encode(in, out);
    // The encoder must end on a byte boundary: the returned vector carries no bit count, so the
    // decoder takes all bits of the last byte as code or padding.
    EXPECT_EQ(out.GetNumberOfBitsUsed() % 8, 0);
    return {out.GetData(), out.GetData() + out.GetNumberOfBytesUsed()};
}

bool Decode(const NetHuffmanTable& table, const std::vector<uint8_t>& coded, std::vector<uint8_t>& result)
{
    BitStream in(coded.data(), static_cast<int>(coded.size()), false);
    BitStream out;
    const bool ok = table.Decode(in, out);
    // Filled on failure too, so that callers can check how much came out before decoding stopped.
    result.assign(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
    return ok;
}

TEST(NetHuffmanTable, BothFixedTablesRoundTripAndThePaddingAddsNothing)
{
    // The codes follow from these counts, so a changed count can change the format. The sums catch
    // an edit to a single entry, but not two edits that cancel out.
    EXPECT_EQ(std::accumulate(std::begin(tkx::kNetClientToServerCounts), std::end(tkx::kNetClientToServerCounts), 0u), 68936u);
    EXPECT_EQ(std::accumulate(std::begin(tkx::kNetServerToClientCounts), std::end(tkx::kNetServerToClientCounts), 0u), 132746u);
    std::mt19937 random(21);
    for (const auto* counts : {&tkx::kNetClientToServerCounts, &tkx::kNetServerToClientCounts}) {
        NetHuffmanTable table;
        table.Build(*counts);
        int shortest = 99, longest = 0;
        for (int s = 0; s < 256; ++s) {
            // 99 is just a start value above the longest length accepted below.
            shortest = std::min(shortest, table.GetCodeLength(s));
            longest = std::max(longest, table.GetCodeLength(s));
        }
        EXPECT_GE(shortest, 1);
        EXPECT_LE(longest, 16);
        // Every single byte, so every padding length occurs.
        for (int s = 0; s < 256; ++s) {
            std::vector<uint8_t> decoded;
            ASSERT_TRUE(Decode(table, Encode(table, {static_cast<uint8_t>(s)}), decoded));
            ASSERT_EQ(decoded, std::vector<uint8_t>{static_cast<uint8_t>(s)});
        }
        for (int round = 0; round < 100; ++round) {
            // The size can be 0, so an empty input has to round trip as well.
            std::vector<uint8_t> input(random() % 1500);
            for (uint8_t& byte : input)
                byte = static_cast<uint8_t>(round % 2 ? random() : random() % 3);
            std::vector<uint8_t> decoded;
            ASSERT_TRUE(Decode(table, Encode(table, input), decoded));
            ASSERT_EQ(decoded, input);
        }
    }
}

TEST(NetHuffmanTable, ClientToServerTableGivesByteZeroTheOneBitCode)
{
    NetHuffmanTable table;
    table.Build(tkx::kNetClientToServerCounts);
    EXPECT_EQ(table.GetCodeLength(0), 1);
    EXPECT_FALSE(table.GetCodeBit(0, 0));
    // A run of zeros packs eight to a byte.
    EXPECT_EQ(Encode(table, std::vector<uint8_t>(80, 0)), std::vector<uint8_t>(10, 0));
}

TEST(NetHuffmanTable, OfEqualWeightsTheLaterLeafBecomesTheLeftChild)
{
    // Weights of zero must still give every byte a code, and the same balanced tree as equal ones:
    // 256 leaves at depth 8.
    uint32_t zeros[256] = {};
    uint32_t ones[256];
    std::fill(std::begin(ones), std::end(ones), 1u);
    for (const auto* counts : {&zeros, &ones}) {
        NetHuffmanTable table;
        table.Build(*counts);
        for (int s = 0; s < 256; ++s)
            ASSERT_EQ(table.GetCodeLength(s), 8);
        // 255 and 254 are taken off first: siblings, 255 on the left.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(table.GetCodeBit(255, i), table.GetCodeBit(254, i));
        // Seven shared bits mean a shared parent. Bit 7, the last, then picks the side: false is
        // left, true is right.
        EXPECT_FALSE(table.GetCodeBit(255, 7));
        EXPECT_TRUE(table.GetCodeBit(254, 7));
    }

    // Two light leaves among heavy ones: siblings at the bottom of the tree.
    uint32_t counts[256];
    std::fill(std::begin(counts), std::end(counts), 1000u);
    counts[10] = 1;
    counts[200] = 1;
    NetHuffmanTable table;
    table.Build(counts);
    // The depth is read from the table, since the check concerns just the last bit: 200 comes
    // after 10 and so goes left.
    const int length = table.GetCodeLength(10);
    ASSERT_EQ(table.GetCodeLength(200), length);
    EXPECT_FALSE(table.GetCodeBit(200, length - 1));
    EXPECT_TRUE(table.GetCodeBit(10, length - 1));
}

TEST(NetHuffmanTable, EncodedBytesAreTheBytesEncodeWrites)
{
    std::mt19937 random(12);
    for (const auto* counts : {&tkx::kNetClientToServerCounts, &tkx::kNetServerToClientCounts}) {
        NetHuffmanTable table;
        BitStream empty;
        // Counting on a table not yet built must give 0 for an empty stream.
        EXPECT_EQ(table.EncodedBytes(empty), 0);
        table.Build(*counts);
        for (int round = 0; round < 40; ++round) {
            std::vector<uint8_t> input(random() % 1400);
            for (uint8_t& byte : input)
                byte = static_cast<uint8_t>(round % 2 ? random() : random() % 8);
            BitStream in(input.data(), static_cast<int>(input.size()), false);
            EXPECT_EQ(table.EncodedBytes(in), static_cast<int>(Encode(table, input).size())) << round;
        }
    }
}

TEST(NetHuffmanTable, EncodedBytesBelowALimitAreExactAndOthersReachIt)
{
    NetHuffmanTable table;
    table.Build(tkx::kNetServerToClientCounts);
    std::mt19937 random(5);
    for (int round = 0; round < 40; ++round) {
        std::vector<uint8_t> input(random() % 1400);
        for (uint8_t& byte : input)
            byte = static_cast<uint8_t>(random() % (round % 2 ? 256 : 4));
        const int exact = static_cast<int>(Encode(table, input).size());
        // With an exact size of 90, limits 0, 30 and 90 need a count of at least the limit, while
        // 91 and 180 need exactly 90. A count equal to the limit therefore means "does not fit
        // below it", and counting may stop early.
        for (const int limit : {0, exact / 3, exact, exact + 1, exact * 2}) {
            BitStream in(input.data(), static_cast<int>(input.size()), false);
            const int counted = table.EncodedBytes(in, limit);
            if (exact < limit)
                EXPECT_EQ(counted, exact) << round << " " << limit;
            else
                EXPECT_GE(counted, limit) << round << " " << limit;
        }
    }
}

TEST(NetHuffmanTable, DecodingFailsWithoutATableAndPastTheLimit)
{
    NetHuffmanTable table;
    std::vector<uint8_t> decoded;
    EXPECT_FALSE(Decode(table, {0x12, 0x34}, decoded));
    EXPECT_TRUE(Encode(table, {1, 2, 3}).empty());

    table.Build(tkx::kNetClientToServerCounts);
    // The limit is inclusive: an output of exactly this size still succeeds.
    EXPECT_TRUE(Decode(table, Encode(table, std::vector<uint8_t>(tkx::kNetMaxDecodedBytes, 0)), decoded));
    EXPECT_EQ(decoded.size(), static_cast<size_t>(tkx::kNetMaxDecodedBytes));
    // 600 bytes of zero bits would decode to 4,800 zero bytes.
    EXPECT_FALSE(Decode(table, std::vector<uint8_t>(600, 0), decoded));
    // The failed call keeps what it decoded up to the limit and not a byte more.
    EXPECT_EQ(decoded.size(), static_cast<size_t>(tkx::kNetMaxDecodedBytes));

    table.Destroy();
    EXPECT_FALSE(table.IsBuilt());
    EXPECT_EQ(table.GetCodeLength(0), 0);
    EXPECT_FALSE(Decode(table, {0}, decoded));
}

}  // namespace

namespace nethuffmantabletest {

// Each code written a bit at a time, the padding as the format gives it: the encoder must
// write exactly these bits after whatever the output already holds.
void WriteBitByBit(const NetHuffmanTable& table, const std::vector<uint8_t>& input, BitStream& out)
{
    for (uint8_t byte : input)
        for (int i = 0; i < table.GetCodeLength(byte); ++i)
            out.Write(table.GetCodeBit(byte, i));
    // Padding depends on everything in the output, including bits that were there before the
    // codes.
    const int used = out.GetNumberOfBitsUsed() % 8;
    if (used == 0)
        return;
    const int pad = 8 - used;
    for (int s = 0; s < 256; ++s) {
        // The padding is the start of the first code longer than the gap. With 13 bits written, 3
        // are missing, so the first symbol with 4 or more bits lends its first 3. A code cut short
        // completes no symbol, so the decoder emits nothing for it; a code of exactly 3 bits would
        // add a byte. With 256 symbols some code has at least 8 bits, so a built table always has
        // one to lend.
        if (table.GetCodeLength(s) > pad) {
            for (int i = 0; i < pad; ++i)
                out.Write(table.GetCodeBit(s, i));
            return;
        }
    }
}

TEST(NetHuffmanTable, CodesEveryInputAsWritingEachCodeBitByBitDoes)
{
    // A pile of 226 ones and 30 weights that grow as Fibonacci numbers from the pile's weight:
    // each of them takes the tree one level deeper, to codes of more than 32 bits.
    uint32_t skewed[256];
    std::fill(std::begin(skewed), std::end(skewed), 1u);
    skewed[226] = 221;
    skewed[227] = 226;
    // The last weight is 186,451,985 and the total 488,137,634, so neither overflows 32 bits.
    for (int s = 228; s < 256; ++s)
        skewed[s] = skewed[s - 1] + skewed[s - 2];
    std::mt19937 random(5);
    const uint32_t(*tables[])[256] = {&tkx::kNetClientToServerCounts, &tkx::kNetServerToClientCounts, &skewed};
    for (const auto* counts : tables) {
        NetHuffmanTable table;
        table.Build(*counts);
        int longest = 0;
        for (int s = 0; s < 256; ++s)
            longest = std::max(longest, table.GetCodeLength(s));
        // Reads as "if skewed, then longer than 32". Without it, a change to the weights could
        // quietly end the coverage of long codes.
        EXPECT_TRUE(counts != &skewed || longest > 32) << longest;
        BitStream out;
        BitStream expected;
        for (int round = 0; round < 60; ++round) {
            std::vector<uint8_t> input(random() % 700);
            for (uint8_t& byte : input)
                byte = static_cast<uint8_t>(round % 3 == 0 ? random() : random() % 48);
            out.Reset();
            expected.Reset();
            // Counting down draws the random number once; as a loop condition it would be drawn
            // again on each pass. The 0 to 7 leading ones make codes start at different bit
            // offsets.
            for (int i = static_cast<int>(random() % 8); i > 0; --i) {
                out.Write1();
                expected.Write1();
            }
            BitStream in(input.data(), static_cast<int>(input.size()), false);
            table.Encode(in, out);
            WriteBitByBit(table, input, expected);
            // Bits are compared as well as bytes, because 12 and 16 bits both occupy two bytes.
            ASSERT_EQ(out.GetNumberOfBitsUsed(), expected.GetNumberOfBitsUsed()) << round;
            ASSERT_EQ(std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed()),
                      std::vector<uint8_t>(expected.GetData(), expected.GetData() + expected.GetNumberOfBytesUsed()))
                << round;
        }
    }
}

}  // namespace nethuffmantabletest
