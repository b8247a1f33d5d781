// Render to texture: a texture handle's first image becomes render target 0 with a depth
// surface of its size (cached per width x height) or none, the viewport and the view and
// projection stacks saved around it and the stencil levels of its own slot; and the shared
// render-target textures (one square buffer per size, one frame-sized texture).
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"

namespace tkx {

namespace {

// Takes the pointer by reference and nulls it, so releasing the same slot twice is harmless and a
// null slot means that nothing is held.
void ReleaseSurface(IDirect3DSurface9*& surface)
{
    if (surface)
        surface->Release();
    surface = nullptr;
}

}  // namespace

// Gives level 0 of the handle's first frame with a reference that the caller must release. An
// unknown handle, a frame without a texture, and a cube or volume texture give null; the type
// check is what makes the cast to IDirect3DTexture9 valid.
IDirect3DSurface9* CDevice::FirstLevelSurface(TexHandle handle)
{
    const TexEntry* entry = m_texMan.Entry(handle);
    if (!entry || !entry->frames[0]->texture || entry->frames[0]->texture->GetType() != D3DRTYPE_TEXTURE)
        return nullptr;
    IDirect3DSurface9* surface = nullptr;
    m_lastResult = static_cast<IDirect3DTexture9*>(entry->frames[0]->texture)->GetSurfaceLevel(0, &surface);
    return Failed(m_lastResult) ? nullptr : surface;
}

// Serves both the end of a pass and every failed start, whatever was already acquired, since empty
// slots are skipped.
void CDevice::ReleaseRenderTargets()
{
    ReleaseSurface(m_rtTarget);
    ReleaseSurface(m_rtSavedTarget);
    ReleaseSurface(m_rtSavedDepth);
    ReleaseSurface(m_rtDepth);
}

void CDevice::ReleaseDepthCache()
{
    // These are the cache's own references; an entry may be null when its surface couldn't be
    // created.
    for (auto& entry : m_rtDepthCache)
        ReleaseSurface(entry.second);
    m_rtDepthCache.clear();
}

void CDevice::ShutdownRenderTargets()
{
    ReleaseRenderTargets();
    ReleaseDepthCache();
    m_texMan.Release(m_frameBufferTexture);
    for (auto& entry : m_bufferedTargets)
        m_texMan.Release(entry.second);
    m_bufferedTargets.clear();
}

// Acquires everything before it changes the device, so the early failures only have to release
// surfaces. After a true result RenderToTexEnd must follow, as it restores the targets, the
// viewport, the matrix stacks and the depth mode.
bool CDevice::RenderToTexStart(TexHandle* texture, bool withDepth, TexHandle* depthTexture)
{
    CheckRenderThread();
    if (!texture || *texture < 0 || !m_pDevice)
        return false;
    // A second start would overwrite the kept back buffer, which then could not come back.
    if (!Assert(!m_rtTarget, "RenderToTexStart without RenderToTexEnd"))
        return false;
    int width = 0, height = 0;
    GetTextureSize(*texture, &width, &height);
    const D3DVIEWPORT9 viewport = {0, 0, uint32_t(width), uint32_t(height), 0.0f, 1.0f};
    m_rtTarget = FirstLevelSurface(*texture);
    if (!m_rtTarget) {
        LogLine(LOG_INFO, CStr("d3d: ERROR! RenderToTexStart:: Cannot get surface level"));
        return false;
    }
    // The call adds a reference to the current target, which keeps it for RenderToTexEnd.
    m_lastResult = m_pDevice->GetRenderTarget(0, &m_rtSavedTarget);
    if (Failed(m_lastResult)) {
        LogLine(LOG_INFO, CStr("d3d: ERROR! RenderToTexStart:: Cannot get rt"));
        ReleaseRenderTargets();
        return false;
    }
    m_lastResult = m_pDevice->GetDepthStencilSurface(&m_rtSavedDepth);
    // D3DERR_NOTFOUND only means that no depth surface is bound. The saved pointer then stays
    // null, and RenderToTexEnd binds null again.
    if (Failed(m_lastResult) && m_lastResult != D3DERR_NOTFOUND) {
        LogLine(LOG_INFO, CStr("d3d: ERROR! RenderToTexStart:: Cannot get depth stencil"));
        ReleaseRenderTargets();
        return false;
    }
    GetViewport(&m_rtSavedViewport);
    if (withDepth) {
        // A valid depth texture lends its own first level, and the cache is used only without one.
        if (depthTexture && *depthTexture >= 0) {
            m_rtDepth = FirstLevelSurface(*depthTexture);
        } else {
            const std::pair<int, int> size(width, height);
            auto cached = m_rtDepthCache.find(size);
            if (cached == m_rtDepthCache.end()) {
                IDirect3DSurface9* made = nullptr;
                m_lastResult = m_pDevice->CreateDepthStencilSurface(uint32_t(width), uint32_t(height), m_rtDepthFormat,
                                                                    D3DMULTISAMPLE_NONE, 0, 1, &made, nullptr);
                if (Failed(m_lastResult)) {
                    LogLine(LOG_INFO, CStr("d3d: ERROR! RenderToTexStart:: Cannot create zsurface"));
                    made = nullptr;
                }
                // A failed creation is remembered as null, so the same size isn't tried and logged
                // again until ReleaseDepthCache empties the map.
                cached = m_rtDepthCache.emplace(size, made).first;
            }
            m_rtDepth = cached->second;
            // The pass releases m_rtDepth when it ends, so it needs a reference besides the
            // cache's.
            if (m_rtDepth)
                m_rtDepth->AddRef();
        }
    }
    // Remembered so that RenderToTexEnd pops the depth mode exactly when it was pushed here.
    m_rtWithDepth = withDepth;
    if (!withDepth)
        PushAndSetDepthMode(0);
    m_lastResult = m_pDevice->SetRenderTarget(0, m_rtTarget);
    if (Failed(m_lastResult)) {
        LogLine(LOG_INFO, CStr("d3d: ERROR! RenderToTexStart:: Cannot set rt"));
        // Undone here, since callers don't end a start that failed.
        if (!withDepth)
            PopDepthMode();
        ReleaseRenderTargets();
        return false;
    }
    m_lastResult = m_pDevice->SetDepthStencilSurface(m_rtDepth);
    if (Failed(m_lastResult))
        LogLine(LOG_INFO, CStr("d3d: ERROR! RenderToTexStart:: Cannot set depth stencil surface"));
    // Pushed only once the target is set, so the failure path above has no matrices to pop.
    PushViewMatrix();
    PushProjectionMatrix();
    SetViewport(viewport);
    // The back buffer's level waits untouched in slot 0, while slot 1 starts at -1 until a stencil
    // clear makes it 0.
    m_stencilTarget = 1;
    m_stencilMaskLevel[1] = -1;
    ++m_frameStatistics.renderToTextureStarts;
    return true;
}

void CDevice::RenderToTexEnd()
{
    CheckRenderThread();
    // A held target is the sign of an open pass, so an end without a successful start does
    // nothing.
    if (!m_rtTarget)
        return;
    ReleaseSurface(m_rtTarget);
    m_lastResult = m_pDevice->SetRenderTarget(0, m_rtSavedTarget);
    m_lastResult = m_pDevice->SetDepthStencilSurface(m_rtSavedDepth);
    // Has to follow SetRenderTarget, because Direct3D resets the viewport to the full size of a
    // newly set target.
    SetViewport(m_rtSavedViewport);
    // The saved surfaces can be let go now, since the device holds its own references to what is
    // bound.
    ReleaseRenderTargets();
    PopViewMatrix();
    PopProjectionMatrix();
    if (!m_rtWithDepth)
        PopDepthMode();
    m_stencilTarget = 0;
}

void CDevice::StretchRenderTargetToTexture(TexHandle* texture)
{
    CheckRenderThread();
    if (!texture || *texture < 0 || !m_pDevice)
        return;
    IDirect3DSurface9* target = nullptr;
    m_lastResult = m_pDevice->GetRenderTarget(0, &target);
    if (Failed(m_lastResult))
        return;
    IDirect3DSurface9* level = FirstLevelSurface(*texture);
    // The level is null for anything but a 2D texture, and then nothing is copied. Both surfaces
    // came with a reference, which is given back below in either case.
    if (target && level)
        m_lastResult = m_pDevice->StretchRect(target, nullptr, level, nullptr, D3DTEXF_NONE);
    ReleaseSurface(level);
    ReleaseSurface(target);
}

TexHandle CDevice::CreateRenderTargetTexture(const char* name, int width, int height)
{
    CheckRenderThread();
    TexHandle handle = -1;
    return CreateTexture(&handle, name, width, height, 0);
}

// The first request for a size leaves two references on the texture, one for the table and one for
// the caller; later requests add one each.
TexHandle CDevice::GetBufferedRenderTarget(int size)
{
    CheckRenderThread();
    auto found = m_bufferedTargets.find(size);
    // A negative handle is a creation that failed earlier, so it is tried again and its entry
    // replaced.
    if (found == m_bufferedTargets.end() || found->second < 0) {
        // The creation's reference is the table's own.
        TexHandle handle = -1;
        CreateTexture(&handle, "$TexBufferedRT", size, size, 0);
        if (handle >= 0) {
            SetTextureParam(handle, 3, 3);
            SetTextureParam(handle, 4, 3);
        }
        found = m_bufferedTargets.insert_or_assign(size, handle).first;
    }
    // Every request hands its caller a reference of its own, released when the caller drops
    // the handle.
    AddRefTexture(found->second);
    return found->second;
}

// Made on first use at the configured screen size and then kept. Unlike GetBufferedRenderTarget,
// it adds no reference for the caller, so the handle is only borrowed.
TexHandle CDevice::GetFrameBufferTexture()
{
    CheckRenderThread();
    if (m_frameBufferTexture < 0) {
        CreateTexture(&m_frameBufferTexture, "$TexFrameBufer", CVAR(r_width).GetI(), CVAR(r_height).GetI(), 0);
        if (m_frameBufferTexture >= 0) {
            SetTextureParam(m_frameBufferTexture, 3, 3);
            SetTextureParam(m_frameBufferTexture, 4, 3);
        }
    }
    return m_frameBufferTexture;
}

}  // namespace tkx
