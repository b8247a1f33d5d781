// Sound files for the sound tests, benchmarks and demonstrations, written with libsndfile:
// sine tones (optionally sweeping from left to right), noise, mono or stereo, 8 or 16 bits, any
// rate and length, in any container libsndfile writes.
#pragma once
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace test {

struct Tone {
    enum class Shape { Sine, Noise };
    Shape shape = Shape::Sine;
    double frequency = 441.0;  // Hz, of the sine
    double seconds = 0.5;
    int rate = 22050;
    int channels = 1;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    double amplitude = 0.5;
    bool sweep = false;  // stereo only: the level moves from the left channel to the right
};

inline std::vector<float> ToneValues(const Tone& tone)
{
    const int64_t frames = static_cast<int64_t>(std::llround(tone.seconds * tone.rate));
    std::vector<float> values(static_cast<size_t>(frames) * tone.channels);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (int64_t frame = 0; frame < frames; ++frame) {
        const double value = tone.shape == Tone::Shape::Sine
                                 ? std::sin(2 * M_PI * tone.frequency * frame / tone.rate)
                                 : noise(random);
        for (int channel = 0; channel < tone.channels; ++channel) {
            double level = tone.amplitude;
            if (tone.sweep && tone.channels == 2) {
                const double right = static_cast<double>(frame) / frames;
                level *= channel == 0 ? 1 - right : right;
            }
            values[frame * tone.channels + channel] = static_cast<float>(value * level);
        }
    }
    return values;
}

// Writes the tone to path; false when libsndfile can't.
inline bool WriteTone(const std::string& path, const Tone& tone)
{
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = tone.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const std::vector<float> values = ToneValues(tone);
    const sf_count_t frames = static_cast<sf_count_t>(values.size() / tone.channels);
    const bool written = sf_writef_float(file, values.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

}  // namespace test
