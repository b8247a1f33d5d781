#include "Engine/skelModel/ModelMesh.h"

#include "dxrender9/IDevice.h"

namespace tkx {

void ModelMesh::ReleaseDeviceBuffers(IDevice& device)
{
    if (indexBuffer.handle >= 0)
        device.ReleaseIbPoolField(indexBuffer);
    if ((kind == RIGID || kind == STATIC) && vertexBuffer.handle >= 0)
        device.ReleaseVbPoolField(vertexBuffer);
}

}  // namespace tkx
