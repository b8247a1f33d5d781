/*
 * Switches the device to plain unlit drawing for debug lines and back. The calls have to come in
 * pairs, since lighting and fog are pushed and popped; textures and material are not restored.
 */
#include "Engine/DebugLineStates.h"

#include "dxrender9/IDevice.h"
#include "platform/d3d9gl/D3D9Types.h"

namespace tkx {

void SetDebugLineStates(IDevice& device)
{
    device.PushAndSetLighting(false);
    device.PushAndSetFogEnable(false);
    for (int stage = 0; stage < kDebugLineTextureStages; ++stage)
        device.SetTexture(stage, -1, -1.0);
    D3DMATERIAL9 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device.SetMaterial(material);
}

void RestoreDebugLineStates(IDevice& device)
{
    device.PopFogEnable();
    device.PopLighting();
}

}  // namespace tkx
