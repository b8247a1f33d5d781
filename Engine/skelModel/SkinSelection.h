// Which skin rows of a model should have their effects and textures on the device: all of them,
// or the rows of a set. The animated models server keeps one per item and hands it to
// AnimatedModel::ApplySkinSelection.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

namespace tkx {

struct SkinSelection {
    bool loadAll = true;
    Set<int32_t> rows;
};

}  // namespace tkx
