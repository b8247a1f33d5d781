#include "platform/HeapRetention.h"

#include <malloc.h>

namespace platform {

namespace {

// glibc's upper bound of its adaptive mmap threshold on 64-bit systems.
constexpr int kMmapThresholdBytes = 32 << 20;

}  // namespace

void RetainFreedHeap()
{
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, int(kRetainedHeapBytes));
}

}  // namespace platform
