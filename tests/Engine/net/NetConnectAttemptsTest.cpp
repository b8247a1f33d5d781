/*
 * Checks the store that keeps connection attempts so that a late completion can still be matched
 * to one. Attempt derives an entry's fields from its token, and Take looks the entry up by those
 * fields and confirms what came back. Each test puts entries in first and passes the time by hand.
 */
#include "Engine/net/NetConnectAttempts.h"
#include "Engine/net/NetLimits.h"

#include <gtest/gtest.h>

namespace {

using tkx::NetConnectAttempt;
using tkx::NetEvictedAttempts;

// Token 0x1234 gives port 5660, first session byte 0x34 and slot 4.
NetConnectAttempt Attempt(uint32_t token, uint32_t startTime)
{
    NetConnectAttempt attempt;
    attempt.address.host = 0x0100007F;
    attempt.address.port = static_cast<uint16_t>(1000 + token % 50000);
    attempt.session[0] = static_cast<uint8_t>(token);
    attempt.session[1] = 7;
    attempt.token = token;
    attempt.slot = static_cast<uint16_t>(token % 8);
    attempt.startTime = startTime;
    attempt.request.channelCount = 2;
    return attempt;
}

bool Take(NetEvictedAttempts& attempts, const NetConnectAttempt& as, uint32_t now)
{
    NetConnectAttempt taken;
    return attempts.Take(as.slot, as.address, as.session, as.token, now, taken) && taken.token == as.token &&
           taken.request.channelCount == 2;
}

TEST(NetEvictedAttempts, AnAttemptIsTakenOnceByItsOwnValuesWithinItsLifetime)
{
    NetEvictedAttempts attempts;
    const NetConnectAttempt kept = Attempt(0x1234, 1000);
    attempts.Put(kept);
    NetConnectAttempt other = kept;
    // The unary plus turns each lambda into a function pointer, so that the list has one element
    // type. These failed takes must leave the entry in place for the matching take below.
    for (auto change : {+[](NetConnectAttempt& a) { ++a.slot; }, +[](NetConnectAttempt& a) { ++a.address.port; },
                        +[](NetConnectAttempt& a) { ++a.session[1]; }, +[](NetConnectAttempt& a) { ++a.token; }}) {
        other = kept;
        change(other);
        EXPECT_FALSE(Take(attempts, other, 1000));
    }
    EXPECT_TRUE(Take(attempts, kept, 1000 + tkx::kNetAttemptCompletionTime - 1));
    // At 1001 the entry would still be young enough, so the earlier take is what makes this one
    // fail.
    EXPECT_FALSE(Take(attempts, kept, 1001));

    const NetConnectAttempt late = Attempt(0x5678, 1000);
    attempts.Put(late);
    EXPECT_FALSE(Take(attempts, late, 1000 + tkx::kNetAttemptCompletionTime));
}

TEST(NetEvictedAttempts, TheOldestGivesWayWhenTheRingIsFull)
{
    NetEvictedAttempts attempts;
    // Start times are equal, so the order of putting decides which entry is the oldest.
    for (uint32_t i = 1; i <= NetEvictedAttempts::kCapacity + 1; ++i)
        attempts.Put(Attempt(i, 1000));
    EXPECT_FALSE(Take(attempts, Attempt(1, 1000), 1000));
    EXPECT_TRUE(Take(attempts, Attempt(2, 1000), 1000));
    EXPECT_TRUE(Take(attempts, Attempt(NetEvictedAttempts::kCapacity + 1, 1000), 1000));
}

}  // namespace
