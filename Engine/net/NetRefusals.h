// What a host refused or dropped of what remotes sent it, counted by reason: datagrams that fail
// a check, connection requests it cannot take, attempts it dropped and peers it gave up for
// their queue. The counters belong to the host's statistics; the log gets one line for a reason
// and a source at most once a minute (and names at most a few sources a minute for a reason),
// so that a flood from forged addresses neither goes unnoticed nor fills the log.
#pragma once
#include <cstdint>

namespace tkx {

enum NetRefusal : uint8_t {
    NET_REFUSED_MALFORMED,          // cut short, or a compressed area that does not decode
    NET_REFUSED_UNKNOWN_PEER,       // names no connection, or opens without a request
    NET_REFUSED_WRONG_SENDER,       // not from the connection's address and port
    NET_REFUSED_WRONG_VALUES,       // not the connection's session and token
    NET_REFUSED_COMPRESSED_STRANGER,  // compressed without a connection
    NET_REFUSED_DECODE_BUDGET,      // past the connection's budget for decoding
    NET_REFUSED_ACKNOWLEDGE_TIME,   // acknowledges a time the host never sent on the connection
    NET_REFUSED_UNANSWERABLE,       // a request from an address no answer can reach
    NET_REFUSED_SLOTS_TAKEN,        // a request while every slot holds a connection
    NET_DROPPED_ATTEMPT_EVICTED,    // an unanswered attempt's slot went to a newer request
    NET_DROPPED_ATTEMPT_EXPIRED,    // an attempt that was not completed in time
    NET_DROPPED_QUEUE_FULL,         // a peer given up: its outgoing queue passed the bound
    NET_REFUSAL_COUNT
};

// The reason in a few words, for the log and the statistics.
const char* NetRefusalName(NetRefusal reason);

struct NetRefusalStatistics {
    uint32_t counts[NET_REFUSAL_COUNT] = {};
};

class NetRefusalLog {
public:
    static constexpr uint32_t kInterval = 60000;
    static constexpr int kSourcesPerInterval = 8;

    // Whether this refusal gets a line: the first of its reason from the source (a host
    // address) in the reason's current minute, while the minute has named fewer than
    // kSourcesPerInterval sources.
    bool Note(NetRefusal reason, uint32_t source, uint32_t now);

private:
    struct Interval {
        uint32_t start = 0;
        bool open = false;
        int named = 0;
        uint32_t sources[kSourcesPerInterval] = {};
    };
    Interval m_intervals[NET_REFUSAL_COUNT];
};

}  // namespace tkx
