// Offscreen plain surfaces of the layer: one image in system memory in Direct3D's byte layout,
// lockable whole, never seen by the GPU. Screenshots and texture copies read and convert
// pixels through them; both backends make them alike.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

namespace d3d9gl {

// The SCRATCH and SYSTEMMEM pools only, any non-depth format of the texture table, sides of
// 1 .. maxSize; anything else is refused with INVALIDCALL. The surface starts zeroed.
HRESULT CreateMemorySurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool, uint32_t maxSize,
                            IDirect3DSurface9** surface);

}  // namespace d3d9gl
