// A window for programs that use the render device without the application: tests and
// developer tools. It starts SDL's video subsystem for its lifetime and makes a hidden
// window that OpenGL can render into; Handle() is what the device takes as its window.
#pragma once
#include <string>

namespace d3d9gl {

class StandaloneWindow {
public:
    StandaloneWindow(int width, int height, const char* title = "");
    ~StandaloneWindow();
    StandaloneWindow(const StandaloneWindow&) = delete;
    StandaloneWindow& operator=(const StandaloneWindow&) = delete;

    // Null when the window could not be made; Error() says why.
    void* Handle() const { return m_window; }
    const std::string& Error() const { return m_error; }

private:
    void* m_window = nullptr;
    bool m_videoStarted = false;
    std::string m_error;
};

}  // namespace d3d9gl
