#include "support/TempFolder.h"
#include "tools/soundgen/DemoSounds.h"

#include <gtest/gtest.h>
#include <sndfile.h>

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
    EXPECT_EQ(files, 24);
}

}  // namespace
