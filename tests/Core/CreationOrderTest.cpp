#include "Core/CreationOrder.h"

#include "Core/KernelAllocator.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace {

struct MadeItem {
    explicit MadeItem(int itemName = 0) : name(itemName) {}
    int name;
    tkx::CreationOrder made;
    const tkx::CreationOrder& Made() const { return made; }
};

}  // namespace

// Items made into slots from the highest address down, and a copy made last, walk in the order
// they were made, whatever the order of insertion and of their addresses.
TEST(CreationOrder, ASetWalksItemsInTheOrderTheyWereMadeNotByAddress)
{
    alignas(MadeItem) std::array<std::byte, sizeof(MadeItem) * 4> storage;
    MadeItem* slot = reinterpret_cast<MadeItem*>(storage.data());
    for (int k = 0; k < 4; ++k)
        new (slot + (3 - k)) MadeItem(k);
    MadeItem copy(slot[3]);
    copy.name = 4;

    tkx::Set<MadeItem*, tkx::MadeEarlier> items;
    for (MadeItem* item : {&copy, slot + 1, slot + 3, slot + 0, slot + 2})
        items.insert(item);
    std::vector<int> walked;
    for (const MadeItem* item : items)
        walked.push_back(item->name);
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 3, 4}));

    MadeItem later;
    later = copy;
    EXPECT_TRUE(copy.Made() < later.Made()) << "an assignment keeps the number its object drew";
    std::destroy_n(slot, 4);
}
