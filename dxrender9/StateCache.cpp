// The cache of Direct3D states: every state the device sets goes through here, and Direct3D is
// called only when the value changes. A failed call leaves the entry unknown, so the next set
// of that state is sent again.
#include "dxrender9/CDevice.h"

#include "Core/Assert.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/FloatBits.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

// State, stage and sampler numbers come from effect files too: one out of range is refused
// before it indexes a cache array. The check is inline; only a failure calls the assertion.
bool InRange(uint32_t index, uint32_t count, const char* text)
{
    // A negative int cast by the caller becomes a huge unsigned value, so this one comparison
    // refuses it too: stage -1 arrives as 4294967295.
    if (index < count) [[likely]]
        return true;
    return Assert(false, text);
}

bool InRange(uint32_t first, uint32_t firstCount, uint32_t second, uint32_t secondCount, const char* text)
{
    if (first < firstCount && second < secondCount) [[likely]]
        return true;
    return Assert(false, text);
}

// One entry of the default table. Float states carry the bit pattern of the float, since Direct3D
// takes every render state as a 32-bit integer.
struct StateValue {
    D3DRENDERSTATETYPE state;
    uint32_t value;
};

// The default render states in the order they are set. The four 0xFFFFFFFF values equal the
// cache's unknown mark and are filtered; Direct3D's own defaults for them are the same.
constexpr StateValue kDefaultRenderStates[] = {
    {D3DRS_ZENABLE, 1},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, 1},
    {D3DRS_ALPHATESTENABLE, 0},
    {D3DRS_LASTPIXEL, 1},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAREF, 0},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_DITHERENABLE, 0},
    {D3DRS_ALPHABLENDENABLE, 0},
    {D3DRS_FOGENABLE, 0},
    {D3DRS_SPECULARENABLE, 0},
    {D3DRS_FOGCOLOR, 0},
    {D3DRS_FOGTABLEMODE, D3DFOG_NONE},
    {D3DRS_FOGSTART, FloatBits(0.0f)},
    {D3DRS_FOGEND, FloatBits(0.0f)},
    {D3DRS_FOGDENSITY, FloatBits(1.0f)},
    {D3DRS_ANTIALIASEDLINEENABLE, 0},
    {D3DRS_DEPTHBIAS, FloatBits(0.0f)},
    {D3DRS_RANGEFOGENABLE, 0},
    {D3DRS_STENCILENABLE, 0},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILREF, 0},
    {D3DRS_STENCILMASK, 0xFFFFFFFF},
    {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF},
    {D3DRS_TEXTUREFACTOR, 0},
    {D3DRS_WRAP0, 0},
    {D3DRS_WRAP1, 0},
    {D3DRS_WRAP2, 0},
    {D3DRS_WRAP3, 0},
    {D3DRS_WRAP4, 0},
    {D3DRS_WRAP5, 0},
    {D3DRS_WRAP6, 0},
    {D3DRS_WRAP7, 0},
    {D3DRS_CLIPPING, 1},
    {D3DRS_LIGHTING, 1},
    {D3DRS_AMBIENT, 0},
    {D3DRS_FOGVERTEXMODE, D3DFOG_NONE},
    {D3DRS_COLORVERTEX, 1},
    {D3DRS_LOCALVIEWER, 1},
    {D3DRS_NORMALIZENORMALS, 1},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_VERTEXBLEND, 0},
    {D3DRS_CLIPPLANEENABLE, 0},
    {D3DRS_POINTSIZE, FloatBits(1.0f)},
    {D3DRS_POINTSIZE_MIN, FloatBits(1.0f)},
    {D3DRS_POINTSPRITEENABLE, 0},
    {D3DRS_POINTSCALEENABLE, 0},
    {D3DRS_POINTSCALE_A, FloatBits(1.0f)},
    {D3DRS_POINTSCALE_B, FloatBits(0.0f)},
    {D3DRS_POINTSCALE_C, FloatBits(0.0f)},
    {D3DRS_MULTISAMPLEANTIALIAS, 0},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF},
    {D3DRS_PATCHEDGESTYLE, 0},
    {D3DRS_DEBUGMONITORTOKEN, 0},
    {D3DRS_POINTSIZE_MAX, FloatBits(1.0f)},
    {D3DRS_INDEXEDVERTEXBLENDENABLE, 0},
    {D3DRS_COLORWRITEENABLE, 15},
    {D3DRS_TWEENFACTOR, FloatBits(0.0f)},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_POSITIONDEGREE, D3DDEGREE_CUBIC},
    {D3DRS_NORMALDEGREE, D3DDEGREE_LINEAR},
    {D3DRS_SCISSORTESTENABLE, 0},
    {D3DRS_SLOPESCALEDEPTHBIAS, FloatBits(0.0f)},
    {D3DRS_ANTIALIASEDLINEENABLE, 0},
    {D3DRS_MINTESSELLATIONLEVEL, FloatBits(1.0f)},
    {D3DRS_MAXTESSELLATIONLEVEL, FloatBits(1.0f)},
    {D3DRS_ADAPTIVETESS_X, FloatBits(0.0f)},
    {D3DRS_ADAPTIVETESS_Y, FloatBits(0.0f)},
    {D3DRS_ADAPTIVETESS_Z, FloatBits(1.0f)},
    {D3DRS_ADAPTIVETESS_W, FloatBits(0.0f)},
    {D3DRS_TWOSIDEDSTENCILMODE, 0},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_COLORWRITEENABLE1, 15},
    {D3DRS_COLORWRITEENABLE2, 15},
    {D3DRS_COLORWRITEENABLE3, 15},
    {D3DRS_BLENDFACTOR, 0xFFFFFFFF},
    {D3DRS_SRGBWRITEENABLE, 0},
    {D3DRS_DEPTHBIAS, FloatBits(0.0f)},
    {D3DRS_WRAP8, 0},
    {D3DRS_WRAP9, 0},
    {D3DRS_WRAP10, 0},
    {D3DRS_WRAP11, 0},
    {D3DRS_WRAP12, 0},
    {D3DRS_WRAP13, 0},
    {D3DRS_WRAP14, 0},
    {D3DRS_WRAP15, 0},
    {D3DRS_SEPARATEALPHABLENDENABLE, 0},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO},
    {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
};

}  // namespace

HRESULT CDevice::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value)
{
    return SetRenderStateInline(state, value);
}

// Makes no comparison with the cached value: each call with a valid state counts a change, updates
// the cache and calls Direct3D. A caller that wants unchanged values filtered has to compare
// first.
HRESULT CDevice::ChangeRenderState(D3DRENDERSTATETYPE state, uint32_t value)
{
    if (!InRange(uint32_t(state), kRenderStateCount, "state < kRenderStateCount"))
        return D3DERR_INVALIDCALL;
    ++m_frameStatistics.renderStateChanges;
    m_renderStateCache[state] = value;
    // Without a device the set fails like a refused call, so the entry ends up unknown and not at
    // a value that was never applied.
    const HRESULT result = m_pDevice ? m_pDevice->SetRenderState(state, value) : D3DERR_INVALIDCALL;
    if (Failed(result))
        m_renderStateCache[state] = kUnknown;
    return result;
}

// The pattern of the cached setters below: check the thread and, for an indexed state, the range;
// return D3D_OK at once when the entry already holds the value; otherwise store it, call Direct3D
// and overwrite the entry again on failure.
HRESULT CDevice::SetTextureStageState(int stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value)
{
    CheckRenderThread();
    if (!InRange(uint32_t(stage), kStages, uint32_t(type), kTextureStageStateCount,
                 "stage < kStages && type < kTextureStageStateCount"))
        return D3DERR_INVALIDCALL;
    uint32_t& entry = m_textureStageStateCache[stage][type];
    if (entry == value)
        return D3D_OK;
    ++m_frameStatistics.textureStageStateChanges;
    entry = value;
    const HRESULT result = m_pDevice ? m_pDevice->SetTextureStageState(uint32_t(stage), type, value) : D3DERR_INVALIDCALL;
    if (Failed(result))
        entry = kUnknown;
    return result;
}

HRESULT CDevice::SetSamplerState(int sampler, D3DSAMPLERSTATETYPE type, uint32_t value)
{
    CheckRenderThread();
    if (!InRange(uint32_t(sampler), kStages, uint32_t(type), kSamplerStateCount,
                 "sampler < kStages && type < kSamplerStateCount"))
        return D3DERR_INVALIDCALL;
    uint32_t& entry = m_samplerStateCache[sampler][type];
    if (entry == value)
        return D3D_OK;
    ++m_frameStatistics.samplerStateChanges;
    entry = value;
    const HRESULT result = m_pDevice ? m_pDevice->SetSamplerState(uint32_t(sampler), type, value) : D3DERR_INVALIDCALL;
    if (Failed(result))
        entry = kUnknown;
    return result;
}

// Compares the texture pointer only: new contents in the same texture object need no call here,
// while a different object causes one.
HRESULT CDevice::SetTextureCached(int stage, IDirect3DBaseTexture9* texture)
{
    CheckRenderThread();
    if (!InRange(uint32_t(stage), kStages, "stage < kStages"))
        return D3DERR_INVALIDCALL;
    if (m_textureCache[stage] == texture)
        return D3D_OK;
    ++m_frameStatistics.textureChanges;
    m_textureCache[stage] = texture;
    const HRESULT result = m_pDevice ? m_pDevice->SetTexture(uint32_t(stage), texture) : D3DERR_INVALIDCALL;
    if (Failed(result))
        m_textureCache[stage] = nullptr;
    return result;
}

// Filters like the setters above but adds nothing to the frame statistics. InitDeviceState starts
// the entries at 1, so a first set to 1 sends nothing.
HRESULT CDevice::SetStreamSourceFreqCached(int stream, uint32_t value)
{
    CheckRenderThread();
    if (!InRange(uint32_t(stream), kFrequencyStreams, "stream < kFrequencyStreams"))
        return D3DERR_INVALIDCALL;
    if (m_streamFreqCache[stream] == value)
        return D3D_OK;
    m_streamFreqCache[stream] = value;
    const HRESULT result = m_pDevice ? m_pDevice->SetStreamSourceFreq(uint32_t(stream), value) : D3DERR_INVALIDCALL;
    if (Failed(result))
        m_streamFreqCache[stream] = kUnknown;
    return result;
}

// The code is compared as a signed number, with -1 as the mark for an unknown format; the cast
// keeps the bits, so equal codes still compare equal.
HRESULT CDevice::SetFVF(uint32_t fvf)
{
    CheckRenderThread();
    if (m_fvfCache == int32_t(fvf))
        return D3D_OK;
    m_fvfCache = int32_t(fvf);
    const HRESULT result = m_pDevice ? m_pDevice->SetFVF(fvf) : D3DERR_INVALIDCALL;
    if (Failed(result))
        m_fvfCache = -1;
    return result;
}

HRESULT CDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    CheckRenderThread();
    if (m_vertexDeclCache == declaration)
        return D3D_OK;
    m_vertexDeclCache = declaration;
    const HRESULT result = m_pDevice ? m_pDevice->SetVertexDeclaration(declaration) : D3DERR_INVALIDCALL;
    if (Failed(result))
        m_vertexDeclCache = nullptr;
    return result;
}

// Buffer and stride together form the entry, as the offset sent is always 0. The same buffer with
// stride 24 after stride 32 is therefore sent again.
HRESULT CDevice::SetStreamSourceCached(int stream, IDirect3DVertexBuffer9* buffer, uint32_t stride)
{
    CheckRenderThread();
    if (!InRange(uint32_t(stream), kStreams, "stream < kStreams"))
        return D3DERR_INVALIDCALL;
    StreamEntry& entry = m_streamCache[stream];
    if (entry.buffer == buffer && entry.stride == stride)
        return D3D_OK;
    entry = {buffer, stride};
    const HRESULT result = m_pDevice ? m_pDevice->SetStreamSource(uint32_t(stream), buffer, 0, stride) : D3DERR_INVALIDCALL;
    if (Failed(result))
        entry = {};
    return result;
}

// Reads the cache and never asks Direct3D. kUnknown is returned for a state out of range and also
// for one whose last call failed.
uint32_t CDevice::GetCachedRenderState(D3DRENDERSTATETYPE state) const
{
    if (!InRange(uint32_t(state), kRenderStateCount, "state < kRenderStateCount"))
        return kUnknown;
    return m_renderStateCache[state];
}

// Only notes the buffer; CommitIndices binds it later. Queueing one buffer and then another before
// a commit binds the second alone, and the first never reaches Direct3D.
void CDevice::QueueIndices(IDirect3DIndexBuffer9* indices, int baseVertexIndex)
{
    m_pendingIndexBuffer = indices;
    // Direct3D 9 takes the base vertex with the indexed draw call and not with SetIndices, so it
    // is kept here.
    m_pendingBaseVertexIndex = baseVertexIndex;
    m_bIndicesPending = true;
}

void CDevice::CommitIndices()
{
    if (!m_bIndicesPending)
        return;
    // Cleared before the comparison, so a second commit without a new QueueIndices does nothing,
    // even if this one fails.
    m_bIndicesPending = false;
    if (m_pendingIndexBuffer == m_indexBufferCache)
        return;
    m_indexBufferCache = m_pendingIndexBuffer;
    m_lastResult = m_pDevice->SetIndices(m_pendingIndexBuffer);
    if (Failed(m_lastResult))
        m_indexBufferCache = nullptr;
}

// Forgets the vertex format, declaration, streams and indices without telling Direct3D, but really
// unbinds the textures. It calls m_pDevice directly, so a device must exist.
void CDevice::ResetDeviceCaches()
{
    m_fvfCache = -1;
    m_vertexDeclCache = nullptr;
    for (StreamEntry& entry : m_streamCache)
        entry = {};
    m_indexBufferCache = nullptr;
    m_pendingIndexBuffer = nullptr;
    for (int stage = 0; stage < kStages; ++stage) {
        m_textureCache[stage] = nullptr;
        // Sent past SetTextureCached, which would compare with the null just stored and skip the
        // call. Direct3D also drops the reference it holds on a bound texture.
        m_lastResult = m_pDevice->SetTexture(uint32_t(stage), nullptr);
    }
}

// Restores the less common sampler states and leaves the address modes and filters as they are.
// The sets go through the cache, so samplers already at these values cost no Direct3D calls.
void CDevice::ResetSamplerStates()
{
    CheckRenderThread();
    for (int sampler = 0; sampler < kStages; ++sampler) {
        SetSamplerState(sampler, D3DSAMP_BORDERCOLOR, 0);
        SetSamplerState(sampler, D3DSAMP_MIPMAPLODBIAS, 0);
        SetSamplerState(sampler, D3DSAMP_MAXMIPLEVEL, 0);
        SetSamplerState(sampler, D3DSAMP_MAXANISOTROPY, 1);
        SetSamplerState(sampler, D3DSAMP_SRGBTEXTURE, 0);
        SetSamplerState(sampler, D3DSAMP_ELEMENTINDEX, 0);
        SetSamplerState(sampler, D3DSAMP_DMAPOFFSET, 256);
    }
}

// Stage 0 multiplies the texture colour by the current colour, which at stage 0 is the diffuse
// colour, and takes alpha from the diffuse colour alone. The later stages are disabled, so the
// fixed-function pipeline ends after stage 0.
void CDevice::SetDefaultStageStates(int stage)
{
    SetTextureStageState(stage, D3DTSS_COLOROP, stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE);
    SetTextureStageState(stage, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    SetTextureStageState(stage, D3DTSS_COLORARG2, D3DTA_CURRENT);
    SetTextureStageState(stage, D3DTSS_ALPHAOP, stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE);
    SetTextureStageState(stage, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    SetTextureStageState(stage, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    // The bump matrix and the luminance states below are floats passed as bits; 0 is also the
    // pattern of 0.0f.
    SetTextureStageState(stage, D3DTSS_BUMPENVMAT00, 0);
    SetTextureStageState(stage, D3DTSS_BUMPENVMAT01, 0);
    SetTextureStageState(stage, D3DTSS_BUMPENVMAT10, 0);
    SetTextureStageState(stage, D3DTSS_BUMPENVMAT11, 0);
    // Each stage reads the texture coordinate set of its own number.
    SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, uint32_t(stage));
    SetTextureStageState(stage, D3DTSS_BUMPENVLSCALE, 0);
    SetTextureStageState(stage, D3DTSS_BUMPENVLOFFSET, 0);
    SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    SetTextureStageState(stage, D3DTSS_COLORARG0, 0);
    SetTextureStageState(stage, D3DTSS_ALPHAARG0, 0);
    SetTextureStageState(stage, D3DTSS_RESULTARG, D3DTA_CURRENT);
    SetTextureStageState(stage, D3DTSS_CONSTANT, 0);
}

// The caches stay valid here, unlike in InitDeviceState, so only the states that differ from the
// defaults are sent.
void CDevice::ResetTextureStages()
{
    CheckRenderThread();
    for (int stage = 0; stage < kStages; ++stage)
        SetDefaultStageStates(stage);
}

// Brings Direct3D and the caches to a known common state. First the caches are made to forget,
// then the defaults are sent, and after them the state stacks apply their own bottom values. It
// needs a device, as ResetDeviceCaches does.
void CDevice::InitDeviceState()
{
    ResetDeviceCaches();
    // Bytes of 0xFF make each 32-bit entry the unknown mark. Without this an entry still holding 1
    // would swallow a default of 1 that the device needs.
    std::memset(m_textureStageStateCache, 0xFF, sizeof m_textureStageStateCache);
    std::memset(m_samplerStateCache, 0xFF, sizeof m_samplerStateCache);
    // The frequencies are not marked unknown: 1 is Direct3D's default for a stream, and nothing is
    // sent for them here.
    std::fill(std::begin(m_streamFreqCache), std::end(m_streamFreqCache), 1u);
    std::memset(m_renderStateCache, 0xFF, sizeof m_renderStateCache);

    // Goes through the cache, so an entry the table repeats with the same value, such as
    // D3DRS_DEPTHBIAS, is sent once.
    for (const StateValue& entry : kDefaultRenderStates)
        SetRenderState(entry.state, entry.value);

    for (int stage = 0; stage < kStages; ++stage) {
        SetDefaultStageStates(stage);
        SetSamplerState(stage, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        SetSamplerState(stage, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
        SetSamplerState(stage, D3DSAMP_ADDRESSW, D3DTADDRESS_WRAP);
        SetSamplerState(stage, D3DSAMP_BORDERCOLOR, 0);
        SetSamplerState(stage, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        SetSamplerState(stage, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        SetSamplerState(stage, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
        SetSamplerState(stage, D3DSAMP_MIPMAPLODBIAS, 0);
        SetSamplerState(stage, D3DSAMP_MAXMIPLEVEL, 0);
        SetSamplerState(stage, D3DSAMP_MAXANISOTROPY, 1);
        SetSamplerState(stage, D3DSAMP_SRGBTEXTURE, 0);
        SetSamplerState(stage, D3DSAMP_ELEMENTINDEX, 0);
        SetSamplerState(stage, D3DSAMP_DMAPOFFSET, 256);
    }

    // Must follow the table, since both write some of the same states and the later one wins:
    // culling goes from D3DCULL_CCW to none and lighting from 1 to 0.
    ResetStateStacks();
    SetGamma(CVAR(gammaGamma).GetF(), CVAR(gammaBrightness).GetF(), CVAR(gammaContrast).GetF());
    // The smaller limit counts: a device with 8 lights and r_maxLights 4 gives 4.
    m_maxActiveLights = std::min(int(m_caps.MaxActiveLights), CVAR(r_maxLights).GetI());
}

}  // namespace tkx
