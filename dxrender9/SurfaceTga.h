// The device's TGA writer: a surface copied (and scaled, point-filtered) into a scratch surface
// of its own format, then written as an uncompressed true-colour TGA, rows from the top.
// Screenshots and texture dumps use it.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

namespace tkx {

// Width or height -1 = the surface's own. 32-bit pixels (B, G, R, A) for A8R8G8B8 and
// A1R5G5B5, 24-bit (B, G, R) for X8R8G8B8, R5G6B5 and X1R5G5B5; any other format leaves a
// header-only file. E_FAIL when the file cannot be written; otherwise the result of the
// failing layer call, or D3D_OK. Logs nothing.
HRESULT SaveSurfaceTga(IDirect3DDevice9* device, const char* path, IDirect3DSurface9* surface, int width, int height);

}  // namespace tkx
