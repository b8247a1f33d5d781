/*
 * Stores evicted attempts in a ring with two bucket indexes over it, one by token and one by
 * requester and session. Put overwrites the oldest place and points both buckets at it; Take and
 * TakeRepeated look in one bucket, compare the whole identity and leave the removal to TakeEntry.
 * A bucket is only a hint, so a stale one must be caught by that comparison.
 */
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
    std::fill(std::begin(m_requesterBuckets), std::end(m_requesterBuckets), kEmpty);
}

int NetEvictedAttempts::RequesterBucketOf(const NetAddress& sender, const uint8_t* session)
{
    const uint32_t requester = uint32_t{sender.port} << 16 | uint32_t{session[0]} << 8 | session[1];
    const uint32_t key = sender.host * 2654435761u ^ requester;
    // Only the low 12 bits pick the bucket, so the shift folds higher bits of the key into them.
    // The mask works because kBuckets is a power of two.
    return static_cast<int>((key ^ key >> 15) & (kBuckets - 1));
}

void NetEvictedAttempts::Put(const NetConnectAttempt& attempt)
{
    // A bucket still naming the entry given way finds another attempt there.
    m_attempts[m_next] = attempt;
    m_buckets[BucketOf(attempt.token)] = static_cast<int16_t>(m_next);
    m_requesterBuckets[RequesterBucketOf(attempt.address, attempt.session)] = static_cast<int16_t>(m_next);
    m_next = (m_next + 1) % kCapacity;
}

bool NetEvictedAttempts::TakeEntry(int16_t entry, uint32_t now, NetConnectAttempt& attempt)
{
    const NetConnectAttempt& held = m_attempts[entry];
    int16_t* buckets[] = {&m_buckets[BucketOf(held.token)],
                          &m_requesterBuckets[RequesterBucketOf(held.address, held.session)]};
    // A newer attempt may have taken over one of the buckets, and that one must keep its entry.
    for (int16_t* bucket : buckets)
        if (*bucket == entry)
            *bucket = kEmpty;
    // An expired attempt is already unlinked here, so it cannot be found again.
    if (NetTimeDifference(now, held.startTime) >= kNetAttemptCompletionTime)
        return false;
    attempt = held;
    return true;
}

bool NetEvictedAttempts::Take(uint16_t slot, const NetAddress& sender, const uint8_t* session, uint32_t token,
                              uint32_t now, NetConnectAttempt& attempt)
{
    const int16_t entry = m_buckets[BucketOf(token)];
    if (entry == kEmpty)
        return false;
    const NetConnectAttempt& held = m_attempts[entry];
    // Tokens 0x1005 and 0x2005 share bucket 5, so the token itself is compared too.
    if (held.token != token || held.slot != slot || !(held.address == sender) || held.session[0] != session[0] ||
        held.session[1] != session[1])
        return false;
    return TakeEntry(entry, now, attempt);
}

bool NetEvictedAttempts::TakeRepeated(const NetAddress& sender, const uint8_t* session, uint32_t now,
                                      NetConnectAttempt& attempt)
{
    const int16_t entry = m_requesterBuckets[RequesterBucketOf(sender, session)];
    if (entry == kEmpty)
        return false;
    const NetConnectAttempt& held = m_attempts[entry];
    if (!(held.address == sender) || held.session[0] != session[0] || held.session[1] != session[1])
        return false;
    return TakeEntry(entry, now, attempt);
}

}  // namespace tkx
