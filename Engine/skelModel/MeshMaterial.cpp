/*
 * Readies a mesh material for drawing and gives its device resources back. Apply takes one of two
 * ways: a pass with an effect gets its textures and parameter values and is returned for the
 * caller to draw with, while a pass without one sets up the device's fixed-function stages and
 * returns null. Both look up a binding's destination by its kind in one shared table.
 */
#include "Engine/skelModel/MeshMaterial.h"

#include "Engine/DeviceValues.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"

#include <cstring>
#include <iterator>

namespace tkx {

namespace {

// Per binding kind: the effect parameter that receives the texture and the fixed-function stage
// operation preset.
struct BindingTarget {
    int effectParam;
    int stagePreset;
};
// Indexed directly by TextureBinding::Kind, so the rows must keep the order of that enum.
constexpr BindingTarget kBindingTargets[] = {
    {7, 4},   // diffuse map: DIFFUSE_MAP_0, texture times diffuse
    {10, 0},  // bump map: BUMP_MAP_0
    {12, 18}, // light map: LIGHT_MAP_0, texture times current colour, doubled
    {9, 0},   // cube map: CUBE_MAP_0
    {11, 0},  // detail map: DETAIL_MAP_0
    {13, 0},  // mask map: MASK_MAP_0
};

const BindingTarget* FindBindingTarget(int kind)
{
    return kind >= 0 && kind < int(std::size(kBindingTargets)) ? &kBindingTargets[kind] : nullptr;
}

// Kinds outside the enum are ignored, leaving the effect's parameter as it was.
void SetShaderParam(IEffect& effect, const ShaderParam& param)
{
    const float* v = param.value;
    switch (param.kind) {
    case ShaderParam::MATRIX: {
        D3DMATRIX matrix;
        std::memcpy(&matrix, v, sizeof matrix);
        effect.SetMatrix(param.id, &matrix);
        break;
    }
    case ShaderParam::VECTOR4:
        effect.SetVector(param.id, v[0], v[1], v[2], v[3]);
        break;
    case ShaderParam::VECTOR:
        effect.SetVector3(param.id, v[0], v[1], v[2]);
        break;
    case ShaderParam::FLOAT:
        effect.SetFloat(param.id, v[0]);
        break;
    default:
        break;
    }
}

}  // namespace

void MaterialPass::Release()
{
    if (effect)
        effect->Release();
    // Clearing the pointer makes a second Release harmless.
    effect = nullptr;
}

void MeshMaterial::ReleaseResources(IDevice* device)
{
    for (MaterialPass& pass : passes)
        pass.Release();
    for (TextureBinding& binding : bindings) {
        if (device && binding.texture >= 0)
            device->ReleaseTexture(binding.texture);
        // Cleared even without a device, in which case the handle is dropped without being
        // released.
        binding.texture = -1;
    }
}

IEffect* MeshMaterial::Apply(int pass) const
{
    IDevice* device = ModelDevice();
    IEffect* effect = pass >= 0 && pass < MaterialPass::COUNT ? passes[size_t(pass)].effect : nullptr;
    if (effect) {
        if (device)
            device->ResetTextureStages();
        for (const TextureBinding& binding : bindings) {
            const BindingTarget* target = FindBindingTarget(binding.kind);
            if (target && binding.texture >= 0)
                effect->SetTexture(target->effectParam, binding.texture);
        }
        for (const ShaderParam& param : shaderParams)
            SetShaderParam(*effect, param);
        return effect;
    }
    if (!device)
        return nullptr;
    device->SetMaterial(colours);
    // The stage is the binding's position, counting those without a texture. If only bindings 0
    // and 2 have one, stages 0 and 2 are set and stage 1 is skipped.
    for (size_t stage = 0; stage < bindings.size(); ++stage) {
        const TextureBinding& binding = bindings[stage];
        if (binding.texture < 0)
            continue;
        const BindingTarget* target = FindBindingTarget(binding.kind);
        device->SetTexture(int(stage), binding.texture, 0.0);
        device->SetTexCoordIndex(int(stage), 0, binding.texCoords);
        device->SetTextureOp(int(stage), kColourChannel, target ? target->stagePreset : kStageOff);
    }
    return nullptr;
}

}  // namespace tkx
