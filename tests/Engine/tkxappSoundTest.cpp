// The application with its own sound manager on the real sound library (OpenAL Soft's null
// output): made and started from the sound variables with the shipped groups file, driven by
// the frames, paused by deactivation and released at shutdown.
#include "ApplicationDoubles.h"

#include "Core/stringtkx.h"
#include "sound/ISoundManager.h"
#include "support/CVarOverride.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace apptest {
namespace {

using tkx::g_Kernel;

class ApplicationSound : public ApplicationTest {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    static std::string Data(const std::string& name)
    {
        const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
        return std::string(source ? source : "..") + "/data/" + name;
    }

    // Frames with real time passing between them (the fades run on the timer's frame time).
    static void Frames(TestApplication& application, int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            application.Frame();
        }
    }

    test::CVarOverride m_groups{CVAR(snd_pathToSoundGroups), Data("sounds/SoundGroups.xml").c_str()};
    test::CVarOverride m_channels{CVAR(snd_MaxSounds), "24"};
};

TEST_F(ApplicationSound, RealManagerStartsFollowsTheFramesAndIsReleased)
{
    const size_t mark = testlog::Mark();
    TestApplication& application = Make();
    application.realSound = true;
    ASSERT_TRUE(application.init(CStr(Config().c_str()), nullptr, CStr()));
    application.SendEvent(tkx::AE_ACTIVATE, 1);
    tkx::ISoundManager* sound = application.GetSoundManager();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(CVAR(snd_Enable).GetB());
    EXPECT_EQ(sound->GetGroupIdByName(CStr("ENGINE_IDLE")), 4);

    // Music started with a crossfade rises with the frames, stands still while the application
    // is inactive and goes on once it is active again.
    const int music = sound->CreateStream(Data("sounds/engine_hum.wav").c_str());
    const int channel = sound->PlayStream(music, true, false);
    ASSERT_NE(channel, -1);
    EXPECT_EQ(sound->GetChannelVolume(channel), 0);
    Frames(application, 5);
    const int rising = sound->GetChannelVolume(channel);
    EXPECT_GT(rising, 0);
    application.SendEvent(tkx::AE_ACTIVATE, 0);
    Frames(application, 5);
    EXPECT_EQ(sound->GetChannelVolume(channel), rising);
    application.SendEvent(tkx::AE_ACTIVATE, 1);
    Frames(application, 5);
    EXPECT_GT(sound->GetChannelVolume(channel), rising);
    EXPECT_TRUE(sound->IsPlaying(channel));

    application.Shutdown();
    EXPECT_EQ(application.GetSoundManager(), nullptr);
    const std::string log = testlog::Since(mark);
    size_t at = 0;
    for (const char* line : {"Max sound channels available: 24", "Sound is inited successfully", "Deleting all sounds...",
                             "Closing FMOD...", "Sound is uninstalled"}) {
        const size_t found = log.find(line, at);
        EXPECT_NE(found, std::string::npos) << line;
        at = found == std::string::npos ? at : found;
    }
}

// A groups file that can't be read leaves sound off; the half-started manager closes the
// library, so a later manager starts again.
TEST_F(ApplicationSound, MissingGroupsFileTurnsSoundOffAndClosesTheLibrary)
{
    test::CVarOverride missing(CVAR(snd_pathToSoundGroups), Data("sounds/NoSuchGroups.xml").c_str());
    const size_t mark = testlog::Mark();
    TestApplication& application = Make();
    application.realSound = true;
    ASSERT_TRUE(application.init(CStr(Config().c_str()), nullptr, CStr()));
    EXPECT_EQ(application.GetSoundManager(), nullptr);
    EXPECT_FALSE(CVAR(snd_Enable).GetB());
    EXPECT_FALSE(CVAR(mus_Enable).GetB());
    const std::string log = testlog::Since(mark);
    for (const char* line : {"Error initing sound server: ", "Warning: sound was not inited after trial 3",
                             "ERROR! tkxApplication::CreateSound -- cannot init sound", "Closing FMOD..."})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    application.Shutdown();

    tkx::ISoundManager* again = tkx::CreateSoundManager();
    again->AddRef();
    EXPECT_TRUE(again->Init(22050, 16, 8, Data("sounds/SoundGroups.xml").c_str()));
    again->Release();
}

}  // namespace
}  // namespace apptest
