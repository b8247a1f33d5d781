// Choice of the sound library's output device, for tests and tools. The engine leaves it at the
// default device. The loopback device plays nothing: the caller pulls mixed frames with
// RenderSoundFrames, and streams are refilled right before each mix, so what it hears is the
// same on every run and needs no sound card. It mixes in float without HRTF and rounds to 16
// bits without dither, so silence is exactly zero.
#pragma once
#include <cstdint>

namespace platform {

enum class SoundOutputKind { Default, Named, Loopback };

// Takes effect at the next init of the sound library. deviceName is used by Named only.
void SelectSoundOutput(SoundOutputKind kind, const char* deviceName = nullptr);

// Mixes frames of 16-bit interleaved stereo into out (2 × frames values); false when the
// library is not running on the loopback device.
bool RenderSoundFrames(int16_t* out, int frames);

}  // namespace platform
