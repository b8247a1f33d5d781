// The sounds and music servers of a started application through the real sound manager on
// OpenAL Soft's loopback device, with the shipped descriptors and audio: a looping engine hum
// on a node that drives past the listener from left to right, then a music track by name. The
// channel, the node's position and the levels of each quarter second go to the log and the
// test's output.
#include "Engine/ApplicationDoubles.h"

#include "Core/file/FileServer.h"
#include "Engine/scene/servers/ServerLists.h"
#include "SoundSourceNodeDouble.h"
#include "platform/sound/SoundOutput.h"
#include "sound/ISoundManager.h"
#include "support/CVarOverride.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace apptest {
namespace {

using servertest::SoundSourceNodeDouble;
using tkx::tkxApplication;

constexpr int kMixRate = 44100;
constexpr int kFramesPerSecond = 40;
constexpr int kFramesPerWindow = kFramesPerSecond / 4;

// The levels of one stretch of the mix: root mean square per channel and the amplitude of one
// frequency (Goertzel) on the left.
struct Levels {
    double left = 0, right = 0, tone = 0;
};

Levels Measure(const std::vector<int16_t>& mix, double frequency)
{
    const size_t frames = mix.size() / 2;
    double left = 0, right = 0, previous = 0, before = 0;
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / kMixRate);
    for (size_t i = 0; i < frames; ++i) {
        left += double(mix[2 * i]) * mix[2 * i];
        right += double(mix[2 * i + 1]) * mix[2 * i + 1];
        const double next = mix[2 * i] + coefficient * previous - before;
        before = previous;
        previous = next;
    }
    const double power = previous * previous + before * before - coefficient * previous * before;
    return {std::sqrt(left / frames), std::sqrt(right / frames), 2 * std::sqrt(power) / frames};
}

std::vector<int16_t> Render(double seconds)
{
    std::vector<int16_t> mix(2 * size_t(seconds * kMixRate));
    EXPECT_TRUE(platform::RenderSoundFrames(mix.data(), int(mix.size() / 2)));
    return mix;
}

void Report(const CStr& line)
{
    tkx::LogLine(tkx::LOG_INFO, line);
    std::printf("%s\n", line.c_str());
}

class SoundServersPlayback : public ApplicationTest {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    // The source tree's data folder is the game folder for relative paths while the test runs.
    SoundServersPlayback() : m_previous(std::filesystem::current_path())
    {
        const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
        EXPECT_NE(source, nullptr);
        std::filesystem::current_path(source ? source : ".");
        m_files.Reset(R"(data\datasources.txt)");
        platform::SelectSoundOutput(platform::SoundOutputKind::Loopback);
    }
    ~SoundServersPlayback() override
    {
        app.reset();
        platform::SelectSoundOutput(platform::SoundOutputKind::Default);
        std::filesystem::current_path(m_previous);
        m_files.Reset(R"(data\datasources.txt)");
    }

    std::filesystem::path m_previous;
    tkx::FileServer& m_files = *tkx::g_Kernel->GetFileServer();
    test::CVarOverride m_sound{CVAR(snd_Enable), "yes"};
    test::CVarOverride m_music{CVAR(mus_Enable), "yes"};
};

TEST_F(SoundServersPlayback, AHumDrivesPastFromLeftToRightAndATrackPlaysByName)
{
    TestApplication& application = Make();
    application.realSound = true;
    ASSERT_TRUE(application.init(CStr(Config().c_str()), nullptr, CStr()));
    tkx::ISoundManager* sound = application.GetSoundManager();
    ASSERT_NE(sound, nullptr);
    auto* sounds = static_cast<SoundsServer*>(application.GetServer(tkxApplication::kSoundsServer));
    DataServer* music = application.GetServer(tkxApplication::kMusicServer);

    // The level asks for the hum, the siren and a track; the common list for the beep, the rain,
    // the weapon recharge, the horn, the hum again and the four combat sounds.
    const std::string level = m_folder.Write(
        "servers.xml", R"(<Servers><SoundsServer><Item id="engine_idle" file="data\sounds\sounds.xml"/>)"
                       R"(<Item id="siren" file="data\sounds\sounds.xml"/></SoundsServer><MusicServer>)"
                       R"(<Item id="battle_theme" file="data\music\music.xml"/></MusicServer></Servers>)");
    ServerLists lists({nullptr, nullptr, nullptr, nullptr, sounds, music, nullptr, nullptr});
    const size_t mark = testlog::Mark();
    ASSERT_TRUE(lists.LoadServers(CStr(level.c_str()), CStr(R"(data\models\commonservers.xml)"), true));
    EXPECT_EQ(testlog::Since(mark).find("rror"), std::string::npos) << testlog::Since(mark);
    ASSERT_EQ(sounds->GetItemCount(), 12);
    EXPECT_STREQ(sounds->GetItemName(1).c_str(), "demo_beep");
    ASSERT_EQ(music->GetItemCount(), 1);

    sound->SetGroupVolume(sound->GetGroupIdByName(CStr("SOUND3D")), 255);
    const CVector origin(0, 0, 0);
    sound->SetListener(origin, origin, CVector(0, 0, 1), CVector(0, 1, 0));

    // Two seconds from x = -30 to x = 30, ten units ahead of the listener.
    SoundSourceNodeDouble hum(*sounds, sounds->GetItemByName(CStr("engine_idle"), true));
    std::vector<Levels> windows;
    std::vector<int16_t> window;
    for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
        const float x = -30.0f + 60.0f * float(frame) / (2 * kFramesPerSecond - 1);
        hum.MoveTo(CVector(x, 0, 10));
        hum.Play();
        sound->Update(1.0 / kFramesPerSecond);
        const std::vector<int16_t> mix = Render(1.0 / kFramesPerSecond);
        window.insert(window.end(), mix.begin(), mix.end());
        if ((frame + 1) % kFramesPerWindow == 0) {
            windows.push_back(Measure(window, 90));
            window.clear();
            char line[160];
            std::snprintf(line, sizeof line, "engine_idle on channel %d at (%.1f, 0.0, 10.0): left %.0f right %.0f",
                          hum.Value(sound_source::kChannel) & 0xFFF, x, windows.back().left, windows.back().right);
            Report(line);
        }
    }
    ASSERT_EQ(windows.size(), 8u);
    EXPECT_GT(windows.front().left, 2 * windows.front().right);
    EXPECT_GT(windows.back().right, 2 * windows.back().left);
    const auto balance = [](const Levels& levels) { return (levels.right + 1) / (levels.left + 1); };
    for (size_t i = 1; i < windows.size(); ++i)
        EXPECT_GT(balance(windows[i]), balance(windows[i - 1])) << i;
    const int humChannel = hum.Value(sound_source::kChannel);
    EXPECT_TRUE(sound->IsPlaying(humChannel));
    hum.Set(sound_source::kPlaying, 0);
    hum.Play();
    EXPECT_FALSE(sound->IsPlaying(humChannel));

    // The track by name, at once: its 110 Hz drone fills the mix that was silent.
    const Levels silence = Measure(Render(0.25), 110);
    ASSERT_TRUE(application.PlayMusic(CStr("Battle_Theme"), false, true));
    sound->Update(0.01);
    const Levels track = Measure(Render(1.0), 110);
    char line[160];
    std::snprintf(line, sizeof line, "battle_theme: 110 Hz at %.0f before and %.0f while it plays", silence.tone,
                  track.tone);
    Report(line);
    EXPECT_LT(silence.tone, 1.0);
    EXPECT_GT(track.tone, 1000.0);

    application.Shutdown();
}

}  // namespace
}  // namespace apptest
