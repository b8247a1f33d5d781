// Filling the unset keys of a colour track (0xFFFFFFFF) from the set keys around them, so that
// the update finds a set key at every age: each byte is the truncated linear interpolation
// between the nearest set keys below and above. A key without a set key below it interpolates
// from key 0's value (white when key 0 is unset); a key without a set key above it holds the
// nearest set key below (or key 0's value).
#pragma once
#include <cstdint>

namespace tkx {

void BakeColorKeys(uint32_t (&keys)[20]);

}  // namespace tkx
