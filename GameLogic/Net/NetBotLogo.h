// The logo a new bot wears: the highest logo number below the skin count that no player wears,
// 0 when every one is taken.
#pragma once
#include "Core/KernelAllocator.h"

namespace ai {

class Obj;

int HighestFreeLogo(const tkx::Vector<Obj*>& players, int skinCount);

}  // namespace ai
