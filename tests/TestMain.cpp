// The main function of every test program: GoogleTest's, with the kernel's assertion handler set
// to fail the running test before each test starts (support/AssertRecorder.h), whatever the test
// before it left there. Tests find the repository's data through SKIDRAIL_SOURCE_DIR, which
// defaults to the source folder the program was built from, so a program run by hand finds it
// as ctest's runs do.
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class FailingAssertionHandler final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { test::InstallFailingAssertionHandler(); }
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("SKIDRAIL_SOURCE_DIR", SKIDRAIL_SOURCE_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    test::InstallFailingAssertionHandler();
    testing::UnitTest::GetInstance()->listeners().Append(new FailingAssertionHandler);
    return RUN_ALL_TESTS();
}
