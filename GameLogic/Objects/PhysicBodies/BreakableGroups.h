// The rules by which a breakable mesh group of a part model shows its damage: the variant a
// hit leaves at a health, the variant a repair leaves, and the link points whose lights go dark
// with their meshes. A link point is tied to the meshes that hang on its parent node. The
// vehicle parts apply them (VehiclePartHits.cpp).
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

namespace tkx {
class AnimatedModel;
class ModelMesh;
}  // namespace tkx

namespace ai {

// n - 1 - trunc((n - 1) x health / maximum + 0.999) for a maximum above 0.01, else 0; at most
// n - 1.
int HitVariant(int variants, float health, float maximum);
// trunc((maximum - health) / maximum x n); n - 1 for a maximum of 0 or a result past the last.
// Without variants (n = 0) the current choice stays: -1.
int RepairVariant(int variants, float health, float maximum);
// The link points (node indices) tied to a mesh missing from the visible list; with no light
// ("LP_LIGHT" in the name) left on, the projector "LP_PROJECTOR" too.
tkx::Set<int32_t> DisabledLightPoints(const tkx::AnimatedModel& model,
                                      const tkx::Vector<const tkx::ModelMesh*>& visible);

}  // namespace ai
