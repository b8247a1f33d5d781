#include "tools/soundgen/DemoSounds.h"

#include <sndfile.h>

#include <cmath>
#include <filesystem>

namespace soundgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

// A 2.5 kHz ping over a short noise tick, decaying within a few milliseconds.
std::vector<float> MakeClick()
{
    const int frames = kDemoRate * 40 / 1000;
    std::vector<float> values(frames);
    unsigned noise = 12345;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        noise = noise * 1103515245u + 12345u;
        const double tick = ((noise >> 16) & 0x7FFF) / 16383.5 - 1.0;
        values[i] = static_cast<float>(0.6 * std::exp(-t / 0.008) * std::sin(kTwoPi * 2500 * t) +
                                       0.3 * std::exp(-t / 0.002) * tick);
    }
    return values;
}

// A 90 Hz fundamental with falling harmonics, its level beating at 15 Hz; every component has
// a whole number of cycles in the second, so the end meets the start.
std::vector<float> MakeEngineHum()
{
    std::vector<float> values(kDemoRate);
    for (int i = 0; i < kDemoRate; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        double value = 0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            value += std::sin(kTwoPi * 90 * harmonic * t) / harmonic;
        value *= 0.8 + 0.2 * std::sin(kTwoPi * 15 * t);
        values[i] = static_cast<float>(0.3 * value);
    }
    return values;
}

// A rising sweep of 120 ms, 300 to 900 Hz, fading in and out: a window starting to move.
std::vector<float> MakeAnimationMove()
{
    const int frames = kDemoRate * 120 / 1000;
    std::vector<float> values(frames);
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double f = static_cast<double>(i) / frames;
        phase += kTwoPi * (300 + 600 * f) / kDemoRate;
        values[i] = static_cast<float>(0.4 * std::sin(kTwoPi * 0.5 * f) * std::sin(phase));
    }
    return values;
}

// A low 70 ms thud: 140 Hz decaying fast, a window coming to rest.
std::vector<float> MakeAnimationStop()
{
    const int frames = kDemoRate * 70 / 1000;
    std::vector<float> values(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        values[i] = static_cast<float>(0.7 * std::exp(-t / 0.015) * std::sin(kTwoPi * 140 * t));
    }
    return values;
}

bool WriteMonoWav(const std::string& path, const std::vector<float>& values)
{
    SF_INFO info{};
    info.samplerate = kDemoRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto frames = static_cast<sf_count_t>(values.size());
    const bool written = sf_writef_float(file, values.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

bool WriteDemoSounds(const std::string& soundsFolder)
{
    std::error_code error;
    std::filesystem::create_directories(soundsFolder + "/ui", error);
    return WriteMonoWav(soundsFolder + "/click.wav", MakeClick()) &&
           WriteMonoWav(soundsFolder + "/engine_hum.wav", MakeEngineHum()) &&
           WriteMonoWav(soundsFolder + "/ui/click.wav", MakeClick()) &&
           WriteMonoWav(soundsFolder + "/ui/anim_move.wav", MakeAnimationMove()) &&
           WriteMonoWav(soundsFolder + "/ui/anim_stop.wav", MakeAnimationStop());
}

}  // namespace soundgen
