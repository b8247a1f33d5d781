#include "platform/d3d9gl/ReadBackImage.h"

#include <stb_image_write.h>

#include <climits>

namespace d3d9gl {

bool WriteReadBackPng(const std::string& path, const std::vector<uint32_t>& argb, uint32_t width, uint32_t height)
{
    const size_t count = size_t(width) * height;
    if (width == 0 || height == 0 || argb.size() < count || width > uint32_t(INT_MAX / 4) || height > uint32_t(INT_MAX))
        return false;
    std::vector<uint8_t> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
        rgba[i * 4 + 0] = uint8_t(argb[i] >> 16);
        rgba[i * 4 + 1] = uint8_t(argb[i] >> 8);
        rgba[i * 4 + 2] = uint8_t(argb[i]);
        rgba[i * 4 + 3] = uint8_t(argb[i] >> 24);
    }
    return stbi_write_png(path.c_str(), int(width), int(height), 4, rgba.data(), int(width) * 4) != 0;
}

}  // namespace d3d9gl
