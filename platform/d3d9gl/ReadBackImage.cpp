#include "platform/d3d9gl/ReadBackImage.h"

#include <stb_image_write.h>

#include <climits>

namespace d3d9gl {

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
    return stbi_write_png(path.c_str(), int(width), int(height), 3, rgb.data(), int(width) * 3) != 0;
}

}  // namespace d3d9gl
