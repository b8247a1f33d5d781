// The OpenGL backend of the device layer: its Direct3D object probes the GL implementation
// once through a short-lived hidden window and context (or takes the override profile), and
// creates devices that render into an OpenGL 4.5 compatibility context on the given SDL window.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

namespace d3d9gl {

// Null when no GL 4.5 compatibility context can be made (no video driver, old GL).
IDirect3D9* CreateGlDirect3D();

}  // namespace d3d9gl
