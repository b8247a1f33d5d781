// The model's skin rows: loading and releasing a row's resources, the selection of loaded rows,
// rows added at run time, and the accessors of bindings and shader parameters.
#include "Engine/skelModel/AnimatedModel.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/skelModel/ModelDevice.h"
#include "Engine/skelModel/SkinSelection.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/EffectTypes.h"
#include "dxrender9/shaders/ShaderSemantics.h"

#include <algorithm>
#include <cstring>

namespace tkx {

// Answers from the selection alone, not from the handles a row holds: a row put in by AddSkinRow
// has its resources even while this says false.
bool AnimatedModel::IsSkinRowLoaded(int row) const
{
    return m_LoadAllSkins || m_LoadedSkinRows.count(row) != 0;
}

// Fills only what is missing, an effect that is null or a texture below 0, so a second call on a
// loaded row loads nothing twice.
void AnimatedModel::LoadRowResources(SkinRow& row, bool globalCubeMaps) const
{
    for (MeshMaterial& material : row) {
        // The plain pass stands for the whole set: once its effect is there, the other passes are
        // not looked at.
        if (!material.passes[MaterialPass::PLAIN].effect)
            LoadMaterialPasses(material.passes[MaterialPass::PLAIN].effectName, material.passes);
        for (TextureBinding& binding : material.bindings) {
            if (binding.texture >= 0)
                continue;
            if (globalCubeMaps && binding.kind == TextureBinding::CUBE_MAP) {
                // The binding's own name is overwritten, so GetBindingTextureName reports the
                // global map from here on.
                binding.textureName = g_GlobalCubeMapName;
                LoadBindingTexture(g_GlobalCubeMapPath, TextureBinding::CUBE_MAP, binding.texture);
            } else {
                LoadBindingTexture(ResolveTexturePath(binding.textureName), binding.kind, binding.texture);
            }
        }
    }
}

void AnimatedModel::LoadSkinResources(int row)
{
    if (SkinRow* materials = Row(row))
        LoadRowResources(*materials, true);
}

void AnimatedModel::ReleaseSkinResources(int row)
{
    SkinRow* materials = Row(row);
    if (!materials)
        return;
    IDevice* device = ModelDevice();
    for (MeshMaterial& material : *materials)
        material.ReleaseResources(device);
}

// Brings the rows from the old selection to the new one by their difference. With rows 0 and 1
// loaded and 1 and 2 wanted, row 0 is released, row 1 is left alone and row 2 is loaded.
void AnimatedModel::ApplySkinSelection(const SkinSelection& selection)
{
    if (selection.loadAll && m_LoadAllSkins)
        return;
    for (int row = 0; row < int(m_Skins.size()); ++row) {
        const bool wanted = selection.loadAll || selection.rows.count(row) != 0;
        const bool loaded = IsSkinRowLoaded(row);
        if (wanted && !loaded)
            LoadSkinResources(row);
        else if (loaded && !wanted)
            ReleaseSkinResources(row);
    }
    // Stored only after the loop, since IsSkinRowLoaded reads both fields. Set earlier, wanted and
    // loaded would agree for each row and nothing would be loaded or released.
    m_LoadAllSkins = selection.loadAll;
    m_LoadedSkinRows = selection.rows;
}

// The copy starts without resources of its own: a copied handle or effect would be given back
// twice, once by each row.
void AnimatedModel::AddSkinRow(int position, const SkinRow& row)
{
    // Copied before the insertion because the argument may be a row of m_Skins itself, as in
    // AddSkinRows, and the insertion can move or reallocate the table under it.
    SkinRow copy = row;
    for (MeshMaterial& material : copy) {
        for (MaterialPass& pass : material.passes)
            pass.effect = nullptr;
        for (TextureBinding& binding : material.bindings)
            binding.texture = -1;
    }
    const int at = std::clamp(position, 0, int(m_Skins.size()));
    SkinRow& inserted = *m_Skins.insert(m_Skins.begin() + at, std::move(copy));
    // Loaded whatever the selection says, and with false, so that cube maps keep the names they
    // were copied with.
    LoadRowResources(inserted, false);
}

void AnimatedModel::AddSkinRows(int count)
{
    if (m_SkinsExtended)
        return;
    // The room left is compared with the count, rather than the sum with the limit, so a huge
    // count cannot overflow the addition.
    if (count > kMaxSkinRows - int(m_Skins.size())) {
        LogF(LOG_ERROR, "AnimatedModel::AddSkinRows -- %s has %zu skin rows; %d more would pass the %d a model holds",
             m_FileName.c_str(), m_Skins.size(), count, kMaxSkinRows);
        return;
    }
    if (count != 0)
        m_SkinsExtended = true;
    if (!Assert(!m_Skins.empty(), "!m_Skins.empty()"))
        return;
    // Each copy of the first row goes in before the last one, which therefore stays last: rows A,
    // B with a count of 2 become A, A, A, B.
    for (int i = 0; i < count; ++i)
        AddSkinRow(int(m_Skins.size()) - 1, m_Skins.front());
}

const MeshMaterial* AnimatedModel::Material(int row, int material) const
{
    const SkinRow* materials = Row(row);
    return materials && material >= 0 && material < int(materials->size()) ? &(*materials)[size_t(material)] : nullptr;
}

const ShaderParam* AnimatedModel::GetShaderParam(int row, int material, int index) const
{
    const MeshMaterial* found = Material(row, material);
    if (!found || index < 0 || index >= int(found->shaderParams.size()))
        return nullptr;
    return &found->shaderParams[size_t(index)];
}

// Without as_const this overload would call itself for ever. Casting the const away is allowed
// because the model is not const here.
ShaderParam* AnimatedModel::GetShaderParam(int row, int material, int index)
{
    return const_cast<ShaderParam*>(std::as_const(*this).GetShaderParam(row, material, index));
}

// The whole value array is copied whatever the parameter's kind, so the caller must supply all its
// floats even for a scalar.
void AnimatedModel::SetShaderParamValue(int row, int material, int index, const float value[16])
{
    if (ShaderParam* param = GetShaderParam(row, material, index))
        std::memcpy(param->value, value, sizeof param->value);
}

const TextureBinding* AnimatedModel::Binding(int row, int material, int binding) const
{
    const MeshMaterial* found = Material(row, material);
    if (!found || binding < 0 || binding >= int(found->bindings.size()))
        return nullptr;
    return &found->bindings[size_t(binding)];
}

// The result -1 means either that no such binding exists or that its texture is not loaded.
TexHandle AnimatedModel::GetBindingTexture(int row, int material, int binding) const
{
    const TextureBinding* found = Binding(row, material, binding);
    return found ? found->texture : -1;
}

void AnimatedModel::ReplaceBindingTexture(int row, int material, int binding, const CStr& textureName, int kind)
{
    MeshMaterial* found = Material(row, material);
    if (!found || binding < 0 || binding >= int(found->bindings.size()))
        return;
    TextureBinding& target = found->bindings[size_t(binding)];
    if (target.texture >= 0)
        if (IDevice* device = ModelDevice())
            device->ReleaseTexture(target.texture);
    // Cleared before the load below, which may be skipped: the released handle must not stay
    // behind and be given back a second time.
    target.texture = -1;
    target.kind = kind;
    target.textureName = textureName;
    // Rows added at run time hold their resources whatever the selection says.
    if (IsSkinRowLoaded(row) || found->passes[MaterialPass::PLAIN].effect)
        LoadBindingTexture(ResolveTexturePath(textureName), kind, target.texture);
}

CStr AnimatedModel::GetBindingTextureName(int row, int material, int binding) const
{
    const TextureBinding* found = Binding(row, material, binding);
    return found ? found->textureName : CStr();
}

void AnimatedModel::BuildShaderParams(MeshMaterial& material, const Vector<EffectUserParam>& userParams)
{
    material.shaderParams.resize(userParams.size());
    for (size_t i = 0; i < userParams.size(); ++i) {
        ShaderParam& param = material.shaderParams[i];
        param.name = userParams[i].name;
        param.kind = userParams[i].kind;
        param.id = GetEffectParamId(param.name.c_str());
        std::fill(std::begin(param.value), std::end(param.value), 0.0f);
        // Elements 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so a matrix starts as
        // identity and other kinds start as zeros.
        if (param.kind == ShaderParam::MATRIX)
            param.value[0] = param.value[5] = param.value[10] = param.value[15] = 1.0f;
    }
}

}  // namespace tkx
