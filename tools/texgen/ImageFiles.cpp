/*
 * Turns a pixel function into a complete TGA or BMP file in memory. PixelBytes samples the
 * function into a buffer, and stb_image_write encodes it, handing its output to Append.
 */
#include "tools/texgen/ImageFiles.h"

#include <stb_image_write.h>

namespace texgen {

namespace {

// The pixels as bytes in red, green, blue (and alpha) order, rows from the top.
std::vector<uint8_t> PixelBytes(int width, int height, const PixelFunction& pixel, bool alpha)
{
    const size_t channels = alpha ? 4 : 3;
    std::vector<uint8_t> bytes(size_t(width) * size_t(height) * channels);
    uint8_t* out = bytes.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, out += channels) {
            // The function returns ARGB with alpha in the top byte; stb_image_write expects red
            // first, hence the reversed order compared with the DDS images.
            const uint32_t colour = pixel(x, y);
            out[0] = uint8_t(colour >> 16);
            out[1] = uint8_t(colour >> 8);
            out[2] = uint8_t(colour);
            if (alpha)
                out[3] = uint8_t(colour >> 24);
        }
    return bytes;
}

// The encoder may deliver a file in several pieces, so each one is added at the end. The context
// is the vector that the caller passed by address.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> MakeTga(int width, int height, const PixelFunction& pixel)
{
    const std::vector<uint8_t> pixels = PixelBytes(width, height, pixel, true);
    std::vector<uint8_t> file;
    stbi_write_tga_to_func(Append, &file, width, height, 4, pixels.data());
    return file;
}

// Drops the alpha: the 3 channels given to the encoder have to match the false passed to
// PixelBytes.
std::vector<uint8_t> MakeBmp(int width, int height, const PixelFunction& pixel)
{
    const std::vector<uint8_t> pixels = PixelBytes(width, height, pixel, false);
    std::vector<uint8_t> file;
    stbi_write_bmp_to_func(Append, &file, width, height, 3, pixels.data());
    return file;
}

}  // namespace texgen
