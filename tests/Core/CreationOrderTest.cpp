#include "Core/CreationOrder.h"

#include "Core/KernelAllocator.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace {

struct Item {
    int name = 0;
    tkx::CreationOrder made;
    const tkx::CreationOrder& Made() const { return made; }
};

}  // namespace

// Items made into slots from the highest address down, and a copy made last, walk in the order
// they were made, whatever the order of insertion and of their addresses.
TEST(CreationOrder, ASetWalksItemsInTheOrderTheyWereMadeNotByAddress)
{
    alignas(Item) std::array<std::byte, sizeof(Item) * 4> storage;
    Item* slot = reinterpret_cast<Item*>(storage.data());
    for (int k = 0; k < 4; ++k)
        new (slot + (3 - k)) Item{k};
    Item copy(slot[3]);
    copy.name = 4;

    tkx::Set<Item*, tkx::MadeEarlier> items;
    for (Item* item : {&copy, slot + 1, slot + 3, slot + 0, slot + 2})
        items.insert(item);
    std::vector<int> walked;
    for (const Item* item : items)
        walked.push_back(item->name);
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 3, 4}));

    Item later;
    later = copy;
    EXPECT_TRUE(copy.Made() < later.Made()) << "an assignment keeps the number its object drew";
    std::destroy_n(slot, 4);
}
