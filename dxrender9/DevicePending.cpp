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

}  // namespace tkx
