#include "Engine/net/NetLzssCodec.h"

#include "Engine/net/BitStream.h"

#include <cstring>

namespace tkx {

namespace {

constexpr int kPositionBits = 12;
constexpr int kLengthBits = 4;
constexpr int kPositionMask = NetLzssCodec::kWindowSize - 1;

void WriteLowBits(BitStream& out, unsigned value, int bitCount)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    out.WriteBits(bytes, bitCount);
}

bool ReadLowBits(IBitStream& in, unsigned& value, int bitCount)
{
    uint8_t bytes[2] = {};
    if (!in.ReadBits(bytes, bitCount))
        return false;
    value = bytes[0] | (static_cast<unsigned>(bytes[1]) << 8);
    return true;
}

}  // namespace

NetLzssCodec::NetLzssCodec()
{
    std::memset(m_window, 0, sizeof m_window);
    InitializeTree();
}

void NetLzssCodec::InitializeTree()
{
    std::memset(m_nodes, 0, sizeof m_nodes);
    // Position 1, where the first byte goes, is in the tree from the start.
    m_nodes[kRoot].right = 1;
    m_nodes[1].parent = kRoot;
}

int NetLzssCodec::Insert(int r)
{
    r &= kPositionMask;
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
        const bool right = At(r + i) >= At(p + i);
        uint16_t& child = right ? m_nodes[p].right : m_nodes[p].left;
        if (child == 0) {
            child = static_cast<uint16_t>(r);
            m_nodes[r] = {static_cast<uint16_t>(p), 0, 0};
            return best;
        }
        p = child;
    }
}

void NetLzssCodec::Replace(int p, int q)
{
    const int parent = m_nodes[p].parent;
    Node& above = m_nodes[parent];
    (above.right == p ? above.right : above.left) = static_cast<uint16_t>(q);
    if (q)
        m_nodes[q].parent = static_cast<uint16_t>(parent);
    m_nodes[p].parent = 0;
}

void NetLzssCodec::Delete(int p)
{
    p &= kPositionMask;
    if (m_nodes[p].parent == 0)
        return;
    if (m_nodes[p].right == 0) {
        Replace(p, m_nodes[p].left);
        return;
    }
    if (m_nodes[p].left == 0) {
        Replace(p, m_nodes[p].right);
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

void NetLzssCodec::Encode(IBitStream& in, BitStream& out)
{
    int length = 0;
    const int available = in.GetNumberOfBytesUsed();
    while (length < kLookAhead && length < available && in.Read(At(length + 1)))
        ++length;
    int r = 1;
    InitializeTree();
    int matchLength = 0;
    m_matchPosition = 0;
    while (length > 0) {
        if (matchLength > length)
            matchLength = length;
        int step = 1;
        if (matchLength < kShortestMatch) {
            out.Write1();
            out.Write(At(r));
        } else {
            out.Write0();
            WriteLowBits(out, static_cast<unsigned>(m_matchPosition), kPositionBits);
            WriteLowBits(out, static_cast<unsigned>(matchLength - kShortestMatch), kLengthBits);
            step = matchLength;
        }
        for (int i = 0; i < step; ++i) {
            Delete(r + kLookAhead);
            if (in.IsReadAtEnd() || !in.Read(At(r + kLookAhead)))
                --length;
            r = (r + 1) & kPositionMask;
            if (length != 0)
                matchLength = Insert(r);
        }
    }
    WriteLowBits(out, 0, 1 + kPositionBits);
}

bool NetLzssCodec::Decode(IBitStream& in, BitStream& out)
{
    int r = 1;
    int produced = 0;
    for (;;) {
        if (in.GetNumberOfUnreadBits() < 1)
            return false;
        if (in.ReadBitUnchecked()) {
            uint8_t byte = 0;
            if (!in.Read(byte) || produced + 1 > kNetMaxDecodedBytes)
                return false;
            out.Write(byte);
            At(r++) = byte;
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
            out.Write(byte);
            At(r++) = byte;
        }
        produced += count;
    }
}

}  // namespace tkx
