// The pictures of the loading screen, all TGA with alpha: under data/if/LevelInfo the level
// pictures of the demo levels ("<level>_splash.tga" and its black-and-white twin
// "<level>_splash_bw.tga", 256 x 192, and the small map "<level>_map.tga"); under
// data/if/loading the top and bottom overlays, the bottom panel behind the bar, the
// return-to-base splash pair ("intermission_splash.tga", "intermission_splash_bw.tga") and the
// fog-of-war brush "visibility_circle.tga" (a radial gradient in the blue channel, 255 at the
// centre to 0 at the edge). Flat colour bands keep the run-length coding small. Deterministic.
#pragma once
#include <string>

namespace texgen {

// False when a file can't be written.
bool WriteLoadingTextures(const std::string& dataFolder);

}  // namespace texgen
