// The game's logo over the in-game menu (the icon "DustroverLogo" of icons_menu.xml):
// data/if/art/menu_logo.dds, 256 x 64 A8R8G8B8, a dusk-amber banner with a truck driving along
// a road under a low sun, in a dark rim. Deterministic.
#pragma once
#include <string>

namespace texgen {

bool WriteMenuLogo(const std::string& dataFolder);

}  // namespace texgen
