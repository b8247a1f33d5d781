#include "Engine/net/NetLzssCodec.h"

#include "Engine/net/BitStream.h"
#include "Engine/net/NetGatherStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

TEST(NetLzssCodec, DecodingReadsFromTheStreamsReadPositionToTheEndCode)
{
    // Coded data behind bits already read and before bits of something else: decoding takes
    // exactly the coded bits, whatever the bit offset.
    NetLzssCodec codec;
    const std::vector<uint8_t> input = BytesOf("abcabcabcx and more abcabc");
    int codedBits = 0;
    const std::vector<uint8_t> coded = Encode(codec, input, &codedBits);
    for (int lead = 0; lead < 8; ++lead) {
        SCOPED_TRACE(lead);
        BitStream in;
        for (int i = 0; i < lead; ++i)
            in.Write1();
        in.WriteBits(coded.data(), codedBits);
        const uint8_t trailer = 0x5A;
        in.Write(trailer);
        in.IgnoreBits(lead);
        BitStream out;
        ASSERT_TRUE(codec.Decode(in, out));
        EXPECT_EQ(std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed()), input);
        EXPECT_EQ(in.GetReadOffset(), lead + codedBits);
        uint8_t after = 0;
        EXPECT_TRUE(in.Read(after));
        EXPECT_EQ(after, trailer);

        // Cut after two literals, in the stream's last bits: both come out before the failure.
        const std::vector<uint8_t> pair = Encode(codec, BytesOf("ab"));
        BitStream cut;
        for (int i = 0; i < lead; ++i)
            cut.Write0();
        cut.WriteBits(pair.data(), 2 * 9);
        cut.IgnoreBits(lead);
        BitStream partial;
        EXPECT_FALSE(codec.Decode(cut, partial));
        EXPECT_EQ(std::vector<uint8_t>(partial.GetData(), partial.GetData() + partial.GetNumberOfBytesUsed()),
                  BytesOf("ab"));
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
    // A literal, then one match token repeated: 17 bytes each, far past the limit without the
    // bound.
    BitStream flood;
    flood.Write1();
    flood.Write(uint8_t{'r'});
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
    EXPECT_GT(out.GetNumberOfBytesUsed(), tkx::kNetMaxDecodedBytes - 17);
}

// Literals and matches, then the end code.
struct CodedStream {
    CodedStream& Literal(char byte)
    {
        bits.Write1();
        bits.Write(static_cast<uint8_t>(byte));
        return *this;
    }
    CodedStream& Match(int position, int length)
    {
        bits.Write0();
        const uint8_t where[2] = {static_cast<uint8_t>(position), static_cast<uint8_t>(position >> 8)};
        const uint8_t count = static_cast<uint8_t>(length - 2);
        bits.WriteBits(where, 12);
        bits.WriteBits(&count, 4);
        return *this;
    }
    std::vector<uint8_t> End()
    {
        const uint8_t zero[2] = {};
        bits.WriteBits(zero, 13);
        return {bits.GetData(), bits.GetData() + bits.GetNumberOfBytesUsed()};
    }
    BitStream bits;
};

TEST(NetLzssCodec, AnInputIsCodedTheSameWhateverWentThroughTheCodecBefore)
{
    // Short inputs end inside the look-ahead, where an earlier call's bytes would steer the
    // matches: the codes must not tell what another remote was sent.
    std::mt19937 random(5);
    NetLzssCodec inputsOnly;
    NetLzssCodec withOthers;  // another datagram before each input
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<uint8_t> before(random() % 3000);
        for (uint8_t& byte : before)
            byte = static_cast<uint8_t>('a' + random() % 3);
        Encode(withOthers, before);
        std::vector<uint8_t> input(2 + random() % 40);
        for (uint8_t& byte : input)
            byte = static_cast<uint8_t>('a' + random() % 3);
        ASSERT_EQ(Encode(withOthers, input), Encode(inputsOnly, input));
    }
}

TEST(NetLzssCodec, AMatchMayCopyOnlyBytesTheSameCallDecoded)
{
    // Another remote's datagram went through the codec before: nothing of it may come out.
    NetLzssCodec codec;
    const std::vector<uint8_t> secret = BytesOf(std::string(2000, 's'));
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(Decode(codec, Encode(codec, secret), decoded));
    Encode(codec, BytesOf("another datagram that went out, with more secret bytes"));
    const struct {
        const char* what;
        std::vector<uint8_t> coded;
        bool decodes;
        std::string bytes;
    } cases[] = {
        {"a match first of all", CodedStream().Match(1, 17).End(), false, ""},
        {"a match of the position being written", CodedStream().Literal('a').Match(2, 2).End(), false, "a"},
        {"a match ahead of what was written", CodedStream().Literal('a').Literal('b').Match(200, 17).End(), false, "ab"},
        {"a run out of the byte before", CodedStream().Literal('a').Match(1, 17).End(), true, std::string(18, 'a')},
        {"a copy of what came before", CodedStream().Literal('a').Literal('b').Match(1, 4).End(), true, "ababab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decode(codec, c.coded, decoded), c.decodes);
        EXPECT_EQ(decoded, BytesOf(c.bytes));
    }
}

}  // namespace

namespace netlzsscodectest {

std::vector<uint8_t> Bytes(const BitStream& stream)
{
    return {stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()};
}

// The encoder as first written: the same tree walked one byte compare at a time, reading and
// writing one field at a time, with the full node table cleared on every call, and zeros in the
// look-ahead past the input's end. The optimised codec must code every input exactly as it
// does, also with the window bytes that earlier calls leave behind.
class PlainLzss {
public:
    PlainLzss()
    {
        std::memset(m_window, 0, sizeof m_window);
        InitializeTree();
    }

    void Encode(tkx::IBitStream& in, BitStream& out)
    {
        int length = 0;
        const int available = in.GetNumberOfBytesUsed();
        while (length < kLookAhead && length < available && in.Read(At(length + 1)))
            ++length;
        for (int position = length + 1; position <= kLookAhead; ++position)
            At(position) = 0;
        int r = 1;
        InitializeTree();
        int matchLength = 0;
        m_matchPosition = 0;
        while (length > 0) {
            if (matchLength > length)
                matchLength = length;
            int step = 1;
            if (matchLength < 2) {
                out.Write1();
                out.Write(At(r));
            } else {
                out.Write0();
                WriteLowBits(out, static_cast<unsigned>(m_matchPosition), 12);
                WriteLowBits(out, static_cast<unsigned>(matchLength - 2), 4);
                step = matchLength;
            }
            for (int i = 0; i < step; ++i) {
                Delete(r + kLookAhead);
                if (in.IsReadAtEnd() || !in.Read(At(r + kLookAhead))) {
                    At(r + kLookAhead) = 0;
                    --length;
                }
                r = (r + 1) & kMask;
                if (length != 0)
                    matchLength = Insert(r);
            }
        }
        WriteLowBits(out, 0, 13);
    }

private:
    static constexpr int kSize = 4096;
    static constexpr int kMask = kSize - 1;
    static constexpr int kLookAhead = 17;
    static constexpr int kRoot = kSize;
    struct Node {
        uint16_t parent, left, right;
    };

    static void WriteLowBits(BitStream& out, unsigned value, int bitCount)
    {
        const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
        out.WriteBits(bytes, bitCount);
    }
    uint8_t& At(int position) { return m_window[position & kMask]; }

    void InitializeTree()
    {
        std::memset(m_nodes, 0, sizeof m_nodes);
        m_nodes[kRoot].right = 1;
        m_nodes[1].parent = kRoot;
    }

    int Insert(int r)
    {
        r &= kMask;
        if (r == 0)
            return 0;
        int p = m_nodes[kRoot].right;
        if (p == 0) {
            m_nodes[kRoot].right = static_cast<uint16_t>(r);
            m_nodes[r] = {kRoot, 0, 0};
            return 0;
        }
        int best = 0;
        for (;;) {
            int i = 0;
            while (i < kLookAhead && At(r + i) == At(p + i))
                ++i;
            if (i >= best) {
                best = i;
                m_matchPosition = p;
            }
            if (i == kLookAhead) {
                Node& replaced = m_nodes[p];
                m_nodes[r] = replaced;
                if (replaced.left)
                    m_nodes[replaced.left].parent = static_cast<uint16_t>(r);
                if (replaced.right)
                    m_nodes[replaced.right].parent = static_cast<uint16_t>(r);
                Node& parent = m_nodes[replaced.parent];
                (parent.right == p ? parent.right : parent.left) = static_cast<uint16_t>(r);
                replaced.parent = 0;
                return best;
            }
            uint16_t& child = At(r + i) >= At(p + i) ? m_nodes[p].right : m_nodes[p].left;
            if (child == 0) {
                child = static_cast<uint16_t>(r);
                m_nodes[r] = {static_cast<uint16_t>(p), 0, 0};
                return best;
            }
            p = child;
        }
    }

    void Replace(int p, int q)
    {
        const int parent = m_nodes[p].parent;
        Node& above = m_nodes[parent];
        (above.right == p ? above.right : above.left) = static_cast<uint16_t>(q);
        if (q)
            m_nodes[q].parent = static_cast<uint16_t>(parent);
        m_nodes[p].parent = 0;
    }

    void Delete(int p)
    {
        p &= kMask;
        if (m_nodes[p].parent == 0)
            return;
        if (m_nodes[p].right == 0 || m_nodes[p].left == 0) {
            Replace(p, m_nodes[p].right == 0 ? m_nodes[p].left : m_nodes[p].right);
            return;
        }
        int q = m_nodes[p].left;
        while (m_nodes[q].right)
            q = m_nodes[q].right;
        Delete(q);
        m_nodes[q].left = m_nodes[p].left;
        m_nodes[q].right = m_nodes[p].right;
        if (m_nodes[q].left)
            m_nodes[m_nodes[q].left].parent = static_cast<uint16_t>(q);
        if (m_nodes[q].right)
            m_nodes[m_nodes[q].right].parent = static_cast<uint16_t>(q);
        Replace(p, q);
    }

    uint8_t m_window[kSize];
    Node m_nodes[kSize + 1];
    int m_matchPosition = 0;
};

std::vector<uint8_t> CorpusInput(std::mt19937& random, int round)
{
    switch (round % 6) {
    case 0:
        return std::vector<uint8_t>(random() % 3000, static_cast<uint8_t>(random() % 3));
    case 1: {
        // Past the window, so that positions wrap and old strings leave the tree.
        std::vector<uint8_t> data = MessageLike(random, 4096 + random() % 3000);
        return data;
    }
    case 2: {
        std::vector<uint8_t> noise(random() % 600);
        for (uint8_t& byte : noise)
            byte = static_cast<uint8_t>(random());
        return noise;
    }
    default:
        return MessageLike(random, random() % 1500);
    }
}

// Each input through one of the stream kinds the codec meets: a borrowing bit stream, one whose
// last byte is cut short, or the pieces of a datagram.
template <class Use> void WithInputStream(const std::vector<uint8_t>& input, int kind, Use use)
{
    if (kind == 0) {
        BitStream in(input.data(), static_cast<int>(input.size()), false);
        use(in);
    } else if (kind == 1) {
        BitStream in(input.data(), static_cast<int>(input.size()), false);
        in.SetNumberOfBitsUsed(std::max(0, static_cast<int>(input.size()) * 8 - 3));
        use(in);
    } else {
        const size_t cut = input.size() / 3;
        const tkx::NetBuffer pieces[] = {{cut, const_cast<uint8_t*>(input.data())},
                                         {0, nullptr},
                                         {input.size() - cut, const_cast<uint8_t*>(input.data() + cut)}};
        tkx::NetGatherStream in(pieces, 3);
        use(in);
    }
}

TEST(NetLzssCodec, CodesEveryInputAsThePlainEncoderDoes)
{
    std::mt19937 random(2026);
    NetLzssCodec codec;
    PlainLzss plain;
    // The output streams are reused as the host reuses its own: stale bytes stay behind.
    BitStream out;
    BitStream expected;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const std::vector<uint8_t> input = CorpusInput(random, round);
        const int kind = static_cast<int>(random() % 3);
        const int prefixBits = static_cast<int>(random() % 8);
        out.Reset();
        expected.Reset();
        for (int i = 0; i < prefixBits; ++i) {
            out.Write1();
            expected.Write1();
        }
        WithInputStream(input, kind, [&](tkx::IBitStream& in) { codec.Encode(in, out); });
        WithInputStream(input, kind, [&](tkx::IBitStream& in) { plain.Encode(in, expected); });
        ASSERT_EQ(out.GetNumberOfBitsUsed(), expected.GetNumberOfBitsUsed());
        ASSERT_EQ(Bytes(out), Bytes(expected));

        // Decoding, of garbage as well as coded data, leaves the encoder's window alone.
        if (round % 4 == 3) {
            std::vector<uint8_t> coded = Bytes(out);
            if (round % 8 == 7)
                for (uint8_t& byte : coded)
                    byte = static_cast<uint8_t>(random());
            BitStream codedIn(coded.data(), static_cast<int>(coded.size()), false);
            BitStream ignored;
            codec.Decode(codedIn, ignored);
        }
    }
}

// Runs of fixed-size records that differ in a few counting fields, some repeated whole, like a
// datagram of acknowledgements: many strings that sort next to the string one record back, and
// equal strings that take one another's places.
std::vector<uint8_t> RecordRun(std::mt19937& random)
{
    const size_t size = 4 + random() % 28;
    std::vector<uint8_t> record(size);
    for (uint8_t& byte : record)
        byte = static_cast<uint8_t>(random() % 3 == 0 ? random() : 0);
    const int records = 1 + static_cast<int>(random() % 200);
    const size_t counter = random() % size;
    std::vector<uint8_t> data;
    for (int i = 0; i < records; ++i) {
        if (random() % 4 != 0)
            record[counter] = static_cast<uint8_t>(record[counter] + 1 + random() % 2);
        if (random() % 8 == 0)
            record[random() % size] = static_cast<uint8_t>(random());
        data.insert(data.end(), record.begin(), record.end());
    }
    return data;
}

TEST(NetLzssCodec, CodesRecordRunsAsThePlainEncoderDoes)
{
    std::mt19937 random(77);
    NetLzssCodec codec;
    PlainLzss plain;
    // First runs of one byte (one-byte records) that reach the end of the window and go past it.
    const size_t runs[] = {4060, 4078, 4079, 4095, 4096, 4113, 6000};
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(round);
        const std::vector<uint8_t> input =
            round < 7 ? std::vector<uint8_t>(runs[round], static_cast<uint8_t>(round)) : RecordRun(random);
        BitStream out;
        BitStream expected;
        WithInputStream(input, round % 3, [&](tkx::IBitStream& in) { codec.Encode(in, out); });
        WithInputStream(input, round % 3, [&](tkx::IBitStream& in) { plain.Encode(in, expected); });
        ASSERT_EQ(Bytes(out), Bytes(expected));
    }
}

}  // namespace netlzsscodectest
