/*
 * Checks what becomes of messages from the physics library. A failed library assertion must reach
 * the log, the assertion handler and a crash report before the process aborts, while a plain
 * message must leave no trace in the log or on stderr.
 */
#include "PhysicsTestSupport.h"
#include "Core/Log.h"
#include "Core/Stackwalker.h"
#include "Core/CaseMap.h"
#include "platform/crash/ProcessState.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Writes to stderr because the death test matches its pattern against the stderr of the child
// process.
void PrintAssertion(const char* expression, const char*, int)
{
    std::fprintf(stderr, "assertion: %s\n", expression);
}

TEST(PhysicsLibrary, LibraryAssertionIsLoggedAssertedReportedAndEndsTheProcess)
{
    test::TempFolder folder;
    const std::string dir = folder.path();
    const std::string logPath = dir + "/Skidrail.log";
    // The block runs in a child process, so its kernel changes do not reach this one; only the
    // files it leaves can be read afterwards.
    EXPECT_EXIT({
        if (chdir(dir.c_str()) != 0)
            std::_Exit(3);
        tkx::Stackwalker::Init(1, false);
        tkx::g_Kernel->m_log = new tkx::Log();
        tkx::g_Kernel->m_log->Open(logPath.c_str(), true);
        tkx::g_Kernel->m_assertHandler = PrintAssertion;
        physicstest::TestWorld world;
        const dBodyID body = world.Body();
        world.Hinge(body, body);
    }, testing::KilledBySignal(SIGABRT), "assertion: !\"Critical error, see log\"");

    const std::string log = test::ReadWholeFile(logPath);
    const size_t line = log.find("can't have body1==body2");
    ASSERT_NE(line, std::string::npos) << log;
    // Takes the first character of the message's line. On the first line rfind gives npos, and
    // npos + 1 wraps to 0, the start of the log.
    EXPECT_EQ(log[log.rfind('\n', line) + 1], 'E');
    const std::string exe = platform::ExecutablePath();
    std::string name = exe.substr(exe.rfind('/') + 1);
    for (char& c : name)
        c = tkx::ToLowerChar(c);
    const std::string report = test::ReadWholeFile(dir + "/exceptions/" + name + "0000.log");
    // The stack of the failing library call.
    EXPECT_NE(report.find("dJointAttach"), std::string::npos) << report;
}

TEST(PhysicsLibrary, PlainLibraryMessagesAreDropped)
{
    test::LogCapture log;
    // Must begin before the world is destroyed, as that call provokes the message.
    testing::internal::CaptureStderr();
    const dWorldID world = phys::WorldCreate();
    const dJointGroupID group = dJointGroupCreate(0);
    dContact contact = {};
    dJointAttach(dJointCreateContact(world, group, &contact), phys::BodyCreate(world), nullptr);
    // A world that still holds grouped joints makes the library write a message.
    phys::WorldDestroy(world);
    dJointGroupDestroy(group);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(log.texts().empty());
}

}  // namespace
