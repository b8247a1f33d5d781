#include "tools/soundgen/DemoSounds.h"

#include "tools/soundgen/Noise.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace soundgen {

namespace {

// A tone of amplitude 0.4 sliding from one frequency to another, its level shaped by the
// envelope over the sound's course (0 to 1).
std::vector<float> MakeSweep(int milliseconds, double fromHz, double toHz, double (*envelope)(double))
{
    const int frames = kDemoRate * milliseconds / 1000;
    std::vector<float> values(frames);
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double f = static_cast<double>(i) / frames;
        phase += kTwoPi * (fromHz + (toHz - fromHz) * f) / kDemoRate;
        values[i] = static_cast<float>(0.4 * envelope(f) * std::sin(phase));
    }
    return values;
}

}  // namespace

// A 2.5 kHz ping over a short noise tick, decaying within a few milliseconds.
std::vector<float> MakeClick()
{
    const int frames = kDemoRate * 40 / 1000;
    std::vector<float> values(frames);
    Noise noise;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        const double tick = noise.Next();
        values[i] = static_cast<float>(0.6 * std::exp(-t / 0.008) * std::sin(kTwoPi * 2500 * t) +
                                       0.3 * std::exp(-t / 0.002) * tick);
    }
    return values;
}

// A 90 Hz fundamental with falling harmonics, its level beating at 15 Hz; every component has
// a whole number of cycles in the second, so the end meets the start.
std::vector<float> MakeEngineHum()
{
    std::vector<float> values(kDemoRate);
    for (int i = 0; i < kDemoRate; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        double value = 0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            value += std::sin(kTwoPi * 90 * harmonic * t) / harmonic;
        value *= 0.8 + 0.2 * std::sin(kTwoPi * 15 * t);
        values[i] = static_cast<float>(0.3 * value);
    }
    return values;
}

// A rising sweep of 120 ms, 300 to 900 Hz, fading in and out: a window starting to move.
std::vector<float> MakeAnimationMove()
{
    return MakeSweep(120, 300, 900, [](double f) { return std::sin(kTwoPi * 0.5 * f); });
}

// A low 70 ms thud: 140 Hz decaying fast, a window coming to rest.
std::vector<float> MakeAnimationStop()
{
    const int frames = kDemoRate * 70 / 1000;
    std::vector<float> values(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        values[i] = static_cast<float>(0.7 * std::exp(-t / 0.015) * std::sin(kTwoPi * 140 * t));
    }
    return values;
}

// A 1 kHz tone of 150 ms with 5 ms ramps at both ends.
std::vector<float> MakeBeep()
{
    const int frames = kDemoRate * 150 / 1000;
    const int ramp = kDemoRate * 5 / 1000;
    std::vector<float> values(frames);
    for (int i = 0; i < frames; ++i) {
        const double level = std::min({1.0, static_cast<double>(i) / ramp, static_cast<double>(frames - 1 - i) / ramp});
        values[i] = static_cast<float>(0.5 * level * std::sin(kTwoPi * 1000 * i / kDemoRate));
    }
    return values;
}

// 600 ms that loop: a truck horn's two blasts of 250 ms, a chord of 311 and 466 Hz with 10 ms
// ramps, each followed by 50 ms of silence.
std::vector<float> MakeDepotHorn()
{
    const int blast = kDemoRate * 250 / 1000, pause = kDemoRate * 50 / 1000, ramp = kDemoRate * 10 / 1000;
    std::vector<float> values(2 * (blast + pause));
    for (int i = 0; i < int(values.size()); ++i) {
        const int inBlast = i % (blast + pause);
        if (inBlast >= blast)
            continue;
        const double t = static_cast<double>(i) / kDemoRate;
        const double level =
            std::min({1.0, static_cast<double>(inBlast) / ramp, static_cast<double>(blast - 1 - inBlast) / ramp});
        values[i] = static_cast<float>(0.3 * level * (std::sin(kTwoPi * 311 * t) + std::sin(kTwoPi * 466 * t)));
    }
    return values;
}

// 350 ms: a creak sweeping from 150 to 300 Hz over hiss that swells and fades.
std::vector<float> MakeDoorOpen()
{
    const int frames = kDemoRate * 350 / 1000;
    std::vector<float> values(frames);
    Noise noise;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double f = static_cast<double>(i) / frames;
        phase += kTwoPi * (150 + 150 * f) / kDemoRate;
        values[i] = static_cast<float>(std::sin(M_PI * f) * (0.3 * std::sin(phase) + 0.15 * noise.Next()));
    }
    return values;
}

// 300 ms: an 80 Hz thud and a short crack, both dying away.
std::vector<float> MakeDoorClose()
{
    const int frames = kDemoRate * 300 / 1000;
    std::vector<float> values(frames);
    Noise noise;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        values[i] = static_cast<float>(0.6 * std::exp(-t / 0.06) * std::sin(kTwoPi * 80 * t) +
                                       0.3 * std::exp(-t / 0.01) * noise.Next());
    }
    return values;
}

// 600 ms rising from 400 to 600 Hz, fading in: where the wail starts.
std::vector<float> MakeSirenStart()
{
    return MakeSweep(600, 400, 600, [](double f) { return f; });
}

// One second of 600 Hz swinging by 200 Hz once; the phase comes back to a whole number of
// cycles, so the loop has no seam.
std::vector<float> MakeSirenLoop()
{
    std::vector<float> values(kDemoRate);
    for (int i = 0; i < kDemoRate; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        values[i] = static_cast<float>(0.4 * std::sin(kTwoPi * 600 * t + 200 * (1 - std::cos(kTwoPi * t))));
    }
    return values;
}

// 600 ms falling from 600 to 300 Hz, fading out.
std::vector<float> MakeSirenEnd()
{
    return MakeSweep(600, 600, 300, [](double f) { return 1 - f; });
}

// Four seconds over a steady drone at both ears: notes of half a second each, decaying, the
// odd ones to the left and the even ones to the right.
std::vector<float> MakeMenuTheme()
{
    constexpr double kNotes[] = {329.63, 392.00, 493.88, 392.00};
    const int frames = 4 * kDemoRate, noteFrames = kDemoRate / 2;
    std::vector<float> values(2 * frames);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        const int note = i / noteFrames;
        const double inNote = static_cast<double>(i % noteFrames) / kDemoRate;
        const double tone = 0.3 * std::exp(-inNote / 0.2) * std::sin(kTwoPi * kNotes[note % 4] * t);
        const double drone = 0.2 * std::sin(kTwoPi * 220 * t);
        const double left = note % 2 == 0 ? 0.7 : 0.3;
        values[2 * i] = static_cast<float>(drone + left * tone);
        values[2 * i + 1] = static_cast<float>(drone + (1 - left) * tone);
    }
    return values;
}

// Four seconds over a 110 Hz drone: a hard 440 Hz pulse every quarter second and a noise hit
// every half second.
std::vector<float> MakeBattleTheme()
{
    const int frames = 4 * kDemoRate, pulseFrames = kDemoRate / 4;
    std::vector<float> values(2 * frames);
    Noise noise;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kDemoRate;
        const double inPulse = static_cast<double>(i % pulseFrames) / kDemoRate;
        const double pulse = 0.25 * std::exp(-inPulse / 0.05) *
                             (std::sin(kTwoPi * 440 * t) + std::sin(kTwoPi * 1320 * t) / 3);
        const double hit = (i / pulseFrames) % 2 == 0 ? 0.2 * std::exp(-inPulse / 0.02) * noise.Next() : 0.0;
        const double drone = 0.2 * std::sin(kTwoPi * 110 * t);
        values[2 * i] = static_cast<float>(drone + pulse + hit);
        values[2 * i + 1] = static_cast<float>(drone + 0.8 * pulse + hit);
    }
    return values;
}

bool WriteMonoWav(const std::string& path, const std::vector<float>& values)
{
    SF_INFO info{};
    info.samplerate = kDemoRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto frames = static_cast<sf_count_t>(values.size());
    const bool written = sf_writef_float(file, values.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

bool WriteDemoSounds(const std::string& dataFolder)
{
    const std::string sounds = dataFolder + "/sounds/", music = dataFolder + "/music/";
    std::error_code error;
    const std::string art = dataFolder + "/if/art/";
    for (const std::string& folder :
         {sounds + "ui", sounds + "ambience", music + "CustomPeace", music + "CustomBattle", art})
        std::filesystem::create_directories(folder, error);
    return WriteMonoWav(sounds + "click.wav", MakeClick()) && WriteMonoWav(sounds + "engine_hum.wav", MakeEngineHum()) &&
           WriteMonoWav(sounds + "beep.wav", MakeBeep()) && WriteMonoWav(sounds + "door_open.wav", MakeDoorOpen()) &&
           WriteMonoWav(sounds + "door_close.wav", MakeDoorClose()) &&
           WriteMonoWav(sounds + "siren_start.wav", MakeSirenStart()) &&
           WriteMonoWav(sounds + "siren_loop.wav", MakeSirenLoop()) &&
           WriteMonoWav(sounds + "siren_end.wav", MakeSirenEnd()) && WriteMonoWav(sounds + "rain.wav", MakeRain()) &&
           WriteMonoWav(sounds + "weapon_recharge.wav", MakeWeaponRecharge()) &&
           WriteMonoWav(sounds + "vehicle_horn.wav", MakeVehicleHorn()) &&
           WriteMonoWav(sounds + "gun_shot.wav", MakeGunShot()) &&
           WriteMonoWav(sounds + "machine_gun_burst.wav", MakeMachineGunBurst()) &&
           WriteMonoWav(sounds + "bullet_impact.wav", MakeBulletImpact()) &&
           WriteMonoWav(sounds + "explosion.wav", MakeExplosion()) &&
           WriteMonoWav(sounds + "ui/click.wav", MakeClick()) &&
           WriteMonoWav(sounds + "ui/anim_move.wav", MakeAnimationMove()) &&
           WriteMonoWav(sounds + "ui/anim_stop.wav", MakeAnimationStop()) &&
           WriteMonoWav(sounds + "ambience/shop.wav", MakeShopAmbience()) &&
           WriteMonoWav(sounds + "ambience/workshop.wav", MakeWorkshopAmbience()) &&
           WriteMonoWav(art + "horn.wav", MakeDepotHorn()) &&
           WriteStereoOgg(music + "menu_theme.ogg", MakeMenuTheme()) &&
           WriteStereoOgg(music + "battle_theme.ogg", MakeBattleTheme()) &&
           WriteStereoOgg(music + "drive_loop.ogg", MakeDrivingLoop()) &&
           WriteStereoOgg(music + "alarm_loop.ogg", MakeAlarmLoop()) &&
           WriteStereoOgg(music + "battle_loop.ogg", MakeBattleLoop()) &&
           WriteStereoOgg(music + "CustomPeace/evening_road.ogg", MakeCustomPeace()) &&
           WriteStereoOgg(music + "CustomBattle/iron_rain.ogg", MakeCustomBattle());
}

}  // namespace soundgen
