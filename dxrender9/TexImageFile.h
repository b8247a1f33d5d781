// Reading an image file for the texture manager: the whole file through the file server, and
// a Direct3D texture made from it with the mip handling and format of the load flags. Shared
// by the first load (TexMan::AddTexMap) and the reload of changed files.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <cstdint>

namespace tkx {

class CDevice;

struct TexFileData {
    Vector<uint8_t> bytes;
    uint32_t size = 0;
    uint64_t time = 0;
};

// Opens the name and reads size and time (and with readBytes the contents); false when the
// file does not open.
bool ReadTexFile(const CStr& name, bool readBytes, TexFileData& file);

// The kind the file's resource type gives (0 2D, 3 cube, 6 volume); false with kind 0 for
// another type. A file whose information can't be read counts as 2D.
bool KindOfFile(const TexFileData& file, int32_t& kind, int& resourceType, D3DFORMAT& fileFormat);

// Mip levels and D3DX filter of load flags bits 0-1.
void MipHandling(uint32_t flags, uint32_t& levels, uint32_t& filter);

// Creates the texture of the kind from the file (managed pool, usage 0).
HRESULT CreateTextureFromFile(IDirect3DDevice9* device, const TexFileData& file, int32_t kind, uint32_t flags,
                              D3DFORMAT requestedFormat, IDirect3DBaseTexture9** texture);

}  // namespace tkx
