/*
 * Translates the filter setting into two shader macros on the model device, or does nothing
 * without a device.
 */
#include "Engine/skelModel/TextureFilterQuality.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/shaders/ShaderMacro.h"

namespace tkx {

void ApplyTextureFilterQuality()
{
    IDevice* device = ModelDevice();
    if (!device)
        return;
    const int quality = CVAR(g_texturesFilter).GetI();
    const char* minMag = quality == 3 ? "Anisotropic" : "Linear";
    const char* mip = quality == 3 || quality == 5 ? "Linear" : "Point";
    device->SetShaderMacro({"MIN_MAG_FILTER", minMag});
    device->SetShaderMacro({"MIP_FILTER", mip});
    // The reload comes after both macros are set, so one reload picks up the pair.
    device->ReloadShaders();
}

}  // namespace tkx
