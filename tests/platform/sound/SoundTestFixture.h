// The fixture of the sound library tests: the library on OpenAL Soft's loopback device with the
// counting file system, tones written into a temporary folder, and measures of what was mixed.
#pragma once
#include "platform/sound/SoundLibrary.h"
#include "platform/sound/SoundOutput.h"
#include "support/TempFolder.h"
#include "support/sound/CountingSoundFiles.h"
#include "support/sound/ToneFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace test {

constexpr int kMixRate = 44100;

// Interleaved stereo frames as mixed.
struct Mix {
    std::vector<int16_t> values;

    double Rms(int channel) const
    {
        double sum = 0;
        for (size_t i = channel; i < values.size(); i += 2)
            sum += double(values[i]) * values[i];
        return values.empty() ? 0 : std::sqrt(sum / (values.size() / 2));
    }
    int Peak() const
    {
        int peak = 0;
        for (int16_t value : values)
            peak = std::max(peak, std::abs(int(value)));
        return peak;
    }
    int ZeroCrossings(int channel) const
    {
        int crossings = 0;
        for (size_t i = channel + 2; i < values.size(); i += 2)
            crossings += (values[i - 2] < 0) != (values[i] < 0);
        return crossings;
    }
};

class SoundTest : public ::testing::Test {
protected:
    const platform::SoundLibrary& sound = platform::GetSoundLibrary();

    // No test reaches a real sound card, whatever the environment says.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override { CountingSoundFiles::Instance().Clear(); }
    void TearDown() override
    {
        sound.close();
        platform::SelectSoundOutput(platform::SoundOutputKind::Default);
        EXPECT_EQ(CountingSoundFiles::Instance().OpenFiles(), 0);
        CountingSoundFiles::Instance().Clear();
    }

    void StartLoopback(int channels = 8)
    {
        platform::SelectSoundOutput(platform::SoundOutputKind::Loopback);
        ASSERT_TRUE(sound.init(kMixRate, channels, 0)) << sound.lastError();
        sound.setFileCallbacks(CountingSoundFiles::Callbacks());
    }

    // Writes the tone into the temporary folder and registers the file under name.
    std::string AddTone(const std::string& name, const Tone& tone)
    {
        const std::string path = m_folder / name;
        EXPECT_TRUE(WriteTone(path, tone)) << name;
        CountingSoundFiles::Instance().AddFromDisk(name, path);
        return name;
    }

    Mix Render(double seconds)
    {
        Mix mix;
        const int frames = static_cast<int>(seconds * kMixRate);
        mix.values.resize(2 * frames);
        EXPECT_TRUE(platform::RenderSoundFrames(mix.values.data(), frames));
        return mix;
    }

    platform::SoundSample* LoadTone(const std::string& name, const Tone& tone, unsigned mode = platform::kSound2D)
    {
        AddTone(name, tone);
        platform::SoundSample* sample = sound.loadSample(platform::kAnySampleSlot, name.c_str(), mode);
        EXPECT_NE(sample, nullptr) << name << " error " << sound.lastError();
        return sample;
    }

    TempFolder m_folder;
};

}  // namespace test
