// The hardware cursor: a texture of the manager (a frame of an animated one) shown as the
// Direct3D cursor image. The device holds one reference on the cursor texture.
#include "dxrender9/CDevice.h"

#include "Core/cvar/EngineConfig.h"
#include "platform/window/WindowSystem.h"

namespace tkx {

// Shows a texture as the Direct3D cursor and remembers its handle, frame and hot spot.
// SetCursorCached compares against those fields to skip repeated work, and UpdateCursor uses them
// to move an animated cursor on to its current frame. They change only after Direct3D has accepted
// the image, so a failed call leaves the previous record in place.
bool CDevice::SetCursor(TexHandle handle, int hotSpotX, int hotSpotY, int frame)
{
    CheckRenderThread();
    const TexEntry* entry = m_texMan.Entry(handle);
    if (!m_pDevice || !entry || !entry->frames[0]->texture)
        return false;
    // An out-of-range frame shows frame 0: with four frames, a request for 7 or -1 displays the
    // first.
    const int shown = frame >= 0 && frame < int(entry->frames.size()) ? frame : 0;
    const TexMap& image = *entry->frames[shown];
    IDirect3DSurface9* surface = nullptr;
    if (image.IsCube() || image.IsVolume() || !image.texture ||
        static_cast<IDirect3DTexture9*>(image.texture)->GetSurfaceLevel(0, &surface) != D3D_OK)
        return false;
    // Direct3D keeps a copy of the image.
    const HRESULT result = m_pDevice->SetCursorProperties(uint32_t(hotSpotX), uint32_t(hotSpotY), surface);
    // Released before the result is checked, so the surface reference is dropped on failure as
    // well.
    surface->Release();
    if (result != D3D_OK)
        return false;
    // Setting another frame of the same texture keeps the reference already held.
    if (handle != m_cursorTexture) {
        ReleaseTexture(m_cursorTexture);
        AddRefTexture(handle);
    }
    m_cursorTexture = handle;
    // The requested number is stored, not the one shown, so repeating an out-of-range request
    // still matches in SetCursorCached.
    m_cursorFrame = frame;
    m_cursorHotSpotX = uint32_t(hotSpotX);
    m_cursorHotSpotY = uint32_t(hotSpotY);
    return true;
}

bool CDevice::SetCursorCached(TexHandle handle, int hotSpotX, int hotSpotY, int frame)
{
    CheckRenderThread();
    if (handle == m_cursorTexture && uint32_t(hotSpotX) == m_cursorHotSpotX &&
        uint32_t(hotSpotY) == m_cursorHotSpotY && frame == m_cursorFrame)
        return true;
    return SetCursor(handle, hotSpotX, hotSpotY, frame);
}

bool CDevice::UpdateCursor()
{
    CheckRenderThread();
    if (!m_pDevice || !m_texMan.Entry(m_cursorTexture))
        return false;
    const int frame = m_texMan.GetHandleFrameIndex(m_cursorTexture, -1.0);
    if (frame == -1)
        return false;
    if (frame == m_cursorFrame)
        return true;
    return SetCursorCached(m_cursorTexture, int(m_cursorHotSpotX), int(m_cursorHotSpotY), frame);
}

void CDevice::SetCursorPosition(int x, int y)
{
    CheckRenderThread();
    if (!m_pDevice)
        return;
    // Direct3D wants screen coordinates for a windowed device, so the client position is converted
    // first.
    if (!CVAR(r_fullScreen).GetB())
        platform::ClientToScreen(m_presentParams.hDeviceWindow, x, y);
    m_pDevice->SetCursorPosition(x, y, D3DCURSOR_IMMEDIATE_UPDATE);
}

void CDevice::ShowCursor(bool show)
{
    CheckRenderThread();
    if (m_pDevice)
        m_pDevice->ShowCursor(show ? 1 : 0);
}

bool CDevice::CanUseHardwareCursor(TexHandle handle)
{
    CheckRenderThread();
    int width = 0, height = 0;
    GetTextureSize(handle, &width, &height);
    if ((m_caps.CursorCaps & D3DCURSORCAPS_COLOR) && width == 32 && height == 32)
        return true;
    // Other sizes are accepted only in a window: a 64x64 image gives true there and false in full
    // screen.
    return !CVAR(r_fullScreen).GetB();
}

}  // namespace tkx
