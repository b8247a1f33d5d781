// A stack of 64 entries of one device state, for the render-state groups and the transform
// stacks: entry 0 is the bottom and the top is the entry at the index. A push copies the top into
// the next entry; on a full stack the index stays at 63 and entry 62 is copied over the top. A
// pop at the bottom leaves the index at 0. Both answer whether they stayed inside the limit, so
// that callers can report a caller error without anything being written outside the entries.
#pragma once
#include <cstdint>

namespace tkx {

template <typename T>
class DeviceStack {
public:
    static constexpr int32_t kDepth = 64;

    T& Top() { return m_entries[m_index]; }
    const T& Top() const { return m_entries[m_index]; }
    int32_t Index() const { return m_index; }
    // Index 0 with this value at the bottom.
    void Reset(const T& bottom)
    {
        m_index = 0;
        m_entries[0] = bottom;
    }
    // False when the stack was full.
    bool Push()
    {
        const bool room = m_index < kDepth - 1;
        const int32_t top = room ? m_index + 1 : m_index;
        m_entries[top] = m_entries[top - 1];
        m_index = top;
        return room;
    }
    // False at the bottom.
    bool Pop()
    {
        if (m_index == 0)
            return false;
        --m_index;
        return true;
    }

private:
    T m_entries[kDepth] = {};
    int32_t m_index = 0;
};

}  // namespace tkx
