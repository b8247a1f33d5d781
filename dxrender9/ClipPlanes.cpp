// User clip planes. Renderers give planes in world space; the device keeps them also in clip
// space (through camera x projection, so they follow the camera and not a special pass's view)
// and sends the form the next draw needs: world space for fixed-function drawing, clip space
// when a vertex shader runs. The planes are sent before every draw that has one enabled.
#include "dxrender9/CDevice.h"

#include "Core/Assert.h"

#include <algorithm>

namespace tkx {

namespace {

bool ValidPlane(int index)
{
    return Assert(index >= 0 && index < CDevice::kClipPlanes, "index >= 0 && index < 6");
}

}  // namespace

void CDevice::SetClipPlane(int index, float a, float b, float c, float d)
{
    CheckRenderThread();
    if (!ValidPlane(index))
        return;
    // Normal (a, b, c) and distance d: a x + b y + c z = d.
    float* plane = m_worldClipPlanes[index];
    plane[0] = a;
    plane[1] = b;
    plane[2] = c;
    plane[3] = -d;
    UpdateClipSpacePlanes();
}

void CDevice::EnableClipPlane(int index, bool enable)
{
    CheckRenderThread();
    if (!ValidPlane(index))
        return;
    if (enable)
        m_clipPlaneMask |= 1u << index;
    else
        m_clipPlaneMask &= ~(1u << index);
    SetRenderState(D3DRS_CLIPPLANEENABLE, m_clipPlaneMask);
}

void CDevice::UpdateClipSpacePlanes()
{
    const CMatrix toClipSpace = CMatrix::Multiply(m_cameraMatrix, m_projectionStack.Top()).InverseTranspose();
    const int count = std::min(int(m_caps.MaxUserClipPlanes), kClipPlanes);
    const float* m = toClipSpace.Data();
    for (int i = 0; i < count; ++i) {
        const float* world = m_worldClipPlanes[i];
        for (int column = 0; column < 4; ++column)
            m_clipSpacePlanes[i][column] = world[0] * m[column] + world[1] * m[4 + column] +
                                           world[2] * m[8 + column] + world[3] * m[12 + column];
    }
}

void CDevice::ApplyClipPlanes(bool fixedFunction)
{
    const int count = std::min(int(m_caps.MaxUserClipPlanes), kClipPlanes);
    for (int i = 0; i < count; ++i) {
        if (m_clipPlaneMask & (1u << i)) {
            const float* plane = fixedFunction ? m_worldClipPlanes[i] : m_clipSpacePlanes[i];
            m_lastResult = m_pDevice->SetClipPlane(uint32_t(i), plane);
        }
    }
}

}  // namespace tkx
