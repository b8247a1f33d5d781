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

    // The extents along x, y and z: -20000 for the empty box.
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    float Depth() const { return max.z - min.z; }
    CVector Center() const { return (min + max) * 0.5f; }
    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
};
