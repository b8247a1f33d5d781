// The four compiled variants of a model material's effect (MaterialPass::Variant): variant bit 0
// is the instanced version, compiled with switch 0 (COMPILE_INSTANCING_VERSION), bit 1 the one
// with shadow-map support, compiled with switch 1 (COMPILE_SUPPORT_SHADOWMAP). Model effects
// are the files data/shaders/<name>.fx; AnimatedModel::LoadMaterialPasses builds the variants.
#pragma once
#include "Core/KernelAllocator.h"

namespace tkx {

class IEffect;

// Whether the variant can be built, with its compile switches added to the list: instancing
// needs the device's instancing feature and a current technique of plain (the variant 0
// effect) with a non-zero "MaxInstances"; shadow-map support needs shadow maps available.
bool CanBuildPassVariant(int variant, Vector<int>& switches, IEffect* plain);

}  // namespace tkx
