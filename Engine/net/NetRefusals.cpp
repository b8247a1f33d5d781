/*
 * Counts time per reason in intervals, and names each source once within one. Only a true result
 * from Note records the source.
 */
#include "Engine/net/NetRefusals.h"

#include "Engine/net/NetTime.h"

#include <algorithm>

namespace tkx {

namespace {

// Indexed by NetRefusal, so the order must follow the enum; a missing entry would be a null
// pointer, not a compile error.
constexpr const char* kNames[NET_REFUSAL_COUNT] = {
    "malformed datagram",
    "no such connection",
    "wrong sender",
    "wrong session or token",
    "compressed without a connection",
    "over the decode budget",
    "acknowledged time never sent",
    "request from an unanswerable address",
    "request with every slot taken",
    "attempt evicted",
    "attempt expired",
    "outgoing queue past its bound",
};

}  // namespace

const char* NetRefusalName(NetRefusal reason)
{
    return reason < NET_REFUSAL_COUNT ? kNames[reason] : "?";
}

bool NetRefusalLog::Note(NetRefusal reason, uint32_t source, uint32_t now)
{
    Interval& interval = m_intervals[reason];
    // The open flag tells a reason never noted from an interval that began at time 0.
    if (!interval.open || NetTimeDifference(now, interval.start) >= kInterval) {
        interval = Interval{};
        interval.open = true;
        interval.start = now;
    }
    const uint32_t* begin = interval.sources;
    const uint32_t* end = begin + interval.named;
    // Neither a repeat nor a ninth source extends the interval.
    if (interval.named == kSourcesPerInterval || std::find(begin, end, source) != end)
        return false;
    interval.sources[interval.named++] = source;
    return true;
}

}  // namespace tkx
