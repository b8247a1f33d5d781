// Stencil mask levels: each shadow, light or projector pass takes the next level of the current
// target, and a pixel passes only while its stencil value is below the level, then holds it, so
// one pass touches every pixel once. The stencil buffer is cleared only when the level of the
// target is unknown, or when the next level would no longer fit the 8-bit stencil values.
#include "dxrender9/CDevice.h"

#include "Core/Assert.h"

namespace tkx {

namespace {

// Above it the reference would wrap and the passes of the new levels overlap the old ones.
constexpr int kStencilMaximum = 255;

constexpr int32_t kAllBits = -1;
// Indices of the stencil groups' translation tables.
constexpr int32_t kKeep = 0, kReplace = 2, kGreater = 4;

}  // namespace

void CDevice::ApplyStencilLevel(int level)
{
    SetStencilPass(kReplace, false);
    SetStencilZFail(kKeep, false);
    SetStencilFail(kKeep, false);
    SetStencilFunc(kGreater, false);
    SetStencilRef(level, false);
    SetStencilMask(kAllBits, false);
    SetStencilWriteMask(kAllBits, false);
    // Not through the stencil-enable group, which would forget the level.
    SetRenderState(D3DRS_STENCILENABLE, 1);
}

void CDevice::BeginStencilMask()
{
    CheckRenderThread();
    int& level = m_stencilMaskLevel[m_stencilTarget];
    if (level < 0 || level >= kStencilMaximum)
        Clear(D3DCLEAR_STENCIL, 0xFFFFFFFF);
    ++level;
    ApplyStencilLevel(level);
}

void CDevice::UseStencilMask()
{
    CheckRenderThread();
    const int level = m_stencilMaskLevel[m_stencilTarget];
    Assert(level > 0, "level > 0");
    ApplyStencilLevel(level);
}

void CDevice::EndStencilMask()
{
    CheckRenderThread();
    SetRenderState(D3DRS_STENCILENABLE, 0);
}

}  // namespace tkx
