#include "tools/soundgen/DemoSounds.h"

#include "tools/soundgen/Noise.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// A blast's body: noise through a one-pole low-pass of the cutoff over a decaying thump, with the
// time constant of the decay, scaled to the peak level.
std::vector<float> MakeBlast(int milliseconds, double cutoffHz, double decaySeconds, double peak, double thumpHz)
{
    const int frames = kDemoRate * milliseconds / 1000;
    std::vector<float> values(frames);
    Noise noise;
    const double smoothing = 1.0 - std::exp(-kTwoPi * cutoffHz / kDemoRate);
    double filtered = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        filtered += smoothing * (noise.Next() - filtered);
        const double thump = std::sin(kTwoPi * thumpHz * t) * std::exp(-t / (decaySeconds * 0.5));
        // 1 ms in, 10 ms out: no click at either end.
        const double fade = std::min({1.0, static_cast<double>(i) / (kDemoRate / 1000),
                                      static_cast<double>(frames - 1 - i) / (kDemoRate / 100)});
        values[i] = static_cast<float>(fade * std::exp(-t / decaySeconds) * (0.7 * thump + 2.0 * filtered));
    }
    float loudest = 0;
    for (const float value : values)
        loudest = std::max(loudest, std::fabs(value));
    for (float& value : values)
        value = static_cast<float>(value * peak / loudest);
    return values;
}

}  // namespace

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

// 350 ms: a cannon's or shotgun's report, a sharp crack over a 70 Hz thump.
std::vector<float> MakeGunShot()
{
    return MakeBlast(350, 2500, 0.07, 0.7, 70);
}

// 400 ms that loop without a seam: four cracks of a machine gun firing 600 rounds a minute, each
// 100 ms apart and dying within 40 ms, so the loop goes on as long as the gun fires.
std::vector<float> MakeMachineGunBurst()
{
    const int period = kDemoRate / 10;
    const std::vector<float> crack = MakeBlast(100, 3500, 0.018, 0.6, 110);
    std::vector<float> values(static_cast<size_t>(period) * 4);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = crack[i % static_cast<size_t>(period)];
    return values;
}

// 150 ms: a bullet striking, a short bright tick.
std::vector<float> MakeBulletImpact()
{
    return MakeBlast(150, 5000, 0.02, 0.5, 240);
}

// 900 ms: a shell's or a vehicle's explosion, a dull roar over a 45 Hz thump.
std::vector<float> MakeExplosion()
{
    return MakeBlast(900, 700, 0.25, 0.7, 45);
}

}  // namespace soundgen
