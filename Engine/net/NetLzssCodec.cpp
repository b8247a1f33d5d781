#include "Engine/net/NetLzssCodec.h"

#include "Engine/net/BitStream.h"
#include "Engine/net/NetBitWriter.h"
#include "Engine/net/NetByteSource.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace tkx {

namespace {

constexpr int kPositionBits = 12;
constexpr int kLengthBits = 4;
constexpr int kPositionMask = NetLzssCodec::kWindowSize - 1;
constexpr int kMatchTokenBits = 1 + kPositionBits + kLengthBits;

// A match's bits, flag first.
uint32_t MatchToken(int position, int length)
{
    return static_cast<uint32_t>(position) << 1 | static_cast<uint32_t>(length - NetLzssCodec::kShortestMatch)
                                                      << (1 + kPositionBits);
}

uint64_t LzssLoadOrdered(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return __builtin_bswap64(word);
}

static_assert(NetLzssCodec::kLookAhead == 17);

// Whether two strings of the look-ahead's 17 bytes are the same, by words.
bool LzssSameString(const uint8_t* a, const uint8_t* b)
{
    return LzssLoadOrdered(a) == LzssLoadOrdered(b) && LzssLoadOrdered(a + 8) == LzssLoadOrdered(b + 8) &&
           a[16] == b[16];
}

// Whether string a sorts after string b, which differs from it, given their first eight bytes in
// order.
bool LzssAfter(uint64_t aFirst, const uint8_t* a, uint64_t bFirst, const uint8_t* b)
{
    if (aFirst != bFirst)
        return aFirst > bFirst;
    const uint64_t aSecond = LzssLoadOrdered(a + 8);
    const uint64_t bSecond = LzssLoadOrdered(b + 8);
    if (aSecond != bSecond)
        return aSecond > bSecond;
    return a[16] > b[16];
}

// The byte count (up to 16) that the first 16 bytes of two strings share, from their words.
int LzssSharedBytes(uint64_t aFirst, uint64_t aSecond, uint64_t bFirst, uint64_t bSecond)
{
    const int leadingFirst = std::countl_zero(aFirst ^ bFirst);
    return (leadingFirst + (leadingFirst == 64 ? std::countl_zero(aSecond ^ bSecond) : 0)) / 8;
}

// count bytes from source to target as a forward copy byte by byte makes them: where the
// target starts inside the source, the bytes before it repeat (a run repeats itself), and they
// are copied in blocks of whole repeats.
void LzssCopyForward(uint8_t* target, const uint8_t* source, int count)
{
    const std::ptrdiff_t distance = target - source;
    if (distance <= 0 || distance >= count) {
        std::memmove(target, source, static_cast<size_t>(count));
        return;
    }
    if (distance == 1) {
        std::memset(target, *source, static_cast<size_t>(count));
        return;
    }
    const int period = static_cast<int>(distance);
    std::memcpy(target, source, static_cast<size_t>(period));
    int done = period;
    while (done < count) {
        const int block = std::min(done, count - done);
        std::memcpy(target + done, target, static_cast<size_t>(block));
        done += block;
    }
}

}  // namespace

// The bits of a coded stream read straight from its bytes, in the stream's order; the stream's
// read offset moves past the bits taken once reading ends.
class NetLzssCodec::BitReader {
public:
    explicit BitReader(IBitStream& in)
        : m_in(in), m_data(in.GetData()), m_start(in.GetReadOffset()), m_position(m_start),
          m_end(m_start + in.GetNumberOfUnreadBits()), m_bytes((m_end + 7) / 8)
    {
    }
    ~BitReader() { m_in.IgnoreBits(m_position - m_start); }
    BitReader(const BitReader&) = delete;
    BitReader& operator=(const BitReader&) = delete;

    // Whether the stream holds bytes to read from at all.
    bool HasBytes() const { return m_data != nullptr; }
    int Left() const { return m_end - m_position; }
    // The next 24 bits, of which those past the end are undefined.
    uint32_t Peek() const
    {
        const int index = m_position / 8;
        uint32_t word = 0;
        if (index + 4 <= m_bytes) {
            std::memcpy(&word, m_data + index, 4);
        } else {
            for (int i = index; i < m_bytes; ++i)
                word |= static_cast<uint32_t>(m_data[i]) << (8 * (i - index));
        }
        return word >> (m_position % 8);
    }
    void Skip(int count) { m_position += count; }

private:
    IBitStream& m_in;
    const uint8_t* m_data;
    int m_start;
    int m_position;
    int m_end;
    int m_bytes;
};

NetLzssCodec::NetLzssCodec()
{
    std::memset(m_window, 0, sizeof m_window);
    std::memset(m_parents, 0, sizeof m_parents);
    std::memset(m_children, 0, sizeof m_children);
    std::memset(m_bounds, 0, sizeof m_bounds);
    std::memset(m_firsts, 0, sizeof m_firsts);
    std::memset(m_replacedBy, 0, sizeof m_replacedBy);
    InitializeTree();
}

void NetLzssCodec::InitializeTree()
{
    const size_t used = static_cast<size_t>(m_highestNode + 1);
    std::memset(m_parents, 0, sizeof m_parents[0] * used);
    std::memset(m_children, 0, sizeof m_children[0] * used);
    m_parents[kRoot] = 0;
    m_children[kRoot] = 0;
    if (m_startsSetCount > kStartsNoted) {
        std::memset(m_startNodes, 0, sizeof m_startNodes);
    } else {
        for (int i = 0; i < m_startsSetCount; ++i)
            m_startNodes[m_startsSet[i]] = 0;
    }
    m_startsSetCount = 0;
    // Position 1, where the first byte goes, is in the tree from the start.
    SetChild(kRoot, kRight, 1);
    m_parents[1] = kRoot;
    m_bounds[1] = 0;
    m_boundsKept = true;
    const uint64_t first = LzssLoadOrdered(m_window + 1);
    m_firsts[1] = first;
    SetStart(PairStart(first), 1);
    SetStart(ByteStart(first), 1);
    m_highestNode = 1;
    m_runNode = 0;
    m_runHolder = 0;
}

inline int NetLzssCodec::Insert(int r)
{
    r &= kPositionMask;
    if (r == 0)
        return 0;
    m_highestNode = std::max(m_highestNode, r);
    const uint8_t* key = m_window + r;
    // Inside a run the string equals the one just put in the tree, which nothing has moved
    // since: the descent would end at that node, so it takes its place at once. The node that
    // stands for the run keeps its place until something else reads or changes the tree, and
    // then the run's last position takes it. While a run goes on, the string before this one
    // has been found equal to its own predecessor, so only the newest byte is left to compare
    // (a byte just stored, which a wider read would have to wait for).
    if (m_runNode != 0 && m_runNode == r - 1 &&
        (m_runHolder != 0 ? key[16] == key[15] : LzssSameString(key, key - 1))) {
        m_matchPosition = m_runNode;
        m_matchLength = kLookAhead;
        if (m_runHolder == 0)
            m_runHolder = m_runNode;
        m_runNode = r;
        return kLookAhead;
    }
    return Descend(r);
}

int NetLzssCodec::Descend(int r)
{
    const uint8_t* key = m_window + r;
    SettleRun();
    const uint64_t keyFirst = LzssLoadOrdered(key);
    const uint64_t keySecond = LzssLoadOrdered(key + 8);
    int lastTurn[2] = {0, 0};  // the last node the descent went left and right at
    // After a match the descent from the root would pass the node after the match's position
    // where the string lies between that node's bounds (as it mostly does): it starts there,
    // with the bounds as its turns.
    const int finger = (m_matchPosition + 1) & kPositionMask;
    int p = 0;
    if (m_boundsKept && m_matchLength >= kShortestMatch && finger != 0 && m_parents[finger] != 0) {
        const int upper = Bound(finger, kLeft);
        const int lower = Bound(finger, kRight);
        // The bounds' first bytes are kept beside them (also for a node since replaced: its
        // position is not rewritten while bounds are kept).
        if ((lower == 0 || LzssAfter(keyFirst, key, m_firsts[lower], m_window + lower)) &&
            (upper == 0 || LzssAfter(m_firsts[upper], m_window + upper, keyFirst, key))) {
            p = finger;
            lastTurn[kLeft] = upper;
            lastTurn[kRight] = lower;
        }
    }
    // Otherwise it would reach the highest node that shares the string's first bytes having
    // passed only nodes that share fewer, none of which can be its best match: it starts at the
    // longest start known (with the turns above it, where they are kept).
    if (p == 0) {
        p = m_startNodes[PairStart(keyFirst)];
        if (p == 0)
            p = m_startNodes[ByteStart(keyFirst)];
        if (p == 0)
            p = Child(kRoot, kRight);
        if (p == 0) {
            SetChild(kRoot, kRight, r);
            Hang(r, kRoot, keyFirst);
            m_bounds[r] = 0;
            m_matchLength = 0;
            SetStart(PairStart(keyFirst), r);
            SetStart(ByteStart(keyFirst), r);
            return 0;
        }
        if (m_boundsKept) {
            lastTurn[kLeft] = Bound(p, kLeft);
            lastTurn[kRight] = Bound(p, kRight);
        }
    }
    // The descent only compares. Its path passes the string's two neighbours in the tree's
    // order: the last node it went right at and the last it went left at, one of them where it
    // ends. The node of the longest shared start is one of the two (no node beyond them shares
    // more), and of two equal ones the deeper: the one where the descent ends. The first eight
    // bytes nearly always decide the side: each node keeps them beside its children. The walk's
    // node is unsigned, so that it indexes the arrays without a widening step.
    bool after = false;
    unsigned node = static_cast<unsigned>(p);
    for (;;) {
        const uint64_t first = m_firsts[node];
        const uint32_t children = m_children[node];
        const unsigned left = children & 0xFFFF;
        const unsigned right = children >> 16;
        // A conditional move: the side is as likely one way as the other. Equal first bytes are
        // tested on the window's copy of them, so that the test does not share the compare that
        // picks the side (which would turn the pick into a branch).
        unsigned child = keyFirst > first ? right : left;
        after = keyFirst > first;
        if (LzssLoadOrdered(m_window + node) == keyFirst) [[unlikely]] {
            if (LzssSameString(key, m_window + node)) {
                m_matchPosition = static_cast<int>(node);
                m_matchLength = kLookAhead;
                TakePlace(static_cast<int>(node), r);
                return kLookAhead;
            }
            after = LzssAfter(keyFirst, key, first, m_window + node);
            child = after ? right : left;
        }
        if (child == 0)
            break;
        lastTurn[after] = static_cast<int>(node);
        node = child;
    }
    p = static_cast<int>(node);
    SetChild(p, after, r);
    Hang(r, p, keyFirst);
    // The parent is the last turn on the new node's side.
    lastTurn[after] = p;
    m_bounds[r] = static_cast<uint32_t>(lastTurn[kLeft]) | static_cast<uint32_t>(lastTurn[kRight]) << 16;
    int other = lastTurn[!after];
    // A bound may name a node that an equal string has taken the place of since.
    while (other != 0 && m_parents[other] == 0)
        other = m_replacedBy[other];
    const int shared = LzssSharedBytes(keyFirst, keySecond, m_firsts[p], LzssLoadOrdered(m_window + p + 8));
    const int otherShared =
        other ? LzssSharedBytes(keyFirst, keySecond, m_firsts[other], LzssLoadOrdered(m_window + other + 8)) : -1;
    m_matchPosition = shared >= otherShared ? p : other;
    const int matched = std::max(shared, otherShared);
    m_matchLength = matched;
    // Neighbours that share less than a start show that no other node shares it.
    if (matched < 2)
        SetStart(PairStart(keyFirst), r);
    if (matched < 1)
        SetStart(ByteStart(keyFirst), r);
    return matched;
}

void NetLzssCodec::Hang(int r, int parent, uint64_t first)
{
    m_parents[r] = static_cast<uint16_t>(parent);
    m_firsts[r] = first;
    m_children[r] = 0;
    m_runNode = 0;
}

void NetLzssCodec::TakePlace(int p, int r)
{
    const int parent = m_parents[p];
    const int left = Child(p, kLeft);
    const int right = Child(p, kRight);
    m_parents[r] = static_cast<uint16_t>(parent);
    m_children[r] = m_children[p];
    m_firsts[r] = m_firsts[p];
    m_bounds[r] = m_bounds[p];
    m_replacedBy[p] = static_cast<uint16_t>(r);
    if (left)
        m_parents[left] = static_cast<uint16_t>(r);
    if (right)
        m_parents[right] = static_cast<uint16_t>(r);
    SetChild(parent, Child(parent, kRight) == p ? kRight : kLeft, r);
    m_parents[p] = 0;
    m_runNode = r;
    const uint64_t first = LzssLoadOrdered(m_window + p);
    for (const int start : {PairStart(first), ByteStart(first)})
        if (m_startNodes[start] == p)
            m_startNodes[start] = static_cast<uint16_t>(r);
}

void NetLzssCodec::SettleRun()
{
    if (m_runHolder == 0)
        return;
    TakePlace(m_runHolder, m_runNode);
    m_runHolder = 0;
}

void NetLzssCodec::Replace(int p, int q)
{
    const int parent = m_parents[p];
    SetChild(parent, Child(parent, kRight) == p ? kRight : kLeft, q);
    if (q)
        m_parents[q] = static_cast<uint16_t>(parent);
    m_parents[p] = 0;
}

void NetLzssCodec::Delete(int p)
{
    // Once positions wrap, bytes of nodes gone from the tree are overwritten and nodes move.
    if (p >= kWindowSize)
        m_boundsKept = false;
    p &= kPositionMask;
    if (m_runHolder != 0 && (m_parents[p] != 0 || p == m_runNode))
        SettleRun();
    if (m_parents[p] == 0)
        return;
    m_runNode = 0;
    const int moved = Unlink(p);
    // Only the highest nodes of p's starts and of the moved node's can change: p's where p was
    // the highest, the moved node's where it passed the highest on its way up.
    const uint64_t first = LzssLoadOrdered(m_window + p);
    for (const int start : {PairStart(first), ByteStart(first)})
        if (m_startNodes[start] == p)
            FindStart(start);
    if (moved == 0)
        return;
    const uint64_t movedFirst = LzssLoadOrdered(m_window + moved);
    for (const int start : {PairStart(movedFirst), ByteStart(movedFirst)})
        if (m_startNodes[start] != moved)
            FindStart(start);
}

int NetLzssCodec::Unlink(int p)
{
    if (Child(p, kRight) == 0) {
        Replace(p, Child(p, kLeft));
        return 0;
    }
    if (Child(p, kLeft) == 0) {
        Replace(p, Child(p, kRight));
        return 0;
    }
    int q = Child(p, kLeft);
    while (Child(q, kRight))
        q = Child(q, kRight);
    Replace(q, Child(q, kLeft));
    m_children[q] = m_children[p];
    if (Child(q, kLeft))
        m_parents[Child(q, kLeft)] = static_cast<uint16_t>(q);
    if (Child(q, kRight))
        m_parents[Child(q, kRight)] = static_cast<uint16_t>(q);
    Replace(p, q);
    return q;
}

void NetLzssCodec::SetStart(int start, int node)
{
    m_startNodes[start] = static_cast<uint16_t>(node);
    if (m_startsSetCount < kStartsNoted)
        m_startsSet[m_startsSetCount] = start;
    ++m_startsSetCount;
}

void NetLzssCodec::FindStart(int start)
{
    // A start compares with the nodes' starts of its own length as the strings do.
    const auto startOf = start < kPairStarts ? &NetLzssCodec::PairStart : &NetLzssCodec::ByteStart;
    int p = Child(kRoot, kRight);
    while (p != 0 && startOf(LzssLoadOrdered(m_window + p)) != start)
        p = Child(p, start > startOf(LzssLoadOrdered(m_window + p)) ? kRight : kLeft);
    m_startNodes[start] = static_cast<uint16_t>(p);
}

int NetLzssCodec::AdvanceInRun(NetByteSource& input, bool ended, int& r)
{
    // Inside a run the next 17 positions, when their bytes go on with it, each take the run
    // node's place at once; none of the positions they overwrite holds a node (none above the
    // highest was written), and none of them wraps. So do the 17 after them, and so on.
    if (ended || m_runHolder == 0 || m_runNode != r || r + 2 * kLookAhead > kWindowSize ||
        r + kLookAhead <= m_highestNode)
        return 0;
    const int most = (kWindowSize - kLookAhead - r) / kLookAhead;
    int steps = 0;
    while (steps < most && input.SkipRepeats(m_window[r], kLookAhead))
        ++steps;
    if (steps == 0)
        return 0;
    std::memset(m_window + r + kLookAhead, m_window[r], static_cast<size_t>(steps * kLookAhead));
    r += steps * kLookAhead;
    m_matchPosition = r - 1;
    m_matchLength = kLookAhead;
    m_runNode = r;
    m_highestNode = r;
    return steps;
}

void NetLzssCodec::Encode(IBitStream& in, BitStream& out)
{
    // Once a read fails every later one would: the input has ended.
    NetByteSource input(in);
    bool ended = false;
    uint8_t byte = 0;
    int length = 0;
    const int available = in.GetNumberOfBytesUsed();
    while (length < kLookAhead && length < available) {
        if (!input.Next(byte)) {
            ended = true;
            break;
        }
        Store(++length, byte);
    }
    // The look-ahead past the input's end reads zeros, never an earlier call's bytes: a string's
    // place in the tree, and so the match chosen, follows from this input alone.
    for (int position = length + 1; position <= kLookAhead; ++position)
        Store(position, 0);
    int r = 1;
    InitializeTree();
    int matchLength = 0;
    m_matchPosition = 0;
    m_matchLength = 0;
    NetBitWriter bits(out);
    while (length > 0) {
        if (matchLength > length)
            matchLength = length;
        int step = 1;
        if (matchLength < kShortestMatch) {
            bits.Put(1u | (unsigned{At(r)} << 1), 1 + 8);
        } else {
            bits.Put(MatchToken(m_matchPosition, matchLength), kMatchTokenBits);
            step = matchLength;
        }
        if (step == kLookAhead) {
            // Each whole step a run goes on by is coded as the step before it would have been.
            const int from = r;
            const int steps = AdvanceInRun(input, ended, r);
            for (int k = 1; k <= steps; ++k)
                bits.Put(MatchToken(from + k * kLookAhead - 1, kLookAhead), kMatchTokenBits);
        }
        for (int i = 0; i < step; ++i) {
            Delete(r + kLookAhead);
            if (!ended && input.Next(byte)) {
                Store(r + kLookAhead, byte);
            } else {
                ended = true;
                --length;
                Store(r + kLookAhead, 0);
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
    BitReader bits(in);
    if (!bits.HasBytes())
        return false;
    // A call decodes to at most a message area, so its bytes lie in the decoder's window in
    // order, from position 1 on, and leave it from there once decoding stops. A match may copy
    // only what this call wrote: the positions below r.
    static_assert(kNetMaxDecodedBytes < kWindowSize - 1);
    int r = 1;
    const auto stop = [&](bool decoded) {
        out.WriteBytes(m_decoded + 1, r - 1);
        return decoded;
    };
    // A token's fields come from one read of its bits; a field cut short ends decoding with the
    // bits before it taken.
    for (;;) {
        if (bits.Left() < 1)
            return stop(false);
        const uint32_t token = bits.Peek();
        if (token & 1) {
            if (bits.Left() < 1 + 8) {
                bits.Skip(1);
                return stop(false);
            }
            bits.Skip(1 + 8);
            if (r > kNetMaxDecodedBytes)
                return stop(false);
            m_decoded[r++] = static_cast<uint8_t>(token >> 1);
            continue;
        }
        if (bits.Left() < 1 + kPositionBits) {
            bits.Skip(1);
            return stop(false);
        }
        const int position = static_cast<int>((token >> 1) & kPositionMask);
        if (position == 0) {
            bits.Skip(1 + kPositionBits);
            return stop(true);
        }
        if (bits.Left() < kMatchTokenBits) {
            bits.Skip(1 + kPositionBits);
            return stop(false);
        }
        bits.Skip(kMatchTokenBits);
        const int count = static_cast<int>(token >> (1 + kPositionBits) & ((1u << kLengthBits) - 1)) + kShortestMatch;
        if (position >= r || r - 1 + count > kNetMaxDecodedBytes)
            return stop(false);
        // Source and target lie within the positions of this call, the source first.
        LzssCopyForward(m_decoded + r, m_decoded + position, count);
        r += count;
    }
}

}  // namespace tkx
