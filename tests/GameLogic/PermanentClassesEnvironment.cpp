// The classes registered for good are registered before the first test: the crates' class and
// the engine's classes that the first application registers. Registered first inside the scope
// of a test's own classes, they took ids that the next scoped classes took again, and the contact
// table met one class as another.
#include "LiveWorldFixture.h"
#include "support/HeadlessApplication.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

namespace livetest {
namespace {

class PermanentClassesEnvironment final : public ::testing::Environment {
    void SetUp() override
    {
        RegisterOnce(&Crate::s_class);
        // The program's own log first: the application would open one in the working folder,
        // which the test programs running beside this one share.
        testlog::Open();
        const testsupport::HeadlessApplication application("Skidrail.log");
    }
};

const ::testing::Environment* const kPermanentClasses =
    ::testing::AddGlobalTestEnvironment(new PermanentClassesEnvironment);

}  // namespace
}  // namespace livetest
