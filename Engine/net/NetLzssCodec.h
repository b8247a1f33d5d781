// The dictionary coder of the net layer, of the LZSS family: a 4,096-byte window, matches of
// 2 to 17 bytes found through a binary search tree over the window's 17-byte strings, and this
// coded format, which both ends must share:
//   literal: bit 1, then the byte (8 bits)
//   match:   bit 0, the window position (12 bits, never 0), then length - 2 (4 bits)
//   end:     bit 0 and position 0 (13 zero bits)
// The first input byte goes to window position 1. The host keeps one codec for both directions;
// every call starts a fresh tree. Nothing of one call reaches another: the encoder's look-ahead
// past the input's end reads zeros (not an earlier datagram's bytes, which would steer the
// matches it chooses), the decoder has a window of its own, and a match may copy only bytes that
// the same call decoded. So a remote learns nothing of what the host sent to another.
//
// The window carries a copy of its first bytes behind its end, so that the strings of the last
// positions read straight on, eight bytes at a compare. A call clears only the nodes the calls
// before it used. Within a run of one byte value each position goes where the one before it is,
// without a descent, and the tree itself changes only once the run ends. A descent starts at
// the node after the last match's position when the new string lies between that node's bounds
// (the neighbours it was put in the tree between), so that strings which go on the last match
// take a few steps; otherwise at the highest node of the strings that share the new string's
// first two bytes (or its first byte), which a table keeps: the nodes above it share fewer and
// cannot be the best match.
#pragma once
#include "Engine/net/INetCodec.h"

#include <cstdint>

namespace tkx {

class NetByteSource;

class NetLzssCodec : public INetCodec {
public:
    static constexpr int kWindowSize = 4096;
    static constexpr int kLookAhead = 17;
    static constexpr int kShortestMatch = 2;

    NetLzssCodec();

    void Encode(IBitStream& in, BitStream& out) override;
    bool Decode(IBitStream& in, BitStream& out) override;

private:
    static constexpr int kRoot = kWindowSize;

    class BitReader;

    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;

    void InitializeTree();
    // Puts the string at r into the tree; returns the longest match and sets m_matchPosition.
    int Insert(int r);
    // Insert's search down the tree, for a string that does not go on a run.
    int Descend(int r);
    // Makes r, whose string starts with first, a leaf below parent.
    void Hang(int r, int parent, uint64_t first);
    // Node r takes the place of node p, whose string it equals.
    void TakePlace(int p, int r);
    // The run's node takes its last position.
    void SettleRun();
    void Delete(int p);
    // Whole match steps of 17 positions inside a run, while the input goes on with the run's
    // byte; r moves on past them. Returns how many.
    int AdvanceInRun(NetByteSource& input, bool ended, int& r);
    // Takes p, which has a parent, out of the tree; returns the node moved into its place from
    // further down (0 when a child or nothing takes it).
    int Unlink(int p);
    // The entries of m_startNodes for a string's first byte and for its first two bytes,
    // from its first eight bytes in order.
    static int ByteStart(uint64_t first) { return kPairStarts + static_cast<int>(first >> 56); }
    static int PairStart(uint64_t first) { return static_cast<int>(first >> 48); }
    // The first node of a start, noted for the next clear.
    void SetStart(int start, int node);
    // Finds the highest node of a start again after the tree's shape changed.
    void FindStart(int start);
    // Puts q (or nothing, for 0) in p's place under p's parent and takes p out of the tree.
    void Replace(int p, int q);
    int Child(int p, int side) const { return static_cast<int>((m_children[p] >> (16 * side)) & 0xFFFF); }
    void SetChild(int p, int side, int child)
    {
        const int shift = 16 * side;
        m_children[p] = (m_children[p] & ~(0xFFFFu << shift)) | (static_cast<uint32_t>(child) << shift);
    }
    int Bound(int p, int side) const { return static_cast<int>((m_bounds[p] >> (16 * side)) & 0xFFFF); }
    uint8_t At(int position) const { return m_window[position & (kWindowSize - 1)]; }
    void Store(int position, uint8_t byte)
    {
        position &= kWindowSize - 1;
        m_window[position] = byte;
        if (position < kLookAhead - 1)
            m_window[kWindowSize + position] = byte;
    }

    uint8_t m_window[kWindowSize + kLookAhead - 1];
    // The decoder's window: a call's bytes from position 1 on.
    uint8_t m_decoded[kWindowSize];
    // The tree by node: its parent (0 when out of the tree) and its left and right child (0 for
    // none) in the low and high half of one word, so that a search step reads both at once. The
    // children are always written as the whole word: a read of a word that two narrower writes
    // have just made would wait for them to reach the cache.
    uint16_t m_parents[kWindowSize + 1];
    uint32_t m_children[kWindowSize + 1];
    // Each node's first eight bytes in order, which a search step compares; fixed while the node
    // is in the tree (a position's bytes are rewritten only after it leaves).
    uint64_t m_firsts[kWindowSize + 1];
    // Each node's bounds: the last node the descent that put it in the tree went left at and
    // the last it went right at (0 for none), in the low and high half; the strings below it lie
    // between theirs. Kept while positions do not wrap, when no node moves but by taking an equal
    // string's place; the node that took a node's place.
    uint32_t m_bounds[kWindowSize + 1];
    uint16_t m_replacedBy[kWindowSize + 1];
    bool m_boundsKept = false;
    // Where a descent can start: the highest node in the tree of the strings that share their
    // first two bytes, and of those that share their first byte (0 for none); the entries set
    // since the last clear (past the notes: all).
    static constexpr int kPairStarts = 256 * 256;
    static constexpr int kStartsNoted = 2 * kWindowSize;
    uint16_t m_startNodes[kPairStarts + 256];
    int m_startsSet[kStartsNoted];
    int m_startsSetCount = kStartsNoted + 1;
    int m_matchPosition = 0;
    int m_matchLength = 0;  // of the last insertion
    int m_highestNode = kWindowSize - 1;  // no node above it written since the last clear
    int m_runNode = 0;  // the node the last insertion put in place of an equal string, while no other node moved
    int m_runHolder = 0;  // the node standing in the tree for m_runNode, 0 once that stands there itself
};

}  // namespace tkx
