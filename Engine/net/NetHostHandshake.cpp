// The connection state machine of the host: opening a connection, the handlers of the eleven
// message kinds, round-trip and throttle bookkeeping on acknowledgements, resends and giving up
// a peer that stopped answering, and the slots of connection attempts.
#include "Engine/net/NetHost.h"

#include "Engine/net/NetLimits.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "Engine/net/NetTime.h"
#include "platform/net/SystemRandom.h"

#include <algorithm>

namespace tkx {

namespace {

// Giving up: no acknowledgement for this long since the first resend, or this long once a
// message's time-out has grown to its limit.
constexpr uint32_t kGiveUpAfter = 30000;
constexpr uint32_t kGiveUpAtLimitAfter = 5000;
// The request, and the answer, is the first message of a fresh slot's connection channel.
constexpr uint32_t kConnectSequence = 1;

uint32_t ClampWindow(uint64_t window)
{
    return static_cast<uint32_t>(std::clamp<uint64_t>(window, kNetMinimumWindow, kNetMaximumWindow));
}

uint16_t ClampMtu(uint32_t mtu)
{
    return static_cast<uint16_t>(std::clamp<uint32_t>(mtu, kNetMinimumMtu, kNetMaximumMtu));
}

// The window a host with this much bandwidth offers: full when unlimited.
uint32_t WindowForBandwidth(uint32_t bandwidth)
{
    return bandwidth == 0 ? kNetMaximumWindow : ClampWindow(uint64_t{bandwidth >> 16} * 4096);
}

// A token that a remote must have read from this host to know: drawn from the system's random
// source, and never 0, which a connection request carries.
bool DrawToken(uint32_t& token)
{
    do {
        if (!platform::FillSystemRandom(&token, sizeof token))
            return false;
    } while (token == 0);
    return true;
}

bool SameThrottle(const NetPeer& peer, const NetConnectBody& body)
{
    return peer.packetThrottleInterval == body.throttleInterval &&
           peer.packetThrottleAcceleration == body.throttleAcceleration &&
           peer.packetThrottleDeceleration == body.throttleDeceleration;
}

NetMessage ConnectMessage(uint8_t kind, const NetPeer& peer, uint32_t window, uint8_t channelCount,
                          uint32_t incomingBandwidth, uint32_t outgoingBandwidth)
{
    NetMessage message;
    message.header = {kind, kNetConnectionChannel, NET_MSG_FLAG_ACKNOWLEDGE,
                      static_cast<uint16_t>(NetMessageFixedSize(kind)), 0};
    message.connect = {peer.incomingPeerId,          peer.mtu,
                       static_cast<uint16_t>(window), channelCount,
                       incomingBandwidth,            outgoingBandwidth,
                       peer.packetThrottleInterval,  peer.packetThrottleAcceleration,
                       peer.packetThrottleDeceleration, peer.incomingToken};
    return message;
}

// What the slot keeps of its attempt's request, to set a slot up for it again.
NetConnectAttempt AttemptOf(const NetPeer& peer)
{
    NetConnectAttempt attempt;
    attempt.address = peer.address;
    attempt.session[0] = peer.session[0];
    attempt.session[1] = peer.session[1];
    attempt.token = peer.incomingToken;
    attempt.slot = peer.incomingPeerId;
    attempt.startTime = peer.connectTime;
    attempt.request = {peer.outgoingPeerId,
                       peer.mtu,
                       peer.windowSize,
                       static_cast<uint8_t>(peer.GetChannelCount()),
                       peer.incomingBandwidth,
                       peer.outgoingBandwidth,
                       peer.packetThrottleInterval,
                       peer.packetThrottleAcceleration,
                       peer.packetThrottleDeceleration,
                       peer.outgoingToken};
    return attempt;
}

}  // namespace

uint32_t NetWindowSize(uint32_t a, uint32_t b)
{
    if (a == 0 && b == 0)
        return kNetMaximumWindow;
    return ClampWindow(uint64_t{std::min(a, b) >> 16} * 4096);
}

const NetHost::Handler NetHost::kHandlers[NET_MSG_KIND_COUNT] = {
    nullptr,
    &NetHost::HandleAcknowledge,
    &NetHost::HandleConnect,
    &NetHost::HandleVerifyConnect,
    &NetHost::HandleDisconnect,
    &NetHost::HandlePing,
    &NetHost::HandleSendReliable,
    &NetHost::HandleSendUnreliable,
    &NetHost::HandleSendUnsequenced,
    &NetHost::HandleSendFragment,
    &NetHost::HandleBandwidthLimit,
    &NetHost::HandleThrottleConfigure,
};

NetPeer* NetHost::FindFreeSlot() const
{
    for (int i = 0; i < m_peerCount; ++i) {
        if (m_peers[i]->state == NET_PEER_DISCONNECTED)
            return m_peers[i];
    }
    return nullptr;
}

NetPeer* NetHost::Connect(const NetAddress& address, uint32_t channelCount)
{
    channelCount = std::clamp<uint32_t>(channelCount, 1, 255);
    NetPeer* free = FindFreeSlot();
    if (!free)
        return nullptr;
    NetPeer& peer = *free;
    // The session bytes and the token guard the connection: they must not be predictable.
    if (!platform::FillSystemRandom(peer.session, sizeof(peer.session)) || !DrawToken(peer.incomingToken))
        return nullptr;
    peer.state = NET_PEER_CONNECTING;
    peer.connectTime = NetTimeGet();
    peer.address = address;
    peer.SetupChannels(channelCount);
    peer.QueueOutgoingCommand(ConnectMessage(NET_MSG_CONNECT, peer, WindowForBandwidth(m_outgoingBandwidth),
                                             static_cast<uint8_t>(channelCount), m_incomingBandwidth,
                                             m_outgoingBandwidth),
                              nullptr, 0, 0);
    return &peer;
}

void NetHost::NotifyConnect(NetPeer& peer, NetEventList& events)
{
    m_recalculateBandwidthLimits = true;
    peer.state = NET_PEER_CONNECTED;
    events.push_back({NET_EVENT_CONNECT, &peer, kNetConnectionChannel, 0, nullptr});
}

void NetHost::NotifyDisconnect(NetPeer& peer, NetEventList& events)
{
    if (peer.state >= NET_PEER_CONNECTED) {
        m_recalculateBandwidthLimits = true;
        events.push_back({NET_EVENT_DISCONNECT, &peer, kNetConnectionChannel, 0, nullptr});
    }
    peer.Reset();
}

bool NetHost::CheckTimeouts(NetPeer& peer, NetEventList& events)
{
    auto it = peer.sentReliableCommands.begin();
    while (it != peer.sentReliableCommands.end()) {
        NetOutgoingCommand* command = *it;
        if (NetTimeDifference(m_serviceTime, command->sentTime) < command->roundTripTimeout) {
            ++it;
            continue;
        }
        if (peer.earliestTimeout == 0 || NetTimeLess(command->sentTime, peer.earliestTimeout))
            peer.earliestTimeout = command->sentTime;
        if (peer.earliestTimeout != 0) {
            const uint32_t silent = NetTimeDifference(m_serviceTime, peer.earliestTimeout);
            if (silent >= kGiveUpAfter ||
                (command->roundTripTimeout >= command->roundTripTimeoutLimit && silent >= kGiveUpAtLimitAfter)) {
                NotifyDisconnect(peer, events);
                return true;
            }
        }
        if (command->payload)
            peer.reliableDataInTransit -= std::min<uint32_t>(peer.reliableDataInTransit, command->fragmentLength);
        ++peer.packetsLost;
        if (command->message.header.kind != NET_MSG_CONNECT)
            command->roundTripTimeout = std::min<uint32_t>(command->roundTripTimeout, kNetTimeWindow / 2) * 2;
        it = peer.sentReliableCommands.erase(it);
        peer.outgoingReliableCommands.push_front(command);
    }
    peer.UpdateNextTimeout();
    return false;
}

bool NetHost::HandleAcknowledge(ReceivedMessage& received)
{
    NetPeer& peer = *received.peer;
    const uint32_t sentTime = received.message.acknowledge.receivedSentTime;
    // Only a time this host can have sent on the connection: none lies ahead, none before the
    // attempt began. Any other would make the round trip, and the time-outs, what the remote
    // says. (Ages in unsigned milliseconds compare right for connections up to 49 days old.)
    if (NetTimeLess(m_serviceTime, sentTime) || m_serviceTime - sentTime > m_serviceTime - peer.connectTime) {
        NoteRefusal(NET_REFUSED_ACKNOWLEDGE_TIME, peer.address);
        return false;
    }
    peer.lastReceiveTime = m_serviceTime;
    peer.earliestTimeout = 0;
    const uint32_t sample = NetTimeDifference(m_serviceTime, sentTime);
    peer.Throttle(sample);

    peer.roundTripTimeVariance -= peer.roundTripTimeVariance / 4;
    if (!peer.roundTripMeasured) {
        // The default estimate is far from a LAN's round trip: decaying from it, every loss of
        // the handshake's exchanges would wait about a second for its resend.
        peer.roundTripTime = sample;
        peer.roundTripTimeVariance = sample / 2;
        peer.roundTripMeasured = true;
    } else if (sample >= peer.roundTripTime) {
        peer.roundTripTime += (sample - peer.roundTripTime) / 8;
        peer.roundTripTimeVariance += (sample - peer.roundTripTime) / 4;
    } else {
        peer.roundTripTime -= (peer.roundTripTime - sample) / 8;
        peer.roundTripTimeVariance += (peer.roundTripTime - sample) / 4;
    }
    peer.lowestRoundTripTime = std::min(peer.lowestRoundTripTime, peer.roundTripTime);
    peer.highestRoundTripTimeVariance = std::max(peer.highestRoundTripTimeVariance, peer.roundTripTimeVariance);
    if (peer.packetThrottleEpoch == 0 ||
        NetTimeDifference(m_serviceTime, peer.packetThrottleEpoch) >= peer.packetThrottleInterval) {
        peer.lastRoundTripTime = peer.lowestRoundTripTime;
        peer.lastRoundTripTimeVariance = peer.highestRoundTripTimeVariance;
        peer.lowestRoundTripTime = peer.roundTripTime;
        peer.highestRoundTripTimeVariance = peer.roundTripTimeVariance;
        peer.packetThrottleEpoch = m_serviceTime;
    }

    const uint8_t kind = peer.RemoveSentReliableCommand(received.message.acknowledge.receivedReliableSequence,
                                                        received.message.header.channel);
    if (peer.state == NET_PEER_ACKNOWLEDGING_CONNECT && kind == NET_MSG_VERIFY_CONNECT) {
        NotifyConnect(peer, received.events);
        return true;
    }
    if (peer.state == NET_PEER_DISCONNECTING && kind == NET_MSG_DISCONNECT) {
        NotifyDisconnect(peer, received.events);
        return true;
    }
    return false;
}

bool NetHost::HandleConnect(ReceivedMessage& received)
{
    const NetConnectBody& request = received.message.connect;
    received.peer = nullptr;
    if (request.channelCount == 0) {
        NoteRefusal(NET_REFUSED_MALFORMED, m_receivedAddress);
        return false;
    }
    // Nothing could answer it: a spoofed sender must not take a slot.
    if (!m_receivedAddress.IsUnicast()) {
        NoteRefusal(NET_REFUSED_UNANSWERABLE, m_receivedAddress);
        return false;
    }
    const uint8_t* session = received.session;
    for (int i = 0; i < m_peerCount; ++i) {
        NetPeer& slot = *m_peers[i];
        if (slot.state != NET_PEER_DISCONNECTED && slot.address == m_receivedAddress &&
            slot.session[0] == session[0] && slot.session[1] == session[1]) {
            if (slot.state == NET_PEER_ACKNOWLEDGING_CONNECT)
                RepeatAnswer(slot);
            return false;
        }
    }
    NetConnectAttempt attempt;
    // A repeat of a request whose attempt left its slot is that attempt again, in its own slot
    // when that is free: the requester may have its answer and know no other slot.
    if (m_evictedAttempts.TakeRepeated(m_receivedAddress, session, m_serviceTime, attempt)) {
        NetPeer& own = *m_peers[attempt.slot];
        if (own.state != NET_PEER_DISCONNECTED) {
            m_evictedAttempts.Put(attempt);
            return false;
        }
        SetUpAttempt(own, attempt);
        QueueAnswer(own, request);
        received.peer = &own;
        return true;
    }
    if (!DrawToken(attempt.token))
        return false;
    NetPeer* slot = SlotForRequest(m_receivedAddress.host);
    if (!slot) {
        NoteRefusal(NET_REFUSED_SLOTS_TAKEN, m_receivedAddress);
        return false;
    }
    attempt.address = m_receivedAddress;
    attempt.session[0] = session[0];
    attempt.session[1] = session[1];
    attempt.slot = slot->incomingPeerId;
    attempt.startTime = m_serviceTime;
    attempt.request = request;
    NetPeer& peer = *slot;
    SetUpAttempt(peer, attempt);
    QueueAnswer(peer, request);
    received.peer = &peer;
    return true;
}

void NetHost::QueueAnswer(NetPeer& peer, const NetConnectBody& request)
{
    const uint32_t replyWindow = ClampWindow(std::min<uint32_t>(WindowForBandwidth(m_incomingBandwidth), request.windowSize));
    peer.QueueOutgoingCommand(ConnectMessage(NET_MSG_VERIFY_CONNECT, peer, replyWindow, request.channelCount,
                                             m_incomingBandwidth, m_outgoingBandwidth),
                              nullptr, 0, 0);
}

void NetHost::RepeatAnswer(NetPeer& peer)
{
    NetQueue<NetOutgoingCommand>& sent = peer.sentReliableCommands;
    const auto answer = std::find_if(sent.begin(), sent.end(), [](const NetOutgoingCommand* command) {
        return command->message.header.kind == NET_MSG_VERIFY_CONNECT;
    });
    if (answer == sent.end())
        return;
    peer.outgoingReliableCommands.push_front(*answer);
    sent.erase(answer);
    peer.UpdateNextTimeout();
}

NetPeer* NetHost::SlotForRequest(uint32_t host)
{
    NetPeer* free = nullptr;
    NetPeer* oldest = nullptr;
    NetPeer* oldestOfHost = nullptr;
    uint32_t attemptsOfHost = 0;
    auto older = [](const NetPeer* a, const NetPeer* b) { return !b || NetTimeLess(a->connectTime, b->connectTime); };
    for (int step = 0; step < m_peerCount; ++step) {
        NetPeer& peer = *m_peers[(m_nextRequestSlot + step) % m_peerCount];
        if (peer.state == NET_PEER_DISCONNECTED && !free)
            free = &peer;
        if (peer.state != NET_PEER_ACKNOWLEDGING_CONNECT)
            continue;
        if (older(&peer, oldest))
            oldest = &peer;
        if (peer.address.host == host) {
            ++attemptsOfHost;
            if (older(&peer, oldestOfHost))
                oldestOfHost = &peer;
        }
    }
    // One address flooding requests from many ports cycles through its own attempts only.
    NetPeer* evicted = nullptr;
    if (attemptsOfHost >= kNetMaxConnectingPerAddress)
        evicted = oldestOfHost;
    else if (!free)
        evicted = oldest;
    if (evicted)
        Evict(*evicted);
    NetPeer* slot = free ? free : evicted;
    if (slot)
        m_nextRequestSlot = (slot->incomingPeerId + 1) % m_peerCount;
    return slot;
}

void NetHost::Evict(NetPeer& peer)
{
    m_evictedAttempts.Put(AttemptOf(peer));
    NoteRefusal(NET_DROPPED_ATTEMPT_EVICTED, peer.address);
    peer.Reset();
}

void NetHost::SetUpAttempt(NetPeer& peer, const NetConnectAttempt& attempt)
{
    const NetConnectBody& request = attempt.request;
    peer.state = NET_PEER_ACKNOWLEDGING_CONNECT;
    peer.session[0] = attempt.session[0];
    peer.session[1] = attempt.session[1];
    peer.incomingToken = attempt.token;
    peer.outgoingToken = request.token;
    peer.connectTime = attempt.startTime;
    peer.address = attempt.address;
    peer.outgoingPeerId = request.outgoingPeerId;
    peer.incomingBandwidth = request.incomingBandwidth;
    peer.outgoingBandwidth = request.outgoingBandwidth;
    peer.packetThrottleInterval = request.throttleInterval;
    peer.packetThrottleAcceleration = request.throttleAcceleration;
    peer.packetThrottleDeceleration = request.throttleDeceleration;
    peer.SetupChannels(request.channelCount);
    peer.mtu = ClampMtu(request.mtu);
    peer.windowSize = static_cast<uint16_t>(NetWindowSize(m_outgoingBandwidth, peer.incomingBandwidth));
}

NetPeer* NetHost::CompleteEvictedAttempt(const NetDatagramHeader& header, const NetAddress& sender, NetEventList& events)
{
    NetPeer& slot = *m_peers[header.peerId];
    NetConnectAttempt attempt;
    if ((slot.state != NET_PEER_DISCONNECTED && slot.state != NET_PEER_ACKNOWLEDGING_CONNECT) ||
        !m_evictedAttempts.Take(header.peerId, sender, header.session, header.token, m_serviceTime, attempt))
        return nullptr;
    // The datagram carries the token of the answer, which it can only have read there: the
    // attempt is complete, and takes its slot back from a newer one that is not.
    if (slot.state == NET_PEER_ACKNOWLEDGING_CONNECT)
        Evict(slot);
    SetUpAttempt(slot, attempt);
    // The answer took the connection channel's first number.
    slot.outgoingReliableSequence = kConnectSequence;
    NotifyConnect(slot, events);
    return &slot;
}

bool NetHost::ExpireAttempt(NetPeer& peer)
{
    if (peer.state != NET_PEER_ACKNOWLEDGING_CONNECT ||
        NetTimeDifference(m_serviceTime, peer.connectTime) < kNetAttemptLifetime)
        return false;
    NoteRefusal(NET_DROPPED_ATTEMPT_EXPIRED, peer.address);
    m_evictedAttempts.Put(AttemptOf(peer));
    peer.Reset();
    return true;
}

bool NetHost::HandleVerifyConnect(ReceivedMessage& received)
{
    NetPeer& peer = *received.peer;
    const NetConnectBody& reply = received.message.connect;
    if (peer.state != NET_PEER_CONNECTING)
        return false;
    if (peer.GetChannelCount() != reply.channelCount || !SameThrottle(peer, reply)) {
        peer.state = NET_PEER_ZOMBIE;
        return false;
    }
    // The verify answers the request: the remote ignores a repeated request without
    // acknowledging it, so one left queued would be resent until the peer is given up.
    peer.RemoveSentReliableCommand(kConnectSequence, kNetConnectionChannel);
    peer.outgoingPeerId = reply.outgoingPeerId;
    peer.outgoingToken = reply.token;
    peer.mtu = std::min(peer.mtu, ClampMtu(reply.mtu));
    // A window of 0 from the remote would stall every reliable message.
    peer.windowSize = static_cast<uint16_t>(std::min<uint32_t>(peer.windowSize, ClampWindow(reply.windowSize)));
    peer.incomingBandwidth = reply.incomingBandwidth;
    peer.outgoingBandwidth = reply.outgoingBandwidth;
    NotifyConnect(peer, received.events);
    return true;
}

bool NetHost::HandleDisconnect(ReceivedMessage& received)
{
    NetPeer& peer = *received.peer;
    // A repeat of the request being acknowledged: resetting the slot now would lose the
    // disconnect event and its data.
    if (peer.state == NET_PEER_ACKNOWLEDGING_DISCONNECT)
        return true;
    peer.ResetQueues();
    if (peer.state == NET_PEER_CONNECTED)
        peer.state = received.message.header.flags & NET_MSG_FLAG_ACKNOWLEDGE ? NET_PEER_ACKNOWLEDGING_DISCONNECT
                                                                              : NET_PEER_ZOMBIE;
    else
        peer.Reset();
    peer.disconnectData = received.message.disconnect.data;
    return true;
}

bool NetHost::HandlePing(ReceivedMessage&)
{
    return true;
}

bool NetHost::AcceptsPayload(const ReceivedMessage& received)
{
    return received.peer->state == NET_PEER_CONNECTED &&
           received.message.header.channel < received.peer->GetChannelCount();
}

bool NetHost::HandleSendReliable(ReceivedMessage& received)
{
    if (!AcceptsPayload(received))
        return false;
    NetPeer& peer = *received.peer;
    const uint32_t length = received.message.header.length - 9u;
    // Nothing is copied for a message that would not be kept.
    const NetHold hold = peer.CheckReliableHold(peer.channels[received.message.header.channel],
                                                received.message.header.reliableSequence, 0, length);
    received.acknowledge = hold != NetHold::NoRoom;
    if (hold != NetHold::Keep)
        return false;
    NetPayload* payload = NetPayload::Create(received.raw + 9, length, NET_PAYLOAD_RELIABLE);
    return payload && peer.QueueIncomingCommand(received.message, payload, 0);
}

bool NetHost::HandleSendUnreliable(ReceivedMessage& received)
{
    if (!AcceptsPayload(received))
        return false;
    const uint32_t length = received.message.header.length - 13u;
    NetPayload* payload = NetPayload::Create(received.raw + 13, length, 0);
    return payload && received.peer->QueueIncomingCommand(received.message, payload, 0);
}

bool NetHost::HandleSendUnsequenced(ReceivedMessage& received)
{
    if (!AcceptsPayload(received))
        return false;
    NetPeer& peer = *received.peer;
    const uint32_t group = received.message.unsequenced.unsequencedGroup;
    const uint32_t bit = group % 128;
    if (uint64_t{group} >= uint64_t{peer.incomingUnsequencedGroup} + 128) {
        peer.incomingUnsequencedGroup = group - bit;
        std::fill(std::begin(peer.unsequencedWindow), std::end(peer.unsequencedWindow), 0u);
    } else if (group < peer.incomingUnsequencedGroup || (peer.unsequencedWindow[bit / 32] & (1u << (bit % 32)))) {
        return false;
    }
    peer.unsequencedWindow[bit / 32] |= 1u << (bit % 32);
    const uint32_t length = received.message.header.length - 13u;
    NetPayload* payload = NetPayload::Create(received.raw + 13, length, NET_PAYLOAD_UNSEQUENCED);
    return payload && peer.QueueIncomingCommand(received.message, payload, 0);
}

bool NetHost::HandleSendFragment(ReceivedMessage& received)
{
    if (!AcceptsPayload(received))
        return false;
    NetPeer& peer = *received.peer;
    const NetFragmentBody& fragment = received.message.fragment;
    NetChannel& channel = peer.channels[received.message.header.channel];
    const uint32_t length = received.message.header.length - 29u;
    const uint32_t total = fragment.totalLength;
    const uint32_t count = fragment.fragmentCount;
    // The connection's fragment size, which its sender splits by: no fragment is longer, and a
    // run must have enough fragments to carry its total.
    const uint32_t fragmentSize = peer.mtu - kNetFragmentOverhead;
    // Checked before anything is allocated for the run.
    if (total == 0 || total > kNetMaxFragmentTotal || count == 0 ||
        count > (total + kNetSmallestFragment - 1) / kNetSmallestFragment || uint64_t{count} * fragmentSize < total ||
        length > fragmentSize || fragment.fragmentNumber >= count || fragment.fragmentOffset >= total ||
        length > total - fragment.fragmentOffset)
        return false;
    NetIncomingCommand* run = channel.incomingReliable.Find(fragment.startSequence);
    if (!run) {
        const NetHold hold = peer.CheckReliableHold(channel, fragment.startSequence, count, total);
        received.acknowledge = hold != NetHold::NoRoom;
        if (hold != NetHold::Keep)
            return false;
        NetMessage image = received.message;
        image.header.reliableSequence = fragment.startSequence;
        NetPayload* payload = NetPayload::Create(nullptr, total, NET_PAYLOAD_RELIABLE);
        if (!payload)
            return false;
        run = peer.QueueIncomingCommand(image, payload, count);
        if (!run)
            return false;
    } else if (run->message.header.kind != NET_MSG_SEND_FRAGMENT || run->payload->GetLength() != total ||
               run->fragmentCount != count) {
        return false;
    }
    run->AddFragment(fragment.fragmentNumber, fragment.fragmentOffset, received.raw + 29, length);
    return true;
}

bool NetHost::HandleBandwidthLimit(ReceivedMessage& received)
{
    NetPeer& peer = *received.peer;
    peer.incomingBandwidth = received.message.bandwidthLimit.incomingBandwidth;
    peer.outgoingBandwidth = received.message.bandwidthLimit.outgoingBandwidth;
    peer.windowSize = static_cast<uint16_t>(NetWindowSize(m_outgoingBandwidth, peer.incomingBandwidth));
    return true;
}

bool NetHost::HandleThrottleConfigure(ReceivedMessage& received)
{
    NetPeer& peer = *received.peer;
    peer.packetThrottleInterval = received.message.throttleConfigure.interval;
    peer.packetThrottleAcceleration = received.message.throttleConfigure.acceleration;
    peer.packetThrottleDeceleration = received.message.throttleConfigure.deceleration;
    return true;
}

}  // namespace tkx
