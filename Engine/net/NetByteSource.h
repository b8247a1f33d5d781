// The bytes of an input stream in order, for the codecs' encoders. Where the stream reports the
// bits it holds, runs of bytes are copied out of it at once, so that an encoder pays one virtual
// call per run rather than one per byte; otherwise it is read a byte at a time. Reading stops
// at the byte limit or at the first read that fails, as reading byte by byte would.
#pragma once
#include "Engine/net/IBitStream.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace tkx {

class NetByteSource {
public:
    explicit NetByteSource(IBitStream& in, int limit = INT_MAX) : m_in(in), m_left(limit) {}
    NetByteSource(const NetByteSource&) = delete;
    NetByteSource& operator=(const NetByteSource&) = delete;

    bool Next(uint8_t& byte)
    {
        if (m_next == m_end && !Refill())
            return false;
        byte = m_run[m_next++];
        return true;
    }

    // Takes the bytes read and not yet taken (at least one, at most a run); false at the end.
    bool NextRun(const uint8_t*& bytes, int& count)
    {
        if (m_next == m_end && !Refill())
            return false;
        bytes = m_run + m_next;
        count = m_end - m_next;
        m_next = m_end;
        return true;
    }

    // Takes the next count bytes (at most a run's size) when each of them is byte.
    bool SkipRepeats(uint8_t byte, int count)
    {
        if (m_end - m_next < count && !Gather(count))
            return false;
        // By words, then byte by byte.
        const uint64_t repeated = 0x0101010101010101u * byte;
        int i = 0;
        for (; i + 8 <= count; i += 8) {
            uint64_t word;
            std::memcpy(&word, m_run + m_next + i, 8);
            if (word != repeated)
                return false;
        }
        for (; i < count; ++i)
            if (m_run[m_next + i] != byte)
                return false;
        m_next += count;
        return true;
    }

private:
    static constexpr int kRunBytes = 256;

    bool Refill()
    {
        if (m_left <= 0)
            return false;
        m_next = 0;
        const int run = std::min({kRunBytes, m_left, m_in.GetNumberOfUnreadBits() / 8});
        if (run > 1 && m_in.ReadBytes(m_run, run)) {
            m_end = run;
            m_left -= run;
            return true;
        }
        if (!m_in.Read(m_run[0])) {
            m_end = 0;
            m_left = 0;
            return false;
        }
        m_end = 1;
        --m_left;
        return true;
    }

    // Moves the bytes not yet taken to the front and reads more behind them, when the stream
    // holds enough for count; nothing is lost when it does not.
    bool Gather(int count)
    {
        const int kept = m_end - m_next;
        const int wanted = std::min({kRunBytes - kept, m_left, m_in.GetNumberOfUnreadBits() / 8});
        if (kept + wanted < count)
            return false;
        std::memmove(m_run, m_run + m_next, static_cast<size_t>(kept));
        m_next = 0;
        m_end = kept;
        if (!m_in.ReadBytes(m_run + kept, wanted))
            return false;
        m_end += wanted;
        m_left -= wanted;
        return true;
    }

    IBitStream& m_in;
    int m_left;
    int m_next = 0;
    int m_end = 0;
    uint8_t m_run[kRunBytes];
};

}  // namespace tkx
