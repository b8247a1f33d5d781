/*
 * Logs the machine's description and checks both the text and the verdict on the processor. Most
 * cases pass a made-up processor identity, so MMX and SSE support do not depend on the host, while
 * the system and memory lines come from the real machine and are matched by their labels. Each
 * check reads just the part of the log written after its mark.
 */
#include "Engine/SystemInfo.h"

#include "platform/SystemInfo.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

platform::CpuIdentity Cpu(bool mmx, bool sse)
{
    platform::CpuIdentity cpu;
    cpu.vendor = "TestVendorID";
    cpu.brand = "Test Processor 3000";
    cpu.hasMmx = mmx;
    cpu.hasSse = sse;
    return cpu;
}

// True when every text appears in the log after the previous one.
::testing::AssertionResult InOrder(const std::string& log, const std::vector<std::string>& texts)
{
    size_t at = 0;
    for (const std::string& text : texts) {
        const size_t found = log.find(text, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing or out of order: '" << text << "' in\n" << log;
        // Continues behind the match, so a text listed twice would need two occurrences.
        at = found + text.size();
    }
    return ::testing::AssertionSuccess();
}

TEST(SystemInfo, LogsTheMachineInOrderAndAcceptsAProcessorWithMmxAndSse)
{
    const size_t mark = testlog::Mark();
    EXPECT_TRUE(tkx::LogSystemInfo(CStr("/games/skidrail"), CStr("/games/skidrail/skidrail"), Cpu(true, true)));
    const std::string log = testlog::Since(mark);
    EXPECT_TRUE(InOrder(log, {"Path: /games/skidrail\n", "Exe: /games/skidrail/skidrail\n", "OS version: Linux ",
                              "Computer name: ", "Cpu: TestVendorID\n", "Cpu brand: Test Processor 3000\n",
                              "Cpu clock: ~", "Processor supports MMX\n", "Processor supports SSE\n",
                              "Physical memory: ", " MB\n", "Total memory:    ", "Physical memory available: ",
                              "Total memory available:    "}));
}

// A processor lacking one feature, with the line that must explain the refusal.
struct Refusal {
    bool mmx, sse;
    const char* line;
};

TEST(SystemInfo, RefusesAProcessorWithoutMmxOrSse)
{
    for (const Refusal& refusal : {Refusal {true, false, "Processor should support SSE in order to run this program\n"},
                                   Refusal {false, true, "Processor should support MMX in order to run this program\n"}}) {
        SCOPED_TRACE(refusal.line);
        const size_t mark = testlog::Mark();
        EXPECT_FALSE(tkx::LogSystemInfo(CStr("/d"), CStr("/d/e"), Cpu(refusal.mmx, refusal.sse)));
        const std::string log = testlog::Since(mark);
        EXPECT_NE(log.find(refusal.line), std::string::npos) << log;
        // The refusal comes before the memory lines are written.
        EXPECT_EQ(log.find("Physical memory"), std::string::npos);
        // MMX is reported before SSE is judged: the processor with MMX alone still gets its MMX
        // line, the one with SSE alone does not.
        EXPECT_EQ(refusal.mmx, log.find("Processor supports MMX") != std::string::npos);
    }
}

TEST(SystemInfo, ThisMachineIsGoodEnough)
{
    // No identity is passed, so this result depends on the machine running the tests.
    EXPECT_TRUE(tkx::LogSystemInfo(CStr("/d"), CStr("/d/e")));
}

}  // namespace
