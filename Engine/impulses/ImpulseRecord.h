// An impulse record is what the impulse system dispatches to the game: an impulse switching on or
// off, the input mode it happened in (-1 for records made by state queries) and the pointer
// position and motion of the event that caused it. For the wheel, dx holds the wheel steps.
#pragma once
#include <cstdint>

namespace tkx {

struct ImpulseRecord {
    ImpulseRecord() = default;
    ImpulseRecord(int impulse, bool on, int mode, int16_t x, int16_t y, int16_t dx, int16_t dy)
        : m_impulse(impulse), m_on(on), m_mode(mode), m_x(x), m_y(y), m_dx(dx), m_dy(dy)
    {
    }
    // Position and motion packed in 32 bits each: x (dx) in the low, y (dy) in the high half.
    ImpulseRecord(int impulse, bool on, int mode, uint32_t position, uint32_t motion);

    // The four 16-bit values as floats; any target may be null.
    void GetMouseData(float* x, float* y, float* dx, float* dy) const;
    float GetWheelDelta() const { return m_dx; }

    int32_t m_impulse = -1;
    bool m_on = false;
    int32_t m_mode = -1;
    int16_t m_x = 0;
    int16_t m_y = 0;
    int16_t m_dx = 0;
    int16_t m_dy = 0;
};

}  // namespace tkx
