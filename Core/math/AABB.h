// AABB is an axis-aligned box given by its two corners. Scene nodes, models and collision
// geometry grow boxes by merging: the empty box (min 10000, max -10000 on every axis) is the
// starting value, and merging any real box into it gives that box.
#pragma once
#include "Core/math/CVector.h"

struct AABB {
    static constexpr float kEmptyExtent = 10000.0f;

    CVector min {kEmptyExtent, kEmptyExtent, kEmptyExtent};
    CVector max {-kEmptyExtent, -kEmptyExtent, -kEmptyExtent};

    // Back to the empty box.
    void Reset();
    // Grows this box to hold other as well, axis by axis.
    void Merge(const AABB& other);
};
