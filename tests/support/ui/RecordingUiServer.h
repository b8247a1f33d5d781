// What the interface benchmarks draw on: a UI server over a recording render device at
// 1024 x 768 whose current font is a rasterised system font (DejaVu Sans, 12 units), and the
// headless application that owns the quad batch its text drawing fills.
#pragma once
#include "Engine/ui/GfxServer.h"
#include "dxrender9/CDevice.h"
#include "support/HeadlessApplication.h"
#include "support/d3d9gl/RecordingDevice.h"

#include <memory>

namespace testsupport {

class RecordingUiServer {
public:
    explicit RecordingUiServer(const char* logName)
    {
        tkx::CDevice* device = m_device.Get();
        if (!device)
            return;
        m_app = std::make_unique<DeviceApplication>(device, logName);
        m_server = std::make_unique<tkx::GfxServer>(device);
        m_font = m_server->GetFont("DejaVu Sans", 12, false, 0, 1252);
        if (m_font >= 0 && !m_server->SelectFont(m_font))
            m_font = -1;
    }
    RecordingUiServer(const RecordingUiServer&) = delete;
    RecordingUiServer& operator=(const RecordingUiServer&) = delete;

    // False when the device or the font did not come up (see the log).
    bool Ready() const { return m_font >= 0; }
    int Font() const { return m_font; }
    tkx::GfxServer& Server() { return *m_server; }
    tkx::tkxApplication& App() { return *m_app; }
    tkx::CDevice& Device() { return *m_device.Get(); }

private:
    // Declared first: the server and the application go before the device.
    RecordingDevice m_device;
    std::unique_ptr<DeviceApplication> m_app;
    std::unique_ptr<tkx::GfxServer> m_server;
    int m_font = -1;
};

}  // namespace testsupport
