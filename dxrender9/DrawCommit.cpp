// The last step of every draw call before Direct3D draws: the enabled user clip planes, the
// world and view transforms that changed (fixed-function drawing only; shaders take their
// matrices from effect parameters) and the queued index buffer.
#include "dxrender9/CDevice.h"

namespace tkx {

void CDevice::CommitBeforeDraw(bool fixedFunction)
{
    if (m_clipPlaneMask != 0)
        ApplyClipPlanes(fixedFunction);
    if (fixedFunction)
        FlushTransforms();
    CommitIndices();
}

}  // namespace tkx
