#include "Core/Random.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

namespace tkx {

namespace {
// The linear congruential generator of the C standard's sample rand(), whose 15-bit output
// the game's formulas were written for. Atomic so that a draw from another thread is no race.
std::atomic<uint32_t> g_state {1};

uint32_t Step(uint32_t state) { return state * 1103515245u + 12345u; }
}  // namespace

int Rand()
{
    uint32_t state = g_state.load(std::memory_order_relaxed);
    uint32_t next = Step(state);
    while (!g_state.compare_exchange_weak(state, next, std::memory_order_relaxed))
        next = Step(state);
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void SRand(unsigned seed)
{
    g_state.store(seed, std::memory_order_relaxed);
}

int RandomBelow(int n)
{
    // In 64 bits: n * 32767 overflows an int for large n.
    return static_cast<int>((static_cast<int64_t>(n) * Rand()) >> 15);
}

float RandomInRange(float min, float max)
{
    const float value = min + static_cast<float>(Rand()) * (1.0f / kRandMax) * (max - min);
    // Rounding can carry the top draw one step past max.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int RandomInt(int a, int b)
{
    if (b < a)
        std::swap(a, b);
    // In 64 bits: the span of [INT_MIN, INT_MAX] does not fit an int.
    const int64_t span = static_cast<int64_t>(b) - a + 1;
    return static_cast<int>(a + Rand() % span);
}

}  // namespace tkx
