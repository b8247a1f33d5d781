/*
 * Loads image files from memory into 2D, cube and volume textures, copies and scales between
 * surfaces, and saves 2D textures to files. Pixel conversions meet in Plane: texels are decoded to
 * ARGB words, resampled if sizes differ, then encoded in the target's format. The three loaders
 * share LoadFile, in which ReadSource checks the file, the device creates the texture and
 * FillFromSource writes its faces, levels and slices. Surface copies and saving work through
 * LockedSurface, which holds its lock for as long as the object lives.
 */
#include "platform/d3d9gl/D3DXTexture.h"

#include "platform/d3d9gl/DdsWriter.h"

#include "platform/d3d9gl/DdsReader.h"
#include "platform/d3d9gl/LayerTexture.h"
#include "platform/d3d9gl/TexelConvert.h"
#include "platform/fs/PathResolver.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace d3d9gl;

// An image as ARGB words, row 0 = top.
struct Plane {
    uint32_t width = 0;
    uint32_t height = 0;
    // Row after row without padding, width * height words, with alpha in the top byte and blue in
    // the lowest.
    std::vector<uint32_t> texels;
};

// A file read for loading: a DDS as views into the buffer, any other image decoded by stb.
struct SourceFile {
    D3DXIMAGE_INFO info;
    // Points into the caller's file bytes, so those must stay alive until the texture is filled.
    DdsImage dds;
    bool isDds = false;
    std::vector<uint32_t> argb;  // level 0 of a non-DDS image
};

uint32_t MaxTextureSize(IDirect3DDevice9* device)
{
    D3DCAPS9 caps;
    // Without usable caps the limit falls back to 4096 texels a side.
    if (!device || device->GetDeviceCaps(&caps) != D3D_OK || caps.MaxTextureWidth == 0)
        return 4096;
    // The smaller side limits both dimensions, and a height cap of zero counts as unset: 8192 by
    // 4096 gives 4096, 8192 by 0 gives 8192.
    return std::min(caps.MaxTextureWidth, caps.MaxTextureHeight ? caps.MaxTextureHeight : caps.MaxTextureWidth);
}

// Compares the leading signature bytes, testing the size first so that a short buffer is not read
// past its end. Whatever matches none of the three is reported as TGA, a format that has no
// leading signature to test.
D3DXIMAGE_FILEFORMAT SniffFileFormat(const uint8_t* bytes, uint32_t size)
{
    if (size >= 8 && std::memcmp(bytes, "\x89PNG", 4) == 0)
        return D3DXIFF_PNG;
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return D3DXIFF_JPG;
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return D3DXIFF_BMP;
    return D3DXIFF_TGA;
}

// The most pixels one byte of the file can stand for, from the strongest compression of its
// format: deflate of 1-bit rows for PNG, LZW for GIF, the smallest blocks for JPEG and run-length
// packets of 128 pixels for TGA, BMP and the rest.
uint64_t MaxPixelsPerByte(const uint8_t* bytes, uint32_t size)
{
    // GIF is tested ahead of the switch because SniffFileFormat does not single it out, and the
    // default limit of 128 would be too tight for LZW.
    if (size >= 4 && std::memcmp(bytes, "GIF8", 4) == 0)
        return 4096;
    switch (SniffFileFormat(bytes, size)) {
    case D3DXIFF_PNG:
        // Deflate expands one byte to at most about 1032 bytes, each holding eight 1-bit pixels,
        // which makes 8256 pixels.
        return 1032 * 8;
    case D3DXIFF_JPG:
        return 1024;
    default:
        // A run-length packet in a TGA spends a header byte and at least one pixel byte on its 128
        // pixels, so the bound leaves room to spare.
        return 128;
    }
}

// Reads the file's description; with decode, also its pixels. maxSize 0 = no size limit
// (information only).
HRESULT ReadSource(const void* data, uint32_t size, uint32_t maxSize, bool decode, SourceFile& source)
{
    if (!data || size == 0)
        return D3DXERR_INVALIDDATA;
    const uint32_t limit = maxSize ? maxSize : UINT32_MAX;
    // A DDS gets its description and views here whether or not decode is set; its texels are
    // decoded later, slice by slice.
    if (IsDds(data, size)) {
        if (!ReadDds(data, size, limit, source.dds))
            return D3DXERR_INVALIDDATA;
        source.isDds = true;
        source.info.Width = source.dds.width;
        source.info.Height = source.dds.height;
        source.info.Depth = source.dds.depth;
        source.info.MipLevels = source.dds.levels;
        source.info.Format = source.dds.format;
        source.info.ResourceType = source.dds.type;
        source.info.ImageFileFormat = D3DXIFF_DDS;
        return D3D_OK;
    }
    const auto* bytes = static_cast<const stbi_uc*>(data);
    int width = 0, height = 0, channels = 0;
    // The size test comes first because stb takes an int length. The sign tests likewise come
    // before the casts to unsigned.
    if (size > uint32_t(INT_MAX) || !stbi_info_from_memory(bytes, int(size), &width, &height, &channels) ||
        width <= 0 || height <= 0 || uint32_t(width) > limit || uint32_t(height) > limit)
        return D3DXERR_INVALIDDATA;
    // A header may claim far more pixels than the bytes after it can encode.
    if (uint64_t(width) * uint64_t(height) > uint64_t(size) * MaxPixelsPerByte(bytes, size))
        return D3DXERR_INVALIDDATA;
    source.info.Width = uint32_t(width);
    source.info.Height = uint32_t(height);
    // Two channels are grey with alpha and four are colour with alpha; one and three carry none,
    // so they get the X format.
    source.info.Format = channels == 2 || channels == 4 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    source.info.ImageFileFormat = SniffFileFormat(bytes, size);
    if (!decode)
        return D3D_OK;
    int decodedWidth = 0, decodedHeight = 0;
    // Asks for four channels whatever the file holds, so the loop below can step four bytes per
    // texel. The count stored in channels is still the file's own, but the format has already been
    // chosen.
    stbi_uc* rgba = stbi_load_from_memory(bytes, int(size), &decodedWidth, &decodedHeight, &channels, 4);
    // argb is sized from the header's dimensions, so a decode of any other size would make the
    // loop read the wrong number of texels. Freeing a null result does nothing.
    if (!rgba || decodedWidth != width || decodedHeight != height) {
        stbi_image_free(rgba);
        return D3DXERR_INVALIDDATA;
    }
    source.argb.resize(size_t(width) * height);
    for (size_t i = 0; i < source.argb.size(); ++i) {
        const stbi_uc* texel = rgba + 4 * i;
        // stb delivers the bytes as R, G, B, A: 11 22 33 FF in hexadecimal becomes the word
        // 0xFF112233.
        source.argb[i] = uint32_t(texel[3]) << 24 | uint32_t(texel[0]) << 16 | uint32_t(texel[1]) << 8 | texel[2];
    }
    stbi_image_free(rgba);
    return D3D_OK;
}

uint32_t FilterKind(uint32_t filter)
{
    // The kind of filter sits in the low byte; option flags above it are dropped.
    return filter == D3DX_DEFAULT ? D3DX_FILTER_TRIANGLE : filter & 0xFF;
}

// Point sampling, or an average over the covered source texels (box; linear and triangle
// filters reduce to it for the halving steps of a mip chain).
Plane Resample(const Plane& source, uint32_t width, uint32_t height, uint32_t filter)
{
    Plane result{width, height, std::vector<uint32_t>(size_t(width) * height)};
    // Relies on the numeric order of the filter constants: none and point lie below linear and
    // take a single texel, while linear, triangle and box average.
    const bool averaging = FilterKind(filter) >= D3DX_FILTER_LINEAR;
    for (uint32_t y = 0; y < height; ++y) {
        // Target row y covers source rows y0 up to but not including y1. Shrinking 5 rows to 2
        // gives 0..2 and 2..5, so no source row is left out. The product is formed in 64 bits to
        // avoid overflow.
        const uint32_t y0 = uint32_t(uint64_t(y) * source.height / height);
        // When enlarging, both quotients can be equal; the maximum keeps at least one row in the
        // range, so count below cannot be zero. Going from 2 rows to 4 reads rows 0, 0, 1, 1.
        const uint32_t y1 = std::max(y0 + 1, uint32_t(uint64_t(y + 1) * source.height / height));
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t x0 = uint32_t(uint64_t(x) * source.width / width);
            const uint32_t x1 = std::max(x0 + 1, uint32_t(uint64_t(x + 1) * source.width / width));
            // A range of one texel needs no averaging, so enlarging repeats texels under every
            // filter rather than blending neighbours.
            if (!averaging || (x1 - x0 == 1 && y1 - y0 == 1)) {
                result.texels[size_t(y) * width + x] = source.texels[size_t(y0) * source.width + x0];
                continue;
            }
            uint32_t sums[4] = {};
            for (uint32_t sy = y0; sy < y1; ++sy) {
                for (uint32_t sx = x0; sx < x1; ++sx) {
                    const uint32_t texel = source.texels[size_t(sy) * source.width + sx];
                    // The four channels are summed separately, alpha like the colours; colours are
                    // not weighted by alpha.
                    for (int c = 0; c < 4; ++c)
                        sums[c] += (texel >> (8 * c)) & 0xFF;
                }
            }
            // Half the count is added before dividing to round to nearest: a sum of 43 over 4
            // texels gives (43 + 2) / 4 = 11, where plain division would give 10.
            const uint32_t count = (x1 - x0) * (y1 - y0);
            uint32_t texel = 0;
            for (int c = 0; c < 4; ++c)
                texel |= ((sums[c] + count / 2) / count) << (8 * c);
            result.texels[size_t(y) * width + x] = texel;
        }
    }
    return result;
}

// Bytes of one file row and of one file slice (rows tightly packed).
uint32_t FileRowBytes(const PixelFormat& format, uint32_t width)
{
    // For blocked formats bytes counts one 4x4 block, otherwise one texel. A width of 5 needs (5 +
    // 3) / 4 = 2 blocks, and a width of 1 still takes a whole block.
    return format.blocked ? std::max(1u, (width + 3) / 4) * format.bytes : width * format.bytes;
}

bool DecodeFileSlice(const SourceFile& source, uint32_t face, uint32_t level, uint32_t slice, Plane& plane)
{
    plane.width = MipSize(source.info.Width, level);
    plane.height = MipSize(source.info.Height, level);
    // The decoded image is level 0 alone, so callers must ask for level 0 here; face and slice
    // make no difference.
    if (!source.isDds) {
        plane.texels = source.argb;
        return true;
    }
    const PixelFormat& format = *FindPixelFormat(source.dds.format);
    const uint32_t rowBytes = FileRowBytes(format, plane.width);
    // The slices of a level follow each other tightly packed in the file, so a slice's offset is
    // its number times row bytes times rows.
    const uint8_t* bytes = source.dds.Level(face, level) + size_t(slice) * rowBytes * LevelRows(format, plane.height);
    plane.texels.resize(size_t(plane.width) * plane.height);
    return DecodeTexels(format, bytes, rowBytes, plane.width, plane.height, plane.texels.data());
}

uint8_t* SliceBytes(TextureImage& image, uint32_t slice)
{
    // The texture's own slice pitch applies here, which may differ from the tight packing of the
    // file.
    return image.bytes.data() + size_t(slice) * image.slicePitch;
}

bool EncodeSlice(const TextureStorage& storage, TextureImage& image, uint32_t slice, const Plane& plane)
{
    // The plane's size is what gets encoded, so it must already equal the image's size or the
    // write would not fit the slice.
    return EncodeTexels(storage.Format(), plane.texels.data(), plane.width, plane.height, SliceBytes(image, slice),
                        image.pitch);
}

// Fills every image of a new texture from the file: levels the file holds in the texture's
// format and size are copied as they are, others converted; levels past the file's are made
// from the previous level with the mip filter (point sampling across the slices of a volume).
HRESULT FillFromSource(TextureStorage& storage, const SourceFile& source, uint32_t filter, uint32_t mipFilter)
{
    const TextureShape& shape = storage.Shape();
    const uint32_t fileFaces = source.isDds && source.dds.type == D3DRTYPE_CUBETEXTURE ? 6 : 1;
    const uint32_t fileLevels = source.isDds ? source.dds.levels : 1;
    for (uint32_t face = 0; face < storage.Faces(); ++face) {
        // Clamps to the faces the file has. When a cube file is loaded as a 2D texture, the single
        // face is the file's face 0.
        const uint32_t fileFace = std::min(face, fileFaces - 1);
        // Declared per face, so the mip chain of one face is not built from another's texels.
        std::vector<Plane> previous;
        for (uint32_t level = 0; level < shape.levels; ++level) {
            TextureImage& image = storage.Image(face, level);
            std::vector<Plane> planes(image.depth);
            const bool fromFile = level < fileLevels;
            const bool sameSize = image.width == MipSize(source.info.Width, level) &&
                                  image.height == MipSize(source.info.Height, level);
            // Raw copying needs the same format, width, height and depth, because the bytes are
            // taken over without being interpreted.
            const bool raw = fromFile && sameSize && source.isDds && shape.format == source.dds.format &&
                             image.depth == MipSize(source.info.Depth, level);
            // Decoded planes of a raw level are needed only if the next level must be generated.
            // With 4 texture levels and 2 in the file, level 0 is just copied, while level 1 is
            // also decoded to become the source of level 2.
            const bool keepPlanes = level + 1 < shape.levels && level + 1 >= fileLevels;
            for (uint32_t slice = 0; slice < image.depth; ++slice) {
                Plane& plane = planes[slice];
                if (raw) {
                    const uint32_t rowBytes = FileRowBytes(storage.Format(), image.width);
                    const uint32_t rows = LevelRows(storage.Format(), image.height);
                    const uint8_t* from = source.dds.Level(fileFace, level) + size_t(slice) * rowBytes * rows;
                    // Copies row by row because the image's pitch can be larger than the packed
                    // row of the file. For blocked formats a row is a row of blocks.
                    for (uint32_t row = 0; row < rows; ++row)
                        std::memcpy(SliceBytes(image, slice) + size_t(row) * image.pitch, from + size_t(row) * rowBytes,
                                    rowBytes);
                    if (keepPlanes && !DecodeFileSlice(source, fileFace, level, slice, plane))
                        return D3DXERR_INVALIDDATA;
                    continue;
                }
                if (fromFile) {
                    // A texture deeper than the file repeats the file's last slice.
                    const uint32_t fileSlices = MipSize(source.info.Depth, level);
                    if (!DecodeFileSlice(source, fileFace, level, std::min(slice, fileSlices - 1), plane))
                        return D3DXERR_INVALIDDATA;
                    if (!sameSize)
                        plane = Resample(plane, image.width, image.height, filter);
                } else {
                    // Slice n is made from slice 2n of the level above: going from depth 4 to 2
                    // takes slices 0 and 2. The clamp covers a depth that no longer halves, such
                    // as 1.
                    const Plane& above = previous[std::min<size_t>(size_t(slice) * 2, previous.size() - 1)];
                    plane = Resample(above, image.width, image.height, mipFilter);
                }
                if (!EncodeSlice(storage, image, slice, plane))
                    return D3DERR_INVALIDCALL;
            }
            // Handed over after the whole level is done, since each slice of this level may still
            // read the level above.
            previous = std::move(planes);
            // Reported once per level, after all its slices are written.
            storage.Changed(face, level);
        }
    }
    return D3D_OK;
}

uint32_t SizeOrFile(uint32_t requested, uint32_t file)
{
    // Both 0 and D3DX_DEFAULT mean the file's own size.
    return requested == 0 || requested == D3DX_DEFAULT ? file : requested;
}

uint32_t Levels(uint32_t requested)
{
    // The device's create calls take 0 as a request for the full mip chain, so D3DX_DEFAULT is
    // translated to that.
    return requested == D3DX_DEFAULT ? 0 : requested;
}

// The common path of the three loaders: create a texture of the type with the device and fill it.
template <class Texture, class Create>
HRESULT LoadFile(IDirect3DDevice9* device, const void* data, uint32_t size, D3DRESOURCETYPE type, D3DFORMAT format,
                 uint32_t filter, uint32_t mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info, void* palette,
                 Texture** texture, Create create)
{
    // Colour keys and palettes are refused rather than ignored, so a caller who needs them learns
    // it from the result.
    if (!device || !texture || colorKey != 0 || palette)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    SourceFile source;
    // The file is read and checked before the device creates anything, so a bad file costs no
    // texture.
    HRESULT result = ReadSource(data, size, MaxTextureSize(device), true, source);
    if (result != D3D_OK)
        return result;
    // A cube needs six faces from the file; a 2D or volume texture takes what the file has.
    if (type == D3DRTYPE_CUBETEXTURE && source.info.ResourceType != D3DRTYPE_CUBETEXTURE)
        return D3DXERR_INVALIDDATA;
    // An unspecified format takes the file's, which also allows a DDS to be copied raw when the
    // sizes match.
    if (format == D3DFMT_UNKNOWN)
        format = source.info.Format;
    Texture* made = nullptr;
    result = create(source.info, format, &made);
    if (result != D3D_OK)
        return result;
    TextureStorage* storage = StorageOf(made);
    // Filling needs the layer's own storage; a texture for which StorageOf finds none is given up
    // as INVALIDCALL.
    result = storage ? FillFromSource(*storage, source, filter, mipFilter) : D3DERR_INVALIDCALL;
    if (result != D3D_OK) {
        // Drops the reference from create, so a partly filled texture does not leak; *texture is
        // still null at this point.
        made->Release();
        return result;
    }
    // The description is written on success only and tells of the file, not of the texture, whose
    // size and format may differ.
    if (info)
        *info = source.info;
    *texture = made;
    return D3D_OK;
}

}  // namespace

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info)
{
    SourceFile source;
    if (!info)
        return D3DERR_INVALIDCALL;
    // No size limit and no decoding: a picture too large for the device can still be described. On
    // failure *info stays as it was.
    const HRESULT result = ReadSource(data, size, 0, false, source);
    if (result == D3D_OK)
        *info = source.info;
    return result;
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size, uint32_t width,
                                            uint32_t height, uint32_t mipLevels, uint32_t usage, D3DFORMAT format,
                                            D3DPOOL pool, uint32_t filter, uint32_t mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void* palette, IDirect3DTexture9** texture)
{
    return LoadFile(device, data, size, D3DRTYPE_TEXTURE, format, filter, mipFilter, colorKey, info, palette, texture,
                    [&](const D3DXIMAGE_INFO& file, D3DFORMAT chosen, IDirect3DTexture9** made) {
                        // Each dimension falls back to the file's separately, so asking for width
                        // 256 and height 0 keeps the file's height and can change the proportions.
                        return device->CreateTexture(SizeOrFile(width, file.Width), SizeOrFile(height, file.Height),
                                                     Levels(mipLevels), usage, chosen, pool, made, nullptr);
                    });
}

HRESULT D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size,
                                                uint32_t edgeLength, uint32_t mipLevels, uint32_t usage,
                                                D3DFORMAT format, D3DPOOL pool, uint32_t filter, uint32_t mipFilter,
                                                D3DCOLOR colorKey, D3DXIMAGE_INFO* info, void* palette,
                                                IDirect3DCubeTexture9** texture)
{
    return LoadFile(device, data, size, D3DRTYPE_CUBETEXTURE, format, filter, mipFilter, colorKey, info, palette,
                    texture, [&](const D3DXIMAGE_INFO& file, D3DFORMAT chosen, IDirect3DCubeTexture9** made) {
                        // Cube faces are square, so the file's width alone supplies the default
                        // edge.
                        return device->CreateCubeTexture(SizeOrFile(edgeLength, file.Width), Levels(mipLevels), usage,
                                                         chosen, pool, made, nullptr);
                    });
}

HRESULT D3DXCreateVolumeTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size,
                                                  uint32_t width, uint32_t height, uint32_t depth, uint32_t mipLevels,
                                                  uint32_t usage, D3DFORMAT format, D3DPOOL pool, uint32_t filter,
                                                  uint32_t mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info,
                                                  void* palette, IDirect3DVolumeTexture9** texture)
{
    return LoadFile(device, data, size, D3DRTYPE_VOLUMETEXTURE, format, filter, mipFilter, colorKey, info, palette,
                    texture, [&](const D3DXIMAGE_INFO& file, D3DFORMAT chosen, IDirect3DVolumeTexture9** made) {
                        // Depth follows the same rule as width and height; FillFromSource then
                        // matches the file's slices to the chosen depth.
                        return device->CreateVolumeTexture(SizeOrFile(width, file.Width),
                                                           SizeOrFile(height, file.Height),
                                                           SizeOrFile(depth, file.Depth), Levels(mipLevels), usage,
                                                           chosen, pool, made, nullptr);
                    });
}

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, uint32_t width, uint32_t height, uint32_t mipLevels,
                          uint32_t usage, D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture)
{
    if (!device || !texture)
        return D3DERR_INVALIDCALL;
    // Passes everything to the device unchanged except the level count; the null is the shared
    // handle, which is not offered.
    return device->CreateTexture(width, height, Levels(mipLevels), usage, format, pool, texture, nullptr);
}

namespace {

bool RectInside(const D3DRECT& rect, uint32_t width, uint32_t height)
{
    // x2 and y2 are exclusive, so 0,0,4,4 fits a 4x4 surface and empty rectangles fail. The sign
    // and order tests come first and make x2 and y2 positive, so the casts to unsigned keep their
    // values.
    return rect.x1 >= 0 && rect.y1 >= 0 && rect.x1 < rect.x2 && rect.y1 < rect.y2 && uint32_t(rect.x2) <= width &&
           uint32_t(rect.y2) <= height;
}

// A surface locked whole for the time of a copy, with its description and texel layout.
class LockedSurface {
public:
    LockedSurface(IDirect3DSurface9* surface, uint32_t flags) : m_surface(surface)
    {
        // Every early return leaves the reason in m_result; callers must test Result before using
        // Decode or Encode, which need the format and the locked bits.
        m_result = surface->GetDesc(&m_desc);
        if (m_result != D3D_OK)
            return;
        m_format = FindPixelFormat(m_desc.Format);
        // Depth formats and unknown ones have no conversion to ARGB words, so they are refused
        // before anything is locked.
        if (!m_format || m_format->depth) {
            m_result = D3DERR_NOTAVAILABLE;
            return;
        }
        m_result = surface->LockRect(&m_locked, nullptr, flags);
        // A render target does not lock for writing: its level is read back from the GPU,
        // written in memory and sent back when the surface is let go, as the image functions do.
        if (m_result == D3DERR_INVALIDCALL && !(flags & D3DLOCK_READONLY) && (m_desc.Usage & D3DUSAGE_RENDERTARGET) &&
            SurfaceImage(surface, m_target, m_face, m_level)) {
            // SurfaceImage has filled in the storage, face and level that the destructor reports.
            // The read-only lock supplies the bits, which Encode then writes through.
            m_result = surface->LockRect(&m_locked, nullptr, D3DLOCK_READONLY);
            if (m_result != D3D_OK)
                m_target = nullptr;
        }
    }
    ~LockedSurface()
    {
        // A failed constructor holds no lock, so there is nothing to undo.
        if (m_result != D3D_OK)
            return;
        m_surface->UnlockRect();
        // Runs after the unlock and tells the storage that this level's memory has new content.
        // m_target is set just for render targets opened for writing.
        if (m_target)
            m_target->Changed(m_face, m_level);
    }
    // A copy would unlock the same surface a second time.
    LockedSurface(const LockedSurface&) = delete;
    LockedSurface& operator=(const LockedSurface&) = delete;

    HRESULT Result() const { return m_result; }
    const D3DSURFACE_DESC& Desc() const { return m_desc; }
    bool Decode(Plane& plane) const
    {
        plane = {m_desc.Width, m_desc.Height, std::vector<uint32_t>(size_t(m_desc.Width) * m_desc.Height)};
        return DecodeTexels(*m_format, static_cast<const uint8_t*>(m_locked.pBits), uint32_t(m_locked.Pitch),
                            m_desc.Width, m_desc.Height, plane.texels.data());
    }
    bool Encode(const Plane& plane)
    {
        // Writes from the surface's top-left corner, so callers pass a plane of the full surface
        // size.
        return EncodeTexels(*m_format, plane.texels.data(), plane.width, plane.height,
                            static_cast<uint8_t*>(m_locked.pBits), uint32_t(m_locked.Pitch));
    }

private:
    // Holds no reference of its own; the surface must outlive this object.
    IDirect3DSurface9* m_surface;
    TextureStorage* m_target = nullptr;
    uint32_t m_face = 0, m_level = 0;
    D3DSURFACE_DESC m_desc;
    const PixelFormat* m_format = nullptr;
    D3DLOCKED_RECT m_locked{};
    HRESULT m_result = D3DERR_INVALIDCALL;
};

}  // namespace

HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* destination, const void* destinationPalette,
                                   const D3DRECT* destinationRect, IDirect3DSurface9* source,
                                   const void* sourcePalette, const D3DRECT* sourceRect, uint32_t filter,
                                   D3DCOLOR colorKey)
{
    if (!destination || !source || destinationPalette || sourcePalette || colorKey != 0)
        return D3DERR_INVALIDCALL;
    // The source is read and unlocked before the destination is locked, so a surface may be
    // copied onto itself.
    Plane whole;
    {
        // Locked until the end of this block; the early returns inside it unlock through the
        // destructor.
        const LockedSurface from(source, D3DLOCK_READONLY);
        if (from.Result() != D3D_OK)
            return from.Result();
        const D3DRECT fromRect =
            sourceRect ? *sourceRect : D3DRECT{0, 0, int32_t(from.Desc().Width), int32_t(from.Desc().Height)};
        if (!RectInside(fromRect, from.Desc().Width, from.Desc().Height))
            return D3DERR_INVALIDCALL;
        // The whole surface is decoded before cutting, because a rectangle need not start on a
        // block boundary of a compressed format.
        Plane all;
        if (!from.Decode(all))
            return D3DERR_NOTAVAILABLE;
        whole.width = uint32_t(fromRect.x2 - fromRect.x1);
        whole.height = uint32_t(fromRect.y2 - fromRect.y1);
        for (uint32_t y = 0; y < whole.height; ++y) {
            // Rows are stepped by the full surface's width, then shifted to the rectangle's left
            // edge.
            const uint32_t* row = all.texels.data() + size_t(fromRect.y1 + y) * all.width + fromRect.x1;
            whole.texels.insert(whole.texels.end(), row, row + whole.width);
        }
    }

    LockedSurface to(destination, 0);
    if (to.Result() != D3D_OK)
        return to.Result();
    const D3DSURFACE_DESC& target = to.Desc();
    const D3DRECT toRect =
        destinationRect ? *destinationRect : D3DRECT{0, 0, int32_t(target.Width), int32_t(target.Height)};
    if (!RectInside(toRect, target.Width, target.Height))
        return D3DERR_INVALIDCALL;
    // Scales the cut-out to the destination rectangle; with equal sizes each texel is copied as it
    // is, whatever the filter.
    const Plane scaled = Resample(whole, uint32_t(toRect.x2 - toRect.x1), uint32_t(toRect.y2 - toRect.y1), filter);

    // A partial rectangle is pasted into the decoded target (DXT blocks are rewritten whole).
    Plane result;
    // A result of full size must start at 0,0, since the rectangle lies inside the surface. It
    // replaces everything, so the old content need not be decoded.
    if (scaled.width == target.Width && scaled.height == target.Height)
        result = scaled;
    else if (!to.Decode(result))
        return D3DERR_NOTAVAILABLE;
    else
        for (uint32_t y = 0; y < scaled.height; ++y)
            std::copy_n(scaled.texels.data() + size_t(y) * scaled.width, scaled.width,
                        result.texels.data() + size_t(toRect.y1 + y) * result.width + toRect.x1);
    return to.Encode(result) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

namespace {

// Every level of the texture as an uncompressed DDS file; '\\' separates folders as '/' does.
HRESULT SaveTextureDds(const std::string& path, IDirect3DTexture9& texture)
{
    std::vector<std::vector<uint32_t>> levels;
    uint32_t width = 0, height = 0;
    for (uint32_t level = 0; level < texture.GetLevelCount(); ++level) {
        IDirect3DSurface9* surface = nullptr;
        HRESULT result = texture.GetSurfaceLevel(level, &surface);
        if (result != D3D_OK)
            return result;
        Plane image;
        {
            // The inner block ends the lock before the surface is released below, as LockedSurface
            // keeps no reference.
            const LockedSurface locked(surface, D3DLOCK_READONLY);
            result = locked.Result();
            if (result == D3D_OK && !locked.Decode(image))
                result = D3DERR_NOTAVAILABLE;
        }
        // Released before the result is tested, so the failure path gives its reference back too.
        surface->Release();
        if (result != D3D_OK)
            return result;
        // The file is described by the size of level 0; the smaller levels add their texels alone.
        if (level == 0) {
            width = image.width;
            height = image.height;
        }
        levels.push_back(std::move(image.texels));
    }
    const std::vector<uint8_t> bytes = EncodeArgbDds(width, height, levels);
    if (bytes.empty())
        return D3DERR_NOTAVAILABLE;
    // An existing file of that name is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file.good() ? D3D_OK : E_FAIL;
}

}  // namespace

HRESULT D3DXSaveTextureToFileA(const char* path, D3DXIMAGE_FILEFORMAT format, IDirect3DBaseTexture9* texture,
                               const void* palette)
{
    if (!path || !texture || palette || format > D3DXIFF_DDS)
        return D3DERR_INVALIDCALL;
    // Cube and volume textures are refused here, which makes the casts to a 2D texture below
    // valid.
    if (texture->GetType() != D3DRTYPE_TEXTURE)
        return D3DERR_NOTAVAILABLE;
    // An engine path: either separator, folders matched without regard to case.
    const std::string file = platform::fs::ResolvePath(path);
    if (format == D3DXIFF_DDS)
        return SaveTextureDds(file, *static_cast<IDirect3DTexture9*>(texture));
    IDirect3DSurface9* surface = nullptr;
    // The other formats hold one picture, so just the top level is saved.
    HRESULT result = static_cast<IDirect3DTexture9*>(texture)->GetSurfaceLevel(0, &surface);
    if (result != D3D_OK)
        return result;
    Plane image;
    {
        const LockedSurface level(surface, D3DLOCK_READONLY);
        result = level.Result();
        if (result == D3D_OK && !level.Decode(image))
            result = D3DERR_NOTAVAILABLE;
    }
    surface->Release();
    if (result != D3D_OK)
        return result;

    // JPEG has no alpha channel, so its pixels are packed as three bytes.
    const int channels = format == D3DXIFF_JPG ? 3 : 4;
    std::vector<uint8_t> bytes;
    bytes.reserve(image.texels.size() * channels);
    for (const uint32_t argb : image.texels) {
        // Reorders each word to the R, G, B, A bytes stb expects: 0x80112233 becomes 11 22 33 80.
        // For JPEG the insert below stops after the third byte.
        const uint8_t rgba[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
        bytes.insert(bytes.end(), rgba, rgba + channels);
    }
    const int width = int(image.width), height = int(image.height);
    int written = 0;
    switch (format) {
    case D3DXIFF_BMP:
        written = stbi_write_bmp(file.c_str(), width, height, channels, bytes.data());
        break;
    case D3DXIFF_JPG:
        // The last argument is the JPEG quality on stb's scale of 1 to 100.
        written = stbi_write_jpg(file.c_str(), width, height, channels, bytes.data(), 90);
        break;
    case D3DXIFF_TGA:
        written = stbi_write_tga(file.c_str(), width, height, channels, bytes.data());
        break;
    default:
        // PNG takes an explicit row stride; the rows were packed without gaps, so it is width
        // times channels.
        written = stbi_write_png(file.c_str(), width, height, channels, bytes.data(), width * channels);
        break;
    }
    // The stb writers answer 0 on failure.
    return written ? D3D_OK : E_FAIL;
}
