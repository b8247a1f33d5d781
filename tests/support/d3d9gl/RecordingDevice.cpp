#include "support/d3d9gl/RecordingDevice.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"

namespace testsupport {

RecordingDevice::RecordingDevice(int width, int height)
{
    CVAR(r_fullScreen).SetFromString("no", true);
    CVAR(r_width).SetInt(width, true);
    CVAR(r_height).SetInt(height, true);
    CVAR(mt_render_in_separate_thread).SetBool(false, true);
    tkx::g_Kernel->GetEngineCfg()->m_mainWnd = &m_window;
    m_backend.Log().SetKeeping(false);
    m_device = static_cast<tkx::CDevice*>(tkx::CreateRenderDevice());
    m_device->AddRef();
    m_device->EnableThreadSafeGuard(false);
    m_ready = m_device->Create() && m_device->Init3D();
}

RecordingDevice::~RecordingDevice()
{
    m_device->Release();
    tkx::g_Kernel->GetEngineCfg()->m_mainWnd = nullptr;
}

}  // namespace testsupport
