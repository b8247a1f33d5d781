#include "Core/Kernel.h"

#include "Core/Log.h"
#include "support/AssertRecorder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class Object;

namespace {

// A static object of another translation unit: the kernel exists before it is built and after
// it is destroyed, so it may use engine strings in both.
struct StaticUser {
    StaticUser() : kernelAliveAtConstruction(tkx::g_Kernel != nullptr)
    {
        CStr text("built before main");
        length = text.Length();
    }
    ~StaticUser()
    {
        CStr text("destroyed after main");
        text += text;
    }
    bool kernelAliveAtConstruction;
    int length = 0;
};
StaticUser g_staticUser;

Object* FakeObject(uintptr_t value)
{
    return reinterpret_cast<Object*>(value);
}

}  // namespace

TEST(Kernel, ExistsBeforeStaticObjects)
{
    EXPECT_TRUE(g_staticUser.kernelAliveAtConstruction);
    EXPECT_EQ(g_staticUser.length, 17);
}

TEST(Kernel, GlobalObjectMapKeepsTheFirstBinding)
{
    tkx::Kernel& kernel = *tkx::g_Kernel;
    EXPECT_EQ(kernel.RegisterGlobalObject(FakeObject(0x10), "first"), FakeObject(0x10));
    EXPECT_EQ(kernel.RegisterGlobalObject(FakeObject(0x20), "first"), FakeObject(0x10));
    EXPECT_EQ(kernel.FindGlobalObject("first"), FakeObject(0x10));
    kernel.UnregisterGlobalObject("unknown");
    EXPECT_EQ(kernel.FindGlobalObject("first"), FakeObject(0x10));
    kernel.UnregisterGlobalObject("first");
    EXPECT_EQ(kernel.FindGlobalObject("first"), nullptr);
}

TEST(Kernel, AssertWithoutHandlerReturns)
{
    tkx::Kernel::AssertHandler previous = tkx::g_Kernel->m_assertHandler;
    tkx::g_Kernel->m_assertHandler = nullptr;
    tkx::g_Kernel->Assert("false", __FILE__, __LINE__);
    tkx::g_Kernel->m_assertHandler = previous;
}

// The test programs' own handler: an assertion no recorder expects fails the running test with
// its expression, file and line; one that a recorder took fails it only when nobody looked.
TEST(Kernel, AnAssertionThatNoTestExpectsFailsTheTest)
{
    testing::TestPartResultArray failures;
    {
        using Reporter = testing::ScopedFakeTestPartResultReporter;
        const Reporter reporter(Reporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        tkx::g_Kernel->Assert("count > 0", "Core/Thing.cpp", 12);
        {
            test::AssertRecorder checked;
            tkx::g_Kernel->Assert("seen", "Core/Thing.cpp", 13);
            EXPECT_EQ(checked.texts(), std::vector<std::string>{"seen"});
        }
        {
            test::AssertRecorder unchecked;
            tkx::g_Kernel->Assert("unseen", "Core/Thing.cpp", 14);
        }
    }
    ASSERT_EQ(failures.size(), 2);
    EXPECT_STREQ(failures.GetTestPartResult(0).file_name(), "Core/Thing.cpp");
    EXPECT_EQ(failures.GetTestPartResult(0).line_number(), 12);
    EXPECT_STREQ(failures.GetTestPartResult(0).message(), "Failed\nassertion failed: count > 0");
    EXPECT_NE(std::string(failures.GetTestPartResult(1).message()).find("assertion recorded and never checked: unseen"),
              std::string::npos);
}

TEST(Kernel, MemoryFigures)
{
    // The last failed size is the process's: tests before this one may have set it.
    EXPECT_EQ(tkx::g_Kernel->GetMemAllocsPerFrame(), 0);
    const int lastFailed = tkx::g_Kernel->GetLastFailedAllocSize();
    const int before = tkx::g_Kernel->GetMemUsed();
    void* block = tkx::Allocate(100);
    EXPECT_EQ(tkx::g_Kernel->GetMemUsed(), before + 100);
    EXPECT_EQ(tkx::g_Kernel->GetLastFailedAllocSize(), lastFailed);
    tkx::Release(block);
    EXPECT_EQ(tkx::g_Kernel->GetMemUsed(), before);
}

TEST(Kernel, ProcessorClockIsMeasured)
{
    EXPECT_GT(tkx::g_Kernel->m_processorClock, 0);
}

TEST(Kernel, ClipboardIsEmptyWithoutVideo)
{
    EXPECT_TRUE(tkx::g_Kernel->GetClipboardText().IsEmpty());
}
