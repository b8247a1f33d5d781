#include "Engine/net/NetConnectAttempts.h"

#include "Engine/net/NetLimits.h"
#include "Engine/net/NetTime.h"

#include <algorithm>
#include <iterator>

namespace tkx {

namespace {

constexpr int16_t kEmpty = -1;

}  // namespace

NetEvictedAttempts::NetEvictedAttempts()
{
    std::fill(std::begin(m_buckets), std::end(m_buckets), kEmpty);
}

void NetEvictedAttempts::Put(const NetConnectAttempt& attempt)
{
    // A bucket still naming the entry given way finds another token there.
    m_attempts[m_next] = attempt;
    m_buckets[BucketOf(attempt.token)] = static_cast<int16_t>(m_next);
    m_next = (m_next + 1) % kCapacity;
}

bool NetEvictedAttempts::Take(uint16_t slot, const NetAddress& sender, const uint8_t* session, uint32_t token,
                              uint32_t now, NetConnectAttempt& attempt)
{
    int16_t& entry = m_buckets[BucketOf(token)];
    if (entry == kEmpty)
        return false;
    const NetConnectAttempt& held = m_attempts[entry];
    if (held.token != token || held.slot != slot || !(held.address == sender) || held.session[0] != session[0] ||
        held.session[1] != session[1])
        return false;
    entry = kEmpty;
    if (NetTimeDifference(now, held.startTime) >= kNetAttemptCompletionTime)
        return false;
    attempt = held;
    return true;
}

}  // namespace tkx
