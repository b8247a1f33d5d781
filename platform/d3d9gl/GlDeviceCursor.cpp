// The device's cursor operations on the hardware cursor.
#include "platform/d3d9gl/GlDevice.h"

namespace d3d9gl {

// Checks the cursor image and hot spot, passes the locked A8R8G8B8 pixels to the hardware cursor,
// and forwards moves and show requests to it.
HRESULT GlDevice::SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, IDirect3DSurface9* image)
{
    D3DSURFACE_DESC desc;
    if (!image || image->GetDesc(&desc) != D3D_OK || desc.Format != D3DFMT_A8R8G8B8 || hotSpotX >= desc.Width ||
        hotSpotY >= desc.Height)
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked;
    if (image->LockRect(&locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return D3DERR_INVALIDCALL;
    // The outcome is kept until after the unlock, so the surface is released whether or not a
    // cursor was made.
    const bool made = m_cursor.SetImage(static_cast<const uint8_t*>(locked.pBits), desc.Width, desc.Height,
                                        uint32_t(locked.Pitch), hotSpotX, hotSpotY);
    image->UnlockRect();
    return made ? D3D_OK : D3DERR_NOTAVAILABLE;
}

void GlDevice::SetCursorPosition(int x, int y, uint32_t)
{
    HardwareCursor::MoveTo(x, y);
}

BOOL GlDevice::ShowCursor(BOOL show)
{
    return HardwareCursor::Show(show != 0) ? 1 : 0;
}

}  // namespace d3d9gl
