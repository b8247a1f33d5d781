/*
 * Registers named counters and drives them through frame resets, checking which values survive.
 * The ids from Register are passed to GetEntry, and the tests write through the returned pointers,
 * so entries must stay valid across ResetFrameCounters.
 */
#include "Engine/DebugCounters.h"

#include <gtest/gtest.h>

namespace {

TEST(Counters, RegisterFindsTheExactName)
{
    tkx::Counters counters;
    const uint32_t nodes = counters.Register("nodes", false);
    // Asking again with the other flag returns the same id and leaves the first flag in force, so
    // resetEachFrame is still false below.
    EXPECT_EQ(counters.Register("nodes", true), nodes);
    EXPECT_NE(counters.Register("Nodes", false), nodes);
    EXPECT_EQ(counters.GetCount(), 2u);
    // Two entries take ids 0 and 1, so 2 is the first id past the end.
    EXPECT_EQ(counters.GetEntry(2), nullptr);

    const tkx::CounterEntry* entry = counters.GetEntry(nodes);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, 0);
    EXPECT_EQ(entry->value, 0);
    EXPECT_TRUE(entry->text.IsEmpty());
    EXPECT_FALSE(entry->resetEachFrame);
}

TEST(Counters, FrameResetClearsOnlyFlaggedEntries)
{
    tkx::Counters counters;
    tkx::CounterEntry* perFrame = counters.GetEntry(counters.Register("waits for render finished", true));
    tkx::CounterEntry* total = counters.GetEntry(counters.Register("nodes", false));
    for (int frame = 1; frame <= 3; ++frame) {
        perFrame->value += 2;
        perFrame->text = "busy";
        total->value += 2;
        counters.ResetFrameCounters();
        EXPECT_EQ(perFrame->value, 0);
        EXPECT_TRUE(perFrame->text.IsEmpty());
        EXPECT_EQ(total->value, 2 * frame);
    }
}

}  // namespace
