// OpenGL context set-up shared by the probe and the device: the attributes of a 4.5
// compatibility context, the check that a made context is one, and the capabilities and
// identifier read from a current context.
#pragma once
#include "platform/d3d9gl/D3D9Types.h"

namespace d3d9gl {

// Requests OpenGL 4.5 compatibility with a 24-bit depth and 8-bit stencil default framebuffer.
void SetContextAttributes(bool shareWithCurrent);
// True when the current context is desktop OpenGL 4.5 or later with the compatibility profile.
bool CurrentContextUsable();
// Overwrites the limits that the current context reports (texture sizes, point size, anisotropy).
void ReadContextLimits(D3DCAPS9& caps);
// Description (renderer), driver (vendor), driver version parsed from the version string, and
// the PCI ids where the query-renderer extension is present.
void ReadContextIdentifier(D3DADAPTER_IDENTIFIER9& identifier);
// The context current on this thread as the layer last made it (null when none).
void*& CurrentContextOfThread();

}  // namespace d3d9gl
