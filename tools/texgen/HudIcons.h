// The in-game overlays' pictures under data/if/art/hud (the icon file icons_hud.xml names most
// of them, the HUD dialog the rest), all A8R8G8B8: the GPS dial, its rim, the compass arrow and
// the quest-place mark; the gauge's health bars without and with armour, the armour bar, its
// background and its two overlays; the gun panel's background and overlay, a slot's background,
// frame and empty look; the boss bar's background, fill and overlay; the bars' fills (enemy red,
// plain white for tinted bars); the quad-damage and wheel-penetration icons; and one icon for
// each bonus and pick-up prototype, named as the prototype. Deterministic.
#pragma once
#include <string>

namespace texgen {

bool WriteHudIcons(const std::string& dataFolder);

}  // namespace texgen
