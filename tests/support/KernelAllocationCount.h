// Counts the kernel heap's allocations and their bytes while it lives: a counting allocate
// function goes in front of the kernel's and the kernel's own is put back at the end. The hook is
// a plain function pointer, so the count is the process's: one counter at a time.
#pragma once
#include "Core/Kernel.h"

#include <atomic>
#include <cstddef>

namespace testsupport {

class KernelAllocationCount {
public:
    KernelAllocationCount()
    {
        s_kernelAllocate = tkx::g_Kernel->m_allocate;
        tkx::g_Kernel->m_allocate = CountingAllocate;
    }
    ~KernelAllocationCount() { tkx::g_Kernel->m_allocate = s_kernelAllocate; }
    KernelAllocationCount(const KernelAllocationCount&) = delete;
    KernelAllocationCount& operator=(const KernelAllocationCount&) = delete;

    // Allocations since the program started counting.
    long Total() const { return s_allocations; }
    // Bytes asked for since the program started counting.
    size_t Bytes() const { return s_bytes; }

private:
    static void* CountingAllocate(size_t size)
    {
        ++s_allocations;
        s_bytes += size;
        return s_kernelAllocate(size);
    }
    static inline std::atomic<long> s_allocations{0};
    static inline std::atomic<size_t> s_bytes{0};
    static inline tkx::Kernel::AllocateFn s_kernelAllocate = nullptr;
};

}  // namespace testsupport
