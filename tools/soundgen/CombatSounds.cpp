#include "tools/soundgen/DemoSounds.h"

#include "tools/soundgen/Noise.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// 300 ms: two metallic clacks, at the start and at 160 ms, each a noise tick over a 1.8 kHz
// ring that dies within 30 ms, the second one louder: a magazine out and a new one in.
std::vector<float> MakeWeaponRecharge()
{
    const int frames = kDemoRate * 300 / 1000, second = kDemoRate * 160 / 1000;
    std::vector<float> values(frames);
    Noise noise;
    for (int i = 0; i < frames; ++i) {
        const bool late = i >= second;
        const double t = static_cast<double>(late ? i - second : i) / kDemoRate;
        const double level = late ? 0.7 : 0.45;
        values[i] = static_cast<float>(level * (0.6 * std::exp(-t / 0.01) * std::sin(kTwoPi * 1800 * t) +
                                                0.4 * std::exp(-t / 0.003) * noise.Next()));
    }
    return values;
}

// 450 ms: one honk of a truck's air horn, 220 Hz with its odd harmonics (a reedy, square-like
// tone), settling from 5 Hz sharp to pitch in the first 50 ms, with 15 ms ramps at both ends.
std::vector<float> MakeVehicleHorn()
{
    const int frames = kDemoRate * 450 / 1000, ramp = kDemoRate * 15 / 1000;
    std::vector<float> values(frames);
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        phase += kTwoPi * (220 + 5 * std::exp(-t / 0.05)) / kDemoRate;
        double tone = 0;
        for (int harmonic = 1; harmonic <= 7; harmonic += 2)
            tone += std::sin(harmonic * phase) / harmonic;
        const double level =
            std::min({1.0, static_cast<double>(i) / ramp, static_cast<double>(frames - 1 - i) / ramp});
        values[i] = static_cast<float>(0.45 * level * tone);
    }
    return values;
}

}  // namespace soundgen
