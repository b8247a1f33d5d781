// One named debug counter of the application's counters (Engine/DebugCounters.h), shown by
// showCounters. The entry is found by name in the running application's counters the first
// time it is used after the application changed; without an application nothing is counted.
#pragma once
#include <cstdint>

namespace tkx {
class Counters;
struct CounterEntry;
}  // namespace tkx

namespace ai {

class DebugCounter {
public:
    explicit constexpr DebugCounter(const char* name) : m_name(name) {}

    // Registers the entry (integer kind) in the running application's counters.
    void Register();
    void Add(int32_t amount = 1);
    // Back to an integer count of 0.
    void Reset();
    // 0 without an application.
    int32_t Get();

private:
    tkx::CounterEntry* Entry();

    const char* m_name;
    tkx::Counters* m_counters = nullptr;
    uint32_t m_index = 0;
};

}  // namespace ai
