#include "Engine/net/NetHuffmanTable.h"

#include "Core/Allocate.h"
#include "Engine/net/BitStream.h"
#include "Engine/net/INetCodec.h"
#include "Engine/net/NetBitWriter.h"
#include "Engine/net/NetByteSource.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace tkx {

namespace {

constexpr int kNodeCount = 2 * NetHuffmanTable::kSymbols - 1;

// A list of node indexes in ascending weight order; a node goes before the nodes of equal
// weight, so of two equal leaves the later one is taken off first.
struct WeightList {
    int16_t items[kNodeCount];
    int count = 0;
    int first = 0;

    template <class Nodes> void Insert(const Nodes& nodes, int16_t node)
    {
        int at = first;
        while (at < first + count && nodes[items[at]].weight < nodes[node].weight)
            ++at;
        std::memmove(items + at + 1, items + at, sizeof(int16_t) * static_cast<size_t>(first + count - at));
        items[at] = node;
        ++count;
    }
    int16_t Take()
    {
        --count;
        return items[first++];
    }
};

}  // namespace

NetHuffmanTable::NetHuffmanTable()
{
    for (Code& code : m_codes)
        code = {nullptr, 0, 0};
}

NetHuffmanTable::~NetHuffmanTable()
{
    Destroy();
}

void NetHuffmanTable::Destroy()
{
    Release(m_nodes);
    m_nodes = nullptr;
    m_root = -1;
    for (Code& code : m_codes) {
        Release(code.bits);
        code = {nullptr, 0, 0};
    }
}

void NetHuffmanTable::Build(const uint32_t (&counts)[kSymbols])
{
    Destroy();
    m_nodes = static_cast<Node*>(Allocate(sizeof(Node) * kNodeCount));
    WeightList list;
    for (int s = 0; s < kSymbols; ++s) {
        m_nodes[s] = {counts[s] ? counts[s] : 1u, -1, -1, -1, static_cast<uint8_t>(s)};
        list.Insert(m_nodes, static_cast<int16_t>(s));
    }
    int16_t next = kSymbols;
    for (;;) {
        const int16_t a = list.Take();
        const int16_t b = list.Take();
        m_nodes[next] = {m_nodes[a].weight + m_nodes[b].weight, a, b, -1, 0};
        m_nodes[a].parent = next;
        m_nodes[b].parent = next;
        if (list.count == 0)
            break;
        list.Insert(m_nodes, next);
        ++next;
    }
    m_root = next;
    MakeCodes();
}

void NetHuffmanTable::MakeCodes()
{
    for (int s = 0; s < kSymbols; ++s) {
        uint8_t path[kSymbols];
        int length = 0;
        for (int node = s; m_nodes[node].parent >= 0; node = m_nodes[node].parent)
            path[length++] = m_nodes[m_nodes[node].parent].right == node;
        Code& code = m_codes[s];
        code.bits = static_cast<uint8_t*>(Allocate(static_cast<size_t>((length + 7) / 8)));
        std::memset(code.bits, 0, static_cast<size_t>((length + 7) / 8));
        for (int i = 0; i < length; ++i)
            if (path[length - 1 - i])
                code.bits[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
        code.length = static_cast<uint16_t>(length);
        code.head = 0;
        for (int i = 0; i < std::min(length, 32); ++i)
            code.head |= static_cast<uint32_t>(GetCodeBit(s, i)) << i;
    }
}

void NetHuffmanTable::Put(NetBitWriter& out, const Code& code, int bitCount)
{
    if (bitCount <= 32) {
        out.Put(bitCount == 32 ? code.head : code.head & ((1u << bitCount) - 1), bitCount);
        return;
    }
    for (int i = 0; i < bitCount; i += 8)
        out.Put(code.bits[i / 8] & ((1u << std::min(8, bitCount - i)) - 1), std::min(8, bitCount - i));
}

bool NetHuffmanTable::GetCodeBit(int symbol, int i) const
{
    return (m_codes[symbol].bits[i / 8] >> (i % 8)) & 1;
}

void NetHuffmanTable::Encode(IBitStream& in, BitStream& out) const
{
    if (!IsBuilt())
        return;
    NetByteSource input(in, in.GetNumberOfBytesUsed());
    NetBitWriter bits(out);
    uint8_t byte = 0;
    while (input.Next(byte)) {
        const Code& code = m_codes[byte];
        if (code.length <= 32)
            bits.Put(code.head, code.length);
        else
            Put(bits, code, code.length);
    }
    const int used = bits.GetNumberOfBitsUsed() % 8;
    if (used != 0) {
        const int pad = 8 - used;
        for (const Code& code : m_codes) {
            if (code.length > pad) {
                Put(bits, code, pad);
                break;
            }
        }
    }
    bits.Flush();
}

int NetHuffmanTable::EncodedBytes(IBitStream& in, int limit) const
{
    if (!IsBuilt())
        return 0;
    // The padding only fills the last byte.
    NetByteSource input(in, in.GetNumberOfBytesUsed());
    // Four sums, so that the additions do not wait on one another.
    uint64_t bits[4] = {};
    const uint8_t* bytes = nullptr;
    int count = 0;
    uint64_t total = 0;
    while (total < uint64_t{static_cast<unsigned>(limit)} * 8 && input.NextRun(bytes, count)) {
        int i = 0;
        for (; i + 4 <= count; i += 4)
            for (int k = 0; k < 4; ++k)
                bits[k] += m_codes[bytes[i + k]].length;
        for (; i < count; ++i)
            bits[0] += m_codes[bytes[i]].length;
        total = bits[0] + bits[1] + bits[2] + bits[3];
    }
    return static_cast<int>(std::min<uint64_t>((total + 7) / 8, INT_MAX));
}

bool NetHuffmanTable::Decode(IBitStream& in, BitStream& out) const
{
    if (!IsBuilt())
        return false;
    int produced = 0;
    int node = m_root;
    for (int bits = in.GetNumberOfUnreadBits(); bits > 0; --bits) {
        node = in.ReadBitUnchecked() ? m_nodes[node].right : m_nodes[node].left;
        if (m_nodes[node].left >= 0)
            continue;
        if (++produced > kNetMaxDecodedBytes)
            return false;
        out.Write(m_nodes[node].symbol);
        node = m_root;
    }
    return true;
}

}  // namespace tkx
