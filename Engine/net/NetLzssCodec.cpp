#include "Engine/net/NetLzssCodec.h"

#include "Engine/net/BitStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tkx {

namespace {

constexpr int kPositionBits = 12;
constexpr int kLengthBits = 4;
constexpr int kPositionMask = NetLzssCodec::kWindowSize - 1;

bool ReadLowBits(IBitStream& in, unsigned& value, int bitCount)
{
    uint8_t bytes[2] = {};
    if (!in.ReadBits(bytes, bitCount))
        return false;
    value = bytes[0] | (static_cast<unsigned>(bytes[1]) << 8);
    return true;
}

// The first 16 bytes of a string as two words that order as the bytes do.
struct LzssHead {
    explicit LzssHead(const uint8_t* string)
    {
        std::memcpy(&first, string, 8);
        std::memcpy(&second, string + 8, 8);
        first = __builtin_bswap64(first);
        second = __builtin_bswap64(second);
    }
    uint64_t first;
    uint64_t second;
};

// How a key string compares with a string of the window over the look-ahead: the bytes they
// share (17 when equal) and whether the key sorts at or after the other.
struct LzssComparison {
    int common;
    bool keyAfter;
};

LzssComparison LzssCompare(const LzssHead& key, const uint8_t* keyBytes, const uint8_t* string)
{
    const LzssHead other(string);
    if (key.first != other.first)
        return {std::countl_zero(key.first ^ other.first) / 8, key.first > other.first};
    if (key.second != other.second)
        return {8 + std::countl_zero(key.second ^ other.second) / 8, key.second > other.second};
    return {keyBytes[16] == string[16] ? 17 : 16, keyBytes[16] >= string[16]};
}

// Gathers the coded fields, least significant bit first as the stream orders them, and appends
// them to the output 32 bits at a time.
class LzssBitWriter {
public:
    explicit LzssBitWriter(BitStream& out) : m_out(out) {}
    void Put(uint32_t value, int bitCount)
    {
        m_bits |= uint64_t{value} << m_count;
        m_count += bitCount;
        if (m_count >= 32) {
            Append(32);
            m_bits >>= 32;
            m_count -= 32;
        }
    }
    void Flush()
    {
        if (m_count > 0)
            Append(m_count);
        m_bits = 0;
        m_count = 0;
    }

private:
    void Append(int bitCount)
    {
        const uint8_t bytes[4] = {static_cast<uint8_t>(m_bits), static_cast<uint8_t>(m_bits >> 8),
                                  static_cast<uint8_t>(m_bits >> 16), static_cast<uint8_t>(m_bits >> 24)};
        m_out.WriteBits(bytes, bitCount);
    }

    BitStream& m_out;
    uint64_t m_bits = 0;
    int m_count = 0;
};

// Decoded bytes appended to the output a run at a time.
class LzssByteBatch {
public:
    explicit LzssByteBatch(BitStream& out) : m_out(out) {}
    ~LzssByteBatch() { Flush(); }
    LzssByteBatch(const LzssByteBatch&) = delete;
    LzssByteBatch& operator=(const LzssByteBatch&) = delete;
    void Put(uint8_t byte)
    {
        if (m_count == sizeof m_bytes)
            Flush();
        m_bytes[m_count++] = byte;
    }

private:
    void Flush()
    {
        m_out.WriteBytes(m_bytes, m_count);
        m_count = 0;
    }

    BitStream& m_out;
    int m_count = 0;
    uint8_t m_bytes[256];
};

}  // namespace

NetLzssCodec::NetLzssCodec()
{
    std::memset(m_window, 0, sizeof m_window);
    std::memset(m_nodes, 0, sizeof m_nodes);
    InitializeTree();
}

void NetLzssCodec::InitializeTree()
{
    std::memset(m_nodes, 0, sizeof(Node) * static_cast<size_t>(m_highestNode + 1));
    m_nodes[kRoot] = {0, 0, 0};
    // Position 1, where the first byte goes, is in the tree from the start.
    m_nodes[kRoot].children[kRight] = 1;
    m_nodes[1].parent = kRoot;
    m_highestNode = 1;
    m_runNode = 0;
}

int NetLzssCodec::Insert(int r)
{
    r &= kPositionMask;
    if (r == 0)
        return 0;
    m_highestNode = std::max(m_highestNode, r);
    int p = m_nodes[kRoot].children[kRight];
    if (p == 0) {
        m_nodes[kRoot].children[kRight] = static_cast<uint16_t>(r);
        m_nodes[r] = {kRoot, 0, 0};
        m_runNode = 0;
        return 0;
    }
    const uint8_t* key = m_window + r;
    // Inside a run the string equals the one just put in the tree, which nothing has moved
    // since: the descent would end at that node, so it takes its place at once.
    if (m_runNode != 0 && m_runNode == r - 1 && std::memcmp(key, key - 1, kLookAhead) == 0) {
        m_matchPosition = m_runNode;
        TakePlace(m_runNode, r);
        return kLookAhead;
    }
    const LzssHead keyHead(key);
    int best = 0;
    int bestPosition = m_matchPosition;
    for (;;) {
        const auto [i, right] = LzssCompare(keyHead, key, m_window + p);
        bestPosition = i >= best ? p : bestPosition;
        best = i >= best ? i : best;
        if (i == kLookAhead) {
            m_matchPosition = bestPosition;
            TakePlace(p, r);
            return best;
        }
        const int child = right ? m_nodes[p].children[kRight] : m_nodes[p].children[kLeft];
        if (child == 0) {
            m_matchPosition = bestPosition;
            m_nodes[p].children[right ? kRight : kLeft] = static_cast<uint16_t>(r);
            m_nodes[r] = {static_cast<uint16_t>(p), 0, 0};
            m_runNode = 0;
            return best;
        }
        p = child;
    }
}

void NetLzssCodec::TakePlace(int p, int r)
{
    Node& replaced = m_nodes[p];
    m_nodes[r] = replaced;
    if (replaced.children[kLeft])
        m_nodes[replaced.children[kLeft]].parent = static_cast<uint16_t>(r);
    if (replaced.children[kRight])
        m_nodes[replaced.children[kRight]].parent = static_cast<uint16_t>(r);
    Node& parent = m_nodes[replaced.parent];
    parent.children[parent.children[kRight] == p ? kRight : kLeft] = static_cast<uint16_t>(r);
    replaced.parent = 0;
    m_runNode = r;
}

void NetLzssCodec::Replace(int p, int q)
{
    const int parent = m_nodes[p].parent;
    Node& above = m_nodes[parent];
    (above.children[kRight] == p ? above.children[kRight] : above.children[kLeft]) = static_cast<uint16_t>(q);
    if (q)
        m_nodes[q].parent = static_cast<uint16_t>(parent);
    m_nodes[p].parent = 0;
}

void NetLzssCodec::Delete(int p)
{
    p &= kPositionMask;
    if (m_nodes[p].parent == 0)
        return;
    m_runNode = 0;
    if (m_nodes[p].children[kRight] == 0) {
        Replace(p, m_nodes[p].children[kLeft]);
        return;
    }
    if (m_nodes[p].children[kLeft] == 0) {
        Replace(p, m_nodes[p].children[kRight]);
        return;
    }
    int q = m_nodes[p].children[kLeft];
    while (m_nodes[q].children[kRight])
        q = m_nodes[q].children[kRight];
    Delete(q);
    m_nodes[q].children[kLeft] = m_nodes[p].children[kLeft];
    m_nodes[q].children[kRight] = m_nodes[p].children[kRight];
    if (m_nodes[q].children[kLeft])
        m_nodes[m_nodes[q].children[kLeft]].parent = static_cast<uint16_t>(q);
    if (m_nodes[q].children[kRight])
        m_nodes[m_nodes[q].children[kRight]].parent = static_cast<uint16_t>(q);
    Replace(p, q);
}

void NetLzssCodec::Encode(IBitStream& in, BitStream& out)
{
    // Once a read fails every later one would: the input has ended.
    bool ended = false;
    uint8_t byte = 0;
    int length = 0;
    const int available = in.GetNumberOfBytesUsed();
    while (length < kLookAhead && length < available) {
        if (!in.Read(byte)) {
            ended = true;
            break;
        }
        Store(++length, byte);
    }
    int r = 1;
    InitializeTree();
    int matchLength = 0;
    m_matchPosition = 0;
    LzssBitWriter bits(out);
    while (length > 0) {
        if (matchLength > length)
            matchLength = length;
        int step = 1;
        if (matchLength < kShortestMatch) {
            bits.Put(1u | (unsigned{At(r)} << 1), 1 + 8);
        } else {
            bits.Put(static_cast<unsigned>(m_matchPosition) << 1 |
                         static_cast<unsigned>(matchLength - kShortestMatch) << (1 + kPositionBits),
                     1 + kPositionBits + kLengthBits);
            step = matchLength;
        }
        for (int i = 0; i < step; ++i) {
            Delete(r + kLookAhead);
            if (!ended && in.Read(byte)) {
                Store(r + kLookAhead, byte);
            } else {
                ended = true;
                --length;
            }
            r = (r + 1) & kPositionMask;
            if (length != 0)
                matchLength = Insert(r);
        }
    }
    bits.Put(0, 1 + kPositionBits);
    bits.Flush();
}

bool NetLzssCodec::Decode(IBitStream& in, BitStream& out)
{
    LzssByteBatch decoded(out);
    int r = 1;
    int produced = 0;
    for (;;) {
        if (in.GetNumberOfUnreadBits() < 1)
            return false;
        if (in.ReadBitUnchecked()) {
            uint8_t byte = 0;
            if (!in.Read(byte) || produced + 1 > kNetMaxDecodedBytes)
                return false;
            decoded.Put(byte);
            Store(r++, byte);
            ++produced;
            continue;
        }
        unsigned position = 0;
        unsigned length = 0;
        if (!ReadLowBits(in, position, kPositionBits))
            return false;
        if (position == 0)
            return true;
        if (!ReadLowBits(in, length, kLengthBits))
            return false;
        const int count = static_cast<int>(length) + kShortestMatch;
        if (produced + count > kNetMaxDecodedBytes)
            return false;
        // Byte by byte, so that a copy may overlap the bytes it writes (a run repeats itself).
        for (int i = 0; i < count; ++i) {
            const uint8_t byte = At(static_cast<int>(position) + i);
            decoded.Put(byte);
            Store(r++, byte);
        }
        produced += count;
    }
}

}  // namespace tkx
