// The in-game music loops, the town ambience and the rain, all of which repeat without a seam:
// every tone has a whole number of cycles in its loop and every note has died away before the
// loop ends; the rain's noise fades its end into its start.
#include "tools/soundgen/DemoSounds.h"

#include "tools/soundgen/Noise.h"

#include <cmath>

namespace soundgen {

namespace {

constexpr int kLoopSeconds = 4;

// One stereo frame of a loop: the value at time t, and how much of it goes to the left ear.
struct Frame {
    double value;
    double left;
};

template <class Voice> std::vector<float> MakeLoop(Voice voice)
{
    const int frames = kLoopSeconds * kDemoRate;
    std::vector<float> values(2 * frames);
    for (int i = 0; i < frames; ++i) {
        const Frame frame = voice(static_cast<double>(i) / kDemoRate);
        values[2 * i] = static_cast<float>(frame.value * 2 * frame.left);
        values[2 * i + 1] = static_cast<float>(frame.value * 2 * (1 - frame.left));
    }
    return values;
}

// The time since the last of the strikes that come every step seconds.
double SinceStrike(double t, double step)
{
    return std::fmod(t, step);
}

}  // namespace

// A calm line of half-second notes over a 147 Hz drone, wandering from ear to ear.
std::vector<float> MakeDrivingLoop()
{
    constexpr double kNotes[] = {294, 370, 440, 370, 294, 440, 587, 440};
    return MakeLoop([&](double t) {
        const int note = static_cast<int>(t / 0.5) % 8;
        const double tone = 0.25 * std::exp(-SinceStrike(t, 0.5) / 0.25) * std::sin(kTwoPi * kNotes[note] * t);
        return Frame {0.15 * std::sin(kTwoPi * 147 * t) + tone, 0.5 + 0.3 * std::sin(kTwoPi * 0.25 * t)};
    });
}

// Two tones of 660 and 880 Hz taking turns every quarter second over an 82 Hz pulse.
std::vector<float> MakeAlarmLoop()
{
    return MakeLoop([](double t) {
        const double frequency = static_cast<int>(t / 0.25) % 2 == 0 ? 660 : 880;
        const double tone = 0.2 * std::exp(-SinceStrike(t, 0.25) / 0.12) * std::sin(kTwoPi * frequency * t);
        const double pulse = 0.2 * std::exp(-SinceStrike(t, 0.5) / 0.1) * std::sin(kTwoPi * 82 * t);
        return Frame {tone + pulse, 0.5};
    });
}

// A driving 55 and 110 Hz drone, a 330 Hz stab every eighth of a second and a noise hit on
// every quarter.
std::vector<float> MakeBattleLoop()
{
    Noise noise;
    return MakeLoop([&](double t) {
        const double stab = 0.15 * std::exp(-SinceStrike(t, 0.125) / 0.03) * std::sin(kTwoPi * 330 * t);
        const double hit = 0.15 * std::exp(-SinceStrike(t, 0.25) / 0.02) * noise.Next();
        const double drone = 0.12 * (std::sin(kTwoPi * 55 * t) + std::sin(kTwoPi * 110 * t));
        return Frame {drone + stab + hit, 0.55};
    });
}

// The player's own calm track: a C major chord swelling in and out once.
std::vector<float> MakeCustomPeace()
{
    return MakeLoop([](double t) {
        const double chord = std::sin(kTwoPi * 261.5 * t) + std::sin(kTwoPi * 329.75 * t) + std::sin(kTwoPi * 392 * t);
        return Frame {0.12 * std::sin(kTwoPi * t / (2 * kLoopSeconds)) * chord, 0.5};
    });
}

// The player's own battle track: a hard 220 Hz tone beating against 223 Hz, struck every
// third of a second.
std::vector<float> MakeCustomBattle()
{
    return MakeLoop([](double t) {
        const double tone = std::tanh(3 * std::sin(kTwoPi * 220 * t)) + 0.5 * std::sin(kTwoPi * 223 * t);
        return Frame {0.2 * std::exp(-SinceStrike(t, 1.0 / 3) / 0.15) * tone, 0.5};
    });
}

// One second of a shop: a murmur of noise swelling twice over a 120 Hz hum.
std::vector<float> MakeShopAmbience()
{
    std::vector<float> values(kDemoRate);
    Noise noise;
    double murmur = 0;
    for (int i = 0; i < kDemoRate; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        murmur = 0.97 * murmur + 0.03 * noise.Next();  // a low-passed noise
        const double level = 0.6 + 0.4 * std::sin(kTwoPi * 2 * t);
        values[i] = static_cast<float>(2.5 * level * murmur + 0.05 * std::sin(kTwoPi * 120 * t));
    }
    return values;
}

// One second of a workshop: a metallic hammer blow every half second over a 60 Hz hum.
std::vector<float> MakeWorkshopAmbience()
{
    std::vector<float> values(kDemoRate);
    for (int i = 0; i < kDemoRate; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        const double since = SinceStrike(t, 0.5);
        const double blow = std::exp(-since / 0.04) * (0.3 * std::sin(kTwoPi * 1200 * t) + 0.2 * std::sin(kTwoPi * 2700 * t));
        values[i] = static_cast<float>(blow + 0.1 * std::sin(kTwoPi * 60 * t));
    }
    return values;
}

// Two seconds of rain: a steady hiss of high-passed noise under drops that strike at random,
// each a short tick of noise that dies in 4 ms. The last 50 ms fade into the first, so the loop
// has no seam.
std::vector<float> MakeRain()
{
    constexpr int kFrames = 2 * kDemoRate;
    constexpr int kFade = kDemoRate / 20;
    std::vector<float> values(kFrames + kFade);
    Noise noise;
    double previous = 0, hiss = 0, drop = 0;
    for (int i = 0; i < kFrames + kFade; ++i) {
        const double white = noise.Next();
        hiss = 0.7 * hiss + 0.3 * (white - previous);  // a soft high pass
        previous = white;
        if (noise.Next() > 0.9985)
            drop = 0.4 + 0.3 * noise.Next();
        drop *= 0.985;
        values[i] = static_cast<float>(0.35 * hiss + drop * white);
    }
    for (int i = 0; i < kFade; ++i) {
        const float t = static_cast<float>(i) / kFade;
        values[i] = values[i] * t + values[kFrames + i] * (1.0f - t);
    }
    values.resize(kFrames);
    return values;
}

}  // namespace soundgen
