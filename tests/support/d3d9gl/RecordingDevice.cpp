/*
 * Brings the render device up in the constructor and remembers whether that worked, so Get answers
 * null after a failure while the destructor still releases the device.
 */
#include "support/d3d9gl/RecordingDevice.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"

#include <string>

namespace testsupport {

RecordingDevice::RecordingDevice(int width, int height)
    : m_fullScreen(CVAR(r_fullScreen), "no"),
      m_width(CVAR(r_width), std::to_string(width).c_str()),
      m_height(CVAR(r_height), std::to_string(height).c_str()),
      m_separateThread(CVAR(mt_render_in_separate_thread), "no")
{
    tkx::g_Kernel->GetEngineCfg()->m_mainWnd = &m_window;
    m_backend.Log().SetKeeping(false);
    m_device = static_cast<tkx::CDevice*>(tkx::CreateRenderDevice());
    m_device->AddRef();
    m_device->EnableThreadSafeGuard(false);
    m_ready = m_device->Create() && m_device->Init3D();
}

RecordingDevice::~RecordingDevice()
{
    // Must happen in the body: m_backend, whose log the device's calls go to, is destroyed after
    // it.
    m_device->Release();
    tkx::g_Kernel->GetEngineCfg()->m_mainWnd = nullptr;
}

}  // namespace testsupport
