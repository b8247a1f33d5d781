// video_demo [GAME_FOLDER] [OUT_FOLDER]
//
// Plays data\video\demo.wmv through the video player headless, on a 640 x 480 render device of
// its own and with the sound library on OpenAL Soft's loopback device, at snd_2dVolume 100.
// The demo mixes the sound 20 ms at a time, and that sound is the clock the pictures follow,
// so every run draws the same frames. Writes the first pictures drawn after 0.5, 1.0 and 1.5 s
// of sound as OUT_FOLDER/video_0.5.png, video_1.0.png, video_1.5.png and the mixed sound as
// OUT_FOLDER/video_sound.wav (default build/screens), and prints the pictures drawn, the
// seconds mixed and the sound's level. Run inside the game folder (default build/game);
// headless machines run it with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/video/VideoPlayer.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/ReadBackImage.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/sound/SoundOutput.h"
#include "support/HeadlessApplication.h"
#include "tests/demos/UiScreen.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480, kMixRate = 44100, kStepFrames = kMixRate / 50;
constexpr int kMaxSteps = 400;
constexpr const char* kClip = R"(data\video\demo.wmv)";

bool WriteWav(const std::string& path, const std::vector<int16_t>& values)
{
    SF_INFO info{};
    info.samplerate = kMixRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const bool written = sf_write_short(file, values.data(), sf_count_t(values.size())) == sf_count_t(values.size());
    sf_close(file);
    return written;
}

double Rms(const std::vector<int16_t>& values)
{
    double sum = 0;
    for (int16_t value : values)
        sum += double(value) * value;
    return values.empty() ? 0 : std::sqrt(sum / double(values.size()));
}

bool Run(const std::string& out)
{
    tkx::StandaloneDevice standalone(kWidth, kHeight, "video_demo");
    tkx::CDevice* device = standalone.Get();
    if (!device) {
        std::printf("video_demo: %s\n", standalone.Error().c_str());
        return false;
    }
    const platform::SoundLibrary& sound = platform::GetSoundLibrary();
    platform::SelectSoundOutput(platform::SoundOutputKind::Loopback);
    if (!sound.init(kMixRate, 8, 0)) {
        std::printf("video_demo: no loopback sound device\n");
        return false;
    }
    CVAR(snd_2dVolume).SetFromString("100", true);
    std::vector<int16_t> mixed;
    int drawn = 0, step = 0;
    bool ok = false;
    {
        testsupport::DeviceApplication application(device, "video_demo.log");
        tkx::VideoPlayer player(application);
        ok = player.Play(kClip);
        const double shots[] = {0.5, 1.0, 1.5};
        size_t nextShot = 0;
        for (; ok && step < kMaxSteps && player.Poll(); ++step) {
            mixed.resize(mixed.size() + 2 * kStepFrames);
            platform::RenderSoundFrames(mixed.data() + mixed.size() - 2 * kStepFrames, kStepFrames);
            if (!player.RenderFrame())
                continue;
            ++drawn;
            const double seconds = double(mixed.size() / 2) / kMixRate;
            if (nextShot < std::size(shots) && seconds >= shots[nextShot]) {
                std::vector<uint32_t> argb;
                uint32_t width = 0, height = 0;
                char name[32];
                std::snprintf(name, sizeof name, "video_%.1f.png", shots[nextShot++]);
                ok = device->GetD3DDevice()->ReadBackBuffer(argb, width, height) == D3D_OK &&
                     d3d9gl::WriteReadBackPng((std::filesystem::path(out) / name).string(), argb, width, height);
            }
        }
    }
    sound.close();
    if (!ok) {
        std::printf("video_demo: playing %s failed (see video_demo.log)\n", kClip);
        return false;
    }
    std::printf("pictures drawn: %d, sound mixed: %.2f s, level %.0f RMS (full scale 32767)\n", drawn,
                double(mixed.size() / 2) / kMixRate, Rms(mixed));
    return WriteWav((std::filesystem::path(out) / "video_sound.wav").string(), mixed);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string game = argc > 1 ? argv[1] : "build/game";
    std::string out = argc > 2 ? argv[2] : "build/screens";
    if (!uidemo::EnterGameFolder(game, "video_demo.log", {&out}))
        return 2;
    std::error_code error;
    std::filesystem::create_directories(out, error);
    const bool ok = Run(out);
    tkx::g_Kernel->m_log->Close();
    std::printf("%s: %s\n", ok ? "written" : "failed", out.c_str());
    return ok ? 0 : 1;
}
