// The loss hook of the OpenGL backend, for tests of what the engine does with a lost device.
// A lost device answers DEVICELOST from TestCooperativeLevel and Present and refuses Reset with
// DEVICELOST; once resettable it answers DEVICENOTRESET until a Reset succeeds. Both return
// false for devices of other backends.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

namespace d3d9gl {

bool SimulateDeviceLost(IDirect3DDevice9* device);
bool SimulateDeviceResettable(IDirect3DDevice9* device);

}  // namespace d3d9gl
