/*
 * Turns the device's stored states into the byte records that select a generated program. Both
 * builders zero a record and then fill it from the states. Fields made irrelevant by another state
 * stay at zero or return to it, so that equivalent states give equal bytes and share one program.
 * The vertex builder needs the number of coordinate outputs the pixel side reads, the pixel
 * builder the varying sizes of a vertex shader if there is one.
 */
#include "platform/d3d9gl/FixedFunctionKey.h"

#include "platform/d3d9gl/GlVertexDeclaration.h"

#include <epoxy/gl.h>

namespace d3d9gl {

namespace {

// Keeps the source of a D3DTA_* argument and drops the modifier bits: 0x12, the complemented
// texture, becomes 2, D3DTA_TEXTURE.
constexpr uint32_t kSourceMask = 0x0F;

// Attribute locations of GlVertexDeclaration.h.
constexpr unsigned kNormalLocation = 1, kColorLocation = 2, kTexcoordLocation = 4;

bool UsesTexture(uint32_t argument)
{
    return (argument & kSourceMask) == D3DTA_TEXTURE;
}

// Whether the stage reads its texture through an argument or its operation.
bool SamplesTexture(const uint32_t* stage)
{
    const uint32_t colorOp = stage[D3DTSS_COLOROP], alphaOp = stage[D3DTSS_ALPHAOP];
    // These operations blend by the texture's alpha, so they read it even when no argument names
    // it.
    if (colorOp == D3DTOP_BLENDTEXTUREALPHA || colorOp == D3DTOP_BLENDTEXTUREALPHAPM ||
        alphaOp == D3DTOP_BLENDTEXTUREALPHA || alphaOp == D3DTOP_BLENDTEXTUREALPHAPM)
        return true;
    for (D3DTEXTURESTAGESTATETYPE type : {D3DTSS_COLORARG0, D3DTSS_COLORARG1, D3DTSS_COLORARG2})
        if (UsesTexture(stage[type]))
            return true;
    // A disabled alpha operation leaves its arguments unread, so the D3DTA_TEXTURE that ALPHAARG1
    // holds by default must not count.
    if (alphaOp == D3DTOP_DISABLE)
        return false;
    for (D3DTEXTURESTAGESTATETYPE type : {D3DTSS_ALPHAARG0, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2})
        if (UsesTexture(stage[type]))
            return true;
    return false;
}

// Without a count the coordinates reach the pixel side as they come: a set passed through has
// the components of its input (of the shader's output under a vertex shader), generated ones 3.
uint32_t UnmatrixedCount(const FixedFunctionState& state, const uint8_t* shaderOutputs, int stage)
{
    uint32_t count = 3;
    if (shaderOutputs) {
        // The two colours come before the coordinates in the varying order, so stage 3 reads
        // element 5.
        count = shaderOutputs[2 + stage];
    } else if ((state.stageStates[stage][D3DTSS_TEXCOORDINDEX] >> 16) == 0) {
        // The low three bits pick the input set: set 2 sits at location 6. If the vertices lack
        // it, the count stays 0 and the return turns it into 4.
        const unsigned location = kTexcoordLocation + (state.stageStates[stage][D3DTSS_TEXCOORDINDEX] & 7);
        count = 0;
        for (const GlVertexInput& input : *state.inputs)
            if (input.location == location)
                count = uint32_t(input.components == GL_BGRA ? 4 : input.components);
    }
    return count >= 1 && count <= 4 ? count : 4;
}

// Falls back to the material when the vertices lack the chosen colour. Reads key.color0 and
// key.color1, so the vertex inputs must be in the key before the call.
uint8_t MaterialSource(uint32_t source, const VertexKey& key, bool colorVertex)
{
    if (!colorVertex)
        return 0;
    if (source == D3DMCS_COLOR1 && key.color0)
        return 1;
    if (source == D3DMCS_COLOR2 && key.color1)
        return 2;
    return 0;
}

}  // namespace

void MakeVertexKey(const FixedFunctionState& state, int coordStages, VertexKey& key)
{
    // Keys are compared and hashed byte by byte, so fields skipped below, such as stages past
    // coordStages, need a fixed value. The varyings also stay zero here.
    std::memset(&key, 0, sizeof key);
    const uint32_t* rs = state.renderStates;
    for (const GlVertexInput& input : *state.inputs) {
        // GL_BGRA is a size token that stands for four components, not a count.
        const int components = input.components == GL_BGRA ? 4 : input.components;
        if (input.location == 0)
            key.positionT = input.positionT ? 1 : 0;
        else if (input.location == kNormalLocation)
            key.normal = 1;
        else if (input.location == kColorLocation)
            key.color0 = 1;
        else if (input.location == kColorLocation + 1)
            key.color1 = 1;
        else if (input.location >= kTexcoordLocation && input.location < kTexcoordLocation + 8)
            key.texcoordSize[input.location - kTexcoordLocation] = uint8_t(components);
    }
    key.points = state.points ? 1 : 0;
    key.coordStages = uint8_t(coordStages);
    for (int stage = 0; stage < coordStages; ++stage) {
        const uint32_t* ss = state.stageStates[stage];
        StageCoordKey& coords = key.coords[stage];
        const uint32_t index = ss[D3DTSS_TEXCOORDINDEX];
        // The set is in the low bits and the source starts at bit 16: 0x20001 gives set 1 and
        // CameraPosition.
        coords.index = uint8_t(index & 7);
        coords.source = CoordSource((index >> 16) & 3);
        // The mask drops D3DTTFF_PROJECTED, which the pixel key handles: 0x103 gives 3. Counts of
        // 5 to 7 mean no matrix.
        coords.count = uint8_t(ss[D3DTSS_TEXTURETRANSFORMFLAGS] & 7);
        if (coords.count > 4)
            coords.count = 0;
    }
    if (rs[D3DRS_FOGENABLE] && rs[D3DRS_FOGTABLEMODE] == D3DFOG_NONE && rs[D3DRS_FOGVERTEXMODE] <= D3DFOG_LINEAR) {
        key.fogMode = uint8_t(rs[D3DRS_FOGVERTEXMODE]);
        key.rangeFog = key.fogMode != D3DFOG_NONE && rs[D3DRS_RANGEFOGENABLE] ? 1 : 0;
    }
    key.pointScale = key.points && rs[D3DRS_POINTSCALEENABLE] ? 1 : 0;
    key.clipPlanes = uint8_t(rs[D3DRS_CLIPPLANEENABLE] & ((1u << kFixedClipPlanes) - 1));
    key.lighting = rs[D3DRS_LIGHTING] ? 1 : 0;
    // With lighting off these fields stay zero, so changing a light or a material source then
    // leaves the key as it is.
    if (key.lighting) {
        const bool colorVertex = rs[D3DRS_COLORVERTEX] != 0;
        key.specular = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
        key.localViewer = rs[D3DRS_LOCALVIEWER] ? 1 : 0;
        key.normalizeNormals = rs[D3DRS_NORMALIZENORMALS] ? 1 : 0;
        key.diffuseSource = MaterialSource(rs[D3DRS_DIFFUSEMATERIALSOURCE], key, colorVertex);
        key.ambientSource = MaterialSource(rs[D3DRS_AMBIENTMATERIALSOURCE], key, colorVertex);
        key.specularSource = MaterialSource(rs[D3DRS_SPECULARMATERIALSOURCE], key, colorVertex);
        key.emissiveSource = MaterialSource(rs[D3DRS_EMISSIVEMATERIALSOURCE], key, colorVertex);
        for (int light = 0; light < kFixedLights; ++light) {
            const uint32_t type = state.lights[light].Type;
            // A light enabled with a type outside 1 to 3 counts as off. Lights keep their slots: a
            // single directional light in slot 2 gives 0, 0, 3 and zeros after it.
            if (state.lightEnabled[light] && type >= D3DLIGHT_POINT && type <= D3DLIGHT_DIRECTIONAL)
                key.lights[light] = uint8_t(type);
        }
    }
    // Pre-transformed vertices skip transforms, lighting, generated coordinates and clipping.
    if (key.positionT) {
        // Comes last because it overrides fields filled above; without it, draws that differ in
        // ignored states would get separate programs.
        key.lighting = key.specular = key.localViewer = key.normalizeNormals = 0;
        key.diffuseSource = key.ambientSource = key.specularSource = key.emissiveSource = 0;
        std::memset(key.lights, 0, sizeof key.lights);
        key.fogMode = D3DFOG_NONE;
        key.rangeFog = key.clipPlanes = key.pointScale = 0;
        for (StageCoordKey& coords : key.coords)
            coords.source = CoordSource::PassThrough;
    }
}

void MakePixelKey(const FixedFunctionState& state, const uint8_t* shaderOutputs, PixelKey& key)
{
    std::memset(&key, 0, sizeof key);
    const uint32_t* rs = state.renderStates;
    key.vertexOutputs = shaderOutputs ? 0 : 1;
    if (shaderOutputs)
        std::memcpy(key.varyings, shaderOutputs, kVaryings);
    for (int stage = 0; stage < kFixedStages; ++stage) {
        const uint32_t* ss = state.stageStates[stage];
        const uint32_t colorOp = ss[D3DTSS_COLOROP];
        // The first disabled stage ends the cascade: with stages 0 and 1 on and 2 off, stageCount
        // is 2 and later records stay zero, whatever their states hold.
        if (colorOp == D3DTOP_DISABLE || colorOp > D3DTOP_LERP)
            break;
        const bool samples = SamplesTexture(ss);
        // Without a texture a stage selecting it first is off, as are the stages after it.
        if (UsesTexture(ss[D3DTSS_COLORARG1]) && state.textures[stage] == kNoTexture)
            break;
        StageKey& out = key.stages[stage];
        out.colorOp = uint8_t(colorOp);
        out.colorArg0 = uint8_t(ss[D3DTSS_COLORARG0]);
        out.colorArg1 = uint8_t(ss[D3DTSS_COLORARG1]);
        out.colorArg2 = uint8_t(ss[D3DTSS_COLORARG2]);
        out.alphaOp = uint8_t(ss[D3DTSS_ALPHAOP] > D3DTOP_LERP ? D3DTOP_DISABLE : ss[D3DTSS_ALPHAOP]);
        out.alphaArg0 = uint8_t(ss[D3DTSS_ALPHAARG0]);
        out.alphaArg1 = uint8_t(ss[D3DTSS_ALPHAARG1]);
        out.alphaArg2 = uint8_t(ss[D3DTSS_ALPHAARG2]);
        out.toTemp = (ss[D3DTSS_RESULTARG] & kSourceMask) == D3DTA_TEMP ? 1 : 0;
        // A texture bound to a stage that doesn't read it is left out, so binding another kind
        // there makes no new program.
        out.texture = samples ? state.textures[stage] : kNoTexture;
        const uint32_t flags = ss[D3DTSS_TEXTURETRANSFORMFLAGS];
        if (out.texture != kNoTexture && (flags & D3DTTFF_PROJECTED)) {
            // 0x103 divides by the third coordinate. A plain 0x100 has no count, so the size of
            // the incoming coordinates decides: a two-component set gives 2.
            uint32_t count = flags & 7;
            if (count == 0 || count > 4)
                count = UnmatrixedCount(state, shaderOutputs, stage);
            out.projected = uint8_t(count);
        }
        key.stageCount = uint8_t(stage + 1);
    }
    const uint32_t func = rs[D3DRS_ALPHAFUNC];
    // D3DCMP_ALWAYS rejects nothing and is stored as 0, like a test that is off; D3DCMP_NEVER is
    // kept.
    if (rs[D3DRS_ALPHATESTENABLE] && func >= D3DCMP_NEVER && func < D3DCMP_ALWAYS)
        key.alphaFunc = uint8_t(func);
    key.specular = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
    key.fog = rs[D3DRS_FOGENABLE] && rs[D3DRS_FOGTABLEMODE] == D3DFOG_NONE && (!shaderOutputs || shaderOutputs[kFogVarying])
                  ? 1
                  : 0;
    key.pointSprite = state.points && rs[D3DRS_POINTSPRITEENABLE] ? 1 : 0;
    key.flatColors = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0;
}

// Writes kFixedStages rows. States not assigned here, D3DTSS_TEXTURETRANSFORMFLAGS among them,
// keep what the caller's array holds.
void SetTextureStageDefaults(uint32_t (*stageStates)[kTextureStageStateCount])
{
    for (uint32_t stage = 0; stage < uint32_t(kFixedStages); ++stage) {
        uint32_t* ss = stageStates[stage];
        ss[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        // With nothing bound to stage 0, this default makes MakePixelKey stop there with
        // stageCount 0.
        ss[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ss[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        ss[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ss[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ss[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        ss[D3DTSS_TEXCOORDINDEX] = stage;
        ss[D3DTSS_COLORARG0] = ss[D3DTSS_ALPHAARG0] = ss[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    }
}

}  // namespace d3d9gl
