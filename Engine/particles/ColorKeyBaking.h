// Filling the unset keys of a colour track (0xFFFFFFFF) from the set keys around them, byte by
// byte, so that the update finds a set key at every age. Keys are filled upward and a filled
// key counts as set for the next one. A key without a set key below it interpolates from key 0's
// value; a key without a set key above it holds the nearest key below.
#pragma once
#include <cstdint>

namespace tkx {

void BakeColorKeys(uint32_t (&keys)[20]);

}  // namespace tkx
