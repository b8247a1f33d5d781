// The textures of the demo models and of the scene's light effects, written as 32-bit TGA
// and 24-bit BMP files (ImageFiles.h):
//   models/demo/crate.tga, rover_a.tga, rover_b.tga, rover_wheel.tga, rover_bump.tga,
//   walker.tga, tree.tga, grass.tga, road.tga (64 x 64 patterns), the hauler cabin's masks of
//   custom skins models/vehicles/hauler/cabin_mt.tga (trade) and cabin_mw.tga (war), models/grass/tuft.tga (64 x 64
//   blades on a clear ground), models/Logos/logo0.tga ..
//   logo3.tga (32 x 32 emblems), textures/attenuation_256.tga (a radial fall-off of 256 x 256,
//   white in the centre to black at the rim) and fx/flare0.bmp .. flare5.bmp (64 x 64 radial
//   glows of six sizes).
#pragma once
#include "tools/texgen/ImageFiles.h"

#include <cstdint>
#include <string>

namespace texgen {

// The grey of attenuation_256.tga at the distance from its centre in texels.
uint8_t AttenuationAt(float distance);

bool WriteModelTextures(const std::string& dataFolder);

}  // namespace texgen
