#include "support/ReadBackPng.h"

#include "platform/d3d9gl/ReadBackImage.h"

#include <gtest/gtest.h>

namespace testsupport {

std::string SaveReadBackOnFailure(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height)
{
    if (!::testing::Test::HasFailure())
        return {};
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = std::string(test->test_suite_name()) + "." + test->name() + ".png";
    return d3d9gl::WriteReadBackPng(path, argb, width, height) ? path : std::string();
}

}  // namespace testsupport
