/*
 * SaveSurfaceTga makes and locks the scratch copy, and WriteFile turns its memory into a file
 * while that lock is held. The header goes out first, then the rows, each converted by ConvertRow
 * into one reused buffer. BitsPerPixel and ConvertRow both choose by format and must agree,
 * because the header's pixel size tells a reader how to split the row bytes.
 */
#include "dxrender9/SurfaceTga.h"

#include "platform/d3d9gl/D3DXTexture.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace tkx {

namespace {

constexpr size_t kTgaHeaderSize = 18;
constexpr size_t kFileBufferSize = 64 * 1024;
constexpr uint8_t kTrueColour = 2;
constexpr uint8_t kRowsFromTop = 0x20;

uint8_t BitsPerPixel(D3DFORMAT format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A1R5G5B5 ? 32 : 24;
}

// Low byte first, as TGA stores its words: 1920 (0x780) becomes 0x80, 0x07. Bits above the low 16
// are dropped.
void PutWord(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

// One row of the locked surface as the file's bytes; false for formats that write no pixels.
bool ConvertRow(D3DFORMAT format, const uint8_t* source, uint32_t width, std::vector<uint8_t>& row)
{
    row.clear();
    auto pixel16 = [source](uint32_t x) { return uint32_t(source[2 * x] | source[2 * x + 1] << 8); };
    switch (format) {
    case D3DFMT_A8R8G8B8:
        row.assign(source, source + 4 * size_t(width));
        return true;
    case D3DFMT_X8R8G8B8:
        for (uint32_t x = 0; x < width; ++x)
            row.insert(row.end(), source + 4 * x, source + 4 * x + 3);
        return true;
    case D3DFMT_R5G6B5:
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t p = pixel16(x);
            // The channels are widened by shifting alone, so their low bits stay zero: 0xFFFF
            // gives 248, 252, 248.
            row.insert(row.end(), {uint8_t((p & 0x1F) << 3), uint8_t(((p >> 5) & 0x3F) << 2), uint8_t((p >> 11) << 3)});
        }
        return true;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t p = pixel16(x);
            row.insert(row.end(), {uint8_t((p & 0x1F) << 3), uint8_t(((p >> 5) & 0x1F) << 3),
                                   uint8_t(((p >> 10) & 0x1F) << 3)});
            // The header promises 32 bits for this format, so bit 15 is spread to a full alpha
            // byte.
            if (format == D3DFMT_A1R5G5B5)
                row.push_back(p & 0x8000 ? 255 : 0);
        }
        return true;
    default:
        return false;
    }
}

bool WriteFile(const char* path, const D3DSURFACE_DESC& desc, const D3DLOCKED_RECT& locked)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    std::vector<char> buffer(kFileBufferSize);
    // The stream uses this memory until fclose, so buffer has to outlive the open file.
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    uint8_t header[kTgaHeaderSize] = {};
    header[2] = kTrueColour;
    PutWord(header + 12, desc.Width);
    PutWord(header + 14, desc.Height);
    header[16] = BitsPerPixel(desc.Format);
    header[17] = kRowsFromTop;
    bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    std::vector<uint8_t> row;
    const auto* bits = static_cast<const uint8_t*>(locked.pBits);
    for (uint32_t y = 0; written && y < desc.Height; ++y) {
        // Rows start Pitch bytes apart, which can be more than their pixels fill. An unsupported
        // format stops at the first row with written still true, so the header-only file counts as
        // a success.
        if (!ConvertRow(desc.Format, bits + size_t(y) * uint32_t(locked.Pitch), desc.Width, row))
            break;
        written = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    // fclose stands first so that it runs even after a failed write. It also flushes the buffer,
    // so a full disk may show only here.
    written = std::fclose(file) == 0 && written;
    if (!written)
        std::remove(path);
    return written;
}

}  // namespace

HRESULT SaveSurfaceTga(IDirect3DDevice9* device, const char* path, IDirect3DSurface9* surface, int width, int height)
{
    if (!device || !path || !surface)
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC source;
    HRESULT result = surface->GetDesc(&source);
    if (result != D3D_OK)
        return result;
    // Each side falls back on its own: a 1920x1080 source with width 960 and height -1 gives
    // 960x1080.
    const uint32_t sizeX = width == -1 ? source.Width : uint32_t(width);
    const uint32_t sizeY = height == -1 ? source.Height : uint32_t(height);
    IDirect3DSurface9* scratch = nullptr;
    result = device->CreateOffscreenPlainSurface(sizeX, sizeY, source.Format, D3DPOOL_SCRATCH, &scratch, nullptr);
    if (result != D3D_OK)
        return result;
    // Null rectangles mean the whole of both surfaces, so a difference in size becomes scaling.
    result = D3DXLoadSurfaceFromSurface(scratch, nullptr, nullptr, surface, nullptr, nullptr, D3DX_FILTER_POINT, 0);
    D3DLOCKED_RECT locked;
    if (result == D3D_OK)
        result = scratch->LockRect(&locked, nullptr, D3DLOCK_READONLY | D3DLOCK_NOSYSLOCK | D3DLOCK_NO_DIRTY_UPDATE);
    if (result == D3D_OK) {
        D3DSURFACE_DESC desc;
        scratch->GetDesc(&desc);
        if (!WriteFile(path, desc, locked))
            result = E_FAIL;
        scratch->UnlockRect();
    }
    scratch->Release();
    return result;
}

}  // namespace tkx
