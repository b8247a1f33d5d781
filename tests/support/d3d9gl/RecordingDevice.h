// The engine's render device on the recording backend, for benchmarks that measure the device's
// own work with no GL behind it: the recording counterpart of StandaloneDevice. It sets the
// display variables for a windowed frame of the given size drawn on the calling thread (no
// render thread, so the device's thread guard is off), installs the backend with its call log
// counting only, brings the device up (Create, Init3D) and gives both back in reverse order,
// the display variables with them.
#pragma once
#include "support/CVarOverride.h"
#include "support/d3d9gl/RecordingDirect3D.h"

namespace tkx {
class CDevice;
}

namespace testsupport {

class RecordingDevice {
public:
    explicit RecordingDevice(int width = 1024, int height = 768);
    ~RecordingDevice();
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    // Null when the device did not come up (see the log).
    tkx::CDevice* Get() const { return m_ready ? m_device : nullptr; }
    CallLog& Log() { return m_backend.Log(); }

private:
    test::CVarOverride m_fullScreen;
    test::CVarOverride m_width;
    test::CVarOverride m_height;
    test::CVarOverride m_separateThread;
    RecordingBackend m_backend;
    // The main window the device is given: the recording backend draws into none.
    int m_window = 0;
    tkx::CDevice* m_device = nullptr;
    bool m_ready = false;
};

}  // namespace testsupport
