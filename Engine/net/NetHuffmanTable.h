// The static Huffman coder of the net layer. Build makes the code tree from 256 byte counts
// (a count of 0 counts as 1); both ends build from the same fixed counts (NetFrequencyTables),
// so the codes are never sent. Leaves enter a list kept in ascending weight order before nodes
// of equal weight, and the two first nodes of the list become the left and right child of a new
// node until one root is left; a left edge is bit 0, a right edge bit 1. Encode pads its output
// to whole bytes with the first bits of a longer code, so the padding never decodes to a byte.
#pragma once
#include <climits>
#include <cstdint>

namespace tkx {

class IBitStream;
class BitStream;
class NetBitWriter;

class NetHuffmanTable {
public:
    static constexpr int kSymbols = 256;

    NetHuffmanTable();
    ~NetHuffmanTable();
    NetHuffmanTable(const NetHuffmanTable&) = delete;
    NetHuffmanTable& operator=(const NetHuffmanTable&) = delete;

    void Build(const uint32_t (&counts)[kSymbols]);
    void Destroy();
    bool IsBuilt() const { return m_root >= 0; }

    // Without a built table nothing is written.
    void Encode(IBitStream& in, BitStream& out) const;
    // The bytes Encode would write for the input into an empty stream, from the code lengths
    // alone; the input is read to its end. With a limit, counting (and reading) may stop once
    // the figure reaches it: a result of limit or more only says that it is not below limit.
    int EncodedBytes(IBitStream& in, int limit = INT_MAX) const;
    // False without a built table or when the data would decode to more than a message area
    // holds; a code cut short at the end of the input (the padding) decodes to nothing.
    bool Decode(IBitStream& in, BitStream& out) const;

    int GetCodeLength(int symbol) const { return m_codes[symbol].length; }
    // Bit i of the symbol's code, counted from the root.
    bool GetCodeBit(int symbol, int i) const;

private:
    static constexpr int kMaxCodeBytes = kSymbols / 8;

    struct Node {
        uint32_t weight;
        int16_t left;  // -1 for a leaf
        int16_t right;
        int16_t parent;
        uint8_t symbol;
    };
    struct Code {
        uint8_t* bits;  // root first, least significant bit first; kernel heap
        uint32_t head;  // the first 32 bits of bits (fewer for a shorter code, the rest clear)
        uint16_t length;
    };

    void MakeCodes();
    // The first bitCount bits of the code.
    static void Put(NetBitWriter& out, const Code& code, int bitCount);

    Node* m_nodes = nullptr;  // kernel heap, 2 * kSymbols - 1 nodes while built
    int m_root = -1;
    Code m_codes[kSymbols];
};

}  // namespace tkx
