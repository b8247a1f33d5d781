/*
 * Drives the heap of item numbers through pushes, pops and moves up, and checks the order in which
 * the items come out. The heap reads keys from an array the test owns and, if given one, writes
 * each item's slot into a position array. Both arrays are declared before the heap, which works on
 * them through raw pointers.
 */
#include "GameLogic/IndexHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace indexheaptest {

// Empties the heap, since the loop ends only when PopMin returns false.
std::vector<uint32_t> PoppedKeys(ai::IndexHeap& heap, const std::vector<uint32_t>& keys)
{
    std::vector<uint32_t> popped;
    for (int32_t item = 0; heap.PopMin(item);)
        popped.push_back(keys[size_t(item)]);
    return popped;
}

TEST(IndexHeap, PopsItemsInTheOrderOfTheirKeys)
{
    // 0xFFFFFFFF must come out last, so keys have to compare as unsigned; as a signed value it
    // would be -1 and come first.
    const std::vector<uint32_t> keys = {5, 3, 4, 1, 2, 0xFFFFFFFFu, 0};
    std::vector<int32_t> positions(keys.size(), -1);
    ai::IndexHeap heap(2, uint32_t(keys.size()), positions.data(), keys.data());
    for (int32_t item = 0; item < int32_t(keys.size()); ++item)
        heap.Push(item);
    std::vector<int32_t> slots = positions;
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}), slots) << "every item has a slot of its own";
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 0xFFFFFFFFu}), PoppedKeys(heap, keys));
    int32_t item = 42;
    EXPECT_FALSE(heap.PopMin(item));
    EXPECT_EQ(42, item);
}

TEST(IndexHeap, ALoweredKeyMovesUpFromItsRecordedSlot)
{
    std::vector<uint32_t> keys = {50, 30, 40, 10, 20};
    std::vector<int32_t> positions(keys.size(), -1);
    ai::IndexHeap heap(2, uint32_t(keys.size()), positions.data(), keys.data());
    for (int32_t item = 0; item < 5; ++item)
        heap.Push(item);
    keys[0] = 15;
    heap.SiftUp(0, uint32_t(positions[0]));
    // The slot of item 2 is read only now, because the move of item 0 rewrites the slots of the
    // items it passes.
    keys[2] = 5;
    heap.SiftUp(2, uint32_t(positions[2]));
    EXPECT_EQ((std::vector<uint32_t>{5, 10, 15, 20, 30}), PoppedKeys(heap, keys));
}

TEST(IndexHeap, AnEqualKeyStopsTheMoveUpAndDown)
{
    const std::vector<uint32_t> keys = {7, 7, 7, 3};
    std::vector<int32_t> positions(keys.size(), -1);
    ai::IndexHeap heap(2, 4, positions.data(), keys.data());
    heap.Push(0);
    heap.Push(1);
    heap.Push(2);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, -1}), positions);
    heap.Push(3);
    EXPECT_EQ(0, positions[3]);
    // The argument is a slot, not an item: slot 3 is the last of four. 0 can mean "none" because
    // the root is nobody's child.
    EXPECT_EQ(0u, heap.MinChild(3)) << "a leaf has no child";
    int32_t item = -1;
    ASSERT_TRUE(heap.PopMin(item));
    EXPECT_EQ(3, item);
    // The last item, moved to the root, stays there above its children of the same key.
    ASSERT_TRUE(heap.PopMin(item));
    EXPECT_EQ(1, item);
}

TEST(IndexHeap, WorksWithoutAPositionArray)
{
    const std::vector<uint32_t> keys = {9, 2, 5};
    ai::IndexHeap heap(2, 3, nullptr, keys.data());
    for (int32_t item = 0; item < 3; ++item)
        heap.Push(item);
    EXPECT_EQ((std::vector<uint32_t>{2, 5, 9}), PoppedKeys(heap, keys));
}

}  // namespace indexheaptest
