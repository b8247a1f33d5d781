/*
 * Paints custom skins onto models, as three colours in a shader matrix and a war or trade mask
 * texture. CollectModelSkinMasks goes first: it finds the materials that can be painted, checks
 * their masks and adds rows for custom skins. Its records then guide ApplyCustomSkin, which writes
 * one row, and ReadCustomSkin, which gets the colours and the mask back from a row. An empty
 * record list marks a model that cannot be painted, and both leave such a model alone.
 */
#include "GameLogic/SkinColorer.h"

#include "Core/Log.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/CColor.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "dxrender9/shaders/EffectParams.h"

#include <cstring>
#include <string>

namespace ai {

namespace {

using tkx::AnimatedModel;
using tkx::ShaderParam;
using tkx::TextureBinding;

// The kind of a mask is told by a mark anywhere in its texture name; the war mark is tested first,
// so a name with both counts as war.
constexpr const char* kWarMark = "_mw";
constexpr const char* kTradeMark = "_mt";

CStr ModelPath(const AnimatedModel& model)
{
    return model.m_FilePath + "/" + model.m_FileName;
}

CStr Number(int value)
{
    return CStr(std::to_string(value).c_str());
}

bool Contains(const CStr& text, const char* part)
{
    return std::strstr(text.c_str(), part) != nullptr;
}

void LogError(const CStr& text)
{
    tkx::LogLine(tkx::LOG_ERROR, text);
}

// The index of the first binding of kind 5 of the material; -1 without one.
int FirstMaskTexture(const tkx::MeshMaterial& material)
{
    for (size_t i = 0; i < material.bindings.size(); ++i)
        if (material.bindings[i].kind == TextureBinding::MASK)
            return int(i);
    return -1;
}

int ColourMatrixEntry(const tkx::MeshMaterial& material)
{
    for (size_t i = 0; i < material.shaderParams.size(); ++i)
        if (material.shaderParams[i].id == tkx::MASK_COLORS)
            return int(i);
    return -1;
}

// One skin's mask name checked against the names of the skins before it.
bool TakeMaskName(const AnimatedModel& model, int skin, const CStr& name, const char* kind, CStr& kept)
{
    // The first name met for a kind is kept, and later skins must use the same one; a mismatch
    // leaves the kept name in place.
    if (!kept.IsEmpty() && !(kept == name)) {
        LogError("Skin Error: Invalid skin " + Number(skin) + " for model '" + ModelPath(model) + "': invalid name for " +
                 kind + " mask texture: '" + name + "' (differs from texture in skin 0: '" + kept + "')");
        return false;
    }
    kept = name;
    return true;
}

AnimatedModel* NodeModel(SgNode* node)
{
    return node ? GetItemModel(GetNodeItem(node)) : nullptr;
}

}  // namespace

SkinColorer& SkinColorer::Instance()
{
    static SkinColorer colorer;
    return colorer;
}

void SkinColorer::CollectSkinMasks(int modelItem, SkinMasks& records)
{
    records.clear();
    if (AnimatedModel* model = modelItem == -1 ? nullptr : GetItemModel(modelItem))
        CollectModelSkinMasks(*model, records);
}

void SkinColorer::CollectModelSkinMasks(AnimatedModel& model, SkinMasks& records)
{
    records.clear();
    if (model.m_Skins.empty())
        return;
    // Only the first skin is searched, and ValidateMasks then checks the texture index found here
    // against other rows. A material needs both a mask and a colour matrix to get a record.
    const tkx::SkinRow& first = model.m_Skins.front();
    for (size_t material = 0; material < first.size(); ++material) {
        SkinMaskRecord record;
        record.material = int32_t(material);
        record.texture = FirstMaskTexture(first[material]);
        record.matrixEntry = ColourMatrixEntry(first[material]);
        if (record.texture >= 0 && record.matrixEntry >= 0)
            records.push_back(record);
    }
    if (records.empty())
        return;
    // ValidateMasks leaves out the last row, so a single skin would give it nothing to check.
    if (model.m_Skins.size() < 2) {
        LogError("Skin Error: model '" + ModelPath(model) + "' have mask textures but only " +
                 Number(int(model.m_Skins.size())) + " skins");
        records.clear();
        return;
    }
    for (SkinMaskRecord& record : records)
        if (!ValidateMasks(model, record.material, record.texture, record.warMask, record.tradeMask)) {
            records.clear();
            return;
        }
    // Rows are added only after every record has passed, since one bad material drops them all.
    // Each successful call adds rows again, so collect a model once.
    model.AddSkinRows(kCustomSkinRows);
}

bool SkinColorer::ValidateMasks(const AnimatedModel& model, int material, int texture, CStr& war, CStr& trade)
{
    war = CStr();
    trade = CStr();
    bool valid = true;
    const int skins = int(model.m_Skins.size());
    // The last row is not checked: with 3 skins the loop visits 0 and 1. It goes on after an
    // error, so one run logs the errors of all the skins it visits.
    for (int skin = 0; skin < skins - 1; ++skin) {
        const tkx::SkinRow& row = model.m_Skins[size_t(skin)];
        // A material outside the row counts as having no textures, so the test below rejects it
        // before the row is indexed.
        const int textures = material >= 0 && material < int(row.size()) ? int(row[size_t(material)].bindings.size()) : 0;
        if (texture < 0 || texture >= textures) {
            LogError("Skin Error: Invalid skin " + Number(skin) + " for model '" + model.m_FileName +
                     "': texture number + " + Number(texture) + " is not valid");
            valid = false;
            continue;
        }
        const TextureBinding& binding = row[size_t(material)].bindings[size_t(texture)];
        if (binding.kind != TextureBinding::MASK) {
            LogError("Skin Error: Invalid skin " + Number(skin) + " for model '" + ModelPath(model) +
                     "': texture number + " + Number(texture) + " in material " + Number(material) + " is not mask");
            valid = false;
        }
        const CStr& name = binding.textureName;
        if (Contains(name, kWarMark)) {
            // The call stands before the &&, so the name is compared and kept even when an earlier
            // check has failed.
            valid = TakeMaskName(model, skin, name, "war", war) && valid;
        } else if (Contains(name, kTradeMark)) {
            valid = TakeMaskName(model, skin, name, "trade", trade) && valid;
        } else {
            LogError("Skin Error: Invalid skin " + Number(skin) + " for model '" + ModelPath(model) +
                     "': invalid name for texture number " + Number(texture) + ": " + name);
            valid = false;
        }
    }
    // A model with one kind of mask uses it for both, with a warning; a model with neither is
    // refused.
    if (war.IsEmpty() && !trade.IsEmpty()) {
        tkx::LogLine(tkx::LOG_WARNING, "Skin Warning: no war mask texture (but trade mask texture present) for model '" +
                                           ModelPath(model) + "'");
        war = trade;
    } else if (trade.IsEmpty() && !war.IsEmpty()) {
        tkx::LogLine(tkx::LOG_WARNING, "Skin Warning: no trade mask texture (but war mask texture present) for model '" +
                                           ModelPath(model) + "'");
        trade = war;
    } else if (war.IsEmpty() && trade.IsEmpty()) {
        LogError("Skin Error: no war and trade mask textures for model '" + ModelPath(model) + "'");
        valid = false;
    }
    if (!valid) {
        war = CStr();
        trade = CStr();
    }
    return valid;
}

bool SkinColorer::ApplyCustomSkin(SgNode* node, const CustomSkinInfo& info, const SkinMasks& records, int& row)
{
    AnimatedModel* model = NodeModel(node);
    return model && ApplyCustomSkin(*model, info, records, row);
}

bool SkinColorer::ApplyCustomSkin(AnimatedModel& model, const CustomSkinInfo& info, const SkinMasks& records, int& row)
{
    if (records.empty())
        return false;
    const int64_t skins = int64_t(model.m_Skins.size());
    // The target counts back from the end. A model that had 3 skins before the rows were added
    // gets 2 + info.skin, so skin 1 is row 3, the first added one, and skin 0 is row 2. The 64-bit
    // sum keeps an extreme skin number from overflowing before the range check.
    const int64_t target = skins - (kCustomSkinRows + 1) + info.skin;
    if (target < 0 || target >= skins)
        return false;
    const int painted = int(target);
    const CColor colours[3] = {CColor(info.colors[0]), CColor(info.colors[1]), CColor(info.colors[2])};
    for (const SkinMaskRecord& record : records) {
        const CStr& name = info.mask != 0 ? record.warMask : record.tradeMask;
        if (name.IsEmpty()) {
            LogError("Error: no mask textures specified for model " + model.m_FileName);
            return false;
        }
        const ShaderParam* entry = model.GetShaderParam(painted, record.material, record.matrixEntry);
        if (!entry || entry->kind != ShaderParam::MATRIX)
            return false;
        float matrix[16];
        // The whole matrix is copied first, because only three values in each of the first three
        // groups of four are replaced: colour 1 goes to 4, 5 and 6, while 7 and 12 to 15 keep
        // their values.
        std::memcpy(matrix, entry->value, sizeof matrix);
        for (int i = 0; i < 3; ++i) {
            matrix[4 * i] = colours[i].r;
            matrix[4 * i + 1] = colours[i].g;
            matrix[4 * i + 2] = colours[i].b;
        }
        model.SetShaderParamValue(painted, record.material, record.matrixEntry, matrix);
        model.ReplaceBindingTexture(painted, record.material, record.texture, name, TextureBinding::MASK);
    }
    // The row is reported only when all records are painted, so on false the caller keeps its old
    // value.
    row = painted;
    return true;
}

void SkinColorer::ReadCustomSkin(SgNode* node, int row, const SkinMasks& records, CustomSkinInfo& info)
{
    if (const AnimatedModel* model = NodeModel(node))
        ReadCustomSkin(*model, row, records, info);
}

void SkinColorer::ReadCustomSkin(const AnimatedModel& model, int row, const SkinMasks& records, CustomSkinInfo& info)
{
    if (records.empty() || row < 0 || row >= int(model.m_Skins.size()))
        return;
    // ApplyCustomSkin gives each record the same colours and the same kind of mask, so the first
    // one speaks for the rest.
    const SkinMaskRecord& record = records.front();
    const ShaderParam* entry = model.GetShaderParam(row, record.material, record.matrixEntry);
    if (!entry)
        return;
    for (int i = 0; i < 3; ++i)
        info.colors[i] = CColor(entry->value[4 * i], entry->value[4 * i + 1], entry->value[4 * i + 2], 1.0f).GetPacked();
    // A name that differs from the trade mask counts as war; where one mask serves for both kinds,
    // the result is 0.
    info.mask = model.GetBindingTextureName(row, record.material, record.texture) == record.tradeMask ? 0 : 1;
}

}  // namespace ai
