/*
 * Answers Direct3D 9 capability questions by looking them up in a table of claims, without asking
 * any graphics driver. DefaultAdapterProfile fills such a table, and the check methods of
 * AdapterProfile search its lists and turn the result into D3D_OK or D3DERR_NOTAVAILABLE. A
 * replacement profile can be kept in one process-wide slot, which the set and get functions at the
 * end share. The checks do not consult that slot: they answer from the profile they are called on,
 * so the choice between the two lies with the caller.
 */
#include "platform/d3d9gl/AdapterProfile.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Holds the slot as a local static, so it is built on first use and does not depend on the
// initialization order of other files.
std::unique_ptr<AdapterProfile>& Override()
{
    static std::unique_ptr<AdapterProfile> profile;
    return profile;
}

bool Contains(const std::vector<D3DFORMAT>& formats, D3DFORMAT format)
{
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// Adds one claim per format, all with the same resource type and usage bits. The entries are
// appended, so a format may have several claims, each for a different type or usage.
void AddFormats(AdapterProfile& profile, D3DRESOURCETYPE type, uint32_t usage, std::initializer_list<D3DFORMAT> formats)
{
    for (D3DFORMAT format : formats)
        profile.formats.push_back({format, type, usage});
}

D3DCAPS9 DefaultCaps()
{
    D3DCAPS9 caps;
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.Caps2 = D3DCAPS2_FULLSCREENGAMMA | D3DCAPS2_DYNAMICTEXTURES | D3DCAPS2_CANAUTOGENMIPMAP;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    caps.CursorCaps = D3DCURSORCAPS_COLOR;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_PUREDEVICE;
    caps.PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW |
                             D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_CLIPPLANESCALEDPOINTS |
                             D3DPMISCCAPS_CLIPTLVERTS | D3DPMISCCAPS_BLENDOP | D3DPMISCCAPS_SEPARATEALPHABLEND;
    caps.RasterCaps = D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_MIPMAPLODBIAS | D3DPRASTERCAPS_ANISOTROPY |
                      D3DPRASTERCAPS_SCISSORTEST | D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS | D3DPRASTERCAPS_DEPTHBIAS;
    // One bit for each of the eight Direct3D compare functions.
    constexpr uint32_t allCompares = 0xFF;
    caps.ZCmpCaps = allCompares;
    caps.AlphaCmpCaps = allCompares;
    caps.SrcBlendCaps = 0x1FFF;
    caps.DestBlendCaps = 0x1FFF;
    caps.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_NONPOW2CONDITIONAL |
                       D3DPTEXTURECAPS_PROJECTED | D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_VOLUMEMAP |
                       D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_MIPVOLUMEMAP | D3DPTEXTURECAPS_MIPCUBEMAP;
    caps.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                              D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV | D3DPTADDRESSCAPS_MIRRORONCE;
    caps.MaxTextureWidth = 8192;
    caps.MaxTextureHeight = 8192;
    caps.MaxVolumeExtent = 2048;
    caps.MaxAnisotropy = 16;
    caps.GuardBandLeft = -32768;
    caps.GuardBandTop = -32768;
    caps.GuardBandRight = 32768;
    caps.GuardBandBottom = 32768;
    caps.StencilCaps = D3DSTENCILCAPS_KEEP | D3DSTENCILCAPS_ZERO | D3DSTENCILCAPS_REPLACE | D3DSTENCILCAPS_INCRSAT |
                       D3DSTENCILCAPS_DECRSAT | D3DSTENCILCAPS_INVERT | D3DSTENCILCAPS_INCR | D3DSTENCILCAPS_DECR |
                       D3DSTENCILCAPS_TWOSIDED;
    // Direct3D gives texture operation n the capability bit n - 1, so this sets the bits of the
    // operations from 1 up to and including LERP. With LERP as 26 the result is 0x3FFFFFF.
    caps.TextureOpCaps = (1u << D3DTOP_LERP) - 1;
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.VertexProcessingCaps = D3DVTXPCAPS_TEXGEN | D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS |
                                D3DVTXPCAPS_POSITIONALLIGHTS | D3DVTXPCAPS_LOCALVIEWER;
    caps.MaxActiveLights = 8;
    caps.MaxUserClipPlanes = 6;
    caps.MaxVertexBlendMatrices = 0;
    caps.MaxVertexBlendMatrixIndex = 0;
    caps.MaxPointSize = 64;
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.MaxStreams = 16;
    caps.MaxStreamStride = 255;
    caps.VertexShaderVersion = VertexShaderVersion(3, 0);
    caps.MaxVertexShaderConst = 256;
    caps.PixelShaderVersion = PixelShaderVersion(3, 0);
    caps.MaxNpatchTessellationLevel = 0;
    caps.NumSimultaneousRTs = 4;
    return caps;
}

}  // namespace

HRESULT AdapterProfile::CheckDeviceType(D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat, bool windowed) const
{
    // In a window the adapter format must be that of the desktop, while the back buffer may have
    // this format or another display format. Full screen needs the same format for both, and it
    // must be listed. With the default profile, X8R8G8B8 for both passes either way, and an
    // A8R8G8B8 back buffer is refused.
    if (windowed)
        return adapterFormat == desktopMode.Format && (backBufferFormat == adapterFormat || Contains(displayFormats, backBufferFormat))
                   ? D3D_OK
                   : D3DERR_NOTAVAILABLE;
    return adapterFormat == backBufferFormat && Contains(displayFormats, adapterFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT AdapterProfile::CheckDeviceFormat(D3DFORMAT adapterFormat, uint32_t usage, D3DRESOURCETYPE type,
                                          D3DFORMAT format) const
{
    // The question only makes sense for a mode the adapter can show, so an adapter format that is
    // neither listed nor the desktop's is refused first.
    if (!Contains(displayFormats, adapterFormat) && adapterFormat != desktopMode.Format)
        return D3DERR_NOTAVAILABLE;
    for (const FormatClaim& claim : formats) {
        // One claim must cover all requested usage bits; bits from two claims are not added
        // together. Usage 0 matches any claim for the format and type. In the default profile a
        // DXT1 texture passes with DYNAMIC, but not with RENDERTARGET.
        if (claim.format == format && claim.resourceType == type && (usage & ~claim.usage) == 0)
            return D3D_OK;
    }
    return D3DERR_NOTAVAILABLE;
}

HRESULT AdapterProfile::CheckDepthStencilMatch(D3DFORMAT adapterFormat, D3DFORMAT renderTarget, D3DFORMAT depth) const
{
    if (!Contains(displayFormats, adapterFormat) && adapterFormat != desktopMode.Format)
        return D3DERR_NOTAVAILABLE;
    // The list names refusals, so a pair that is not in it is accepted. Whether the formats are
    // claimed as render target or depth buffer is not tested here; CheckDeviceFormat answers that.
    const auto refused = std::find(depthMismatches.begin(), depthMismatches.end(), std::make_pair(renderTarget, depth));
    return refused == depthMismatches.end() ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT AdapterProfile::CheckMultiSampleType(D3DFORMAT format, D3DMULTISAMPLE_TYPE type, uint32_t* qualityLevels) const
{
    // No multisampling is accepted for every format, with one quality level, and needs no claim.
    // The default profile lists no claims, so there it is the only type that passes.
    if (type == D3DMULTISAMPLE_NONE) {
        if (qualityLevels)
            *qualityLevels = 1;
        return D3D_OK;
    }
    for (const MultiSampleClaim& claim : multiSamples) {
        if (claim.format == format && claim.type == type) {
            if (qualityLevels)
                *qualityLevels = claim.qualityLevels;
            return D3D_OK;
        }
    }
    // The count is written on refusal too, so the caller does not read a stale value.
    if (qualityLevels)
        *qualityLevels = 0;
    return D3DERR_NOTAVAILABLE;
}

bool AdapterProfile::OffersQuery(D3DQUERYTYPE type) const
{
    return std::find(queries.begin(), queries.end(), type) != queries.end();
}

AdapterProfile DefaultAdapterProfile()
{
    AdapterProfile profile;
    profile.caps = DefaultCaps();

    D3DADAPTER_IDENTIFIER9 identifier;
    std::strncpy(identifier.Description, "Direct3D-9-shaped GL layer", sizeof identifier.Description - 1);
    std::strncpy(identifier.Driver, "d3d9gl", sizeof identifier.Driver - 1);
    std::strncpy(identifier.DeviceName, "display0", sizeof identifier.DeviceName - 1);
    profile.adapters.push_back(identifier);

    // Width, height, refresh rate and format.
    profile.desktopMode = {1024, 768, 60, D3DFMT_X8R8G8B8};
    // A claimed R8G8B8 would win the 32-bit class of the surface search, so the display offers one format.
    profile.displayFormats = {D3DFMT_X8R8G8B8};
    // The depth claims differ by resource type: all three formats work as surfaces, but only D24S8
    // also as a texture.
    AddFormats(profile, D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL, {D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16});
    AddFormats(profile, D3DRTYPE_TEXTURE, D3DUSAGE_DEPTHSTENCIL, {D3DFMT_D24S8});
    AddFormats(profile, D3DRTYPE_TEXTURE, D3DUSAGE_RENDERTARGET | D3DUSAGE_DYNAMIC | D3DUSAGE_AUTOGENMIPMAP,
               {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
                D3DFMT_X4R4G4B4});
    AddFormats(profile, D3DRTYPE_TEXTURE, D3DUSAGE_DYNAMIC, {D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5, D3DFMT_L8, D3DFMT_A8});
    AddFormats(profile, D3DRTYPE_SURFACE, D3DUSAGE_RENDERTARGET,
               {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5});
    AddFormats(profile, D3DRTYPE_CUBETEXTURE, D3DUSAGE_RENDERTARGET, {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8});
    // With no usage bits claimed, these formats pass only when the request has none either.
    AddFormats(profile, D3DRTYPE_CUBETEXTURE, 0, {D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5});
    AddFormats(profile, D3DRTYPE_VOLUMETEXTURE, 0, {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8});

    profile.queries = {D3DQUERYTYPE_EVENT, D3DQUERYTYPE_OCCLUSION, D3DQUERYTYPE_TIMESTAMP,
                       D3DQUERYTYPE_TIMESTAMPDISJOINT, D3DQUERYTYPE_TIMESTAMPFREQ};
    return profile;
}

void SetAdapterProfileOverride(const AdapterProfile* profile)
{
    // The copy is made before the old profile is released, so passing the pointer from
    // GetAdapterProfileOverride is fine. Pointers handed out earlier are invalid afterwards.
    Override() = profile ? std::make_unique<AdapterProfile>(*profile) : nullptr;
}

const AdapterProfile* GetAdapterProfileOverride()
{
    // The slot keeps ownership; the pointer holds until the next SetAdapterProfileOverride.
    return Override().get();
}
