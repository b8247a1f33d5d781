/*
 * Converts images between Direct3D texel formats and 32-bit ARGB, in both directions. The ARGB
 * side is tightly packed, width texels to a row, while the Direct3D side steps by pitch.
 * DecodeTexels and EncodeTexels send blocked formats through the 4x4 block routines and handle the
 * rest texel by texel, with a shared layout table for the 16-bit ones. Block decoding is done
 * here; colour compression is left to stb_dxt. No state is kept between calls.
 */
#include "platform/d3d9gl/TexelConvert.h"

#include <stb_dxt.h>

#include <algorithm>
#include <cstring>

namespace d3d9gl {

namespace {

// Nothing is masked: a channel above 255 would spill into its neighbour, so callers pass bytes.
uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

// Reading byte by byte gives the little-endian value on any host and needs no alignment.
uint16_t Read16(const uint8_t* at)
{
    return uint16_t(at[0] | at[1] << 8);
}

void Write16(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

// A packed 16-bit layout: bit counts and positions of A, R, G, B; an alpha of 0 bits reads 255.
struct Packed16 {
    D3DFORMAT format;
    uint8_t alphaBits, alphaShift, redBits, redShift, greenBits, greenShift, blueBits, blueShift;
};

// Both directions look 16-bit formats up here, so one entry adds a format to both. Without alpha
// bits the encoder takes everything above red as unused, so red must be the highest colour field.
constexpr Packed16 kPacked16[] = {
    {D3DFMT_R5G6B5, 0, 0, 5, 11, 6, 5, 5, 0},   {D3DFMT_X1R5G5B5, 0, 0, 5, 10, 5, 5, 5, 0},
    {D3DFMT_A1R5G5B5, 1, 15, 5, 10, 5, 5, 5, 0}, {D3DFMT_A4R4G4B4, 4, 12, 4, 8, 4, 4, 4, 0},
    {D3DFMT_X4R4G4B4, 0, 0, 4, 8, 4, 4, 4, 0},
};

const Packed16* FindPacked16(D3DFORMAT format)
{
    for (const Packed16& entry : kPacked16) {
        if (entry.format == format)
            return &entry;
    }
    return nullptr;
}

uint32_t Widen(uint32_t word, uint32_t bits, uint32_t shift)
{
    return ((word >> shift) & ((1u << bits) - 1)) << (8 - bits);
}

// Keeps the top bits of the channel and drops the rest without rounding: 200 in 5 bits becomes 25,
// then moves to its position.
uint32_t Narrow(uint32_t channel, uint32_t bits, uint32_t shift)
{
    return (channel >> (8 - bits)) << shift;
}

uint32_t DecodePacked16(const Packed16& layout, uint32_t word)
{
    const uint32_t alpha = layout.alphaBits ? Widen(word, layout.alphaBits, layout.alphaShift) : 255;
    return Pack(alpha, Widen(word, layout.redBits, layout.redShift), Widen(word, layout.greenBits, layout.greenShift),
                Widen(word, layout.blueBits, layout.blueShift));
}

uint32_t EncodePacked16(const Packed16& layout, uint32_t argb)
{
    uint32_t word = Narrow((argb >> 16) & 0xFF, layout.redBits, layout.redShift) |
                    Narrow((argb >> 8) & 0xFF, layout.greenBits, layout.greenShift) |
                    Narrow(argb & 0xFF, layout.blueBits, layout.blueShift);
    // The unused bits of the X formats are written as ones: red of X1R5G5B5 ends at bit 15, which
    // gives 0x8000, and X4R4G4B4 gets 0xF000. R5G6B5 has no spare bits.
    if (layout.alphaBits)
        word |= Narrow(argb >> 24, layout.alphaBits, layout.alphaShift);
    else if (layout.format != D3DFMT_R5G6B5)
        word |= 0xFFFFu << (layout.redBits + layout.redShift) & 0xFFFF;
    return word;
}

// The top bits of each field are repeated in the low ones so that the full range is reached: red
// 31 becomes 255 and 16 becomes 132.
uint32_t Expand565(uint32_t color)
{
    const uint32_t r = (color >> 11) & 31, g = (color >> 5) & 63, b = color & 31;
    return Pack(255, r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

// Weighted average of each byte on its own, alpha included, rounded down; 255 and 0 with weights 2
// and 1 give 170. The weights must not both be zero.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weightA, uint32_t weightB)
{
    const uint32_t total = weightA + weightB;
    uint32_t result = 0;
    for (uint32_t shift = 0; shift < 32; shift += 8) {
        const uint32_t channel = (((a >> shift) & 0xFF) * weightA + ((b >> shift) & 0xFF) * weightB) / total;
        result |= channel << shift;
    }
    return result;
}

// The 16 ARGB texels of a colour block; threeColour allows DXT1's transparent mode.
void DecodeColourBlock(const uint8_t* block, bool threeColour, uint32_t* texels)
{
    const uint32_t c0 = Read16(block), c1 = Read16(block + 2);
    uint32_t palette[4] = {Expand565(c0), Expand565(c1), 0, 0};
    // The order of the two raw 565 words selects the mode. Equal words count as three-colour in
    // DXT1, where index 3 is transparent black; DXT3 and DXT5 use four colours whatever the order.
    if (c0 > c1 || !threeColour) {
        palette[2] = Mix(palette[0], palette[1], 2, 1);
        palette[3] = Mix(palette[0], palette[1], 1, 2);
    } else {
        palette[2] = Mix(palette[0], palette[1], 1, 1);
        palette[3] = 0;
    }
    // One byte holds a row of four texels, two bits each, with the leftmost texel in the lowest
    // bits.
    for (int i = 0; i < 16; ++i)
        texels[i] = palette[(block[4 + i / 4] >> (2 * (i % 4))) & 3];
}

void DecodeBlock(D3DFORMAT format, const uint8_t* block, uint32_t* texels)
{
    if (format == D3DFMT_DXT1) {
        DecodeColourBlock(block, true, texels);
        return;
    }
    // DXT3 and DXT5 blocks are 16 bytes, alpha in the first eight and colour in the last eight.
    // The colour step yields opaque texels whose alpha is replaced at the end.
    DecodeColourBlock(block + 8, false, texels);
    uint32_t alphas[16];
    if (format == D3DFMT_DXT3) {
        for (int i = 0; i < 16; ++i) {
            const uint32_t nibble = (block[i / 2] >> (4 * (i % 2))) & 15;
            alphas[i] = nibble << 4 | nibble;
        }
    } else {
        const uint32_t a0 = block[0], a1 = block[1];
        uint32_t palette[8] = {a0, a1};
        // With a0 above a1 six values lie between them: 255 and 0 give 218 at index 2. Otherwise
        // four lie between, and indices 6 and 7 are fixed at 0 and 255.
        if (a0 > a1) {
            for (uint32_t k = 1; k < 7; ++k)
                palette[k + 1] = ((7 - k) * a0 + k * a1) / 7;
        } else {
            for (uint32_t k = 1; k < 5; ++k)
                palette[k + 1] = ((5 - k) * a0 + k * a1) / 5;
            palette[6] = 0;
            palette[7] = 255;
        }
        // The 16 three-bit indices fill 48 bits and cross byte borders, so the six bytes are
        // joined into one little-endian number first.
        uint64_t bits = 0;
        for (int i = 0; i < 6; ++i)
            bits |= uint64_t(block[2 + i]) << (8 * i);
        for (int i = 0; i < 16; ++i)
            alphas[i] = palette[(bits >> (3 * i)) & 7];
    }
    for (int i = 0; i < 16; ++i)
        texels[i] = (texels[i] & 0xFFFFFF) | alphas[i] << 24;
}

void EncodeBlock(D3DFORMAT format, const uint32_t* texels, uint8_t* block)
{
    // stb_dxt takes its input as bytes in R, G, B, A order, not as ARGB words.
    uint8_t rgba[64];
    for (int i = 0; i < 16; ++i) {
        rgba[4 * i] = uint8_t(texels[i] >> 16);
        rgba[4 * i + 1] = uint8_t(texels[i] >> 8);
        rgba[4 * i + 2] = uint8_t(texels[i]);
        rgba[4 * i + 3] = uint8_t(texels[i] >> 24);
    }
    if (format == D3DFMT_DXT1) {
        stb_compress_dxt_block(block, rgba, 0, STB_DXT_HIGHQUAL);
    } else if (format == D3DFMT_DXT5) {
        stb_compress_dxt_block(block, rgba, 1, STB_DXT_HIGHQUAL);
    } else {
        // stb_dxt has no DXT3 mode, so the alpha half is packed here. The nibbles are ORed in,
        // hence the clearing. Alpha 200 is stored as 12 and decodes as 204.
        std::memset(block, 0, 8);
        for (int i = 0; i < 16; ++i)
            block[i / 2] |= uint8_t((rgba[4 * i + 3] >> 4) << (4 * (i % 2)));
        stb_compress_dxt_block(block + 8, rgba, 0, STB_DXT_HIGHQUAL);
    }
}

// Here pitch is the distance between rows of blocks and format.bytes the size of one block. Blocks
// at the right and bottom edges are decoded whole but copied only inside the image: at width 6 the
// second block supplies columns 4 and 5.
bool DecodeBlocks(const PixelFormat& format, const uint8_t* source, uint32_t pitch, uint32_t width, uint32_t height,
                  uint32_t* argb)
{
    uint32_t texels[16];
    for (uint32_t by = 0; by < height; by += 4) {
        for (uint32_t bx = 0; bx < width; bx += 4) {
            DecodeBlock(format.format, source + size_t(by / 4) * pitch + size_t(bx / 4) * format.bytes, texels);
            for (uint32_t y = by; y < std::min(by + 4, height); ++y) {
                for (uint32_t x = bx; x < std::min(bx + 4, width); ++x)
                    argb[size_t(y) * width + x] = texels[(y - by) * 4 + (x - bx)];
            }
        }
    }
    return true;
}

bool EncodeBlocks(const PixelFormat& format, const uint32_t* argb, uint32_t width, uint32_t height, uint8_t* destination,
                  uint32_t pitch)
{
    uint32_t texels[16];
    for (uint32_t by = 0; by < height; by += 4) {
        for (uint32_t bx = 0; bx < width; bx += 4) {
            // Texels past a small level's edge repeat the last row and column.
            for (uint32_t i = 0; i < 16; ++i) {
                // In a 2x2 level, columns 2 and 3 both read column 1. An empty image never gets
                // here, so the subtraction cannot wrap.
                const uint32_t x = std::min(bx + i % 4, width - 1), y = std::min(by + i / 4, height - 1);
                texels[i] = argb[size_t(y) * width + x];
            }
            EncodeBlock(format.format, texels, destination + size_t(by / 4) * pitch + size_t(bx / 4) * format.bytes);
        }
    }
    return true;
}

}  // namespace

bool DecodeTexels(const PixelFormat& format, const uint8_t* source, uint32_t pitch, uint32_t width, uint32_t height,
                  uint32_t* argb)
{
    if (format.blocked)
        return DecodeBlocks(format, source, pitch, width, height, argb);
    // Null for formats outside the table; the switch below consults it only in its default case.
    const Packed16* packed = FindPacked16(format.format);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = source + size_t(y) * pitch;
        uint32_t* out = argb + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            switch (format.format) {
            case D3DFMT_A8R8G8B8:
                std::memcpy(&out[x], row + 4 * x, 4);
                break;
            case D3DFMT_X8R8G8B8:
                std::memcpy(&out[x], row + 4 * x, 4);
                out[x] |= 0xFF000000u;
                break;
            case D3DFMT_A8:
                out[x] = uint32_t(row[x]) << 24;
                break;
            case D3DFMT_L8:
                out[x] = Pack(255, row[x], row[x], row[x]);
                break;
            default:
                // An unsupported format fails at the first texel, before anything is written; an
                // image without texels returns true for any format.
                if (!packed)
                    return false;
                out[x] = DecodePacked16(*packed, Read16(row + 2 * x));
                break;
            }
        }
    }
    return true;
}

bool EncodeTexels(const PixelFormat& format, const uint32_t* argb, uint32_t width, uint32_t height, uint8_t* destination,
                  uint32_t pitch)
{
    if (format.blocked)
        return EncodeBlocks(format, argb, width, height, destination, pitch);
    const Packed16* packed = FindPacked16(format.format);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = destination + size_t(y) * pitch;
        const uint32_t* in = argb + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            switch (format.format) {
            case D3DFMT_A8R8G8B8:
                std::memcpy(row + 4 * x, &in[x], 4);
                break;
            case D3DFMT_X8R8G8B8: {
                const uint32_t opaque = in[x] | 0xFF000000u;
                std::memcpy(row + 4 * x, &opaque, 4);
                break;
            }
            case D3DFMT_A8:
                row[x] = uint8_t(in[x] >> 24);
                break;
            // The weights add up to 1000, so a grey texel keeps its value and L8 survives decoding
            // and encoding unchanged.
            case D3DFMT_L8:
                // Rec. 601 luma, as image tools compute grey.
                row[x] = uint8_t((((in[x] >> 16) & 0xFF) * 299 + ((in[x] >> 8) & 0xFF) * 587 + (in[x] & 0xFF) * 114) / 1000);
                break;
            default:
                if (!packed)
                    return false;
                Write16(row + 2 * x, EncodePacked16(*packed, in[x]));
                break;
            }
        }
    }
    return true;
}

}  // namespace d3d9gl
