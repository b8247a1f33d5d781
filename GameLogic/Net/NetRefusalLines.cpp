/*
 * Limits refusal lines with one table entry per source file and line, which remembers the
 * connections already named in the running interval and counts the refusals that got no line.
 */
#include "GameLogic/Net/NetRefusalLines.h"

#include <algorithm>

namespace ai {

bool NetRefusalLines::Take(const std::source_location& site, int connection, uint32_t now, uint32_t& heldBack)
{
    const auto [found, fresh] = m_sites.try_emplace({site.file_name(), site.line()});
    Interval& interval = found->second;
    // The unsigned difference stays right when the millisecond timer wraps past zero.
    if (!fresh && now - interval.start >= kInterval) {
        // The held-back count outlives the interval, so the next line can still report it.
        const uint32_t carried = interval.heldBack;
        interval = Interval{};
        interval.heldBack = carried;
    }
    if (fresh || interval.named == 0)
        interval.start = now;
    const auto begin = interval.connections.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(interval.named);
    if (interval.named == kConnectionsPerInterval || std::find(begin, end, connection) != end) {
        ++interval.heldBack;
        return false;
    }
    interval.connections[interval.named++] = connection;
    heldBack = std::exchange(interval.heldBack, 0);
    return true;
}

}  // namespace ai
