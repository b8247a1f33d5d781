// The C heap's policy for the GL driver's frame memory. Mesa's software rasteriser copies the
// fragment state into its bins at every state change (tens of kilobytes each) and frees those
// blocks when the scene is flushed; with glibc's default trim threshold the heap top goes back
// to the kernel at each flush and every page faults in again the next frame. The device keeps
// freed heap memory instead (up to kRetainedHeapBytes at the top) and serves blocks below the
// dynamic mmap limit from the heap, as glibc's own adaptive threshold would.
#pragma once
#include <cstddef>

namespace d3d9gl {

constexpr size_t kRetainedHeapBytes = size_t(128) << 20;

// Sets the policy once per process; later calls do nothing.
void RetainFreedHeap();

}  // namespace d3d9gl
