// The C heap's policy for the process. Blocks from tens of kilobytes to a few megabytes come
// and go all the time: Mesa's software rasteriser copies the fragment state into its bins at
// every state change and frees those blocks when the scene is flushed, and a font's texture
// pages (a megabyte each at 512 x 512) are freed with the font. With glibc's defaults the heap
// top goes back to the kernel at such a release, or the block is unmapped, and every page faults
// in again at the next use. The process keeps freed heap memory instead (up to
// kRetainedHeapBytes at the top) and serves blocks below the dynamic mmap limit from the heap,
// as glibc's own adaptive threshold would. The kernel sets the policy first thing at start-up.
#pragma once
#include <cstddef>

namespace platform {

constexpr size_t kRetainedHeapBytes = size_t(128) << 20;

void RetainFreedHeap();

}  // namespace platform
