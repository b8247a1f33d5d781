// The frame on the device: whether it can draw, the scene bracket and the presentation.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"

namespace tkx {

// 1 draws, 0 skips the frame (lost, or another error), 2 means everything was set up anew.
int CDevice::CheckDevice()
{
    CheckRenderThread();
    if (!m_pDevice)
        return 0;
    m_lastResult = m_pDevice->TestCooperativeLevel();
    if (Succeeded(m_lastResult))
        return 1;
    if (m_lastResult != D3DERR_DEVICENOTRESET)
        return 0;
    if (Reset())
        return 1;
    // Neither the reset nor the mode switch worked: the frame is skipped and the next one tries again.
    return SwitchDisplayMode(g_Kernel->GetEngineCfg()->m_mainWnd, CVAR(r_width).GetI(), CVAR(r_height).GetI(),
                             CVAR(r_fullScreen).GetB())
               ? 2
               : 0;
}

bool CDevice::BeginScene()
{
    CheckRenderThread();
    if (!m_pDevice)
        return false;
    m_lastResult = m_pDevice->BeginScene();
    m_bInScene = Succeeded(m_lastResult);
    return m_bInScene;
}

bool CDevice::EndScene()
{
    CheckRenderThread();
    if (!m_pDevice)
        return false;
    m_lastResult = m_pDevice->EndScene();
    // A failed EndScene leaves the device in the scene.
    m_bInScene = Failed(m_lastResult);
    return !m_bInScene;
}

bool CDevice::IsInScene()
{
    CheckRenderThread();
    return m_bInScene;
}

bool CDevice::Present()
{
    CheckRenderThread();
    if (!m_pDevice)
        return false;
    m_lastResult = m_pDevice->Present(nullptr, nullptr, nullptr, nullptr);
    return Succeeded(m_lastResult);
}

}  // namespace tkx
