// The engine's render device on a window of its own, for programs that draw without the
// application: developer tools, demonstrations and benchmarks. It sets the display variables
// for a windowed frame of the window's size drawn on the calling thread (no render thread, so
// the device's thread guard is off), makes the window and the device (Create, Init3D) and
// gives both back in reverse order.
#pragma once
#include "platform/d3d9gl/StandaloneWindow.h"

#include <string>

namespace tkx {

class CDevice;

class StandaloneDevice {
public:
    StandaloneDevice(int width, int height, const char* title = "");
    ~StandaloneDevice();
    StandaloneDevice(const StandaloneDevice&) = delete;
    StandaloneDevice& operator=(const StandaloneDevice&) = delete;

    // Null when the window or the device could not be made; Error() says why.
    CDevice* Get() const { return m_ready ? m_device : nullptr; }
    const std::string& Error() const { return m_error; }

private:
    d3d9gl::StandaloneWindow m_window;
    CDevice* m_device = nullptr;
    bool m_ready = false;
    std::string m_error;
};

}  // namespace tkx
