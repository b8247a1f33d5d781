// The 45 render-state groups of the device: one stack per logical state, in the order of their
// operations in IDevice. Drawing code pushes a value before it draws and pops it afterwards; the
// top of each stack is the value its group last applied. The device owns one set of them.
#pragma once
#include "dxrender9/DeviceStack.h"

#include <cstdint>

namespace tkx {

struct StateGroups {
    DeviceStack<int32_t> alphaTest;
    DeviceStack<int32_t> blendMode;
    DeviceStack<int32_t> depthMode;
    DeviceStack<int32_t> cullMode;
    DeviceStack<int32_t> depthFunc;
    DeviceStack<bool> lighting;
    DeviceStack<int32_t> ambient;
    DeviceStack<bool> fogEnable;
    DeviceStack<int32_t> fogColor;
    DeviceStack<int32_t> fogVertexMode;
    DeviceStack<float> fogStart;
    DeviceStack<float> fogEnd;
    DeviceStack<int32_t> fillMode;
    DeviceStack<float> depthBias;
    DeviceStack<float> slopeScaleDepthBias;
    DeviceStack<int32_t> shadeMode;
    DeviceStack<int32_t> pointSpriteEnable;
    DeviceStack<int32_t> pointScaleEnable;
    DeviceStack<float> pointSizeMin;
    DeviceStack<float> pointSizeMax;
    DeviceStack<float> pointSize;
    DeviceStack<float> pointScaleA;
    DeviceStack<float> pointScaleB;
    DeviceStack<float> pointScaleC;
    DeviceStack<int32_t> textureFactor;
    DeviceStack<bool> localViewer;
    DeviceStack<bool> specularEnable;
    DeviceStack<int32_t> colorWriteEnable;
    DeviceStack<bool> ditherEnable;
    DeviceStack<float> nPatchSegments;
    DeviceStack<bool> stencilEnable;
    DeviceStack<int32_t> stencilMask;
    DeviceStack<int32_t> stencilRef;
    DeviceStack<int32_t> stencilWriteMask;
    DeviceStack<int32_t> stencilFunc;
    DeviceStack<int32_t> stencilFail;
    DeviceStack<int32_t> stencilZFail;
    DeviceStack<int32_t> stencilPass;
    DeviceStack<bool> twoSidedStencil;
    DeviceStack<int32_t> ccwStencilFunc;
    DeviceStack<int32_t> ccwStencilFail;
    DeviceStack<int32_t> ccwStencilZFail;
    DeviceStack<int32_t> ccwStencilPass;
    DeviceStack<bool> multisampleAntialias;
    DeviceStack<int32_t> multisampleMask;
};

}  // namespace tkx
