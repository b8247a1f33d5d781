/*
 * Holds the vocabulary of effect files in two constant tables and searches them by name. One table
 * maps a state name to its kind of assignment, its Direct3D 9 number or field offset, and the way
 * its value is read; the other maps value names such as SrcAlpha to numbers. A value-table number
 * joins them: the row that FindEffectState returns carries the number that tells
 * FindEffectValueName which names may match. The state therefore has to be looked up before its
 * value name. Both tables are constexpr, so the lookups share no changing state.
 */
#include "platform/d3d9gl/EffectStates.h"

#include <cstring>

namespace d3d9gl {

namespace {

// Groups the value names, because one word can mean different numbers for different states. These
// numbers are internal keys, not Direct3D values. Rows of both tables refer to them by enumerator,
// so adding one in the middle keeps the tables in step. The enum is unscoped so that it converts
// to the uint32_t the rows and the lookup use.
enum ValueTable : uint32_t {
    // No row of kValueNames uses this key, so a name lookup with it fails for any word. States
    // such as FogTableMode carry it and have no value names of their own.
    kNumbers = 0,
    kBlend,
    // Shared by the depth, alpha and stencil tests: ZFunc, AlphaFunc and StencilFunc.
    kCompare,
    kCull,
    kBlendOp,
    // Separate from kBlendOp although words overlap: "Add" is 7 here and 1 there, "Subtract" 10
    // here and 2 there.
    kTextureOp,
    // The numbers start at 0 (Diffuse), so a zero result is a real value and can't stand for "not
    // found".
    kTextureArg,
    // "None" is 0 here but 1 in kCull, so mixing up the two keys would give a wrong number without
    // an error.
    kFilter,
    kAddress,
    // "Zero" is 2 here, while the blend factor "Zero" is 1.
    kStencilOp,
    kFill,
    kShade,
    // Used by LightType alone, the one light field that is an enum; the other words of D3DLIGHT9
    // are floats.
    kLightType,
};

// One accepted word for one group of states. The pair of table and name is the key and has to stay
// unique, since the search stops at the first match and a second row with the same pair would
// never be reached.
struct ValueName {
    uint32_t table;
    // Compared exactly, including case: "CCW" matches, "ccw" does not.
    const char* name;
    // The number Direct3D 9 defines for the matching enum constant, passed on without translation.
    uint32_t value;
};

// The values follow the Direct3D 9 enums, so gaps are intended and rows must not be renumbered:
// blend factors go from 11 (SrcAlphaSat) to 14 (BlendFactor), texture operations from 16
// (BlendCurrentAlpha) to 24 (DotProduct3). A constant without a row has no name in effect files.
constexpr ValueName kValueNames[] = {
    {kBlend, "Zero", 1}, {kBlend, "One", 2}, {kBlend, "SrcColor", 3}, {kBlend, "InvSrcColor", 4},
    {kBlend, "SrcAlpha", 5}, {kBlend, "InvSrcAlpha", 6}, {kBlend, "DestAlpha", 7}, {kBlend, "InvDestAlpha", 8},
    {kBlend, "DestColor", 9}, {kBlend, "InvDestColor", 10}, {kBlend, "SrcAlphaSat", 11},
    {kBlend, "BlendFactor", 14}, {kBlend, "InvBlendFactor", 15},
    {kCompare, "Never", 1}, {kCompare, "Less", 2}, {kCompare, "Equal", 3}, {kCompare, "LessEqual", 4},
    {kCompare, "Greater", 5}, {kCompare, "NotEqual", 6}, {kCompare, "GreaterEqual", 7}, {kCompare, "Always", 8},
    {kCull, "None", 1}, {kCull, "CW", 2}, {kCull, "CCW", 3},
    {kBlendOp, "Add", 1}, {kBlendOp, "Subtract", 2}, {kBlendOp, "RevSubtract", 3}, {kBlendOp, "Min", 4},
    {kBlendOp, "Max", 5},
    {kTextureOp, "Disable", 1}, {kTextureOp, "SelectArg1", 2}, {kTextureOp, "SelectArg2", 3},
    {kTextureOp, "Modulate", 4}, {kTextureOp, "Modulate2x", 5}, {kTextureOp, "Modulate4x", 6},
    {kTextureOp, "Add", 7}, {kTextureOp, "AddSigned", 8}, {kTextureOp, "Subtract", 10},
    {kTextureOp, "BlendDiffuseAlpha", 12}, {kTextureOp, "BlendTextureAlpha", 13},
    {kTextureOp, "BlendCurrentAlpha", 16}, {kTextureOp, "DotProduct3", 24}, {kTextureOp, "Lerp", 26},
    {kTextureArg, "Diffuse", 0}, {kTextureArg, "Current", 1}, {kTextureArg, "Texture", 2},
    {kTextureArg, "TFactor", 3}, {kTextureArg, "Specular", 4}, {kTextureArg, "Temp", 5},
    {kTextureArg, "Constant", 6},
    {kFilter, "None", 0}, {kFilter, "Point", 1}, {kFilter, "Linear", 2}, {kFilter, "Anisotropic", 3},
    {kAddress, "Wrap", 1}, {kAddress, "Mirror", 2}, {kAddress, "Clamp", 3}, {kAddress, "Border", 4},
    {kAddress, "MirrorOnce", 5},
    {kStencilOp, "Keep", 1}, {kStencilOp, "Zero", 2}, {kStencilOp, "Replace", 3}, {kStencilOp, "IncrSat", 4},
    {kStencilOp, "DecrSat", 5}, {kStencilOp, "Invert", 6}, {kStencilOp, "Incr", 7}, {kStencilOp, "Decr", 8},
    {kFill, "Point", 1}, {kFill, "Wireframe", 2}, {kFill, "Solid", 3},
    {kShade, "Flat", 1}, {kShade, "Gouraud", 2},
    {kLightType, "Point", 1}, {kLightType, "Spot", 2}, {kLightType, "Directional", 3},
};

using K = EffectAssignmentKind;

// Light fields are offsets in 32-bit words of D3DLIGHT9, material fields of D3DMATERIAL9.
constexpr EffectStateName kStates[] = {
    {"ZEnable", K::RenderState, D3DRS_ZENABLE, kNumbers, false, 1, false},
    {"FillMode", K::RenderState, D3DRS_FILLMODE, kFill, false, 1, false},
    {"ShadeMode", K::RenderState, D3DRS_SHADEMODE, kShade, false, 1, false},
    {"ZWriteEnable", K::RenderState, D3DRS_ZWRITEENABLE, kNumbers, false, 1, false},
    {"AlphaTestEnable", K::RenderState, D3DRS_ALPHATESTENABLE, kNumbers, false, 1, false},
    {"SrcBlend", K::RenderState, D3DRS_SRCBLEND, kBlend, false, 1, false},
    {"DestBlend", K::RenderState, D3DRS_DESTBLEND, kBlend, false, 1, false},
    {"CullMode", K::RenderState, D3DRS_CULLMODE, kCull, false, 1, false},
    {"ZFunc", K::RenderState, D3DRS_ZFUNC, kCompare, false, 1, false},
    {"AlphaRef", K::RenderState, D3DRS_ALPHAREF, kNumbers, false, 1, false},
    {"AlphaFunc", K::RenderState, D3DRS_ALPHAFUNC, kCompare, false, 1, false},
    {"DitherEnable", K::RenderState, D3DRS_DITHERENABLE, kNumbers, false, 1, false},
    {"AlphaBlendEnable", K::RenderState, D3DRS_ALPHABLENDENABLE, kNumbers, false, 1, false},
    {"FogEnable", K::RenderState, D3DRS_FOGENABLE, kNumbers, false, 1, false},
    {"SpecularEnable", K::RenderState, D3DRS_SPECULARENABLE, kNumbers, false, 1, false},
    {"FogColor", K::RenderState, D3DRS_FOGCOLOR, kNumbers, false, 1, false},
    {"FogTableMode", K::RenderState, D3DRS_FOGTABLEMODE, kNumbers, false, 1, false},
    {"FogStart", K::RenderState, D3DRS_FOGSTART, kNumbers, true, 1, false},
    {"FogEnd", K::RenderState, D3DRS_FOGEND, kNumbers, true, 1, false},
    {"FogDensity", K::RenderState, D3DRS_FOGDENSITY, kNumbers, true, 1, false},
    {"StencilEnable", K::RenderState, D3DRS_STENCILENABLE, kNumbers, false, 1, false},
    {"StencilFail", K::RenderState, D3DRS_STENCILFAIL, kStencilOp, false, 1, false},
    {"StencilZFail", K::RenderState, D3DRS_STENCILZFAIL, kStencilOp, false, 1, false},
    {"StencilPass", K::RenderState, D3DRS_STENCILPASS, kStencilOp, false, 1, false},
    {"StencilFunc", K::RenderState, D3DRS_STENCILFUNC, kCompare, false, 1, false},
    {"StencilRef", K::RenderState, D3DRS_STENCILREF, kNumbers, false, 1, false},
    {"StencilMask", K::RenderState, D3DRS_STENCILMASK, kNumbers, false, 1, false},
    {"StencilWriteMask", K::RenderState, D3DRS_STENCILWRITEMASK, kNumbers, false, 1, false},
    {"TextureFactor", K::RenderState, D3DRS_TEXTUREFACTOR, kNumbers, false, 1, false},
    {"Lighting", K::RenderState, D3DRS_LIGHTING, kNumbers, false, 1, false},
    {"Ambient", K::RenderState, D3DRS_AMBIENT, kNumbers, false, 1, false},
    {"ColorVertex", K::RenderState, D3DRS_COLORVERTEX, kNumbers, false, 1, false},
    {"LocalViewer", K::RenderState, D3DRS_LOCALVIEWER, kNumbers, false, 1, false},
    {"NormalizeNormals", K::RenderState, D3DRS_NORMALIZENORMALS, kNumbers, false, 1, false},
    {"ClipPlaneEnable", K::RenderState, D3DRS_CLIPPLANEENABLE, kNumbers, false, 1, false},
    {"PointSize", K::RenderState, D3DRS_POINTSIZE, kNumbers, true, 1, false},
    {"PointSpriteEnable", K::RenderState, D3DRS_POINTSPRITEENABLE, kNumbers, false, 1, false},
    {"ColorWriteEnable", K::RenderState, D3DRS_COLORWRITEENABLE, kNumbers, false, 1, false},
    {"BlendOp", K::RenderState, D3DRS_BLENDOP, kBlendOp, false, 1, false},
    {"ScissorTestEnable", K::RenderState, D3DRS_SCISSORTESTENABLE, kNumbers, false, 1, false},
    {"SlopeScaleDepthBias", K::RenderState, D3DRS_SLOPESCALEDEPTHBIAS, kNumbers, true, 1, false},
    {"TwoSidedStencilMode", K::RenderState, D3DRS_TWOSIDEDSTENCILMODE, kNumbers, false, 1, false},
    {"BlendFactor", K::RenderState, D3DRS_BLENDFACTOR, kNumbers, false, 1, false},
    {"DepthBias", K::RenderState, D3DRS_DEPTHBIAS, kNumbers, true, 1, false},
    {"SeparateAlphaBlendEnable", K::RenderState, D3DRS_SEPARATEALPHABLENDENABLE, kNumbers, false, 1, false},
    {"SrcBlendAlpha", K::RenderState, D3DRS_SRCBLENDALPHA, kBlend, false, 1, false},
    {"DestBlendAlpha", K::RenderState, D3DRS_DESTBLENDALPHA, kBlend, false, 1, false},
    {"BlendOpAlpha", K::RenderState, D3DRS_BLENDOPALPHA, kBlendOp, false, 1, false},
    {"ColorOp", K::StageState, D3DTSS_COLOROP, kTextureOp, false, 1, true},
    {"ColorArg0", K::StageState, D3DTSS_COLORARG0, kTextureArg, false, 1, true},
    {"ColorArg1", K::StageState, D3DTSS_COLORARG1, kTextureArg, false, 1, true},
    {"ColorArg2", K::StageState, D3DTSS_COLORARG2, kTextureArg, false, 1, true},
    {"AlphaOp", K::StageState, D3DTSS_ALPHAOP, kTextureOp, false, 1, true},
    {"AlphaArg0", K::StageState, D3DTSS_ALPHAARG0, kTextureArg, false, 1, true},
    {"AlphaArg1", K::StageState, D3DTSS_ALPHAARG1, kTextureArg, false, 1, true},
    {"AlphaArg2", K::StageState, D3DTSS_ALPHAARG2, kTextureArg, false, 1, true},
    {"ResultArg", K::StageState, D3DTSS_RESULTARG, kTextureArg, false, 1, true},
    {"TexCoordIndex", K::StageState, D3DTSS_TEXCOORDINDEX, kNumbers, false, 1, true},
    {"TextureTransformFlags", K::StageState, D3DTSS_TEXTURETRANSFORMFLAGS, kNumbers, false, 1, true},
    {"AddressU", K::SamplerState, D3DSAMP_ADDRESSU, kAddress, false, 1, true},
    {"AddressV", K::SamplerState, D3DSAMP_ADDRESSV, kAddress, false, 1, true},
    {"AddressW", K::SamplerState, D3DSAMP_ADDRESSW, kAddress, false, 1, true},
    {"BorderColor", K::SamplerState, D3DSAMP_BORDERCOLOR, kNumbers, false, 1, true},
    {"MagFilter", K::SamplerState, D3DSAMP_MAGFILTER, kFilter, false, 1, true},
    {"MinFilter", K::SamplerState, D3DSAMP_MINFILTER, kFilter, false, 1, true},
    {"MipFilter", K::SamplerState, D3DSAMP_MIPFILTER, kFilter, false, 1, true},
    {"MipMapLodBias", K::SamplerState, D3DSAMP_MIPMAPLODBIAS, kNumbers, true, 1, true},
    {"MaxMipLevel", K::SamplerState, D3DSAMP_MAXMIPLEVEL, kNumbers, false, 1, true},
    {"MaxAnisotropy", K::SamplerState, D3DSAMP_MAXANISOTROPY, kNumbers, false, 1, true},
    {"SRGBTexture", K::SamplerState, D3DSAMP_SRGBTEXTURE, kNumbers, false, 1, true},
    {"Texture", K::Texture, 0, kNumbers, false, 1, true},
    {"VertexShader", K::VertexShader, 0, kNumbers, false, 1, false},
    {"PixelShader", K::PixelShader, 0, kNumbers, false, 1, false},
    {"LightEnable", K::LightEnable, 0, kNumbers, false, 1, true},
    {"LightType", K::LightField, 0, kLightType, false, 1, true},
    {"LightDiffuse", K::LightField, 1, kNumbers, false, 4, true},
    {"LightSpecular", K::LightField, 5, kNumbers, false, 4, true},
    {"LightAmbient", K::LightField, 9, kNumbers, false, 4, true},
    {"LightPosition", K::LightField, 13, kNumbers, false, 3, true},
    {"LightDirection", K::LightField, 16, kNumbers, false, 3, true},
    {"LightRange", K::LightField, 19, kNumbers, false, 1, true},
    {"LightFalloff", K::LightField, 20, kNumbers, false, 1, true},
    {"LightAttenuation0", K::LightField, 21, kNumbers, false, 1, true},
    {"LightAttenuation1", K::LightField, 22, kNumbers, false, 1, true},
    {"LightAttenuation2", K::LightField, 23, kNumbers, false, 1, true},
    {"LightTheta", K::LightField, 24, kNumbers, false, 1, true},
    {"LightPhi", K::LightField, 25, kNumbers, false, 1, true},
    {"MaterialDiffuse", K::MaterialField, 0, kNumbers, false, 4, false},
    {"MaterialAmbient", K::MaterialField, 4, kNumbers, false, 4, false},
    {"MaterialSpecular", K::MaterialField, 8, kNumbers, false, 4, false},
    {"MaterialEmissive", K::MaterialField, 12, kNumbers, false, 4, false},
    {"MaterialPower", K::MaterialField, 16, kNumbers, false, 1, false},
    {"WorldTransform", K::Transform, D3DTS_WORLD, kNumbers, false, 16, true},
    {"ViewTransform", K::Transform, D3DTS_VIEW, kNumbers, false, 16, false},
    {"ProjectionTransform", K::Transform, D3DTS_PROJECTION, kNumbers, false, 16, false},
    {"TextureTransform", K::Transform, D3DTS_TEXTURE0, kNumbers, false, 16, true},
    {"FVF", K::Fvf, 0, kNumbers, false, 1, false},
    {"NPatchMode", K::NPatchMode, 0, kNumbers, false, 1, false},
};

// The light and material rows above address the structures by word offset and word count, which
// holds only without padding or wider members. For example LightDirection covers words 16 to 18
// and LightRange follows at 19; the last light field, LightPhi, is word 25 of 26, and
// MaterialPower is word 16 of 17. The check covers the total size only, not the order of the
// members, so a changed offset has to be compared with the structure by hand.
static_assert(sizeof(D3DLIGHT9) == 26 * 4 && sizeof(D3DMATERIAL9) == 17 * 4, "fields are 32-bit words");

}  // namespace

// Returns the row itself, not a copy. It points into a constant table with static storage, so it
// stays valid for the whole run and the caller must not free it. Rows such as FogStart, DepthBias
// and MipMapLodBias are marked as floats stored in a DWORD: 1.0 has to reach the device as the
// bits 0x3F800000, not as the integer 1.
const EffectStateName* FindEffectState(const std::string& name)
{
    // A linear search with exact, case-sensitive comparison. Names carry no index: "ColorOp" is
    // found, "ColorOp[1]" is not, so the index has to be split off first.
    for (const EffectStateName& state : kStates)
        if (name == state.name)
            return &state;
    // Null marks an unknown state, so the result has to be tested before it is used.
    return nullptr;
}

// Looks the name up only within the given group, which should come from the row of the state being
// assigned. For SrcBlend, "InvSrcAlpha" gives 6; for ZFunc the same word gives false, because
// kCompare has no such name.
bool FindEffectValueName(uint32_t table, const std::string& name, uint32_t& value)
{
    for (const ValueName& entry : kValueNames) {
        // The integer test comes first and skips the string comparison for rows of other groups.
        // Both parts are needed: "Point" appears under filters, fill modes and light types.
        if (entry.table == table && name == entry.name) {
            value = entry.value;
            return true;
        }
    }
    // The output is left as the caller had it, so only the returned bool tells whether the name
    // was known.
    return false;
}

}  // namespace d3d9gl
