// The render-device codes the landscape's passes use (dxrender9/IDevice.h), named once: depth
// modes and functions, blend codes, cull and fill modes, the scene graph's visibility bits and
// the kinds of the far pass.
#pragma once
#include "Engine/DeviceValues.h"

#include <cstdint>

namespace landscapestates {

inline constexpr int kDepthOff = 0, kDepthReadWrite = 1, kDepthReadOnly = 2;
inline constexpr int kDepthLess = 1;
using tkx::kBlendAdd;
using tkx::kBlendModulate2x;
using tkx::kBlendOff;
using tkx::kCullClockwise;
using tkx::kCullCounterClockwise;
using tkx::kCullNone;
inline constexpr int kFillWireframe = 1, kFillSolid = 2;
inline constexpr int kFogLinear = 3;
inline constexpr int kColourWriteNone = 0, kColourWriteAll = 15;
inline constexpr uint8_t kViewBit = 1, kReflectionBit = 2;
inline constexpr int kFarNormal = 0, kFarReflection = 1, kFarRefraction = 2;

}  // namespace landscapestates
