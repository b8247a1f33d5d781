// The garage's icons under data/if/art/garage (the icon file icons_garage.xml names them), all
// A8R8G8B8: the level marks (level_is, level_no), the button glyphs plus, minus, install and
// remove (each but remove also "_off", greyed, for the disabled button), the title and row
// backgrounds (title_bg, item_bg), the part icon's backgrounds (applied, unapplied) and one
// picture for each part the upgrades mount (part_<prototype name>, and part_pilaKq3 for the
// third thorns level): a gun or gadget silhouette in a colour of its own. Deterministic.
#pragma once
#include <string>

namespace texgen {

bool WriteGarageIcons(const std::string& dataFolder);

}  // namespace texgen
