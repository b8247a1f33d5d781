/*
 * Checks how a pool hands out items, takes them back, grows and cleans up. A released item goes to
 * a free list and is handed out again as it was, without being constructed anew. Release also
 * clears the caller's pointer, so the tests keep a copy wherever they need the item afterwards.
 */
#include "Core/PoolManager.h"

#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Counts its living instances so that tests can see deletions. The pool writes each item's number
// into m_poolIndex.
struct Item {
    static inline int live = 0;
    Item() { ++live; }
    ~Item() { --live; }
    int value = 0;
    int m_poolIndex = -1;
};

using Pool = tkx::PoolManager<Item>;
}  // namespace

TEST(PoolManager, ReleaseThenGetGivesTheSameItemBack)
{
    Pool pool(3);
    pool.Init();
    EXPECT_EQ(pool.GetCount(), 3u);
    EXPECT_EQ(pool.GetFreeCount(), 3u);

    Item* first = pool.Get();
    Item* second = pool.Get();
    ASSERT_NE(first, second);
    first->value = 7;
    Item* kept = first;
    pool.Release(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(pool.Get(), kept);
    EXPECT_EQ(kept->value, 7);

    // Past the initial items the pool grows, each new item numbered after the last.
    Item* third = pool.Get();
    // The three initial items are all out by now, so this call makes a fourth, with index 3.
    Item* grown = pool.Get();
    EXPECT_EQ(pool.GetCount(), 4u);
    EXPECT_EQ(grown->m_poolIndex, 3);
    EXPECT_NE(third, grown);
}

TEST(PoolManager, ItemsOutliveOnlyAPoolThatDoesNotOwnThem)
{
    const int before = Item::live;
    {
        // Works without Init: Get creates items on demand.
        Pool owning;
        owning.Get();
        Item* released = owning.Get();
        owning.Release(released);
        // A released item stays alive in the pool, so both still count.
        EXPECT_EQ(Item::live, before + 2);
    }
    EXPECT_EQ(Item::live, before);

    Item* survivor = nullptr;
    {
        Pool borrowing(0, false);
        survivor = borrowing.Get();
        survivor->value = 5;
    }
    EXPECT_EQ(Item::live, before + 1);
    EXPECT_EQ(survivor->value, 5);
    // With ownership off, the items outlive the pool and whoever holds them has to destroy them.
    Pool::DestroyItem(survivor);
    EXPECT_EQ(Item::live, before);
}

TEST(PoolManager, ForeignDoubleAndNullReleasesChangeNothing)
{
    test::AssertRecorder asserts;
    Pool pool;
    Pool other;
    Item* item = pool.Get();
    Item* copy = item;
    pool.Release(item);
    pool.Release(copy);
    Item* foreign = other.Get();
    Item* foreignCopy = foreign;
    pool.Release(foreign);
    Item* none = nullptr;
    pool.Release(none);
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"item is not released twice", "item belongs to this pool"}));
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    // The pointer is cleared even though the release was refused.
    EXPECT_EQ(foreign, nullptr);
    // The foreign item is still its own pool's, handed out and not free there.
    EXPECT_EQ(other.GetFreeCount(), 0u);
    other.Release(foreignCopy);
    EXPECT_EQ(other.GetFreeCount(), 1u);

    asserts.clear();
    pool.Init();
    pool.Init();
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"!m_bInited"}));
}
