#include "Engine/net/NetLzssCodec.h"

#include "Engine/net/BitStream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using tkx::BitStream;
using tkx::NetLzssCodec;

std::vector<uint8_t> Encode(NetLzssCodec& codec, const std::vector<uint8_t>& input, int* bits = nullptr)
{
    BitStream in(input.data(), static_cast<int>(input.size()), false);
    BitStream out;
    codec.Encode(in, out);
    if (bits)
        *bits = out.GetNumberOfBitsUsed();
    return {out.GetData(), out.GetData() + out.GetNumberOfBytesUsed()};
}

bool Decode(NetLzssCodec& codec, const std::vector<uint8_t>& coded, std::vector<uint8_t>& result)
{
    BitStream in(coded.data(), static_cast<int>(coded.size()), false);
    BitStream out;
    const bool ok = codec.Decode(in, out);
    result.assign(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
    return ok;
}

unsigned ReadField(BitStream& in, int bits)
{
    uint8_t bytes[2] = {};
    EXPECT_TRUE(in.ReadBits(bytes, bits));
    return bytes[0] | (bytes[1] << 8);
}

// The coded tokens spelled out: "a" for a literal, "1+17" for a match at position 1 of 17
// bytes, "end" for the end code.
std::vector<std::string> Tokens(const std::vector<uint8_t>& coded, int bits)
{
    BitStream in(coded.data(), static_cast<int>(coded.size()), false);
    in.SetNumberOfBitsUsed(bits);
    std::vector<std::string> tokens;
    while (!in.IsReadAtEnd()) {
        if (in.ReadBit()) {
            tokens.push_back(std::string(1, static_cast<char>(ReadField(in, 8))));
            continue;
        }
        const unsigned position = ReadField(in, 12);
        if (position == 0) {
            tokens.push_back("end");
            break;
        }
        tokens.push_back(std::to_string(position) + "+" + std::to_string(ReadField(in, 4) + 2));
    }
    return tokens;
}

std::vector<uint8_t> BytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST(NetLzssCodec, CodedTokensOfSmallInputs)
{
    const struct {
        std::string input;
        std::vector<std::string> tokens;
        int bits;
    } cases[] = {
        {"", {"end"}, 13},
        {std::string(20, 'x'), {"x", "1+17", "18+2", "end"}, 56},
        {"abab", {"a", "b", "1+2", "end"}, 9 + 9 + 17 + 13},
        // A byte repeated once is a match of 1: coded as a literal.
        {"aab", {"a", "a", "b", "end"}, 3 * 9 + 13},
        {"abcabcabcx", {"a", "b", "c", "1+6", "x", "end"}, 9 * 4 + 17 + 13},
    };
    NetLzssCodec codec;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        int bits = 0;
        const std::vector<uint8_t> coded = Encode(codec, BytesOf(c.input), &bits);
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(Tokens(coded, bits), c.tokens);
        std::vector<uint8_t> decoded;
        EXPECT_TRUE(Decode(codec, coded, decoded));
        EXPECT_EQ(decoded, BytesOf(c.input));
    }
}

std::vector<uint8_t> MessageLike(std::mt19937& random, size_t size)
{
    // Runs, repeated records and noise, like a datagram of game packets.
    std::vector<uint8_t> data;
    while (data.size() < size) {
        switch (random() % 3) {
        case 0:
            data.insert(data.end(), 1 + random() % 40, static_cast<uint8_t>(random() % 4));
            break;
        case 1:
            if (data.size() > 20) {
                const size_t from = random() % (data.size() - 20);
                for (size_t i = 0; i < 20; ++i)
                    data.push_back(data[from + i]);
            }
            break;
        default:
            for (int i = 0; i < 8; ++i)
                data.push_back(static_cast<uint8_t>(random()));
        }
    }
    data.resize(size);
    return data;
}

TEST(NetLzssCodec, RoundTripsBetweenCodecsWithDifferentHistories)
{
    // Encoder and decoder each keep the window of their earlier calls, which differs: the
    // format must never use bytes from before the current call.
    std::mt19937 random(44);
    NetLzssCodec encoder, decoder;
    for (int round = 0; round < 200; ++round) {
        const size_t size = round == 0 ? tkx::kNetMaxDecodedBytes : random() % 1500;
        const std::vector<uint8_t> input = round % 5 == 4 ? std::vector<uint8_t>(size, 0xAA) : MessageLike(random, size);
        std::vector<uint8_t> decoded;
        ASSERT_TRUE(Decode(decoder, Encode(encoder, input), decoded)) << round;
        ASSERT_EQ(decoded, input) << round;
        if (round % 7 == 0)
            Encode(decoder, MessageLike(random, 3000));
    }
}

TEST(NetLzssCodec, DecoderStopsAtTheLimitAndOnBrokenInput)
{
    NetLzssCodec codec;
    std::vector<uint8_t> decoded;
    EXPECT_TRUE(Decode(codec, Encode(codec, std::vector<uint8_t>(tkx::kNetMaxDecodedBytes, 1)), decoded));
    EXPECT_FALSE(Decode(codec, Encode(codec, std::vector<uint8_t>(tkx::kNetMaxDecodedBytes + 1, 1)), decoded));
    EXPECT_LE(decoded.size(), static_cast<size_t>(tkx::kNetMaxDecodedBytes));

    // Cut short: no end code, or a token broken off.
    const std::vector<uint8_t> coded = Encode(codec, BytesOf("abcabcabcabc"));
    for (size_t keep = 0; keep + 1 < coded.size(); ++keep) {
        const std::vector<uint8_t> cut(coded.begin(), coded.begin() + static_cast<long>(keep));
        EXPECT_FALSE(Decode(codec, cut, decoded)) << keep;
    }

    // Garbage never runs past the limit or the input.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> garbage(random() % 2000);
        for (uint8_t& byte : garbage)
            byte = static_cast<uint8_t>(random());
        Decode(codec, garbage, decoded);
        ASSERT_LE(decoded.size(), static_cast<size_t>(tkx::kNetMaxDecodedBytes));
    }
    // One match token repeated: 17 bytes each, far past the limit without the bound.
    BitStream flood;
    for (int i = 0; i < 400; ++i) {
        flood.Write0();
        const uint8_t position[2] = {1, 0};
        const uint8_t length = 15;
        flood.WriteBits(position, 12);
        flood.WriteBits(&length, 4);
    }
    BitStream out;
    flood.ResetReadPointer();
    EXPECT_FALSE(codec.Decode(flood, out));
    EXPECT_LE(out.GetNumberOfBytesUsed(), tkx::kNetMaxDecodedBytes);
}

}  // namespace
