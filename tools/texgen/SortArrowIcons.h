// The sort arrows of the save and load windows (the icon "SortArrow" of icons_dialogs.xml):
// data/if/art/sort_arrow_up.dds (ascending) and sort_arrow_down.dds (descending), 16 x 16
// A8R8G8B8 light triangles with a dark rim. Deterministic.
#pragma once
#include <string>

namespace texgen {

bool WriteSortArrowIcons(const std::string& dataFolder);

}  // namespace texgen
