/*
 * Drives SystemHeap's line allocation through stub allocate and release functions, which hand out
 * a fixed arena at a chosen misalignment and note the size asked for and the pointer given back.
 * The tests compare the returned lines with those globals, so g_offset must be set before an
 * allocation.
 */
#include "Core/memoryMan/SystemHeap.h"

#include <gtest/gtest.h>

#include <cstdint>

using tkx::SystemHeap;

namespace systemheaptest {

// A heap handing out one block at a chosen distance past a line boundary, and recording what it
// was asked for and given back.
alignas(64) char g_arena[4096];
size_t g_offset = 0;
size_t g_requested = 0;
void* g_released = nullptr;

SystemHeap OffsetHeap()
{
    return {[](size_t bytes) -> void* {
                g_requested = bytes;
                return g_arena + g_offset;
            },
            [](void* block) { g_released = block; }};
}

TEST(SystemHeap, LinesLieOnWholeCacheLinesInsideTheBlockAndGoBackAsIt)
{
    constexpr size_t kLine = SystemHeap::kCacheLine;
    for (const size_t offset : {0, 8, 16, 48, 56}) {
        for (const size_t bytes : {1, 64, 65, 384}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << ", bytes " << bytes);
            g_offset = offset;
            const SystemHeap heap = OffsetHeap();
            auto* lines = static_cast<char*>(heap.AllocateLines(bytes));
            const auto start = reinterpret_cast<uintptr_t>(lines);
            EXPECT_EQ(start % kLine, 0u);
            // Rounds up to whole lines: with 64-byte lines, 65 becomes 128 and 64 stays 64.
            const size_t lineBytes = (bytes + kLine - 1) / kLine * kLine;
            EXPECT_GE(lines, g_arena + offset);
            EXPECT_LE(lines + lineBytes, g_arena + offset + g_requested);
            heap.ReleaseLines(lines);
            // The release function must get the block's own start, even where the lines began
            // further in.
            EXPECT_EQ(g_released, g_arena + offset);
        }
    }
}

TEST(SystemHeap, LinesOfARefusingHeapAreNull)
{
    const SystemHeap refusing = {[](size_t) -> void* { return nullptr; }, [](void*) {}};
    EXPECT_EQ(refusing.AllocateLines(100), nullptr);
}

}  // namespace systemheaptest
