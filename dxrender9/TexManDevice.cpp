// The CDevice operations of the texture manager: loading and creating textures, binding with
// the entry's sampler settings, references, parameters, reload and the mips diagnostic.
#include "dxrender9/CDevice.h"

#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/DeviceNames.h"
#include "dxrender9/FloatBits.h"
#include "platform/d3d9gl/D3DXTexture.h"

#include <cstring>

namespace tkx {

namespace {

// Added to the kind argument of CreateTexture to ask for all mip levels.
constexpr int kFullChainBit = 0x8000;
constexpr const char* kMipsFile = "data/mips.dds";

// The format is a pointer to a CDevice member, so the table can be constant while the format is
// read from the device at each creation.
struct GeneratedKind {
    uint32_t usage;
    D3DPOOL pool;
    D3DFORMAT CDevice::*format;
};

// The kind argument of CreateTexture indexes this table, so the order of the rows is part of its
// interface. Direct3D 9 allows render-target and depth-stencil usage only in the default pool, so
// those rows lose their textures at a device reset.
constexpr GeneratedKind kGeneratedKinds[] = {
    {D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, &CDevice::m_rtTextureFormat},
    {0, D3DPOOL_MANAGED, &CDevice::m_rtTextureFormat},
    {0, D3DPOOL_MANAGED, &CDevice::m_rgbaUncompressedTextureFormat},
    {0, D3DPOOL_MANAGED, &CDevice::m_rgbaUncompressedTextureFormat},
    {0, D3DPOOL_MANAGED, &CDevice::m_rgbaUncompressedTextureFormat},
    {0, D3DPOOL_MANAGED, &CDevice::m_rgbaUncompressedTextureFormat},
    {D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, &CDevice::m_shadowTextureFormat},
    {0, D3DPOOL_MANAGED, &CDevice::m_rgbaTextureFormat},
    {0, D3DPOOL_MANAGED, &CDevice::m_rgbTextureFormat},
    {D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, &CDevice::m_depthTextureFormat},
};

// Sampler defaults of a new entry with one frame.
void SetPlainDefaults(TexEntry& entry, TexMap* image, const CStr& name)
{
    // The caller still has to set mipFilter and call AddRef. A recycled entry may keep the
    // loopMode and startTime of an animation, but with fps at 0 GetFrameIndex does not read them.
    entry.refCount = 0;
    entry.frames.assign(1, image);
    entry.addressU = entry.addressV = entry.addressW = D3DTADDRESS_WRAP;
    entry.maxAnisotropy = 1;
    entry.magFilter = entry.minFilter = D3DTEXF_LINEAR;
    entry.borderColor = 0;
    entry.lodBias = 0.0f;
    entry.maxMipLevel = 0;
    entry.fps = 0;
    entry.name = name;
}

// Anything other than wrap, clamp or border, the mirror modes included, becomes wrap.
uint32_t AddressOrWrap(int value)
{
    return value == D3DTADDRESS_WRAP || value == D3DTADDRESS_CLAMP || value == D3DTADDRESS_BORDER ? uint32_t(value)
                                                                                                 : D3DTADDRESS_WRAP;
}

struct FilterPreset {
    int value;
    uint32_t filter;  // mag and min, or min only
    uint32_t mip;
};

// Parameter 0: mag = min = filter; anything else point with mip none.
constexpr FilterPreset kFilterPresets[] = {
    {2, D3DTEXF_LINEAR, D3DTEXF_NONE},
    {3, D3DTEXF_ANISOTROPIC, D3DTEXF_LINEAR},
    {4, D3DTEXF_LINEAR, D3DTEXF_POINT},
    {5, D3DTEXF_LINEAR, D3DTEXF_LINEAR},
};
// Parameter 1: min only; anything else min point with mip none.
constexpr FilterPreset kMinPresets[] = {
    {6, D3DTEXF_POINT, D3DTEXF_POINT},       {7, D3DTEXF_LINEAR, D3DTEXF_POINT},
    {8, D3DTEXF_POINT, D3DTEXF_LINEAR},      {9, D3DTEXF_LINEAR, D3DTEXF_LINEAR},
    {10, D3DTEXF_ANISOTROPIC, D3DTEXF_POINT}, {11, D3DTEXF_ANISOTROPIC, D3DTEXF_LINEAR},
};

// Value 4 in kFilterPresets gives linear with mip point; value 1 is not listed and gives point
// without mips.
template <size_t N> FilterPreset FindPreset(const FilterPreset (&presets)[N], int value)
{
    for (const FilterPreset& preset : presets) {
        if (preset.value == value)
            return preset;
    }
    return {value, D3DTEXF_POINT, D3DTEXF_NONE};
}

}  // namespace

// Each successful call makes a new entry with one reference, even for a file already loaded; only
// the image is shared. Settings changed through one handle therefore do not affect another, and
// each handle needs its own ReleaseTexture.
TexHandle CDevice::LoadTexture(TexHandle* handle, const CStr& fileName, int flags)
{
    CheckRenderThread();
    TexHandle result = -1;
    if (fileName.Length() == 0) {
        LogLine(LOG_INFO, CStr("invalid filename for tex: ") + fileName);
    } else if ((result = m_texMan.LoadAnimated(handle, fileName, flags)) < 0) {
        TexMap* image = m_texMan.AddTexMap(fileName, flags);
        if (!image) {
            LogLine(LOG_ERROR, CStr("Error: texmap failed to load: ") + fileName);
        } else {
            result = m_texMan.AllocHandle();
            TexEntry& entry = m_texMan.EntrySlot(result);
            SetPlainDefaults(entry, image, fileName);
            // Without flag 1 or 2 the entry samples no mips. The bias of -16 favours level 0 and,
            // not being 0, also replaces r_texLodBias in SetTexture.
            if (flags & 3) {
                entry.mipFilter = D3DTEXF_POINT;
            } else {
                entry.mipFilter = D3DTEXF_NONE;
                entry.lodBias = -16.0f;
            }
            entry.AddRef();
            InvalidateResourceStatistics();
        }
    }
    // Written on failure too, so the caller's handle becomes -1 rather than keeping an old value.
    if (handle)
        *handle = result;
    return result;
}

TexHandle CDevice::CreateTexture(TexHandle* handle, const char* name, int width, int height, int kind)
{
    CheckRenderThread();
    const bool fullChain = (kind & kFullChainBit) != 0;
    // The bit must go before the range test: 0x8006 becomes row 6 with a full chain. A kind
    // outside 0 to 9 creates nothing and returns -1.
    kind &= ~kFullChainBit;
    TexHandle result = -1;
    if (kind >= 0 && kind <= 9) {
        const GeneratedKind& row = kGeneratedKinds[kind];
        const D3DFORMAT format = this->*row.format;
        IDirect3DTexture9* texture = nullptr;
        // For D3DX a level count of 0 means the whole chain down to 1x1, and 1 means the top level
        // alone.
        const HRESULT created = D3DXCreateTexture(m_pDevice, uint32_t(width), uint32_t(height), fullChain ? 0 : 1,
                                                  row.usage, format, row.pool, &texture);
        if (created != D3D_OK) {
            LogLine(LOG_INFO, CStr("failed to create dynamic texture: ") + "sx = " + CStr(width) + " sy = " +
                                  CStr(height) + "usage = " + (row.usage ? "rt" : "generic") + "fmt = " +
                                  GetFormatName(format) + "pool = " +
                                  (row.pool == D3DPOOL_MANAGED ? "managed" : "default") + "error = " +
                                  GetResultName(created));
        } else {
            auto* image = new TexMap;
            image->texture = texture;
            // All rows are recorded as this kind, render and depth targets too. It keeps them out
            // of ReloadFiles; the pool, not the kind, decides what is recreated after a reset.
            image->kind = TEXKIND_DYNAMIC_2D;
            // Count and description are read from the created texture, not from the arguments,
            // because D3DX may adjust a size and a count of 0 says nothing about the real chain.
            // RestoreDefaultPool builds from these values.
            image->levelCount = texture->GetLevelCount();
            texture->GetLevelDesc(0, &image->desc);
            image->pool = row.pool;
            image->usage = row.usage;
            // Stands for the use AddTexMap would hand out. AddRef below raises it to 2, and the
            // final release brings it to 0.
            image->useCount = 1;
            image->fileName = name ? name : "";
            image->loadFlags = fullChain ? 5 : 4;
            // The name is not looked up first, so creating twice under one name makes two
            // textures, with the cache leading to the first.
            m_texMan.AddImage(image);
            result = m_texMan.AllocHandle();
            TexEntry& entry = m_texMan.EntrySlot(result);
            SetPlainDefaults(entry, image, image->fileName);
            entry.mipFilter = fullChain ? D3DTEXF_POINT : D3DTEXF_NONE;
            entry.AddRef();
            InvalidateResourceStatistics();
        }
    }
    if (handle)
        *handle = result;
    return result;
}

int CDevice::ReloadTextures()
{
    CheckRenderThread();
    const int reloaded = m_texMan.ReloadFiles(m_texMan.m_forceReload);
    // Forcing holds for one reload; later calls go by file size and time again.
    m_texMan.m_forceReload = false;
    return reloaded;
}

bool CDevice::SetTexture(int stage, TexHandle handle, double phase)
{
    CheckRenderThread();
    if (stage < 0 || stage >= kStages)
        return false;
    // A negative handle is a valid request to clear the stage. A handle of 0 or more without an
    // entry returns false and leaves the stage as it was.
    if (handle < 0) {
        ResetTexture(stage);
        return true;
    }
    TexEntry* entry = m_texMan.Entry(handle);
    if (!entry)
        return false;
    const int frame = m_texMan.GetFrameIndex(*entry, phase);
    SetTextureCached(stage, entry->frames[frame]->texture);
    const float lodBias = entry->lodBias != 0.0f ? entry->lodBias : CVAR(r_texLodBias).GetF();
    // In Direct3D 9 sampler states belong to the stage, not to the texture, so each bind sends the
    // full set; otherwise the settings of the previous texture would remain.
    SetSamplerState(stage, D3DSAMP_ADDRESSU, entry->addressU);
    SetSamplerState(stage, D3DSAMP_ADDRESSV, entry->addressV);
    SetSamplerState(stage, D3DSAMP_ADDRESSW, entry->addressW);
    SetSamplerState(stage, D3DSAMP_MAXANISOTROPY, entry->maxAnisotropy);
    SetSamplerState(stage, D3DSAMP_MINFILTER, entry->minFilter);
    SetSamplerState(stage, D3DSAMP_MAGFILTER, entry->magFilter);
    SetSamplerState(stage, D3DSAMP_MIPFILTER, entry->mipFilter);
    SetSamplerState(stage, D3DSAMP_BORDERCOLOR, entry->borderColor);
    // Sampler states are passed as 32-bit integers, so the float goes over as its bit pattern, not
    // as a rounded number.
    SetSamplerState(stage, D3DSAMP_MIPMAPLODBIAS, FloatBits(lodBias));
    SetSamplerState(stage, D3DSAMP_MAXMIPLEVEL, entry->maxMipLevel);
    return true;
}

void CDevice::ResetTexture(int stage)
{
    CheckRenderThread();
    if (stage >= 0 && stage < kStages)
        SetTextureCached(stage, nullptr);
}

void CDevice::ResetTexture2(int stage)
{
    ResetTexture(stage);
}

void CDevice::ResetTexture3(int stage)
{
    ResetTexture(stage);
}

void CDevice::RestartTextureAnimation(TexHandle handle)
{
    CheckRenderThread();
    // A start of 0 means not yet started, so the next clock-driven GetFrameIndex begins at frame
    // 0. Looping animations do not use the start time and run on. A range test is enough, since
    // writing the field of a free entry changes nothing visible.
    if (handle >= 0 && handle < m_texMan.EntryCount())
        m_texMan.EntrySlot(handle).startTime = 0.0;
}

int CDevice::AddRefTexture(TexHandle handle)
{
    CheckRenderThread();
    TexEntry* entry = m_texMan.Entry(handle);
    if (!entry)
        return 0;
    entry->AddRef();
    return entry->refCount;
}

int CDevice::ReleaseTexture(TexHandle& handle)
{
    CheckRenderThread();
    return m_texMan.Release(handle);
}

// Changes only the entry, so a stage that already shows the texture keeps its old sampler states
// until the next SetTexture.
void CDevice::SetTextureParam(TexHandle handle, int parameter, int value)
{
    CheckRenderThread();
    TexEntry* entry = m_texMan.Entry(handle);
    if (!entry)
        return;
    switch (parameter) {
    case 0: {
        const FilterPreset preset = FindPreset(kFilterPresets, value);
        entry->magFilter = entry->minFilter = preset.filter;
        entry->mipFilter = preset.mip;
        break;
    }
    // Leaves magFilter alone, so this case can follow case 0 to refine minification; in the
    // reverse order case 0 overwrites it.
    case 1: {
        const FilterPreset preset = FindPreset(kMinPresets, value);
        entry->minFilter = preset.filter;
        entry->mipFilter = preset.mip;
        break;
    }
    case 2:
        // The numbers 1 to 3 are the Direct3D values for point, linear and anisotropic.
        entry->magFilter = value >= 1 && value <= 3 ? uint32_t(value) : D3DTEXF_POINT;
        break;
    case 3:
        entry->addressU = AddressOrWrap(value);
        break;
    case 4:
        entry->addressV = AddressOrWrap(value);
        break;
    case 5:
        entry->addressW = AddressOrWrap(value);
        break;
    case 6:
        entry->borderColor = uint32_t(value);
        break;
    case 7:
        // The integer carries the bits of a float: 0xBF800000 sets -1.0, whereas a plain -1 would
        // not. A bias of 0 hands the choice back to r_texLodBias.
        std::memcpy(&entry->lodBias, &value, sizeof entry->lodBias);
        break;
    case 8:
        entry->maxMipLevel = uint32_t(value);
        break;
    case 9:
        entry->maxAnisotropy = uint32_t(value);
        break;
    default:
        break;
    }
}

bool CDevice::GetTextureName(TexHandle handle, CStr& name)
{
    CheckRenderThread();
    const TexEntry* entry = m_texMan.Entry(handle);
    // An invalid handle also clears the caller's string, so no earlier name is left in it.
    name = entry ? entry->name : CStr();
    return entry != nullptr;
}

void CDevice::GetTextureSize(TexHandle handle, int* width, int* height)
{
    CheckRenderThread();
    const TexEntry* entry = m_texMan.Entry(handle);
    int w = 0, h = 0;
    if (entry) {
        // The first frame stands for the whole animation. Entry accepts only entries with frames,
        // so index 0 exists.
        const TexMap& image = *entry->frames[0];
        w = int(image.IsVolume() ? image.volumeDesc.Width : image.desc.Width);
        h = int(image.IsVolume() ? image.volumeDesc.Height : image.desc.Height);
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

// Overwrites the levels of loaded 2D file textures with the matching levels of one marker image,
// which makes the level being sampled visible on screen. Only the first frame of an animation is
// painted, and an image shared by several entries is painted again with the same result.
void CDevice::PaintTextureMips()
{
    CheckRenderThread();
    TexHandle mips = -1;
    LoadTexture(&mips, CStr(kMipsFile), 2);
    const TexEntry* mipsEntry = m_texMan.Entry(mips);
    auto* mipsTexture = mipsEntry && !mipsEntry->frames[0]->IsCube() && !mipsEntry->frames[0]->IsVolume()
                            ? static_cast<IDirect3DTexture9*>(mipsEntry->frames[0]->texture)
                            : nullptr;
    for (TexHandle handle = 0; handle < m_texMan.EntryCount(); ++handle) {
        const TexEntry* entry = m_texMan.Entry(handle);
        if (!entry || entry->frames[0]->kind != TEXKIND_FILE_2D || !entry->frames[0]->texture)
            continue;
        auto* texture = static_cast<IDirect3DTexture9*>(entry->frames[0]->texture);
        for (uint32_t level = 0; level < texture->GetLevelCount(); ++level) {
            // The source level stops at 9, so levels 9, 10 and 11 of a texture with twelve levels
            // all receive marker level 9.
            if (!CopySurfaceLevel(texture, level, mipsTexture, std::min(level, 9u), D3DX_FILTER_POINT, nullptr)) {
                LogLine(LOG_INFO, CStr("cannot acquire surfaces to copy with mip ") + CStr(int(level)));
                return;
            }
        }
    }
    if (mips >= 0)
        ReleaseTexture(mips);
    // Painting changed the textures but not the files, so the size and time test would skip them.
    // The forced flag makes the next ReloadTextures bring the real images back.
    m_texMan.m_forceReload = true;
}

}  // namespace tkx
