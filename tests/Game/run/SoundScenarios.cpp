// What the player hears on the demo level, mixed by OpenAL Soft's loopback device a frame at a
// time with the volumes of the shipped configuration and the sound groups of the data: the
// engine's hum and the weather under the chase camera, then the shots of the hauler's shotgun
// and its horn standing out of them.
#include "GameLogic/Objects/Guns/BulletLauncher.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "platform/sound/SoundOutput.h"
#include "support/demos/HeadlessHauler.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace gamerun {

namespace {

constexpr int kMixRate = 44100;
// The mix of one frame of 40 ms.
constexpr int kFrameMix = kMixRate / kSecondOfFrames;

// The engine hum's fundamental (soundgen's engine_hum.wav) at the idle's pitch.
constexpr double kHumHz = 90.0;

struct FrameMix {
    double level = 0;  // root mean square, both channels, in 16-bit units
    double hum = 0;    // the amplitude of the hum's fundamental on the left (Goertzel)
};

// The mix of the next frame.
FrameMix MixFrame()
{
    std::vector<int16_t> mix(2 * size_t(kFrameMix));
    EXPECT_TRUE(platform::RenderSoundFrames(mix.data(), kFrameMix));
    double sum = 0, previous = 0, before = 0;
    const double coefficient = 2 * std::cos(2 * M_PI * kHumHz / kMixRate);
    for (size_t i = 0; i < mix.size(); i += 2) {
        sum += double(mix[i]) * mix[i] + double(mix[i + 1]) * mix[i + 1];
        const double next = mix[i] + coefficient * previous - before;
        before = previous;
        previous = next;
    }
    const double power = previous * previous + before * before - coefficient * previous * before;
    return {std::sqrt(sum / double(mix.size())), 2 * std::sqrt(std::max(power, 0.0)) / kFrameMix};
}

double FrameLevel()
{
    return MixFrame().level;
}

// An attribute of the shipped data/config.cfg, empty when it has none.
std::string ShippedSetting(const std::string& name)
{
    const std::string config = ReadText(Options().game / "data" / "config.cfg");
    const std::string key = name + "=\"";
    const size_t start = config.find(key);
    if (start == std::string::npos)
        return {};
    const size_t from = start + key.size();
    return config.substr(from, config.find('"', from) - from);
}

double Decibels(double level, double reference)
{
    return 20.0 * std::log10(std::max(level, 1e-9) / std::max(reference, 1e-9));
}

}  // namespace

TEST_F(GameRun, TheShotsOfAFiringHaulerStandOutOfTheEngineAndTheWeather)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"},
                                     {"profile", "tester"},
                                     {"timer_timestepvalue", "40"},
                                     {"snd_Enable", "yes"},
                                     {"mus_Enable", "no"},
                                     {"snd_2dVolume", ShippedSetting("snd_2dVolume")},
                                     {"snd_3dVolume", ShippedSetting("snd_3dVolume")},
                                     {"snd_SampleRate", std::to_string(kMixRate)}},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = WriteTesterProfile,
                       .made = [] { platform::SelectSoundOutput(platform::SoundOutputKind::Loopback); }}));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    auto* gun = dynamic_cast<ai::BulletLauncher*>(testsupport::MountGameGun(*hauler, "haulerShotgun", "CABIN_SMALL_GUN"));
    ASSERT_NE(gun, nullptr);

    // A second to settle, a second of the background: its mean frame level.
    for (int frame = 0; frame < kSecondOfFrames; ++frame) {
        Step();
        FrameLevel();
    }
    double background = 0, backgroundPeak = 0, hum = 0;
    for (int frame = 0; frame < kSecondOfFrames; ++frame) {
        Step();
        const FrameMix mix = MixFrame();
        background += mix.level / kSecondOfFrames;
        backgroundPeak = std::max(backgroundPeak, mix.level);
        hum += mix.hum / kSecondOfFrames;
    }

    // Three seconds with key 1, weapon group 0's fire button, held down, and the trigger pulled
    // for the gun: the controls fire a gun only while it points at the player's aim, and no
    // cursor aims here.
    const int charge = int(gun->GetShellsInCurrentCharge());
    PressKey(SDL_SCANCODE_1, true);
    double loudest = 0;
    int loudFrames = 0;
    for (int frame = 0; frame < 3 * kSecondOfFrames; ++frame) {
        gun->SetFiring(true);
        Step();
        const double level = FrameLevel();
        loudest = std::max(loudest, level);
        loudFrames += level > std::max(2.0 * background, backgroundPeak) ? 1 : 0;
    }
    PressKey(SDL_SCANCODE_1, false);
    const int shots = charge - int(gun->GetShellsInCurrentCharge());
    std::printf("background (engine and weather): %.0f rms (%.1f dBFS), its loudest frame %.1f dB over that; the engine's "
                "%.0f Hz at %.0f (%.1f dBFS)\n",
                background, Decibels(background, 32768.0), Decibels(backgroundPeak, background), kHumHz, hum,
                Decibels(hum / std::sqrt(2.0), 32768.0));
    std::printf("%d shots: the loudest frame %.0f rms (%.1f dB over the background), %d frames over twice the background "
                "and its loudest frame\n",
                shots, loudest, Decibels(loudest, background), loudFrames);
    ASSERT_NE(hauler->GetEngineIdleSoundNode(), nullptr) << "the hauler's engine idles";
    EXPECT_GT(hum / std::sqrt(2.0), background * 0.25) << "the engine's hum is a good part of the background";
    ASSERT_GE(shots, 3);
    EXPECT_GT(Decibels(loudest, background), 8.0) << "the shots stand out";
    EXPECT_GE(loudFrames, shots) << "every shot is heard over the loudest moment of the background";

    // The shots die away; then key H sounds the horn.
    for (int frame = 0; frame < kSecondOfFrames; ++frame) {
        Step();
        FrameLevel();
    }
    PressKey(SDL_SCANCODE_H, true);
    double horn = 0;
    for (int frame = 0; frame < kSecondOfFrames / 2; ++frame) {
        Step();
        horn = std::max(horn, FrameLevel());
    }
    PressKey(SDL_SCANCODE_H, false);
    std::printf("the horn: the loudest frame %.0f rms (%.1f dB over the background)\n", horn, Decibels(horn, background));
    EXPECT_GT(Decibels(horn, background), 6.0) << "the horn is heard";
}

}  // namespace gamerun
