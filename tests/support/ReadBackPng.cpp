/*
 * Reads a device's back buffer into a vector of pixels and, for a test that has failed, writes
 * such pixels to a PNG named after it.
 */
#include "support/ReadBackPng.h"

#include "platform/d3d9gl/ReadBackImage.h"

#include <gtest/gtest.h>

namespace testsupport {

std::vector<uint32_t> ReadBackBuffer(IDirect3DDevice9& device, uint32_t width, uint32_t height)
{
    std::vector<uint32_t> argb;
    uint32_t readWidth = 0, readHeight = 0;
    EXPECT_EQ(D3D_OK, device.ReadBackBuffer(argb, readWidth, readHeight));
    EXPECT_EQ(width, readWidth);
    EXPECT_EQ(height, readHeight);
    // The expectations above don't stop the test, so this gives callers width * height pixels even
    // after a failed read, with zeros for the missing ones.
    argb.resize(size_t(width) * height);
    return argb;
}

std::string SaveReadBackOnFailure(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height)
{
    // Counts only failures recorded so far, so call it after the pixel checks.
    if (!::testing::Test::HasFailure() || argb.size() != size_t(width) * height || argb.empty())
        return {};
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = std::string(test->test_suite_name()) + "." + test->name() + ".png";
    return d3d9gl::WriteReadBackPng(path, argb, width, height) ? path : std::string();
}

}  // namespace testsupport
