/*
 * Checks the table of live large blocks by using made-up addresses as keys. The main test mirrors
 * each change in a std::set and compares the answers of Take, Contains and ForEach with it. The
 * other two cover storage that is refused and a visit that ends early.
 */
#include "Core/memoryMan/LargeBlockTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>

using tkx::LargeBlockTable;

namespace largeblocktabletest {

// No memory lies behind these addresses, so the tests hold only while the table compares them and
// never reads through them.
const void* BlockAt(uintptr_t address)
{
    return reinterpret_cast<const void*>(address);
}

std::set<uintptr_t> Listed(const LargeBlockTable& table)
{
    std::set<uintptr_t> listed;
    // Returning true keeps the visit going to the last entry.
    table.ForEach([&](void* block) {
        listed.insert(reinterpret_cast<uintptr_t>(block));
        return true;
    });
    return listed;
}


// Random adds and takes by the writer and under the lock, checked against a set: addresses from
// a narrow range come back again and again, so probes run across removed and freed entries and
// the table is rebuilt as it fills.
TEST(LargeBlockTable, KeepsExactlyTheLiveBlocks)
{
    std::mutex lock;
    LargeBlockTable table {tkx::SystemHeap::CRuntime()};
    std::set<uintptr_t> live;
    std::mt19937 random(5);
    for (int step = 0; step < 100000; ++step) {
        // Gives one of 2000 addresses, the multiples of 16 from 16 to 32000.
        const uintptr_t address = 16 * (1 + random() % 2000);
        switch (random() % 5) {
        case 0:
        case 1:
        case 2:
            // The set decides first, so an address that is already live is not added a second
            // time.
            if (live.insert(address).second) {
                ASSERT_TRUE(table.Add(BlockAt(address), lock, false));
            }
            break;
        case 3:
            // Take must report whether the block was there; erase answers the same question for
            // the set and updates it. The writer passes true and takes no lock, while the branch
            // below holds the lock and passes false.
            ASSERT_EQ(table.Take(BlockAt(address), true), live.erase(address) == 1) << step;
            break;
        default: {
            std::lock_guard held(lock);
            ASSERT_EQ(table.Take(BlockAt(address), false), live.erase(address) == 1) << step;
        }
        }
        ASSERT_EQ(table.Contains(BlockAt(address)), live.count(address) == 1) << step;
        // Listing the whole table is slow, so it is compared only now and then.
        if (step % 997 == 0) {
            ASSERT_EQ(Listed(table), live) << step;
        }
    }
    ASSERT_EQ(Listed(table), live);
    for (const uintptr_t address : live)
        EXPECT_TRUE(table.Take(BlockAt(address), true));
    EXPECT_TRUE(Listed(table).empty());
}

TEST(LargeBlockTable, RefusedStorageAddsNothing)
{
    std::mutex lock;
    // This heap returns null for every request, so Add has to report failure and the empty table
    // must still answer lookups.
    LargeBlockTable table {{[](size_t) -> void* { return nullptr; }, [](void*) {}}};
    EXPECT_FALSE(table.Add(BlockAt(0x1000), lock, false));
    EXPECT_FALSE(table.Contains(BlockAt(0x1000)));
    EXPECT_FALSE(table.Take(BlockAt(0x1000), true));
}

TEST(LargeBlockTable, VisitStopsWhenAsked)
{
    std::mutex lock;
    LargeBlockTable table {tkx::SystemHeap::CRuntime()};
    for (uintptr_t address = 0x1000; address < 0x1100; address += 16)
        ASSERT_TRUE(table.Add(BlockAt(address), lock, false));
    int visited = 0;
    // The callback returns true for the first two blocks and false for the third, which ends the
    // visit with 13 of the 16 unseen.
    EXPECT_FALSE(table.ForEach([&](void*) { return ++visited < 3; }));
    EXPECT_EQ(visited, 3);
}

}  // namespace largeblocktabletest
