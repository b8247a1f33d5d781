// The spline table of a rope: a rope model has a long chain of skeleton nodes with collision
// volumes on only some of them. The key nodes are the volume nodes, the roots and the leaves;
// every other node is posed on the Catmull-Rom curve through its nearest key ancestors and
// descendants, at the share of the rest z distance between the two nearest.
#pragma once
#include "Core/KernelAllocator.h"

#include <array>
#include <cstdint>

namespace tkx {
class AnimatedModel;
}

namespace ai {

struct RopeSplineNode {
    std::array<int32_t, 4> nodes{};  // the control nodes p0, p1, p2, p3
    float t = 0.0f;                  // the curve parameter between p1 and p2
};

using RopeSpline = tkx::Map<int32_t, RopeSplineNode>;

// The spline nodes of the model whose volumes sit on the volume nodes. When the nearest key
// ancestor and descendant lie at the same rest z, t is 0.
RopeSpline BuildRopeSpline(const tkx::AnimatedModel& model, const tkx::Vector<int32_t>& volumeNodes);

}  // namespace ai
