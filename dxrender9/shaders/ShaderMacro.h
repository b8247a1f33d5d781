// One macro of the device's list that every effect and HLSL shader is compiled with. User
// macros come from shaderMacro0..7 or CDevice::SetShaderMacro and are stored back there;
// built-in ones (NV3x, SUPPORT_DEPTH_TEXTURES, MAX_ANISOTROPY, MAX_INSTANCES) are fixed.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

struct ShaderMacro {
    CStr name;
    CStr value;
    uint8_t user = 1;
};

}  // namespace tkx
