/*
 * Builds and tears down the render device, counts its references and answers small queries from
 * stored capabilities. Those queries first check that they run on the render thread while the
 * guard is on. The Direct3D pointers start null, so teardown and the hand-over test them before
 * use.
 */
#include "dxrender9/CDevice.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/DeviceNames.h"
#include "platform/Thread.h"

#include <cstring>
#include <new>

namespace tkx {

// The device starts with no references, so the caller takes the first with AddRef; null means the
// allocation failed.
IDevice* CreateRenderDevice()
{
    void* storage = Allocate(sizeof(CDevice));
    return storage ? ::new (storage) CDevice() : nullptr;
}

CDevice::CDevice()
{
    // Bytes of 0xFF make each entry kUnknown, so a first ordinary value such as 0 misses the cache
    // and reaches Direct3D.
    std::memset(m_renderStateCache, 0xFF, sizeof m_renderStateCache);
    std::memset(m_textureStageStateCache, 0xFF, sizeof m_textureStageStateCache);
    std::memset(m_samplerStateCache, 0xFF, sizeof m_samplerStateCache);
    for (uint32_t& frequency : m_streamFreqCache)
        frequency = 1;
    ResetTransforms();
}

CDevice::~CDevice()
{
    // The device is going away: its last releases run on whichever thread ends it.
    m_bThreadSafeGuardEnabled = false;
    // The managers' steps and the gamma reset run while the Direct3D device still exists; the
    // device is released before the object that created it.
    ShutdownRenderTargets();
    ReleaseFullScreenQuad();
    ReleaseDebugFont();
    m_texMan.Release(m_cursorTexture);
    ShutdownVbMan();
    ShutdownIbMan();
    ReportQueries();
    m_queries.DetachAll();
    SetGamma(0.5f, 0.5f, 0.5f);
    if (m_effectPool)
        m_effectPool->Release();
    if (m_pDevice)
        m_pDevice->Release();
    if (m_pD3D)
        m_pD3D->Release();
}

int CDevice::Release()
{
    // The count is kept in a local because the object may be gone by the time it is returned.
    const int count = --m_refCount;
    if (count <= 0)
        delete this;
    return count;
}

int CDevice::AddRef()
{
    return ++m_refCount;
}

int CDevice::OwnerCall(uint32_t)
{
    // No owner is ever attached to the device.
    return 0;
}

void CDevice::CheckRenderThreadOwner() const
{
    // The inline check tests only the guard; with the configuration switch off, a call from
    // another thread passes here.
    if (m_bThreadSafeGuardEnabled && CVAR(mt_render_in_separate_thread).GetB() &&
        platform::CurrentThreadId() != m_renderThreadId)
        Assert(false,
               "!m_bThreadSafeGuardEnabled || !CVAR( mt_render_in_separate_thread ).GetB() || "
               "GetCurrentThreadId() == m_renderThreadId");
}

void CDevice::SetRenderThreadId(uint32_t threadId)
{
    m_renderThreadId = threadId;
}

void CDevice::EnableThreadSafeGuard(bool enable)
{
    m_bThreadSafeGuardEnabled = enable;
    // Whoever gives the device to the other thread finishes its own GPU work first.
    if (m_pDevice)
        m_pDevice->HandOver();
}

IDirect3DDevice9* CDevice::GetD3DDevice()
{
    CheckRenderThread();
    return m_pDevice;
}

float CDevice::GetMaxPointSize()
{
    CheckRenderThread();
    return m_caps.MaxPointSize;
}

float CDevice::GetMaxNPatchTessellationLevel()
{
    CheckRenderThread();
    return m_caps.MaxNpatchTessellationLevel;
}

int CDevice::GetMaxVertexShaderConst()
{
    CheckRenderThread();
    return int(m_caps.MaxVertexShaderConst);
}

int CDevice::GetMaxActiveLights()
{
    CheckRenderThread();
    return m_maxActiveLights;
}

int CDevice::GetMaxUserClipPlanes()
{
    CheckRenderThread();
    return int(m_caps.MaxUserClipPlanes);
}

int CDevice::GetMaxAnisotropy()
{
    CheckRenderThread();
    return int(m_caps.MaxAnisotropy);
}

bool CDevice::IsNV3x()
{
    CheckRenderThread();
    return m_bNV3x;
}

const char* CDevice::GetBackBufferFormatName(int* bits)
{
    CheckRenderThread();
    const D3DFORMAT format = m_backBufferDesc.Format;
    // X1R5G5B5 has 15 colour bits but answers 16, and a format outside both lists answers 0.
    if (bits) {
        switch (format) {
        case D3DFMT_R8G8B8:
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
            *bits = 32;
            break;
        case D3DFMT_R5G6B5:
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5:
        case D3DFMT_A4R4G4B4:
        case D3DFMT_X4R4G4B4:
            *bits = 16;
            break;
        default:
            *bits = 0;
        }
    }
    return GetFormatName(format);
}

const char* CDevice::GetLastErrorName()
{
    // Failed results have the sign bit set, so success codes other than D3D_OK, such as S_FALSE,
    // also give null.
    return m_lastResult < 0 ? GetResultName(m_lastResult) : nullptr;
}

}  // namespace tkx
