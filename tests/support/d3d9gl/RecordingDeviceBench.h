// The recording device a render-state benchmark measures, with the kernel heap's allocations
// counted from the device's start-up on; made on first use, kept to the end of the program. A
// device that does not come up stops the program. Members go in reverse order, so the kernel's
// allocator is back before the device goes.
#pragma once
#include "support/KernelAllocationCount.h"
#include "support/d3d9gl/RecordingDevice.h"

#include <cstdlib>

namespace testsupport {

struct RecordingDeviceBench {
    RecordingDeviceBench()
    {
        if (!device)
            std::abort();
    }
    static RecordingDeviceBench& Instance()
    {
        static RecordingDeviceBench bench;
        return bench;
    }

    RecordingDevice recording;
    tkx::CDevice* device = recording.Get();
    KernelAllocationCount allocations;
};

}  // namespace testsupport
