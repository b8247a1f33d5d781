// The same noise on every run: a linear congruential generator's high bits in -1..1.
#pragma once

namespace soundgen {

constexpr double kTwoPi = 6.283185307179586;

class Noise {
public:
    double Next()
    {
        m_state = m_state * 1103515245u + 12345u;
        return ((m_state >> 16) & 0x7FFF) / 16383.5 - 1.0;
    }

private:
    unsigned m_state = 12345;
};

}  // namespace soundgen
