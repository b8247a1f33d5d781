// The presentation parameters the layer's tests and benchmarks make their devices and resets
// with: a windowed X8R8G8B8 back buffer of the size with an automatic D24S8 depth buffer.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <cstdint>

namespace testsupport {

inline D3DPRESENT_PARAMETERS WindowedParameters(void* window, uint32_t width, uint32_t height)
{
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = 1;
    parameters.EnableAutoDepthStencil = 1;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    parameters.hDeviceWindow = window;
    return parameters;
}

}  // namespace testsupport
