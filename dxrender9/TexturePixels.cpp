// Pixel transfer of the texture manager's 2D textures: writing from memory by source kind,
// locking, reading back as ARGB through a system-memory copy, copying and mip generation.
#include "dxrender9/CDevice.h"

#include "Core/Log.h"
#include "platform/d3d9gl/D3DXTexture.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

// Moves pixels between caller memory and the first frame of a 2D texture, and between textures. A
// write locks a level, looks up a conversion by texture format and source kind, converts row by
// row and unlocks; the image remembers its locked level in between. A read scales level 0 into a
// temporary system-memory texture and widens its rows into ARGB words. Copies and mip generation
// share one surface helper, which picks a GPU copy or a D3DX load for each level. Unknown handles,
// cube maps and volumes are turned away by the common texture lookup.
enum SourceKind { SOURCE_LUMINANCE = 2, SOURCE_ALPHA = 3, SOURCE_ARGB = 4, SOURCE_BLOCK = 5 };

// g: the source byte, or the ARGB word for kind 4.
using Texel = uint32_t (*)(uint32_t);

// Keeps the top bits of an 8-bit channel without rounding: 200 in 5 bits gives 200 >> 3 = 25. The
// mask lets callers pass a shifted ARGB word without clearing the channels above. bits must not
// exceed 8.
uint32_t Top(uint32_t channel, uint32_t bits)
{
    return (channel & 0xFF) >> (8 - bits);
}

uint32_t Grey32(uint32_t g) { return 0xFF000000u | g << 16 | g << 8 | g; }
// The colour under an alpha-only source is black here, while Alpha4444 makes it white.
uint32_t Alpha32(uint32_t g) { return g << 24; }
uint32_t Argb32(uint32_t argb) { return argb; }
// The 5-bit grey is doubled to fill the 6-bit green field, whose lowest bit so stays 0: g = 255
// gives 31, 62, 31, the word 0xFFDF.
uint32_t Grey565(uint32_t g) { return Top(g, 5) << 11 | (Top(g, 5) * 2) << 5 | Top(g, 5); }
// The format has no alpha, so such a source writes black; it still counts as supported, unlike a
// null entry.
uint32_t Alpha565(uint32_t) { return 0; }
uint32_t Argb565(uint32_t argb) { return Top(argb >> 16, 5) << 11 | Top(argb >> 8, 6) << 5 | Top(argb, 5); }
uint32_t Grey1555(uint32_t g) { return 0x8000u | Top(g, 5) << 10 | Top(g, 5) << 5 | Top(g, 5); }
// One alpha bit remains: source bytes from 128 up set it, lower ones clear it.
uint32_t Alpha1555(uint32_t g) { return Top(g, 1) << 15; }
uint32_t Argb1555(uint32_t argb)
{
    return Top(argb >> 24, 1) << 15 | Top(argb >> 16, 5) << 10 | Top(argb >> 8, 5) << 5 | Top(argb, 5);
}
uint32_t Grey4444(uint32_t g) { return 0xF000u | Top(g, 4) << 8 | Top(g, 4) << 4 | Top(g, 4); }
// 0x80 becomes 0x8FFF: alpha 8 over white.
uint32_t Alpha4444(uint32_t g) { return Top(g, 4) << 12 | 0x0FFFu; }
uint32_t Argb4444(uint32_t argb)
{
    return Top(argb >> 24, 4) << 12 | Top(argb >> 16, 4) << 8 | Top(argb >> 8, 4) << 4 | Top(argb, 4);
}

// Per texture format: texel size and the conversion of source kinds 2, 3, 4 and 5 (null = not
// supported). Kind 5 copies 32-bit rows as they are.
struct WriteFormat {
    D3DFORMAT format;
    uint32_t bytes;
    // Indexed by the kind minus SOURCE_LUMINANCE, so the order must follow SourceKind.
    Texel kinds[4];
};

// A format without a row here cannot be written by WriteTexturePixels. The 32-bit formats list
// Argb32 for kind 5 too, which sends such rows down the memcpy path of WriteRow.
constexpr WriteFormat kWriteFormats[] = {
    {D3DFMT_A8R8G8B8, 4, {Grey32, Alpha32, Argb32, Argb32}},
    {D3DFMT_X8R8G8B8, 4, {Grey32, Alpha32, Argb32, Argb32}},
    {D3DFMT_R5G6B5, 2, {Grey565, Alpha565, Argb565, nullptr}},
    {D3DFMT_X1R5G5B5, 2, {Grey1555, Alpha1555, Argb1555, nullptr}},
    {D3DFMT_A1R5G5B5, 2, {Grey1555, Alpha1555, Argb1555, nullptr}},
    {D3DFMT_A4R4G4B4, 2, {Grey4444, Alpha4444, Argb4444, nullptr}},
    {D3DFMT_X4R4G4B4, 2, {Grey4444, Alpha4444, Argb4444, nullptr}},
};

// bytes is set as soon as the format is found, even if the entry for the kind is null, so callers
// must test the returned pointer and not bytes.
Texel FindConversion(D3DFORMAT format, int kind, uint32_t& bytes)
{
    // Keeps the index into kinds within 0 to 3.
    if (kind < SOURCE_LUMINANCE || kind > SOURCE_BLOCK)
        return nullptr;
    for (const WriteFormat& entry : kWriteFormats) {
        if (entry.format == format) {
            bytes = entry.bytes;
            return entry.kinds[kind - SOURCE_LUMINANCE];
        }
    }
    return nullptr;
}

// One row of source values converted into texels of 4 or 2 bytes; ARGB words into a 32-bit
// format are copied as they are.
template <uint32_t kSourceBytes, uint32_t kTexelBytes>
void ConvertTexelRow(Texel convert, const uint8_t* from, uint8_t* to, int columns)
{
    for (int x = 0; x < columns; ++x) {
        uint32_t value = from[x];
        // For ARGB sources the whole word replaces the byte read above; memcpy is used because
        // caller memory need not be aligned to 4 bytes.
        if constexpr (kSourceBytes == 4)
            std::memcpy(&value, from + 4 * size_t(x), 4);
        const uint32_t texel = convert(value);
        // Copies the low bytes of the texel, which relies on little-endian order: for 2-byte
        // formats these are the 16 bits the converters fill.
        std::memcpy(to + size_t(x) * kTexelBytes, &texel, kTexelBytes);
    }
}

// Chooses the template instance once per row, so the sizes are constants inside the texel loop. A
// source size other than 4 is treated as 1, a texel size other than 4 as 2.
void WriteRow(Texel convert, const uint8_t* from, int sourceBytes, uint8_t* to, uint32_t texelBytes, int columns)
{
    if (sourceBytes == 4 && texelBytes == 4 && convert == Argb32)
        std::memcpy(to, from, size_t(columns) * 4);
    else if (sourceBytes == 4 && texelBytes == 4)
        ConvertTexelRow<4, 4>(convert, from, to, columns);
    else if (sourceBytes == 4)
        ConvertTexelRow<4, 2>(convert, from, to, columns);
    else if (texelBytes == 4)
        ConvertTexelRow<1, 4>(convert, from, to, columns);
    else
        ConvertTexelRow<1, 2>(convert, from, to, columns);
}

// Read-back of the system-memory copy into ARGB words.
uint32_t Widen(uint32_t word, uint32_t bits, uint32_t shift)
{
    // The freed low bits become 0 and the top value is not stretched to 255: 31 in 5 bits gives 31
    // << 3 = 248, and a set single alpha bit gives 128.
    return ((word >> shift) & ((1u << bits) - 1)) << (8 - bits);
}

// Returns false at the first texel of a format it does not know, before anything is written to
// out.
bool ReadBackRow(D3DFORMAT format, const uint8_t* row, uint32_t width, uint32_t* out)
{
    for (uint32_t x = 0; x < width; ++x) {
        uint32_t word = 0;
        uint16_t half = 0;
        switch (format) {
        case D3DFMT_A8R8G8B8:
            std::memcpy(&out[x], row + 4 * x, 4);
            break;
        case D3DFMT_X8R8G8B8:
            std::memcpy(&word, row + 4 * x, 4);
            // The X byte carries no defined alpha, so the result is made opaque.
            out[x] = word | 0xFF000000u;
            break;
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5:
            std::memcpy(&half, row + 2 * x, 2);
            // Without an alpha channel the texel reads as 255; with one it reads as 128 or 0.
            out[x] = (format == D3DFMT_A1R5G5B5 ? Widen(half, 1, 15) : 0xFFu) << 24 | Widen(half, 5, 10) << 16 |
                     Widen(half, 5, 5) << 8 | Widen(half, 5, 0);
            break;
        case D3DFMT_A4R4G4B4:
            std::memcpy(&half, row + 2 * x, 2);
            out[x] = Widen(half, 4, 12) << 24 | Widen(half, 4, 8) << 16 | Widen(half, 4, 4) << 8 | Widen(half, 4, 0);
            break;
        default:
            return false;
        }
    }
    return true;
}

}  // namespace

// The pointer is borrowed: no reference is added, so callers must not release it. An entry must
// hold at least one frame.
IDirect3DTexture9* CDevice::FirstFrame2D(TexHandle handle)
{
    const TexEntry* entry = m_texMan.Entry(handle);
    if (!entry)
        return nullptr;
    const TexMap& image = *entry->frames[0];
    return image.IsCube() || image.IsVolume() ? nullptr : static_cast<IDirect3DTexture9*>(image.texture);
}

// The result tells whether both surfaces were acquired, not whether the copy worked. A failed copy
// is kept in m_lastResult and logged if failure is given, and true is still returned, so callers
// go on with the next level.
bool CDevice::CopySurfaceLevel(IDirect3DTexture9* destination, uint32_t destinationLevel, IDirect3DTexture9* source,
                               uint32_t sourceLevel, uint32_t filter, const char* failure)
{
    IDirect3DSurface9 *to = nullptr, *from = nullptr;
    if (!destination || !source || destination->GetSurfaceLevel(destinationLevel, &to) != D3D_OK ||
        source->GetSurfaceLevel(sourceLevel, &from) != D3D_OK) {
        // The first surface may already hold a reference when getting the second one fails.
        if (to)
            to->Release();
        return false;
    }
    // A rendered level lives on the GPU: copied there between two targets of one size, read
    // back through the surfaces otherwise.
    D3DSURFACE_DESC toDesc{}, fromDesc{};
    to->GetDesc(&toDesc);
    from->GetDesc(&fromDesc);
    const bool targets = (toDesc.Usage & D3DUSAGE_RENDERTARGET) != 0 && (fromDesc.Usage & D3DUSAGE_RENDERTARGET) != 0;
    // filter has no part in the StretchRect branch. Neighbouring mip levels differ in size, so mip
    // generation takes the D3DX branch.
    if (targets && toDesc.Width == fromDesc.Width && toDesc.Height == fromDesc.Height && to != from)
        m_lastResult = m_pDevice->StretchRect(from, nullptr, to, nullptr, D3DTEXF_NONE);
    else
        m_lastResult = D3DXLoadSurfaceFromSurface(to, nullptr, nullptr, from, nullptr, nullptr, filter, 0);
    if (m_lastResult != D3D_OK && failure)
        LogLine(LOG_INFO, CStr(failure) + CStr(int(m_lastResult)));
    to->Release();
    from->Release();
    return true;
}

// True means that a conversion existed and source was not null; it is also returned when width or
// height clamp to 0 and nothing is written.
bool CDevice::WriteTexturePixels(TexHandle handle, int width, int height, const void* source, int sourceKind, int level)
{
    CheckRenderThread();
    int pitch = 0;
    auto* bits = static_cast<uint8_t*>(LockTexture(handle, 0, &pitch, level));
    if (!bits)
        return false;
    D3DSURFACE_DESC desc;
    // The lookup cannot give null here, because LockTexture has just succeeded on the same handle.
    FirstFrame2D(handle)->GetLevelDesc(uint32_t(level), &desc);
    uint32_t bytes = 0;
    const Texel convert = FindConversion(desc.Format, sourceKind, bytes);
    // An unsupported pair or a null source skips the writing but still reaches UnlockTexture, so
    // the level does not stay locked.
    if (convert && source) {
        // Source rows are as wide as the caller says; the part inside the level is written.
        const int sourceBytes = sourceKind >= SOURCE_ARGB ? 4 : 1;
        // The stride uses the unclamped width and assumes packed rows. With width 300, kind 4 and
        // a level 256 wide, source rows start 1200 bytes apart and 256 texels of each are written.
        const size_t sourceStride = size_t(std::max(width, 0)) * sourceBytes;
        const int columns = std::clamp(width, 0, int(desc.Width));
        const int rows = std::clamp(height, 0, int(desc.Height));
        const auto* in = static_cast<const uint8_t*>(source);
        for (int y = 0; y < rows; ++y) {
            // Texture rows may be padded, so they are addressed by the pitch and not by width
            // times texel size.
            uint8_t* to = bits + size_t(y) * size_t(pitch);
            WriteRow(convert, in + size_t(y) * sourceStride, sourceBytes, to, bytes, columns);
        }
    }
    UnlockTexture(handle);
    return convert != nullptr && source != nullptr;
}

// The returned memory is valid until UnlockTexture. An image remembers one locked level, so unlock
// it before locking another. pitch may be null and is left unset on failure; the unnamed parameter
// is ignored.
void* CDevice::LockTexture(TexHandle handle, int, int* pitch, int level)
{
    CheckRenderThread();
    IDirect3DTexture9* texture = FirstFrame2D(handle);
    if (!texture || level < 0)
        return nullptr;
    D3DLOCKED_RECT locked;
    if (texture->LockRect(uint32_t(level), &locked, nullptr, D3DLOCK_NOSYSLOCK) != D3D_OK) {
        LogLine(LOG_INFO, "cannot lock texture surface");
        return nullptr;
    }
    m_texMan.Entry(handle)->frames[0]->lockedLevel = level;
    if (pitch)
        *pitch = locked.Pitch;
    return locked.pBits;
}

void CDevice::UnlockTexture(TexHandle handle)
{
    CheckRenderThread();
    IDirect3DTexture9* texture = FirstFrame2D(handle);
    if (!texture)
        return;
    TexMap& image = *m_texMan.Entry(handle)->frames[0];
    if (image.lockedLevel >= 0)
        texture->UnlockRect(uint32_t(image.lockedLevel));
    // -1 stands for no locked level, so a repeated unlock makes no UnlockRect call.
    image.lockedLevel = -1;
}

// destination must hold 4 * width * height bytes for the size of level 0. If the size stays 0, the
// scaled read returns false.
bool CDevice::ReadTexturePixels(void* destination, TexHandle handle)
{
    CheckRenderThread();
    int width = 0, height = 0;
    GetTextureSize(handle, &width, &height);
    return ReadTexturePixelsScaled(destination, handle, width, height);
}

// Fills destination with width * height packed ARGB words. The lock is taken on the temporary
// copy, so the texture itself need not be lockable.
bool CDevice::ReadTexturePixelsScaled(void* destination, TexHandle handle, int width, int height)
{
    CheckRenderThread();
    IDirect3DTexture9* texture = FirstFrame2D(handle);
    if (!texture || !destination || width <= 0 || height <= 0)
        return false;
    IDirect3DSurface9* surface = nullptr;
    if (texture->GetSurfaceLevel(0, &surface) != D3D_OK) {
        LogLine(LOG_INFO, "cannot get surface for tex");
        return false;
    }
    // Both pointers start as null and each step below runs only if the one before succeeded, so
    // the release code at the end serves every outcome.
    IDirect3DTexture9* temporary = nullptr;
    IDirect3DSurface9* copy = nullptr;
    bool converted = false;
    const D3DRECT rect{0, 0, width, height};
    D3DLOCKED_RECT locked;
    D3DSURFACE_DESC desc;
    if (D3DXCreateTexture(m_pDevice, uint32_t(width), uint32_t(height), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                          &temporary) != D3D_OK) {
        LogLine(LOG_INFO, "Cannot create temp texture");
    } else if (temporary->GetSurfaceLevel(0, &copy) != D3D_OK) {
        LogLine(LOG_INFO, "Cannot get surface2");
    } else if (D3DXLoadSurfaceFromSurface(copy, nullptr, &rect, surface, nullptr, nullptr, D3DX_FILTER_BOX, 0) !=
               D3D_OK) {
        LogLine(LOG_INFO, "Cannot get out texture");
    } else if (copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) != D3D_OK) {
        LogLine(LOG_INFO, "cannot lock surf");
    } else {
        // Rows are decoded by the format the copy really has, not by the one asked for.
        copy->GetDesc(&desc);
        auto* out = static_cast<uint32_t*>(destination);
        converted = true;
        for (int y = 0; y < height && converted; ++y)
            converted = ReadBackRow(desc.Format, static_cast<const uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch,
                                    uint32_t(width), out + size_t(y) * width);
        copy->UnlockRect();
    }
    if (copy)
        copy->Release();
    if (temporary)
        temporary->Release();
    surface->Release();
    return converted;
}

void CDevice::CopyTexture(TexHandle destination, TexHandle source, bool allLevels)
{
    CheckRenderThread();
    IDirect3DTexture9* to = FirstFrame2D(destination);
    IDirect3DTexture9* from = FirstFrame2D(source);
    if (!to || !from)
        return;
    // The smaller count keeps the level valid in both textures: 9 and 5 levels give 5 copies.
    const uint32_t levels = allLevels ? std::min(to->GetLevelCount(), from->GetLevelCount()) : 1;
    for (uint32_t level = 0; level < levels; ++level) {
        if (!CopySurfaceLevel(to, level, from, level, D3DX_FILTER_POINT, "texcopy failed, result = ")) {
            LogLine(LOG_INFO, "cannot acquire surfaces to copy");
            // Levels copied before this point stay copied.
            return;
        }
    }
}

// Each level is filtered from the one just above it, so the order matters: for a 256-wide texture,
// level 2 is made from the 128 columns of level 1, which must be finished first.
void CDevice::GenerateTextureMips(TexHandle handle)
{
    CheckRenderThread();
    IDirect3DTexture9* texture = FirstFrame2D(handle);
    if (!texture)
        return;
    for (uint32_t level = 1; level < texture->GetLevelCount(); ++level) {
        if (!CopySurfaceLevel(texture, level, texture, level - 1, D3DX_FILTER_TRIANGLE, "texcopy failed, result = ")) {
            LogLine(LOG_INFO, "cannot acquire surfaces to copy");
            return;
        }
    }
}

}  // namespace tkx
