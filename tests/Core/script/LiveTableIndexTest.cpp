// The index of live object tables against a std::map doing the same inserts and erases: erasing
// from the middle of probe runs and growing must lose and invent no entry.
#include "Core/script/LiveTableIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

const void* Address(uintptr_t n)
{
    return reinterpret_cast<const void*>(0x10000 + n * 64);
}

Object* Value(uintptr_t n)
{
    return reinterpret_cast<Object*>(0x900000 + n);
}

TEST(LiveTableIndex, AgreesWithAMapThroughInsertsErasesAndGrowth)
{
    tkx::LiveTableIndex index;
    std::map<const void*, Object*> expected;
    std::mt19937 random(46);
    for (int step = 0; step < 20000; ++step) {
        const uintptr_t n = random() % 700;
        if (random() % 3 == 0) {
            index.Erase(Address(n));
            expected.erase(Address(n));
        } else {
            index.Insert(Address(n), Value(n + step));
            expected[Address(n)] = Value(n + step);
        }
        if (step % 1000 == 0 || step > 19900) {
            ASSERT_EQ(index.Size(), expected.size()) << step;
            for (uintptr_t k = 0; k < 700; ++k) {
                const auto found = expected.find(Address(k));
                ASSERT_EQ(index.Find(Address(k)), found == expected.end() ? nullptr : found->second)
                    << "step " << step << " key " << k;
            }
        }
    }
    EXPECT_EQ(index.Find(nullptr), nullptr);
    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find(Address(1)), nullptr);
}

}  // namespace
