// The engine's light record for CDevice::SetLight: the layout of the layer's D3DLIGHT9 with its
// own kind numbering (0 point, 1 spot, 2 directional).
#pragma once
#include "platform/d3d9gl/D3D9Types.h"

namespace tkx {

struct DeviceLight {
    int32_t kind;
    D3DCOLORVALUE diffuse, specular, ambient;
    D3DVECTOR position, direction;
    float range, falloff, attenuation0, attenuation1, attenuation2, theta, phi;
};

}  // namespace tkx
