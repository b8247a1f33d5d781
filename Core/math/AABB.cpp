/*
 * Boxes grow per axis; merging the empty box into one within ±10000 leaves it unchanged.
 */
#include "Core/math/AABB.h"

#include <algorithm>

void AABB::Reset()
{
    *this = AABB {};
}

void AABB::Merge(const AABB& other)
{
    min.Set(std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z));
    max.Set(std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z));
}
