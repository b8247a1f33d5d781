// The connection attempts a host took out of their slots before they were completed (for newer
// requests, or at the end of their lifetime), kept a while so that a requester that got the
// answer can still complete: an attempt costs its slot only while no newer request needs it,
// and a flood of forged requests, which never complete, cannot keep out a requester that does.
// A fixed ring, the oldest giving way when it is full, found by the token of the answer (or by
// the requester and session of a request that comes again); an
// attempt is good for kNetAttemptCompletionTime from its request. A flood must evict kCapacity attempts within a round
// trip of the requester to push its attempt out.
#pragma once
#include "Engine/net/NetAddress.h"
#include "Engine/net/NetWireFormat.h"

#include <cstdint>

namespace tkx {

// What a slot in NetPeer's handshake state holds of its request, to set a slot up again.
struct NetConnectAttempt {
    NetAddress address;
    uint8_t session[2] = {};
    uint32_t token = 0;      // the accepting host's, which its answer carried
    uint16_t slot = 0;       // the slot its answer named
    uint32_t startTime = 0;  // when the request was taken
    NetConnectBody request{};
};

class NetEvictedAttempts {
public:
    static constexpr int kCapacity = 2048;

    NetEvictedAttempts();

    void Put(const NetConnectAttempt& attempt);
    // Takes out the attempt that a datagram to the slot, with the session and token, from the
    // sender completes, unless it expired; false when there is none.
    bool Take(uint16_t slot, const NetAddress& sender, const uint8_t* session, uint32_t token, uint32_t now,
              NetConnectAttempt& attempt);
    // Takes out the attempt whose request came again from its requester (the same session),
    // unless it expired; false when there is none.
    bool TakeRepeated(const NetAddress& sender, const uint8_t* session, uint32_t now, NetConnectAttempt& attempt);

private:
    // Ring entries by the low bits of their tokens (random), and by their requesters: a newer
    // attempt that falls into the same bucket hides an older one, which is then lost like one
    // pushed out of the ring.
    static constexpr int kBuckets = 2 * kCapacity;
    static int BucketOf(uint32_t token) { return static_cast<int>(token & (kBuckets - 1)); }
    static int RequesterBucketOf(const NetAddress& sender, const uint8_t* session);
    // Takes the entry out of both its buckets; false when it expired.
    bool TakeEntry(int16_t entry, uint32_t now, NetConnectAttempt& attempt);

    NetConnectAttempt m_attempts[kCapacity];
    int16_t m_buckets[kBuckets];
    int16_t m_requesterBuckets[kBuckets];
    int m_next = 0;
};

}  // namespace tkx
