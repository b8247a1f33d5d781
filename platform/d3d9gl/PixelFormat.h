// The texel layouts the layer's textures hold, as Direct3D lays them out in memory: bytes per
// texel (or per 4 x 4 block for DXT), the row pitch of a level and the size of a level. Used by
// the textures, the image loader and the surface copies.
#pragma once
#include "platform/d3d9gl/D3D9Types.h"

#include <cstddef>
#include <cstdint>

namespace d3d9gl {

struct PixelFormat {
    D3DFORMAT format;
    uint32_t bytes;    // per texel, or per block when blocked
    bool blocked;      // DXT: 4 x 4 texel blocks
    bool depth;        // a depth(-stencil) format: stored, never locked
};

// Null for formats the layer's textures don't hold.
const PixelFormat* FindPixelFormat(D3DFORMAT format);
bool IsCompressedFormat(D3DFORMAT format);

// Rows of texels (of blocks for DXT) in a level of that height.
uint32_t LevelRows(const PixelFormat& format, uint32_t height);
// Bytes from one row to the next: tight for DXT, rounded up to 16 bytes otherwise (so that a
// caller who ignores the pitch shows it at once).
uint32_t LevelPitch(const PixelFormat& format, uint32_t width);
// Size of one level (of one slice for volumes).
size_t LevelBytes(const PixelFormat& format, uint32_t width, uint32_t height);
// The size of level i of a chain whose level 0 has that size.
inline uint32_t MipSize(uint32_t size, uint32_t level) { return size >> level ? size >> level : 1; }
// Levels of the full chain down to 1 x 1 (x 1).
uint32_t FullChainLevels(uint32_t width, uint32_t height, uint32_t depth = 1);

}  // namespace d3d9gl
