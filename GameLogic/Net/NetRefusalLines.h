// The lines of refusals of what peers sent: a peer can send refusals faster than anyone reads
// them, so each call site writes one for a connection at most once a minute, for at most a few
// connections a minute, and its next line counts the ones held back. The call sites are a fixed
// set, so what peers send does not grow the table.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <source_location>
#include <utility>

namespace ai {

class NetRefusalLines {
public:
    static constexpr uint32_t kInterval = 60000;
    static constexpr size_t kConnectionsPerInterval = 8;

    // Whether the refusal of the site and connection at now (milliseconds) gets a line; when it
    // does, heldBack is the number of the site's refusals that got none since its last line.
    bool Take(const std::source_location& site, int connection, uint32_t now, uint32_t& heldBack);

private:
    struct Interval {
        uint32_t start = 0;
        size_t named = 0;
        std::array<int, kConnectionsPerInterval> connections = {};
        uint32_t heldBack = 0;
    };
    std::map<std::pair<const char*, uint32_t>, Interval> m_sites;
};

}  // namespace ai
