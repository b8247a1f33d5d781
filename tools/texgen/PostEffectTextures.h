// The textures of the full-screen post effects, deterministic:
//   textures/OldFilm/Frame.dds     128 x 128 A8R8G8B8, white in the middle darkening into a
//                                  vignette with rounded corners (the old film's frame);
//   textures/OldFilm/Shift.bmp     64 x 1, grey levels of the film's jitter, mostly the middle
//                                  grey with a few jumps (the first texel at rest);
//   textures/OldFilm/Scrach_dsdt.shader with frames Scrach_dsdt00..03.dds: 64 x 64 offsets in
//                                  red and green (128 = none) along a few vertical scratches,
//                                  the scratch's brightness in blue;
//   textures/Noise.shader with frames Noise00..03.dds: 64 x 64 grain around the middle grey;
//   textures/Noise1.shader with frames Noise1_00..03.dds: 64 x 64 middle grey with sparse dark
//                                  and bright specks.
// The noise textures are drawn with a doubling multiply, so the middle grey leaves the image
// unchanged.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

inline constexpr int kPostEffectFrames = 4;

std::vector<uint8_t> MakeFilmFrameDds();
std::vector<uint8_t> MakeFilmShiftBmp();
// Frame k of the scratches, the grain and the specks.
std::vector<uint8_t> MakeFilmScratchDds(int frame);
std::vector<uint8_t> MakeNoiseDds(int frame);
std::vector<uint8_t> MakeNoise1Dds(int frame);
// A texture description file of the device naming numbered frames by the pattern.
std::string MakePostEffectAnimation(const char* framePattern, int framesPerSecond);

// Writes them under dataFolder; false when a file can't be written.
bool WritePostEffectTextures(const std::string& dataFolder);

}  // namespace texgen
