// The main function of every test program: GoogleTest's, with the kernel's assertion handler set
// to fail the running test before each test starts (support/AssertRecorder.h), whatever the test
// before it left there.
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

namespace {

class FailingAssertionHandler final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { test::InstallFailingAssertionHandler(); }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    test::InstallFailingAssertionHandler();
    testing::UnitTest::GetInstance()->listeners().Append(new FailingAssertionHandler);
    return RUN_ALL_TESTS();
}
