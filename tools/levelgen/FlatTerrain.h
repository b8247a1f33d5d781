// The flat test level's terrain: every vertex at height 0 on the flat soil, for driving tests on
// even ground, with a road strip across the south-west (rows 24 to 26, z 192 to 208) and north of it
// a shallow pool of two water cells (x 224 to 288, z 256 to 288, 0.6 deep).
#pragma once
#include "tools/levelgen/DemoTerrain.h"

namespace levelgen {

DemoTerrain MakeFlatTerrain(int levelSize);

}  // namespace levelgen
