#include "Engine/skelModel/MeshMaterial.h"

#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"

namespace tkx {

void MaterialPass::Release()
{
    if (effect)
        effect->Release();
    effect = nullptr;
}

void MeshMaterial::ReleaseResources(IDevice* device)
{
    for (MaterialPass& pass : passes)
        pass.Release();
    for (TextureBinding& binding : bindings) {
        if (device && binding.texture >= 0)
            device->ReleaseTexture(binding.texture);
        binding.texture = -1;
    }
}

}  // namespace tkx
