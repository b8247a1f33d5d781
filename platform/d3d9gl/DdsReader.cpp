/*
 * Turns a DDS buffer into a DdsImage whose level pointers aim into that same buffer, so the buffer
 * must outlive the image. ReadDds checks the magic and the fixed header words, maps the pixel
 * format, settles type and dimensions, then walks the images twice with the same size arithmetic:
 * first to prove that they fit, then to record the pointers. Both walks must stay in step, or a
 * pointer could miss the bytes that were checked. No state is kept between calls.
 */
#include "platform/d3d9gl/DdsReader.h"

#include "platform/d3d9gl/PixelFormat.h"

#include <cstring>

namespace d3d9gl {

namespace {

// The file: "DDS ", then a 124-byte header of little-endian words with a 32-byte pixel
// format at word 18, then the images: each face with all its levels, largest first.
constexpr size_t kHeaderSize = 124;
constexpr size_t kDataOffset = 4 + kHeaderSize;
constexpr uint32_t kPixelFormatSize = 32;
constexpr uint32_t kFlagAlphaPixels = 0x1, kFlagFourCC = 0x4, kFlagRgb = 0x40;
constexpr uint32_t kCaps2CubeMap = 0x200, kCaps2AllFaces = 0xFC00, kCaps2Volume = 0x200000;

// Indices count 32-bit words from the end of the magic, so word 18 lies at byte 72 of the header
// and byte 76 of the file.
enum Word : size_t {
    kSize = 0,
    kHeight = 2,
    kWidth = 3,
    kDepth = 5,
    kMipMapCount = 6,
    kFormatSize = 18,
    kFormatFlags = 19,
    kFourCC = 20,
    kBitCount = 21,
    kRedMask = 22,
    kGreenMask = 23,
    kBlueMask = 24,
    kAlphaMask = 25,
    kCaps2 = 27,
};

struct MaskFormat {
    uint32_t bits, red, green, blue, alpha;
    D3DFORMAT format;
};

constexpr MaskFormat kMaskFormats[] = {
    {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, D3DFMT_A8R8G8B8}, {32, 0xFF0000, 0xFF00, 0xFF, 0, D3DFMT_X8R8G8B8},
    {16, 0xF800, 0x7E0, 0x1F, 0, D3DFMT_R5G6B5},               {16, 0x7C00, 0x3E0, 0x1F, 0x8000, D3DFMT_A1R5G5B5},
    {16, 0x7C00, 0x3E0, 0x1F, 0, D3DFMT_X1R5G5B5},             {16, 0xF00, 0xF0, 0xF, 0xF000, D3DFMT_A4R4G4B4},
    {16, 0xF00, 0xF0, 0xF, 0, D3DFMT_X4R4G4B4},
};

// Copying the bytes lets the header sit at any alignment. The value comes out in host byte order,
// so this relies on a little-endian host.
uint32_t HeaderWord(const uint8_t* header, size_t word)
{
    uint32_t value = 0;
    std::memcpy(&value, header + word * 4, 4);
    return value;
}

D3DFORMAT FileFormat(const uint8_t* header)
{
    const uint32_t flags = HeaderWord(header, kFormatFlags);
    if (flags & kFlagFourCC) {
        const uint32_t fourCC = HeaderWord(header, kFourCC);
        // The DXT format values are the FourCC codes themselves, so no table is needed.
        for (D3DFORMAT format : {D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5}) {
            if (fourCC == uint32_t(format))
                return format;
        }
        return D3DFMT_UNKNOWN;
    }
    if (!(flags & kFlagRgb))
        return D3DFMT_UNKNOWN;
    // The alpha mask counts only when its flag is set: a 32-bit file with mask 0xFF000000 but no
    // flag matches X8R8G8B8.
    const uint32_t alpha = (flags & kFlagAlphaPixels) ? HeaderWord(header, kAlphaMask) : 0;
    for (const MaskFormat& entry : kMaskFormats) {
        if (entry.bits == HeaderWord(header, kBitCount) && entry.red == HeaderWord(header, kRedMask) &&
            entry.green == HeaderWord(header, kGreenMask) && entry.blue == HeaderWord(header, kBlueMask) &&
            entry.alpha == alpha)
            return entry.format;
    }
    return D3DFMT_UNKNOWN;
}

// Bytes of one level as the file stores it: rows tightly packed.
uint64_t FileLevelBytes(const PixelFormat& format, uint32_t width, uint32_t height, uint32_t depth)
{
    // Blocked rows round up to whole 4-texel blocks: width 5 gives (5 + 3) / 4 = 2 blocks, and a
    // 1-texel level still fills one.
    const uint64_t rowBytes = format.blocked ? uint64_t((width + 3) / 4) * format.bytes : uint64_t(width) * format.bytes;
    return rowBytes * LevelRows(format, height) * depth;
}

}  // namespace

bool IsDds(const void* data, size_t size)
{
    return data && size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

bool ReadDds(const void* data, size_t size, uint32_t maxSize, DdsImage& image)
{
    if (!IsDds(data, size) || size < kDataOffset)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const uint8_t* header = bytes + 4;
    if (HeaderWord(header, kSize) != kHeaderSize || HeaderWord(header, kFormatSize) != kPixelFormatSize)
        return false;

    DdsImage read;
    read.format = FileFormat(header);
    const PixelFormat* format = FindPixelFormat(read.format);
    if (!format)
        return false;
    const uint32_t caps2 = HeaderWord(header, kCaps2);
    read.width = HeaderWord(header, kWidth);
    read.height = HeaderWord(header, kHeight);
    if (caps2 & kCaps2CubeMap) {
        // The walks below assume six square faces, so a partial cube is refused.
        if ((caps2 & kCaps2AllFaces) != kCaps2AllFaces || read.width != read.height)
            return false;
        read.type = D3DRTYPE_CUBETEXTURE;
    } else if (caps2 & kCaps2Volume) {
        read.type = D3DRTYPE_VOLUMETEXTURE;
        read.depth = HeaderWord(header, kDepth);
    }
    if (read.width == 0 || read.height == 0 || read.depth == 0 || read.width > maxSize || read.height > maxSize ||
        read.depth > maxSize)
        return false;
    const uint32_t fullChain = FullChainLevels(read.width, read.height, read.depth);
    read.levels = HeaderWord(header, kMipMapCount);
    if (read.levels == 0)
        read.levels = 1;
    // The limit also bounds both loops and the reserve by the image's dimensions rather than by
    // the file's count.
    if (read.levels > fullChain)
        return false;

    const uint32_t faces = read.type == D3DRTYPE_CUBETEXTURE ? 6 : 1;
    uint64_t offset = kDataOffset;
    for (uint32_t face = 0; face < faces; ++face) {
        for (uint32_t level = 0; level < read.levels; ++level) {
            const uint64_t levelBytes = FileLevelBytes(*format, MipSize(read.width, level), MipSize(read.height, level),
                                                       MipSize(read.depth, level));
            // The offset starts within the buffer and grows by no more than what remains, so the
            // subtraction cannot wrap. A 4x4 DXT1 file with one level needs 128 + 8 bytes: at size
            // 135 only 7 remain and it fails.
            if (levelBytes > size - offset)
                return false;
            offset += levelBytes;
        }
    }
    // Faces outside, levels inside: the order that Level() indexes as face * levels + level.
    read.data.reserve(size_t(faces) * read.levels);
    offset = kDataOffset;
    for (uint32_t face = 0; face < faces; ++face) {
        for (uint32_t level = 0; level < read.levels; ++level) {
            read.data.push_back(bytes + offset);
            offset += FileLevelBytes(*format, MipSize(read.width, level), MipSize(read.height, level),
                                     MipSize(read.depth, level));
        }
    }
    image = std::move(read);
    return true;
}

}  // namespace d3d9gl
