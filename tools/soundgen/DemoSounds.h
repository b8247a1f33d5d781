// The demo sounds: data/sounds/click.wav (an interface click, 40 ms),
// data/sounds/engine_hum.wav (one second of a low engine hum that loops without a seam) and the
// interface sounds under data/sounds/ui, all mono 16-bit at 22,050 Hz as the sound manager expects. Deterministic: the same bytes on every
// run.
#pragma once
#include <string>
#include <vector>

namespace soundgen {

constexpr int kDemoRate = 22050;

// Values in -1..1, one channel.
std::vector<float> MakeClick();
std::vector<float> MakeEngineHum();
// The interface's window-animation sounds (ui/anim_move.wav, ui/anim_stop.wav).
std::vector<float> MakeAnimationMove();
std::vector<float> MakeAnimationStop();

// Writes mono 16-bit WAV at kDemoRate; false when the file can't be written.
bool WriteMonoWav(const std::string& path, const std::vector<float>& values);
// Writes click.wav, engine_hum.wav and the interface sounds under ui/ (a click and the two
// window-animation sounds) into the folder; false when a file can't be written.
bool WriteDemoSounds(const std::string& soundsFolder);

}  // namespace soundgen
