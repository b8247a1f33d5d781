// The demo particle textures under data/textures/particles, 32-bit TGA files of
// 32 x 32 texels that the demo effects of data/models/particles name: a soft grey puff
// (smoke), a white glow with a bright core (glow), a brownish dust blot (dust), a horizontal
// white streak (spark), a band bright along the middle row that fades to the edges (ribbon)
// and a dark irregular splat (splat); each texel's colour is weighed by its alpha. Deterministic.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

inline constexpr int kParticleTextureSize = 32;

// The names of the textures, each with ".tga".
std::vector<std::string> ParticleTextureNames();
std::vector<uint8_t> MakeParticleTexture(const std::string& name);

// Writes every texture into dataFolder/textures/particles; false when a file can't be written.
bool WriteParticleTextures(const std::string& dataFolder);

}  // namespace texgen
