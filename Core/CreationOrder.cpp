/*
 * One atomic counter supplies the numbers, so concurrent constructors never draw duplicates.
 */
#include "Core/CreationOrder.h"

#include <atomic>

namespace tkx {

namespace {
std::atomic<uint64_t> g_made{0};
}  // namespace

CreationOrder::CreationOrder() : m_number(g_made.fetch_add(1, std::memory_order_relaxed)) {}

}  // namespace tkx
