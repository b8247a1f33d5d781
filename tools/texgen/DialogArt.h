// The picture of the demo's picture dialog (data/if/art/depot.dds): a fuel depot on a desert
// road at dusk, 170 x 170 A8R8G8B8 (the dialog shows it in a 160 x 160 window). Deterministic.
#pragma once
#include <cstdint>
#include <vector>

namespace texgen {

constexpr int kDialogArtSize = 170;

std::vector<uint8_t> MakeDialogArtDds();

}  // namespace texgen
