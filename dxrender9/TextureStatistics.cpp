// The memory estimates of the texture manager's images and the texture words of the device's
// resource statistics. The estimates come from the level-0 size and the format; they are not
// what the driver allocates.
#include "dxrender9/CDevice.h"

namespace tkx {

namespace {

// A mip chain made by point or triangle filtering adds about a third.
constexpr float kMipChainFactor = 1.3f;

// Bytes of count texels in the format; 0 for the formats the estimate does not know.
uint32_t TexelBytes(uint32_t format, uint32_t count)
{
    switch (format) {
    case D3DFMT_R8G8B8:
        return count * 3;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return count * 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8R3G3B2:
        return count * 2;
    case D3DFMT_DXT1:
        return count >> 1;
    case D3DFMT_DXT3:
    case D3DFMT_DXT5:
        return count;
    default:
        return 0;
    }
}

// Load flags 1 and 2 (bits 0-1) load a filtered mip chain. The product is taken in double
// precision and truncated, so 1000 bytes become 1299.
uint32_t WithMipChain(uint32_t bytes, uint32_t loadFlags)
{
    const uint32_t mips = loadFlags & 3;
    if (mips != 1 && mips != 2)
        return bytes;
    return uint32_t(uint64_t(double(bytes) * double(kMipChainFactor)));
}

}  // namespace

uint32_t TexMap::GetApproxSize() const
{
    uint32_t bytes = TexelBytes(desc.Format, desc.Width * desc.Height);
    if (IsCube())
        bytes *= 6;
    return WithMipChain(bytes, loadFlags);
}

uint32_t TexMap::GetApproxVolumeSize() const
{
    const uint32_t texels = volumeDesc.Width * volumeDesc.Height * volumeDesc.Depth;
    return WithMipChain(TexelBytes(volumeDesc.Format, texels), loadFlags);
}

void TexMan::GroupByKind(KindLists& lists) const
{
    for (Vector<const TexMap*>& list : lists)
        list.clear();
    for (const TexMap* image : m_images) {
        if (image && image->kind >= 0 && image->kind < kKindCount)
            lists[size_t(image->kind)].push_back(image);
    }
}

void CDevice::UpdateTextureStatistics()
{
    CheckRenderThread();
    TexMan::KindLists lists;
    m_texMan.GroupByKind(lists);
    uint32_t sizes[TexMan::kKindCount] = {};
    for (int kind = 0; kind < TexMan::kKindCount; ++kind) {
        for (const TexMap* image : lists[size_t(kind)])
            sizes[kind] += image->GetKindApproxSize();
    }
    const auto count = [&lists](int kind) { return uint32_t(lists[size_t(kind)].size()); };
    ResourceStatistics& r = m_resourceStatistics;
    r.renderTargetTextureCount = count(TEXKIND_TARGET_2D) + count(TEXKIND_TARGET_CUBE);
    r.renderTargetTextureSize = sizes[TEXKIND_TARGET_2D] + sizes[TEXKIND_TARGET_CUBE];
    r.staticTextureCount = count(TEXKIND_FILE_2D) + count(TEXKIND_FILE_CUBE) + count(TEXKIND_FILE_VOLUME);
    r.staticTextureSize = sizes[TEXKIND_FILE_2D] + sizes[TEXKIND_FILE_CUBE] + sizes[TEXKIND_FILE_VOLUME];
    r.dynamicTextureCount = count(TEXKIND_DYNAMIC_2D) + count(TEXKIND_DYNAMIC_CUBE) + count(TEXKIND_DYNAMIC_VOLUME);
    r.dynamicTextureSize = sizes[TEXKIND_DYNAMIC_2D] + sizes[TEXKIND_DYNAMIC_CUBE] + sizes[TEXKIND_DYNAMIC_VOLUME];
}

}  // namespace tkx
