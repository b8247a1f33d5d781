#include "Core/memoryMan/SmallChunkMap.h"

#include "Core/memoryMan/BlockLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

using tkx::SmallChunkMap;
using tkx::ThreadHeap;
namespace memory = tkx::memory;

namespace {

constexpr uintptr_t kPage = 4096;

// Chunks of two heaps laid out in five pages so that pages hold a chunk's end, a gap and the
// next chunk's start, of the same heap and of the other one:
//   A (first heap)  page 0 + 0x100 .. page 1 + 0x300
//   B (second heap) page 1 + 0x800 .. page 2 + 0x400
//   C (first heap)  page 2 + 0xA00 .. page 3
//   D (second heap) page 3         .. page 4 + 0x10
class SmallChunkMapTest : public ::testing::Test {
protected:
    SmallChunkMapTest()
    {
        Enter(0x100, kPage + 0x300, first);
        Enter(kPage + 0x800, 2 * kPage + 0x400, second);
        Enter(2 * kPage + 0xA00, 3 * kPage, first);
        Enter(3 * kPage, 4 * kPage + 0x10, second);
    }
    ~SmallChunkMapTest() override { std::free(pages); }

    void Enter(uintptr_t start, uintptr_t end, ThreadHeap* heap)
    {
        auto* chunk = reinterpret_cast<memory::ChunkHeader*>(At(start));
        chunk->slotCount = 1;
        chunk->stride = static_cast<uint32_t>(end - start - sizeof(memory::ChunkHeader));
        chunk->heap = heap;
        ASSERT_TRUE(map.Add(chunk));
    }
    char* At(uintptr_t offset) const { return pages + offset; }

    alignas(16) char firstHeap[16] = {}, secondHeap[16] = {};
    ThreadHeap* const first = reinterpret_cast<ThreadHeap*>(firstHeap);
    ThreadHeap* const second = reinterpret_cast<ThreadHeap*>(secondHeap);
    char* const pages = static_cast<char*>(std::aligned_alloc(kPage, 6 * kPage));
    SmallChunkMap map {tkx::SystemHeap::CRuntime()};
};

TEST_F(SmallChunkMapTest, AddressesFindTheHeapOfTheChunkHoldingThem)
{
    struct Case {
        uintptr_t offset;
        int heap;  // 0 none, 1 first, 2 second
    };
    const Case cases[] = {
        {0, 0},         {0xFF, 0},      {0x100, 1},     {kPage + 0x2FF, 1}, {kPage + 0x300, 0},
        {kPage + 0x7FF, 0}, {kPage + 0x800, 2}, {2 * kPage + 0x3FF, 2}, {2 * kPage + 0x400, 0},
        {2 * kPage + 0x9FF, 0}, {2 * kPage + 0xA00, 1}, {3 * kPage - 1, 1}, {3 * kPage, 2},
        {4 * kPage - 1, 2}, {4 * kPage + 0xF, 2}, {4 * kPage + 0x10, 0}, {5 * kPage, 0},
    };
    ThreadHeap* const heaps[] = {nullptr, first, second};
    SmallChunkMap::Hint moving;
    for (const Case& c : cases) {
        const char* address = At(c.offset);
        EXPECT_EQ(map.Find(address), heaps[c.heap]) << std::hex << c.offset;
        for (int h = 1; h <= 2; ++h) {
            SmallChunkMap::Hint fresh;
            const uintptr_t key = SmallChunkMap::KeyOf(heaps[h]);
            EXPECT_EQ(map.Holds(address, fresh, key), c.heap == h) << std::hex << c.offset << " heap " << h;
            EXPECT_EQ(map.Holds(address, moving, key), c.heap == h) << std::hex << c.offset << " heap " << h;
        }
    }
}

TEST_F(SmallChunkMapTest, AddressesOutsideEveryLeafAreNobodys)
{
    const uintptr_t outside[] = {16, uintptr_t(1) << 40, uintptr_t(1) << 50, ~uintptr_t(15)};
    SmallChunkMap::Hint hint;
    for (uintptr_t at : outside) {
        const auto* address = reinterpret_cast<const void*>(at);
        EXPECT_EQ(map.Find(address), nullptr) << std::hex << at;
        EXPECT_FALSE(map.Holds(address, hint, SmallChunkMap::KeyOf(first))) << std::hex << at;
    }
}

}  // namespace
