// Operations whose modules are built later: each checks the render-thread rule, logs once
// that it is not available and gives its failure value.
#include "dxrender9/CDevice.h"

#include "Core/stringtkx.h"

namespace tkx {

bool CDevice::SaveTexturesInfo(const char*)
{
    CheckRenderThread();
    ReportNotBuilt("SaveTexturesInfo");
    return false;
}

bool CDevice::SaveIbInfo(const char*)
{
    CheckRenderThread();
    ReportNotBuilt("SaveIbInfo");
    return false;
}

bool CDevice::SaveVbInfo(const char*)
{
    CheckRenderThread();
    ReportNotBuilt("SaveVbInfo");
    return false;
}




bool CDevice::OptimizeMeshToStrip(VertexType, const void*, int, const uint16_t*, int, int, void**, int*, uint32_t**, uint16_t**, int*)
{
    CheckRenderThread();
    ReportNotBuilt("OptimizeMeshToStrip");
    return false;
}

bool CDevice::OptimizeMesh(VertexType, const void*, int, const uint16_t*, int, int, void**, int*, uint32_t**, uint16_t**, int*)
{
    CheckRenderThread();
    ReportNotBuilt("OptimizeMesh");
    return false;
}

}  // namespace tkx
