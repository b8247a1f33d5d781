/*
 * Turns one material record into a MeshMaterial: fixed header, effect name, then texture bindings.
 * ReadDraftMaterial compares the header's two sizes with the bytes left in the chunk before it
 * touches the material, so the reads after that check need none of their own. Effects and textures
 * are loaded only on request, while names, colours and bindings are filled in either way. The
 * model supplies path resolution and loading, and is told when a cube map is used.
 */
#include "Engine/DraftModel/DraftMaterial.h"

#include "Core/Log.h"
#include "Core/file/ChunkReader.h"
#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/skelModel/AnimatedModel.h"

#include <algorithm>

namespace tkx {

namespace {

#pragma pack(push, 1)
struct DraftMaterialHeader {
    D3DMATERIAL9 colours;
    uint32_t bindingCount;
    uint32_t effectNameLength;
};
struct DraftBinding {
    char textureName[40];
    int32_t texCoords;
    int32_t kind;
};
#pragma pack(pop)
static_assert(sizeof(DraftMaterialHeader) == 76 && sizeof(DraftBinding) == 48);

// Call it right after the header was read, when Remaining() counts only what follows. A 5-byte
// name and 2 bindings need 5 + 2 * 48 = 101 bytes.
bool RecordFits(const DraftMaterialHeader& header, const ChunkReader& reader)
{
    return header.effectNameLength <= kMaxEffectNameLength &&
           header.effectNameLength + uint64_t(header.bindingCount) * sizeof(DraftBinding) <= reader.Remaining();
}

TextureBinding ReadBinding(AnimatedModel& model, const DraftBinding& record, bool loadResources)
{
    TextureBinding binding;
    binding.kind = record.kind;
    binding.texCoords = record.texCoords;
    if (record.kind == TextureBinding::CUBE_MAP) {
        binding.textureName = g_GlobalCubeMapName;
        // Set even when no resources are loaded, so the model knows of the cube map from the
        // bindings alone.
        model.m_UsesGlobalCubeMap = true;
        if (loadResources)
            model.LoadBindingTexture(g_GlobalCubeMapPath, TextureBinding::CUBE_MAP, binding.texture);
        return binding;
    }
    const std::string_view name = FixedName(record.textureName);
    binding.textureName = CStr(name.data(), int(name.size()));
    binding.textureName.MakeLower();
    if (loadResources)
        model.LoadBindingTexture(model.ResolveTexturePath(binding.textureName), binding.kind, binding.texture);
    return binding;
}

}  // namespace

bool ReadDraftMaterial(AnimatedModel& model, MeshMaterial& material, ChunkReader& reader, bool loadResources)
{
    const size_t start = reader.Position();
    DraftMaterialHeader header;
    if (!reader.Read(header) || !RecordFits(header, reader)) {
        LogF(LOG_ERROR, "[AnimatedModel] : ReadDraftMaterial -- broken material record at byte %zu of %s", start,
             model.m_FileName.c_str());
        return false;
    }
    material.bindings.clear();
    material.shaderParams.clear();
    material.colours = header.colours;
    // Zero-filled and one byte longer than the longest name, so the name, stored without a NUL,
    // ends up terminated.
    char name[kMaxEffectNameLength + 1] = {};
    reader.Read(name, header.effectNameLength);
    MaterialPass& plain = material.passes[MaterialPass::PLAIN];
    plain.effectName = name;
    if (loadResources && !plain.effectName.IsEmpty()) {
        model.LoadMaterialPasses(plain.effectName, material.passes);
    } else {
        // Clears the effects a reused material may still hold; BuildShaderParamsFromEffects skips
        // a null effect.
        for (MaterialPass& pass : material.passes)
            pass.effect = nullptr;
    }
    for (uint32_t i = 0; i < header.bindingCount; ++i) {
        DraftBinding record;
        reader.Read(record);
        material.bindings.push_back(ReadBinding(model, record, loadResources));
    }
    // Stable, so bindings of one kind keep their file order: kinds 3, 0, 0 become 0, 0, 3 with the
    // two 0s unswapped.
    std::stable_sort(material.bindings.begin(), material.bindings.end(),
                     [](const TextureBinding& a, const TextureBinding& b) { return a.kind < b.kind; });
    return true;
}

}  // namespace tkx
