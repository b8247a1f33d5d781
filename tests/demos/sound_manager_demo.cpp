// Plays through the sound manager on the default output device with the demo sounds of
// data/sounds and two generated music pieces, at 100 frames a second:
//   0-2 s   the 2D click at 0.25, 0.75, 1.25 and 1.75 s
//   2-6 s   the engine hum as a 3D sound circling the listener once at 5 m: ahead at 2 s, right
//           at 3 s, behind at 4 s, left at 5 s
//   6-12 s  music A (330 Hz) fades in over 2 s; at 9 s music B (523 Hz) starts and the two
//           crossfade over 2 s
// With OpenAL Soft's wave output the mix lands in a WAV file:
//   ALSOFT_CONF=tests/sound/alsoft-manager-wave.conf ALSOFT_DRIVERS=wave build/tests/demos/sound_manager_demo
// and its levels per quarter second show the pan and the fade:
//   sox /tmp/sound_manager_demo.wav -b 16 /tmp/demo16.wav && tests/demos/sound_levels.py /tmp/demo16.wav
// (the right channel alone from 2.5 to 3.5 s, the left alone from 4.75 to 5.5 s; 330 Hz rising
// from 6 to 8 s, falling from 9 to 11 s while 523 Hz rises). The demo sounds come from soundgen.
// The data folder is the first argument, the source tree's data/ by default.
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "sound/ISoundManager.h"
#include "support/TempFolder.h"
#include "support/sound/ToneFile.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr int kFramesPerSecond = 100;
constexpr double kRadius = 5.0;

std::string MakeMusic(const test::TempFolder& folder, const char* name, double frequency)
{
    const std::string path = folder / name;
    test::WriteTone(path, {.frequency = frequency, .seconds = 8.0, .rate = 22050, .channels = 2,
                           .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS, .amplitude = 0.4});
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string data = argc > 1 ? argv[1] : SKIDRAIL_DATA_DIR;
    tkx::ISoundManager* sound = tkx::CreateSoundManager();
    sound->AddRef();
    if (!sound->Init(44100, 16, 32, (data + "/sounds/SoundGroups.xml").c_str())) {
        std::printf("the sound manager failed to start\n");
        sound->Release();
        return 1;
    }
    test::TempFolder folder;
    const std::string musicA = MakeMusic(folder, "music_a.ogg", 330), musicB = MakeMusic(folder, "music_b.ogg", 523);
    const int click = sound->CreateSoundByGroupName((data + "/sounds/click.wav").c_str(), 0, "SOUND2D", 4, 128);
    const int hum = sound->CreateSoundByGroupName((data + "/sounds/engine_hum.wav").c_str(), 1, "ENGINE", 1, 128);
    const int music[2] = {sound->CreateStream(musicA.c_str()), sound->CreateStream(musicB.c_str())};
    if (click < 0 || hum < 0 || music[0] < 0 || music[1] < 0) {
        std::printf("a demo sound failed to load (run soundgen into %s?)\n", data.c_str());
        sound->Release();
        return 1;
    }
    sound->SetGroupVolume(sound->GetGroupIdByName(CStr("SOUND2D")), 200);
    sound->SetGroupVolume(sound->GetGroupIdByName(CStr("SOUND3D")), 255);
    sound->SetMusicVolume(200);
    sound->SetMusicFadeTime(2.0f);
    std::printf("groups: SOUND2D %d, SOUND3D %d, ENGINE %d; music 200, fade 2 s\n",
                sound->GetGroupVolume(sound->GetGroupIdByName(CStr("SOUND2D"))),
                sound->GetGroupVolume(sound->GetGroupIdByName(CStr("SOUND3D"))),
                sound->GetGroupVolume(sound->GetGroupIdByName(CStr("ENGINE"))));

    // Engine frame: x right, y backward, z up, as the manager maps it onto the library's.
    const CVector origin(0, 0, 0), forward(0, -1, 0), top(0, 0, 1);
    sound->SetListener(origin, origin, forward, top);
    int humChannel = -1;
    int musicChannels[2] = {-1, -1};
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame <= 12 * kFramesPerSecond; ++frame) {
        const double t = static_cast<double>(frame) / kFramesPerSecond;
        if (frame % 50 == 25 && frame < 200) {
            std::printf("%5.2f s: click on channel %d\n", t, sound->PlaySound(click, false) & 0xFFF);
        }
        if (frame >= 200 && frame <= 600) {
            const double angle = 2 * M_PI * (t - 2.0) / 4.0;
            const CVector position(static_cast<float>(kRadius * std::sin(angle)),
                                   static_cast<float>(-kRadius * std::cos(angle)), 0);
            if (frame == 200) {
                humChannel = sound->PlaySound3D(hum, position, origin, true);
                std::printf("%5.2f s: engine hum circling on channel %d\n", t, humChannel & 0xFFF);
            } else {
                sound->SetChannelPosition(humChannel, position, origin);
            }
            if (frame == 600) {
                sound->StopChannel(humChannel);
                std::printf("%5.2f s: engine hum stopped\n", t);
            }
        }
        if (frame == 600 || frame == 900) {
            const int handle = musicChannels[frame == 900] = sound->PlayStream(music[frame == 900], true, false);
            std::printf("%5.2f s: music %c on channel %d\n", t, frame == 900 ? 'B' : 'A', handle & 0xFFF);
        }
        if (frame == 1000 || frame == 1150)
            std::printf("%5.2f s: music A %s, music B %s\n", t, sound->IsPlaying(musicChannels[0]) ? "plays" : "stopped",
                        sound->IsPlaying(musicChannels[1]) ? "plays" : "stopped");
        sound->Update(1.0 / kFramesPerSecond);
        std::this_thread::sleep_until(start + std::chrono::microseconds((frame + 1) * 1000000LL / kFramesPerSecond));
    }
    unsigned current = 0, peak = 0;
    sound->GetMemoryStats(&current, &peak);
    std::printf("decoded sample data: %u bytes, peak %u\n", current, peak);
    sound->Release();
    return 0;
}
