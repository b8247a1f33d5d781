// The flat test level's terrain: every vertex at height 0 on the flat soil, no water and no road
// strip, for driving tests on even ground.
#pragma once
#include "tools/levelgen/DemoTerrain.h"

namespace levelgen {

DemoTerrain MakeFlatTerrain(int levelSize);

}  // namespace levelgen
