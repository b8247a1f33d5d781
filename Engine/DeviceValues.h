// Numbers that the render device's interface (dxrender9/IDevice.h) takes, named once for the
// engine code that calls it: texture parameters and their values, the load flag of interface
// textures, the kind of a back-buffer copy and the TGA file format, texture-stage channels and
// combiner modes, cull, blend and shade modes, colour writes, stencil comparisons and
// operations, the clear flags, the usage of vertex buffers rewritten every frame, and two
// colours.
#pragma once
#include <cstdint>

namespace tkx {

// SetTextureParam: the parameters, then their values.
inline constexpr int kFilterParam = 0, kAddressU = 3, kAddressV = 4, kMaxAnisotropyParam = 9;
inline constexpr int kPointFilter = 1, kLinearFilter = 2, kAnisotropicFilter = 3;
inline constexpr int kWrap = 1, kClamp = 3;

// LoadTexture: the texture keeps an uncompressed format.
inline constexpr int kUncompressedTexture = 4;

// CreateTexture: one mip level in the back buffer's format, kept in managed memory.
inline constexpr int kBackBufferFormatTexture = 1;
// SaveTextureToFile: the file format.
inline constexpr int kTgaFile = 2;

// SetTextureOp: the stage's channel, then the combiner mode.
inline constexpr int kColourChannel = 1, kAlphaChannel = 2;
// kModulate is texture x vertex colour; "current" is the previous stage's result.
inline constexpr int kStageOff = 0, kSelectTexture = 1, kSelectVertexColour = 2, kSelectFactor = 3, kModulate = 4;
inline constexpr int kSelectCurrent = 10, kModulateCurrent = 17, kModulateVertexCurrent = 20;
// Vertex colour x texture factor; texture x texture factor x 2.
inline constexpr int kModulateVertexByFactor = 23, kModulateTextureByFactor2x = 28;

// SetCullMode, PushAndSetCullMode: the faces culled.
inline constexpr int kCullNone = 0, kCullClockwise = 1, kCullCounterClockwise = 2;

// SetBlendMode, PushAndSetBlendMode: off; source alpha over the target; one/one added;
// destination colour/zero, which multiplies the target by the source; destination colour/source
// colour, which doubles the product.
inline constexpr int kBlendOff = 0, kBlendAlpha = 2, kBlendAdd = 15, kBlendMultiply = 91, kBlendModulate2x = 93;

// SetShadeMode, PushAndSetShadeMode.
inline constexpr int kShadeFlat = 0, kShadeGouraud = 1;

// SetColorWriteEnable, PushAndSetColorWriteEnable: the channels written, one bit each.
inline constexpr int kColourWritesOff = 0, kColourWritesAll = 15;

// SetStencilFunc, SetCcwStencilFunc: the comparisons used.
inline constexpr int kStencilNotEqual = 5, kStencilAlways = 7;
// SetStencilPass, SetCcwStencilPass: the operations used; these two wrap around.
inline constexpr int kStencilIncrement = 6, kStencilDecrement = 7;

// Clear: the render target and the depth buffer.
inline constexpr uint32_t kClearTargetAndDepth = 3;

// CreateVertexBuffer: a buffer written anew every frame.
inline constexpr uint32_t kDynamicUsage = 0x200;

// Colours, A, R, G, B bytes from the top.
inline constexpr uint32_t kWhite = 0xFFFFFFFF, kOpaqueBlack = 0xFF000000;

}  // namespace tkx
