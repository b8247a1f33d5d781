// The demo textures of the lights, projectors and decals, 32-bit TGA files: the headlight's
// projected spot (models/projectors/headlight.tga, a warm disc fading to black at its rim), the
// attenuation ramp of the projectors (textures/attenuation_256.tga, bright at the middle, black
// at the edge), a bullet hole (models/decals/hole.tga, a black core in a grey rim) and a scorch
// mark (models/decals/scorch.tga, soot with a ragged, soft edge). Deterministic.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

// The files below the data folder, each with its path from there.
std::vector<std::string> LightTextureNames();
std::vector<uint8_t> MakeLightTexture(const std::string& name);

// Writes every texture below dataFolder; false when a file can't be written.
bool WriteLightTextures(const std::string& dataFolder);

}  // namespace texgen
