// What the fuzz targets' allocation entry points (HeapAllocate.cpp) hold, for targets that bound
// what one input may make a host keep.
#pragma once
#include <cstddef>

namespace fuzz {

// Bytes of the live blocks, as the C heap counts them.
size_t HeapBytesInUse();

}  // namespace fuzz
