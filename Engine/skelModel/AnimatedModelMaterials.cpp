// The model's material resources: texture paths through the model texture table, binding
// textures with the sampler settings of their kind, the global cube map and the effect
// variants.
#include "Engine/skelModel/AnimatedModel.h"

#include "Core/Log.h"
#include "Engine/DeviceValues.h"
#include "Engine/DraftModel/ModelEffects.h"
#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"

namespace tkx {

namespace {

// Device texture properties and values.
constexpr int kFilterProperty = 0, kAddressW = 5;
constexpr int kLinearPointMip = 4, kLinearLinearMip = 5;

// Rows are picked by the number of the binding kind, so their order must follow it and a new kind
// needs its own row. Only the cube map row also sets the third address mode.
struct SamplerSettings {
    int loadOption;
    int address;
    int filter;
    bool addressW;
};

// By binding kind 0..5: diffuse, bump, light map, cube map, detail, mask.
constexpr SamplerSettings kSamplerSettings[] = {
    {2, kWrap, kLinearPointMip, false},  {5, kWrap, kLinearLinearMip, false}, {2, kWrap, kLinearPointMip, false},
    {2, kClamp, kLinearPointMip, true},  {2, kWrap, kLinearPointMip, false},  {2, kWrap, kLinearPointMip, false},
};

}  // namespace

CStr AnimatedModel::ResolveTexturePath(const CStr& textureName) const
{
    const auto entry = g_ModelTextures.find(textureName);
    // The table is searched with the name as given, before any normalising. A name it lacks is
    // looked for in the model's folder: "skin.tga" under "models\crate" becomes
    // "models\crate\skin.tga".
    CStr path = entry != g_ModelTextures.end() ? entry->second : m_FilePath + "\\" + textureName;
    path.NormalizeBackslashPath();
    return path;
}

void AnimatedModel::LoadBindingTexture(const CStr& path, int kind, TexHandle& texture) const
{
    IDevice* device = ModelDevice();
    if (device && kind >= 0 && kind < int(std::size(kSamplerSettings))) {
        const SamplerSettings& settings = kSamplerSettings[kind];
        device->LoadTexture(&texture, path, settings.loadOption);
        // Sampler settings need a valid handle, so a failed load skips them.
        if (texture >= 0) {
            device->SetTextureParam(texture, kAddressU, settings.address);
            device->SetTextureParam(texture, kAddressV, settings.address);
            if (settings.addressW)
                device->SetTextureParam(texture, kAddressW, settings.address);
            device->SetTextureParam(texture, kFilterProperty, settings.filter);
        }
    }
    // Without a device, or for a kind outside the table, the handle stays as the caller passed it;
    // one that came in as -1 is then reported like a failed load.
    if (texture == -1)
        LogLine(LOG_ERROR, CStr("Error: Couldn't load texture ") + path + " for model " + m_FileName);
}

// Moves the model's cube map bindings to the current global cube map. Bindings that already carry
// its name are left alone, so a repeated call reloads nothing.
void AnimatedModel::RefreshGlobalCubeMap()
{
    if (!m_UsesGlobalCubeMap)
        return;
    IDevice* device = ModelDevice();
    for (int row = 0; row < int(m_Skins.size()); ++row) {
        // Asked once per row before its handles change, so the answer describes the row as it was
        // on entry.
        const bool loaded = IsSkinRowLoaded(row);
        for (MeshMaterial& material : m_Skins[size_t(row)]) {
            for (TextureBinding& binding : material.bindings) {
                if (binding.kind != TextureBinding::CUBE_MAP || binding.textureName == g_GlobalCubeMapName)
                    continue;
                // The old texture is released while its handle is still known; the lines below
                // overwrite it. A row that was not loaded gets just the new name and -1, without
                // loading anything.
                if (device && binding.texture >= 0)
                    device->ReleaseTexture(binding.texture);
                binding.textureName = g_GlobalCubeMapName;
                binding.texture = -1;
                if (loaded)
                    LoadBindingTexture(g_GlobalCubeMapPath, TextureBinding::CUBE_MAP, binding.texture);
            }
        }
    }
}

// Variant 0 comes first: the instanced variants look at its technique. An effect that replaces
// one a pass still holds gives the old reference back.
void AnimatedModel::LoadMaterialPasses(const CStr& effectName,
                                       std::array<MaterialPass, MaterialPass::COUNT>& passes) const
{
    IDevice* device = ModelDevice();
    if (!device || effectName.IsEmpty())
        return;
    const CStr path = CStr("data/shaders/") + effectName + ".fx";
    for (int variant = 0; variant < MaterialPass::COUNT; ++variant) {
        // A fresh list for each variant, so that switches of one do not carry over into the next.
        Vector<int> switches;
        // A variant that cannot be built is passed over, and its pass keeps what it held.
        if (!CanBuildPassVariant(variant, switches, passes[MaterialPass::PLAIN].effect))
            continue;
        const bool autoParameters = !(variant & MaterialPass::INSTANCED);
        IEffect* effect = device->LoadEffect(path.c_str(), autoParameters, switches);
        MaterialPass& pass = passes[size_t(variant)];
        // Release has to run while the pass still holds the old effect. After a failed load the
        // pass keeps the new name with a null effect.
        pass.Release();
        pass.effectName = effectName;
        pass.effect = effect;
        if (effect)
            effect->SelectTechnique(false);
    }
}

}  // namespace tkx
