// The pictures of the screens between missions under data/if/art/missions, all A8R8G8B8: the play
// screen's row backgrounds (item_bg, item_sel) and lock (lock), the selected tab (tab_sel), the
// briefing's map (briefing_map: a valley and a pass joined by a road) and its level icons (a
// visited level's ico_completed, the target's ico_current and the flash over it, ico_flash).
// Deterministic.
#pragma once
#include <string>

namespace texgen {

bool WriteMissionIcons(const std::string& dataFolder);

}  // namespace texgen
