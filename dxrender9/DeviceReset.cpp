// The device reset: every manager and every registered listener gives up its default-pool
// resources before the Direct3D reset and makes them again after the first one that succeeds,
// however often the reset has to be retried in between.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/DeviceNames.h"
#include "platform/d3d9gl/D3DXFont.h"

#include <algorithm>

namespace tkx {

bool CDevice::Reset()
{
    CheckRenderThread();
    if (!m_pDevice)
        return false;
    if (m_debugFont)
        m_debugFont->OnLostDevice();
    if (!m_bResourcesReleased) {
        for (IDeviceResetCallback* callback : m_resetCallbacks)
            callback->OnLostDevice();
        ReleaseDepthCache();
        OnLostDeviceEffects();
        m_texMan.ReleaseDefaultPool();
        OnLostDeviceIbMan();
        OnLostDeviceVbMan();
        OnLostDeviceQueries();
        m_bResourcesReleased = true;
    }
    if (!FillMultiSample(m_presentParams.BackBufferFormat, m_presentParams.AutoDepthStencilFormat,
                         D3DMULTISAMPLE_TYPE(CVAR(r_multiSamplesNum).GetI()), m_presentParams)) {
        m_presentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
        m_presentParams.MultiSampleQuality = 0;
    }
    m_lastResult = m_pDevice->Reset(&m_presentParams);
    if (Failed(m_lastResult)) {
        LogF(LOG_INFO, "d3d device reset failed: %s", GetResultName(m_lastResult));
        return false;
    }
    LogLine(LOG_INFO, CStr("Device reset ok"));
    if (m_bResourcesReleased) {
        if (m_debugFont)
            m_debugFont->OnResetDevice();
        // A manager that can't restore logs its own line; the others go on.
        OnResetDeviceEffects();
        OnResetDeviceVbMan();
        OnResetDeviceIbMan();
        m_texMan.RestoreDefaultPool();
        OnResetDeviceQueries();
        // Made again at the new size when next asked for.
        ReleaseFrameBufferTexture();
        for (IDeviceResetCallback* callback : m_resetCallbacks)
            callback->OnResetDevice();
        InitDeviceState();
        m_bResourcesReleased = false;
        ResetTransforms();
    }
    // Direct3D forgets the cursor image.
    if (CVAR(r_dxcursor).GetB())
        SetCursor(m_cursorTexture, int(m_cursorHotSpotX), int(m_cursorHotSpotY), 0);
    m_stencilMaskLevel[0] = m_stencilMaskLevel[1] = -1;
    EnableInstancing();
    return true;
}

void CDevice::RegisterResetCallback(IDeviceResetCallback* callback)
{
    CheckRenderThread();
    Assert(m_resetCallbacks.empty() ||
               m_resetCallbacks.end() == std::find(m_resetCallbacks.begin(), m_resetCallbacks.end(), callback),
           "m_resetCallbacks.empty() || m_resetCallbacks.end() == std::find( m_resetCallbacks.begin(), "
           "m_resetCallbacks.end(), callback )");
    m_resetCallbacks.push_back(callback);
}

void CDevice::UnregisterResetCallback(IDeviceResetCallback* callback)
{
    CheckRenderThread();
    const auto it = std::find(m_resetCallbacks.begin(), m_resetCallbacks.end(), callback);
    if (!Assert(it != m_resetCallbacks.end(), "it != m_resetCallbacks.end()"))
        return;
    m_resetCallbacks.erase(it);
}

}  // namespace tkx
