// The game's music at work in the game folder (build/game by default, or the first argument):
// block music from data/music/blocks/MusicBlocks.xml through the music server and the sound
// manager, and radio phrases from data/sounds/radio, at 100 frames a second:
//   0-6 s    driving: the driving loop of a random block of the level's two ("dust", "iron")
//   6-12 s   battle: the block's battle track crossfades in over 1.5 s
//   10.5 s   a raider's radio call as he dies ("I'm hit! I'm going down!")
//   12-18 s  driving again: another random pick among the level's blocks
//   15 s     a trader's call on first sight ("Careful out there, driver.")
// (a message kind counts as heard at time 0, so the radio holds back during the first ten
// seconds of the process). With OpenAL Soft's wave output the mix lands in a WAV file:
//   ALSOFT_CONF=$PWD/tests/sound/alsoft-music-wave.conf ALSOFT_DRIVERS=wave build/tests/demos/music_demo
// (the configuration path must be absolute: the demo enters the game folder) and the music
// manager's log lines close the output. The game, its profile and its level
// descriptions are the test doubles.
#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/servers/MusicServer.h"
#include "Game/music/BlockMusicManager.h"
#include "Game/music/RadioEngine.h"
#include "sound/ISoundManager.h"
#include "support/TempFolder.h"
#include "support/music/FakeGameMusic.h"
#include "support/sound/SoundApplication.h"
#include "support/demos/DemoGameFolder.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 100;
constexpr int kSeconds = 18;
constexpr const char* kTracks[] = {"drive_loop", "alarm_loop", "battle_loop", "menu_theme", "battle_theme"};

struct Cue {
    int frame;
    const char* what;
};

void PrintMusicLogLines()
{
    if (!tkx::g_Kernel->m_log)
        return;
    std::istringstream lines(test::ReadWholeFile(tkx::g_Kernel->m_log->GetPath().c_str()));
    for (std::string line; std::getline(lines, line);)
        if (line.find("BlockMusicManager: ") != std::string::npos)
            std::printf("log: %s\n", line.substr(line.find("BlockMusicManager: ")).c_str());
}

void Run(tkx::ISoundManager* sound)
{
    MusicServer music(sound);
    music.Activate();
    for (const char* track : kTracks)
        if (music.LoadItem("file:", CStr(track)) == -1)
            std::printf("track %s did not load\n", track);
    test::SoundApplication application(sound, &music);
    test::FakeProfile profile;
    profile.SetParam(PP_NUM_RADIO_REPLIES_COEFF, tkx::AIParam(1.0f));
    test::FakeLevelInfos levels;
    levels.levels["demo"] = {"dust", "iron"};
    test::FakeGameMusic game;
    game.profile = &profile;
    game.levelInfos = &levels;
    game.level = "demo";

    tkx::SRand(3);
    BlockMusicManager blocks(&game);
    blocks.Init();
    blocks.OnLevelLoaded();
    blocks.SelectBlocks();
    RadioEngine radio(&game);
    radio.Init();

    const Cue cues[] = {{0, "driving"}, {600, "battle"}, {1050, "radio: raiders"}, {1200, "driving"},
                        {1500, "radio: traders"}};
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame <= kSeconds * kFramesPerSecond; ++frame) {
        tkx::g_Kernel->GetTimer()->Tick();
        for (const Cue& cue : cues) {
            if (cue.frame != frame)
                continue;
            const std::string what = cue.what;
            if (what == "driving" || what == "battle")
                blocks.SetMusicType(what == "driving" ? BlockMusicManager::kDriving : BlockMusicManager::kBattle);
            else if (what == "radio: raiders")
                radio.PostMessage(1100, 0, CStr("enemy_self_died"));
            else
                radio.PostMessage(1200, 1, CStr("neutral_first_see_other"));
        }
        const int channel = radio.GetChannel();
        blocks.Update();
        radio.Update();
        if (radio.GetChannel() != channel && radio.GetChannel() != -1)
            std::printf("%5.2f s: radio phrase on channel %d\n", double(frame) / kFramesPerSecond, radio.GetChannel() & 0xFFF);
        for (const Cue& cue : cues)
            if (cue.frame == frame)
                std::printf("%5.2f s: %s, block %d\n", double(frame) / kFramesPerSecond, cue.what, blocks.GetCurrentBlock());
        sound->Update(1.0 / kFramesPerSecond);
        std::this_thread::sleep_until(start + std::chrono::microseconds((frame + 1) * 1000000LL / kFramesPerSecond));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!testsupport::EnterGameFolder(argc > 1 ? fs::path(argv[1]) : testsupport::DefaultGameFolder(), "music_demo"))
        return 1;
    tkx::ISoundManager* sound = tkx::CreateSoundManager();
    sound->AddRef();
    if (!sound->Init(44100, 16, 32, R"(data\sounds\SoundGroups.xml)")) {
        std::printf("the sound manager failed to start\n");
        sound->Release();
        return 1;
    }
    sound->SetMusicVolume(200);
    sound->SetMusicFadeTime(1.5f);
    sound->SetGroupVolume(sound->GetGroupIdByName(CStr("SOUND2D")), 255);
    Run(sound);
    sound->Release();
    PrintMusicLogLines();
    return 0;
}
