#include "support/TempFolder.h"
#include "tools/soundgen/DemoSounds.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

// The generator writes the shipped files byte for byte: the sounds mono at the manager's rate,
// the music stereo tracks of four seconds.
TEST(DemoSounds, TheGeneratorWritesTheShippedSoundsAndMusicAgain)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path data = std::filesystem::path(source) / "data";
    test::TempFolder folder;
    ASSERT_TRUE(soundgen::WriteDemoSounds(folder.path().string()));
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const std::filesystem::path name = std::filesystem::relative(entry.path(), folder.path());
        EXPECT_EQ(test::ReadWholeFile(entry.path().string()), test::ReadWholeFile((data / name).string())) << name;
        SF_INFO info{};
        SNDFILE* file = sf_open(entry.path().c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << name;
        const bool music = name.begin()->string() == "music";
        EXPECT_EQ(info.samplerate, soundgen::kDemoRate) << name;
        EXPECT_EQ(info.channels, music ? 2 : 1) << name;
        if (music) {
            EXPECT_EQ(info.frames, 4 * soundgen::kDemoRate) << name;
        }
        sf_close(file);
    }
    EXPECT_EQ(files, 28);
}

// The combat sounds are as long as their use needs, peak a few decibels under full scale and
// end in silence; the machine gun's burst also starts in it, so its loop has no seam.
TEST(DemoSounds, CombatSoundsHaveTheirLengthsAndLevels)
{
    struct Case {
        const char* name;
        std::vector<float> values;
        int milliseconds;
        float peak;
    };
    const Case cases[] = {
        {"gun shot", soundgen::MakeGunShot(), 350, 0.7f},
        {"machine gun burst", soundgen::MakeMachineGunBurst(), 400, 0.6f},
        {"bullet impact", soundgen::MakeBulletImpact(), 150, 0.5f},
        {"explosion", soundgen::MakeExplosion(), 900, 0.7f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.values.size(), size_t(soundgen::kDemoRate * c.milliseconds / 1000)) << c.name;
        float peak = 0.0f;
        for (const float value : c.values)
            peak = std::max(peak, std::fabs(value));
        EXPECT_NEAR(peak, c.peak, 1e-4f) << c.name;
        EXPECT_NEAR(c.values.back(), 0.0f, 1e-6f) << c.name;
    }
    EXPECT_LT(std::fabs(cases[1].values.front()), 0.02f) << "the loop starts where it ends";
}

}  // namespace
