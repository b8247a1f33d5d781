/*
 * Looks formats up in one fixed table and derives from an entry how many bytes a texture level
 * takes. Size is pitch times rows, and both count 4 x 4 blocks instead of texels for DXT. The
 * functions keep no state.
 */
#include "platform/d3d9gl/PixelFormat.h"

#include <algorithm>

namespace d3d9gl {

namespace {

constexpr PixelFormat kFormats[] = {
    {D3DFMT_A8R8G8B8, 4, false, false}, {D3DFMT_X8R8G8B8, 4, false, false}, {D3DFMT_R5G6B5, 2, false, false},
    {D3DFMT_X1R5G5B5, 2, false, false}, {D3DFMT_A1R5G5B5, 2, false, false}, {D3DFMT_A4R4G4B4, 2, false, false},
    {D3DFMT_X4R4G4B4, 2, false, false}, {D3DFMT_A8, 1, false, false},        {D3DFMT_L8, 1, false, false},
    {D3DFMT_R32F, 4, false, false},     {D3DFMT_DXT1, 8, true, false},       {D3DFMT_DXT3, 16, true, false},
    {D3DFMT_DXT5, 16, true, false},     {D3DFMT_D16, 2, false, true},        {D3DFMT_D24S8, 4, false, true},
    {D3DFMT_D24X8, 4, false, true},     {D3DFMT_D32, 4, false, true},
};

}  // namespace

// The pointer leads into the static table, so it stays valid for the whole run and nobody frees
// it. DXT2 and DXT4 give null although IsCompressedFormat accepts them.
const PixelFormat* FindPixelFormat(D3DFORMAT format)
{
    for (const PixelFormat& entry : kFormats) {
        if (entry.format == format)
            return &entry;
    }
    return nullptr;
}

bool IsCompressedFormat(D3DFORMAT format)
{
    return format == D3DFMT_DXT1 || format == D3DFMT_DXT2 || format == D3DFMT_DXT3 || format == D3DFMT_DXT4 ||
           format == D3DFMT_DXT5;
}

uint32_t LevelRows(const PixelFormat& format, uint32_t height)
{
    return format.blocked ? std::max(1u, (height + 3) / 4) : height;
}

uint32_t LevelPitch(const PixelFormat& format, uint32_t width)
{
    if (format.blocked)
        return std::max(1u, (width + 3) / 4) * format.bytes;
    // A 5 texel wide row of A8R8G8B8 takes 20 bytes and is padded to 32.
    return (width * format.bytes + 15) & ~15u;
}

size_t LevelBytes(const PixelFormat& format, uint32_t width, uint32_t height)
{
    return size_t(LevelPitch(format, width)) * LevelRows(format, height);
}

uint32_t FullChainLevels(uint32_t width, uint32_t height, uint32_t depth)
{
    // The 1 makes a size of zero count as one level; 5 x 3 halves as 5, 2, 1 and gives 3.
    uint32_t largest = std::max({width, height, depth, 1u});
    uint32_t levels = 1;
    while (largest > 1) {
        largest >>= 1;
        ++levels;
    }
    return levels;
}

}  // namespace d3d9gl
