#include "support/ReadBackPng.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

namespace testsupport {

std::string SaveReadBackOnFailure(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height)
{
    if (!::testing::Test::HasFailure() || argb.size() < size_t(width) * height || width == 0)
        return {};
    std::vector<uint8_t> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        rgba[i * 4 + 0] = uint8_t(argb[i] >> 16);
        rgba[i * 4 + 1] = uint8_t(argb[i] >> 8);
        rgba[i * 4 + 2] = uint8_t(argb[i]);
        rgba[i * 4 + 3] = uint8_t(argb[i] >> 24);
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = std::string(test->test_suite_name()) + "." + test->name() + ".png";
    if (!stbi_write_png(path.c_str(), int(width), int(height), 4, rgba.data(), int(width) * 4))
        return {};
    return path;
}

}  // namespace testsupport
