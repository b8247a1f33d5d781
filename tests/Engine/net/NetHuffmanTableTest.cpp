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
    EXPECT_EQ(out.GetNumberOfBitsUsed() % 8, 0);
    return {out.GetData(), out.GetData() + out.GetNumberOfBytesUsed()};
}

bool Decode(const NetHuffmanTable& table, const std::vector<uint8_t>& coded, std::vector<uint8_t>& result)
{
    BitStream in(coded.data(), static_cast<int>(coded.size()), false);
    BitStream out;
    const bool ok = table.Decode(in, out);
    result.assign(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
    return ok;
}

TEST(NetHuffmanTable, BothFixedTablesRoundTripAndThePaddingAddsNothing)
{
    EXPECT_EQ(std::accumulate(std::begin(tkx::kNetClientToServerCounts), std::end(tkx::kNetClientToServerCounts), 0u), 68936u);
    EXPECT_EQ(std::accumulate(std::begin(tkx::kNetServerToClientCounts), std::end(tkx::kNetServerToClientCounts), 0u), 132746u);
    std::mt19937 random(21);
    for (const auto* counts : {&tkx::kNetClientToServerCounts, &tkx::kNetServerToClientCounts}) {
        NetHuffmanTable table;
        table.Build(*counts);
        int shortest = 99, longest = 0;
        for (int s = 0; s < 256; ++s) {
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
    const int length = table.GetCodeLength(10);
    ASSERT_EQ(table.GetCodeLength(200), length);
    EXPECT_FALSE(table.GetCodeBit(200, length - 1));
    EXPECT_TRUE(table.GetCodeBit(10, length - 1));
}

TEST(NetHuffmanTable, DecodingFailsWithoutATableAndPastTheLimit)
{
    NetHuffmanTable table;
    std::vector<uint8_t> decoded;
    EXPECT_FALSE(Decode(table, {0x12, 0x34}, decoded));
    EXPECT_TRUE(Encode(table, {1, 2, 3}).empty());

    table.Build(tkx::kNetClientToServerCounts);
    EXPECT_TRUE(Decode(table, Encode(table, std::vector<uint8_t>(tkx::kNetMaxDecodedBytes, 0)), decoded));
    EXPECT_EQ(decoded.size(), static_cast<size_t>(tkx::kNetMaxDecodedBytes));
    // 600 bytes of zero bits would decode to 4,800 zero bytes.
    EXPECT_FALSE(Decode(table, std::vector<uint8_t>(600, 0), decoded));
    EXPECT_EQ(decoded.size(), static_cast<size_t>(tkx::kNetMaxDecodedBytes));

    table.Destroy();
    EXPECT_FALSE(table.IsBuilt());
    EXPECT_EQ(table.GetCodeLength(0), 0);
    EXPECT_FALSE(Decode(table, {0}, decoded));
}

}  // namespace
