#include "platform/d3d9gl/HeapRetention.h"

#include <malloc.h>

#include <mutex>

namespace d3d9gl {

namespace {

// glibc's upper bound of its adaptive mmap threshold on 64-bit systems.
constexpr int kMmapThresholdBytes = 32 << 20;

}  // namespace

void RetainFreedHeap()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
        mallopt(M_TRIM_THRESHOLD, int(kRetainedHeapBytes));
    });
}

}  // namespace d3d9gl
