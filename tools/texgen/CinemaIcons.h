// The cinematics' and the hit indicator's pictures under data/if/art/cinema, all A8R8G8B8: the
// scroll message's picture (a convoy's trucks on a road under a low sun), the frame bars above and
// below it, and the hit mark (an arc with an arrowhead pointing out from the screen centre).
// Deterministic.
#pragma once
#include <string>

namespace texgen {

bool WriteCinemaIcons(const std::string& dataFolder);

}  // namespace texgen
