// Our reader of DDS files: DXT1/3/5, A8R8G8B8, X8R8G8B8 and the 16-bit RGB formats, with mip
// chains, cube faces and volumes. The header and every size are checked against the buffer
// and the largest texture size before anything is allocated; the images are views into the
// caller's buffer (rows as the file holds them, tightly packed).
#pragma once
#include "platform/d3d9gl/D3D9Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace d3d9gl {

struct DdsImage {
    D3DRESOURCETYPE type = D3DRTYPE_TEXTURE;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 1;
    uint32_t levels = 1;
    // Per face (6 for a cube, in Direct3D's face order), then per level: the level's bytes,
    // all slices of a volume level one after the other.
    std::vector<const uint8_t*> data;
    const uint8_t* Level(uint32_t face, uint32_t level) const { return data[face * levels + level]; }
};

// True when the buffer starts with the DDS magic (whatever follows).
bool IsDds(const void* data, size_t size);
// False (the image untouched) for a broken, unsupported or oversized file.
bool ReadDds(const void* data, size_t size, uint32_t maxSize, DdsImage& image);

}  // namespace d3d9gl
