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




bool CDevice::CopyBackBufferToTexture(TexHandle)
{
    CheckRenderThread();
    ReportNotBuilt("CopyBackBufferToTexture");
    return false;
}

TexHandle CDevice::GrabBackBuffer(TexHandle* handle, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("GrabBackBuffer");
    if (handle)
        *handle = -1;
    return -1;
}

bool CDevice::Screenshot(const char*, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("Screenshot");
    return false;
}

bool CDevice::SaveTextureSurface(TexHandle, const char*)
{
    CheckRenderThread();
    ReportNotBuilt("SaveTextureSurface");
    return false;
}

bool CDevice::SaveTextureToFile(TexHandle, const char*, int)
{
    CheckRenderThread();
    ReportNotBuilt("SaveTextureToFile");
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
