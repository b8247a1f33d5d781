/*
 * Makes the window first and then the device, stopping at the first step that fails with the
 * reason in m_error and m_ready false.
 */
#include "dxrender9/StandaloneDevice.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"

namespace tkx {

StandaloneDevice::StandaloneDevice(int width, int height, const char* title) : m_window(width, height, title)
{
    if (!m_window.Handle()) {
        m_error = "no window: " + m_window.Error();
        return;
    }
    CVAR(r_fullScreen).SetFromString("no", true);
    CVAR(r_width).SetInt(width, true);
    CVAR(r_height).SetInt(height, true);
    CVAR(mt_render_in_separate_thread).SetBool(false, true);
    // Set before the device is made; the destructor clears the handle again.
    g_Kernel->GetEngineCfg()->m_mainWnd = m_window.Handle();
    m_device = static_cast<CDevice*>(CreateRenderDevice());
    if (!m_device) {
        m_error = "no render device";
        return;
    }
    m_device->AddRef();
    m_device->EnableThreadSafeGuard(false);
    m_ready = m_device->Create() && m_device->Init3D();
    if (!m_ready)
        m_error = "the render device did not start (see the log)";
}

StandaloneDevice::~StandaloneDevice()
{
    // The window still exists here, since the member m_window is destroyed only after this body.
    if (m_device)
        m_device->Release();
    if (m_window.Handle())
        g_Kernel->GetEngineCfg()->m_mainWnd = nullptr;
}

}  // namespace tkx
