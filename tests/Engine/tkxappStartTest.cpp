// Start-up and shutdown of the application against doubles of its window system and devices.
#include "ApplicationDoubles.h"

#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/scene/SceneGraph.h"
#include "Physics/PhysicsLibrary.h"
#include "Physics/World.h"
#include "platform/InstanceLock.h"
#include "platform/SystemInfo.h"
#include "support/CVarOverride.h"
#include "support/WorkingFolder.h"

#include <ode/memory.h>

#include <cstdlib>

namespace apptest {
namespace {

using tkx::g_Kernel;

// Takes the application through init and Shutdown with its window system and devices replaced by
// doubles, and checks both the normal course and the ways it can stop. A test makes the
// application, arranges the doubles or the configuration, and then calls init, which consumes that
// arrangement. Results are read from the application, from console variables and from the log text
// written since a mark taken at the start of the test. Order is checked by comparing positions in
// that text. State that outlives one application, such as environment variables and the kernel's
// log, is put back by the test that changed it.
class ApplicationStart : public ApplicationTest {};

TEST_F(ApplicationStart, StartsAndShutsDownInOrder)
{
    const size_t mark = testlog::Mark();
    TestApplication& application = Started("r_renderWhenInactive=\"1\"");
    EXPECT_EQ(application.calls, (std::vector<std::string>{"InitMedia", "PreInit"}));
    // The configuration asks for 1, but the variable is off once start-up is over.
    EXPECT_FALSE(CVAR(r_renderWhenInactive).GetB());
    EXPECT_STREQ(CVAR(levFileName).GetS().c_str(), "Empty");
    // The three sleeps match the three trials that the log reports for sound. Running out of
    // trials switches sound and music off but doesn't stop the start.
    EXPECT_EQ(application.sleeps, 3);
    EXPECT_FALSE(CVAR(snd_Enable).GetB());
    EXPECT_FALSE(CVAR(mus_Enable).GetB());
    ASSERT_NE(application.GetSyncData(), nullptr);
    EXPECT_NE(application.GetSyncData()->GetRenderThreadId(), 0u);
    EXPECT_EQ(application.device->renderThreadId, application.GetSyncData()->GetRenderThreadId());
    EXPECT_NE(g_Kernel->FindClass("SgNode"), nullptr);

    application.Shutdown();
    // The log is read only after Shutdown, because the render thread's exit line isn't written
    // before then.
    const std::string log = testlog::Since(mark);
    for (const char* line : {"Dustrover: Skirmish  v1.0", "SetCodepage -- using codepage 1251",
                             "Render thread id = ", "Enter render thread",
                             "Warning: sound was not created after trial 3",
                             "ERROR! tkxApplication::CreateSound -- cannot instantiate sound",
                             "----------------------- Engine inited in: ", "Exit render thread"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_LT(log.find("Enter render thread"), log.find("Exit render thread"));
    EXPECT_EQ(application.calls.back(), "DoneMedia");
    EXPECT_EQ(application.GetDevice(), nullptr);
    EXPECT_EQ(application.GetInput(), nullptr);
    EXPECT_NE(test::ReadWholeFile(m_folder / "config.cfg").find("r_width"), std::string::npos);
}

// The rigid-body library allocates from the kernel from the application's construction on,
// and the library's end is part of the shutdown.
TEST_F(ApplicationStart, PhysicsAllocatesFromTheKernelAndEndsAtShutdown)
{
    TestApplication& application = Make();
    // The baseline is taken after Make, when the allocation hooks are already in place. Usage must
    // grow by exactly the 4000 bytes asked for.
    const int before = g_Kernel->GetMemUsed();
    void* block = dAlloc(4000);
    EXPECT_EQ(g_Kernel->GetMemUsed(), before + 4000);
    // The library's free function takes the block's size as well, and it must be the size that was
    // allocated.
    dFree(block, 4000);

    ASSERT_TRUE(application.init(CStr(Config().c_str()), nullptr, CStr()));
    const dWorldID world = phys::WorldCreate();
    ASSERT_NE(world, nullptr);
    phys::WorldDestroy(world);
    EXPECT_TRUE(phys::IsLibraryRunning());
    application.Shutdown();
    EXPECT_FALSE(phys::IsLibraryRunning());
}

TEST_F(ApplicationStart, ModelTexturesAndShadowSwitchesAreSetUpAfterSound)
{
    const size_t mark = testlog::Mark();
    TestApplication& application = Make();
    // The features must be set before init, which looks for shadow support. With pixel shaders 2.0
    // alone, plain shadow maps are available and depth shadow maps are not.
    application.deviceFeatures = {tkx::FEATURE_PS20};
    ASSERT_TRUE(application.init(CStr(Config("g_shadowMap=\"1\"").c_str()), nullptr, CStr()));
    EXPECT_TRUE(SceneGraph::AreShadowMapsAvailable());
    EXPECT_FALSE(SceneGraph::AreDepthShadowMapsAvailable()) << "no depth textures";
    EXPECT_EQ(-1, tkx::g_FakeLightmap);
    const std::string log = testlog::Since(mark);
    const size_t table = log.find("Error: Can't open file: data/models/ModelTextures.xml");
    EXPECT_NE(table, std::string::npos);
    // The search starts at the table's error, so this passes only if the fake lightmap is
    // mentioned after the table. Together with the checks below, the order is sound, table,
    // lightmap, and the table comes before the line that ends start-up.
    EXPECT_NE(log.find("data/models/textures/fakelightmap.dds", table), std::string::npos);
    EXPECT_LT(log.find("ERROR! tkxApplication::CreateSound -- cannot instantiate sound"), table);
    EXPECT_GT(log.find("----------------------- Engine inited in: "), table);
    const test::CVarOverride off(CVAR(g_shadowMap), "0");
    // Shadow support is kept in statics of SceneGraph and would outlast this application.
    // Detecting it again with the switch off keeps it from reaching later tests.
    SceneGraph::DetectShadowSupport(application.GetDevice());
}

TEST_F(ApplicationStart, WindowedClientSizeReplacesTheConfiguredSize)
{
    TestApplication& application = Make();
    // The double reports this client area in place of the real one. Width and height are the
    // differences of its edges, 1016 and 740, and they overwrite r_width and r_height.
    application.pendingWindows->clientOverride = {0, 0, 1016, 740};
    ASSERT_TRUE(application.init(CStr(Config().c_str()), nullptr, CStr()));
    EXPECT_EQ(CVAR(r_width).GetI(), 1016);
    EXPECT_EQ(CVAR(r_height).GetI(), 740);
}

TEST_F(ApplicationStart, ZeroWindowRectangleIsExpanded)
{
    const size_t mark = testlog::Mark();
    TestApplication& application = Make();
    application.pendingWindows->zeroWindowRect = true;
    ASSERT_TRUE(application.init(CStr(Config().c_str()), nullptr, CStr()));
    EXPECT_NE(testlog::Since(mark).find("WARNING! Application::init -- zero window rect, expanding"),
              std::string::npos);
    ASSERT_FALSE(application.windows->placed.empty());
    // The first placement must already have the expanded size, and r_width follows it.
    EXPECT_EQ(application.windows->placed.front().right, 800);
    EXPECT_EQ(application.windows->placed.front().bottom, 600);
    EXPECT_EQ(CVAR(r_width).GetI(), 800);
}

// The window system decides whether the bytes make an icon; a file that can't be read gives it
// nothing.
TEST_F(ApplicationStart, TheIconFileGoesToTheWindowItMakes)
{
    // The given list holds the byte count of each icon passed to the window system. A hundred
    // letters are no image, yet they are passed on as {100}; the missing file leads to no call, so
    // its list is empty.
    const struct {
        const char* name;
        bool written;
        std::vector<size_t> given;
    } cases[] = {{"icon.tga", true, {100}}, {"missing.tga", false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t mark = testlog::Mark();
        TestApplication& application = Make();
        const std::string icon = c.written ? m_folder.Write(c.name, std::string(100, 'x')) : m_folder / c.name;
        application.SetIconFile(CStr(icon.c_str()));
        ASSERT_TRUE(application.init(CStr(Config().c_str()), nullptr, CStr()));
        EXPECT_EQ(application.windows->iconSizes, c.given);
        // Both sides are truth values: the warning must appear exactly when the file was not
        // written.
        EXPECT_EQ(testlog::Since(mark).find("Warning: cannot set the window icon " + icon) != std::string::npos,
                  !c.written);
    }
}

TEST_F(ApplicationStart, ConsoleSwitchEnablesTheConsoleKey)
{
    // Start-up is given two switches: -con stands alone, while -map is followed by its value,
    // which GetSwitch returns.
    EXPECT_TRUE(Started("", "-con -map town").IsConsoleEnabled());
    EXPECT_STREQ(app->GetCommandLine().GetSwitch(CStr("-map")).c_str(), "town");
}

// One step to break and the trace it leaves. The arrange function runs between Make and init; a
// null logLine means that no particular line is expected.
struct FailureCase {
    const char* name;
    std::function<void(TestApplication&)> arrange;
    const char* logLine;
};

TEST_F(ApplicationStart, EachFailingStepEndsStartUp)
{
    const FailureCase cases[] = {
        {"system", [](TestApplication& a) { a.systemResult = false; }, nullptr},
        {"device", [](TestApplication& a) { a.deviceCreated = false; },
         "ERROR! Application::init -- cannot create device"},
        {"3d", [](TestApplication& a) { a.init3dResult = false; }, "ERROR! Application::init -- cannot initialize 3d"},
        {"impulses", [](TestApplication& a) { a.impulsesResult = false; }, "Error: fail to init impulses"},
        {"media", [](TestApplication& a) { a.mediaResult = false; }, nullptr},
    };
    for (const FailureCase& c : cases) {
        const size_t mark = testlog::Mark();
        TestApplication& application = Make();
        c.arrange(application);
        EXPECT_FALSE(application.init(CStr(Config().c_str()), nullptr, CStr())) << c.name;
        if (c.logLine) {
            EXPECT_NE(testlog::Since(mark).find(c.logLine), std::string::npos) << c.name;
        }
        // PreInit must not have been called, whichever step failed.
        EXPECT_EQ(std::find(application.calls.begin(), application.calls.end(), "PreInit"),
                  application.calls.end())
            << c.name;
        // The names also select checks: only these two cases look for the device and input being
        // gone, so renaming them in the table would silently drop those checks.
        if (std::string(c.name) == "media" || std::string(c.name) == "3d") {
            EXPECT_EQ(application.GetDevice(), nullptr);
            EXPECT_EQ(application.GetInput(), nullptr);
        }
        // Each case ends its application, so the next one starts from a fresh one with no failure
        // set.
        app.reset();
    }
}

TEST_F(ApplicationStart, MissingConfigurationIsFatal)
{
    const size_t mark = testlog::Mark();
    TestApplication& application = Make();
    const std::string missing = m_folder / "none.cfg";
    EXPECT_FALSE(application.init(CStr(missing.c_str()), nullptr, CStr()));
    const std::string log = testlog::Since(mark);
    // Two lines are expected: the first names the file and the cause, the second is the general
    // one for a configuration that can't be used.
    EXPECT_NE(log.find("ERROR! Application::init -- cannot open cfg: " + missing), std::string::npos);
    EXPECT_NE(log.find("Error!!! Can't open config!!!"), std::string::npos);
    EXPECT_EQ(application.GetDevice(), nullptr);
}

// Every way the configuration fails to load is fatal, each with its own line.
TEST_F(ApplicationStart, EachConfigurationFailureHasItsOwnLine)
{
    // The first case has a relative path, which resolves only with the test folder as the working
    // folder. The file written next does exist there, so that case fails for not being listed
    // among the data sources, not for being absent.
    test::WorkingFolder working(m_folder.path());
    m_folder.Write("data/config.cfg", "<config r_width=\"800\" />");
    const std::string prefix = "ERROR! Application::init -- ";
    const struct {
        std::string path;
        std::string line;
    } cases[] = {
        {"data\\config.cfg", prefix + "cfg data\\config.cfg is not among the data sources of data\\datasources.txt"},
        {m_folder / "none.cfg", prefix + "cannot open cfg: " + (m_folder / "none.cfg")},
        {m_folder.Write("broken.cfg", "<config r_width=\"800\""),
         prefix + "cannot parse cfg: " + (m_folder / "broken.cfg") + " (Error parsing Element.)"},
        {m_folder.Write("other.cfg", "<settings r_width=\"800\" />"), prefix + "no config element in cfg: " + (m_folder / "other.cfg")},
    };
    for (const auto& c : cases) {
        const size_t mark = testlog::Mark();
        EXPECT_FALSE(Make().init(CStr(c.path.c_str()), nullptr, CStr())) << c.path;
        const std::string log = testlog::Since(mark);
        // The newline makes the message match to its end, so extra text after the cause would
        // fail.
        EXPECT_NE(log.find(c.line + "\n"), std::string::npos) << log;
        // Equal positions mean that the expected line is the first error of init, with no other
        // cause reported before it.
        EXPECT_EQ(log.find("ERROR! Application::init"), log.find(c.line)) << log;
        EXPECT_NE(log.find("Error!!! Can't open config!!!"), std::string::npos);
    }
}

TEST_F(ApplicationStart, SecondInstanceStartsOnlyWhenAllowed)
{
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because setenv may invalidate the pointer from getenv. After that the
    // pointer only tells whether the variable was set.
    const std::string saved = previous ? previous : "";
    // The lock is kept in the test folder, so a copy of the program running on the same machine
    // can't affect the result.
    setenv("XDG_RUNTIME_DIR", m_folder.path().string().c_str(), 1);
    platform::InstanceLock other;
    ASSERT_TRUE(other.Acquire(tkx::tkxApplication::kInstanceLockName, m_folder.path().string()));

    // With the setting left out of the configuration a second instance is allowed, even though the
    // lock is already held.
    EXPECT_TRUE(Make().init(CStr(Config().c_str()), nullptr, CStr()));
    app.reset();
    EXPECT_FALSE(Make().init(CStr(Config("allowMultipleInstances=\"false\"").c_str()), nullptr, CStr()));
    EXPECT_EQ(app->GetDevice(), nullptr);

    // A variable that was not set before is removed again, since an empty one would not be the
    // same state.
    if (previous)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(ApplicationStart, RefusedSecondInstanceLeavesTheRunningLogWhole)
{
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = previous ? previous : "";
    setenv("XDG_RUNTIME_DIR", m_folder.path().string().c_str(), 1);
    platform::InstanceLock running;
    ASSERT_TRUE(running.Acquire(tkx::tkxApplication::kInstanceLockName, m_folder.path().string()));
    const std::string runningLog = m_folder.Write("Skidrail.log", "lines of the running instance\n");

    // This copy opens its own log, as the program does.
    tkx::Log* testLog = g_Kernel->m_log;
    // The test's log is set aside so that the application below finds none and opens its own.
    g_Kernel->m_log = nullptr;
    {
        // The inner scope destroys the application before its log is deleted and the test's log is
        // put back.
        TestApplication second(runningLog.c_str());
        EXPECT_FALSE(second.init(CStr(Config("allowMultipleInstances=\"false\"").c_str()), nullptr, CStr()));
    }
    delete g_Kernel->m_log;
    g_Kernel->m_log = testLog;

    EXPECT_EQ(test::ReadWholeFile(runningLog), "lines of the running instance\n");
    // The refused copy writes to a log with its process number in the name, in the same folder, so
    // its lines never touch the running instance's file.
    const std::string ownLog = m_folder / ("Skidrail." + std::to_string(platform::ProcessId()) + ".log");
    EXPECT_NE(test::ReadWholeFile(ownLog).find("Starting up..."), std::string::npos);

    if (previous)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(ApplicationStart, UnknownCodePageFallsBackToAnsi)
{
    const size_t mark = testlog::Mark();
    Started("ui_codePageName=\"windows-4242\"");
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("SetCodepage -- code page is not supported : windows-4242 forcing ANSI, some chars will "
                       "be not available"),
              std::string::npos);
    // An unsupported name isn't fatal: start-up warns, then goes on with code page 1251.
    EXPECT_EQ(app->GetCodePageInfo().codePage, 1251);
}

}  // namespace
}  // namespace apptest
