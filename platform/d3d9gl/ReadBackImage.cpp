#include "platform/d3d9gl/ReadBackImage.h"

#include <stb_image_write.h>

#include <climits>
#include <cstdio>

namespace d3d9gl {

namespace {

// The file the encoder's chunks go to; a short write (a full disk) is kept as a failure.
struct PngSink {
    std::FILE* file = nullptr;
    bool failed = false;
};

void WriteChunk(void* context, void* data, int size)
{
    auto* sink = static_cast<PngSink*>(context);
    if (!sink->failed && std::fwrite(data, 1, size_t(size), sink->file) != size_t(size))
        sink->failed = true;
}

}  // namespace

bool WriteReadBackPng(const std::string& path, const std::vector<uint32_t>& argb, uint32_t width, uint32_t height)
{
    const size_t count = size_t(width) * height;
    if (width == 0 || height == 0 || argb.size() < count || width > uint32_t(INT_MAX / 3) || height > uint32_t(INT_MAX))
        return false;
    std::vector<uint8_t> rgb(count * 3);
    for (size_t i = 0; i < count; ++i) {
        rgb[i * 3 + 0] = uint8_t(argb[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(argb[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(argb[i]);
    }
    PngSink sink{std::fopen(path.c_str(), "wb")};
    if (!sink.file)
        return false;
    const bool encoded = stbi_write_png_to_func(WriteChunk, &sink, int(width), int(height), 3, rgb.data(), int(width) * 3) != 0;
    // The buffered bytes reach the disk at the close: its failure is the write's too.
    const bool closed = std::fclose(sink.file) == 0;
    return encoded && !sink.failed && closed;
}

}  // namespace d3d9gl
