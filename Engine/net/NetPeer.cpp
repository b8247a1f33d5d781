/*
 * Turns the messages of one remote host into numbered, queued commands and hands back in order
 * what arrives from it. Send picks a message kind from the payload's flags and length, and
 * QueueOutgoingCommand numbers it and puts it in the acknowledged or the unacknowledged outgoing
 * queue. On the way in, QueueIncomingCommand filters and holds a message in its channel until
 * Receive finds it due. Two byte counts follow what is held, queuedBytes outgoing and
 * undeliveredBytes incoming, so a command has to leave its queue through the helpers that subtract
 * what was added for it. SetupChannels must run before a channel can be used.
 */
#include "Engine/net/NetPeer.h"

#include "Engine/net/NetHost.h"
#include "Engine/net/NetLimits.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetTime.h"

#include <algorithm>

namespace tkx {

namespace {

// Stops at UINT32_MAX instead of wrapping. Throttle adds settings of any size with it, and a
// wrapped sum would turn a huge threshold or step into a tiny one.
uint32_t SaturatingAdd(uint32_t a, uint32_t b)
{
    return a > UINT32_MAX - b ? UINT32_MAX : a + b;
}

// The sequence number stays 0 here because QueueOutgoingCommand fills it in. The body after the
// header is left to the caller.
NetMessage ConnectionMessage(uint8_t kind, uint8_t flags)
{
    NetMessage message;
    message.header = {kind, kNetConnectionChannel, flags, static_cast<uint16_t>(NetMessageFixedSize(kind)), 0};
    return message;
}

}  // namespace

NetPeer::NetPeer(NetHost* owner, uint16_t index) : host(owner), incomingPeerId(index)
{
    // Reset reads host for the MTU, so host must already be set by the initializer list.
    Reset();
}

NetPeer::~NetPeer()
{
    ResetQueues();
}

// Returns the slot to its unconnected state for the next use. The owner, incomingPeerId and the
// number of channels survive; the channels themselves are emptied through ResetQueues.
void NetPeer::Reset()
{
    outgoingPeerId = kNetPeerIdNone;
    session[0] = session[1] = 0;
    incomingToken = outgoingToken = 0;
    address = NetAddress{};
    state = NET_PEER_DISCONNECTED;
    incomingBandwidth = outgoingBandwidth = 0;
    incomingBandwidthThrottleEpoch = outgoingBandwidthThrottleEpoch = 0;
    bytesInPerSecond = bytesOutPerSecond = 0;
    incomingDataTotal = outgoingDataTotal = 0;
    lastSendTime = lastReceiveTime = 0;
    nextTimeout = earliestTimeout = 0;
    connectTime = 0;
    packetsSent = packetsLost = 0;
    packetLossEpoch = packetLoss = packetLossVariance = 0;
    packetThrottle = packetThrottleLimit = kNetThrottleScale;
    packetThrottleCounter = packetThrottleEpoch = 0;
    packetThrottleAcceleration = kNetDefaultThrottleAcceleration;
    packetThrottleDeceleration = kNetDefaultThrottleDeceleration;
    packetThrottleInterval = kNetDefaultThrottleInterval;
    lastRoundTripTime = lowestRoundTripTime = kNetDefaultRoundTripTime;
    lastRoundTripTimeVariance = highestRoundTripTimeVariance = 0;
    roundTripTime = kNetDefaultRoundTripTime;
    roundTripTimeVariance = 0;
    roundTripMeasured = false;
    mtu = host ? host->GetMtu() : kNetDefaultMtu;
    windowSize = static_cast<uint16_t>(kNetMaximumWindow);
    reliableDataInTransit = 0;
    outgoingReliableSequence = 0;
    incomingUnsequencedGroup = outgoingUnsequencedGroup = 0;
    std::fill(std::begin(unsequencedWindow), std::end(unsequencedWindow), 0u);
    disconnectData = 0;
    sendFailing = false;
    // A fresh peer starts with a full decode allowance, so its first datagrams are not refused
    // while the allowance builds up.
    decodeAllowance = kNetDecodeWorkBurst;
    decodeAllowanceTime = 0;
    ResetQueues();
}

// Drops everything queued in both directions and restarts the numbering of the channels. The
// connection channel's own counter, outgoingReliableSequence, is not touched, so a message queued
// after this still gets a new number there.
void NetPeer::ResetQueues()
{
    NetClearQueue(acknowledgements);
    NetClearQueue(sentReliableCommands);
    NetClearQueue(sentUnreliableCommands);
    NetClearQueue(outgoingReliableCommands);
    NetClearQueue(outgoingUnreliableCommands);
    // The queues are cleared without DropOutgoing, which would have lowered this count, so it is
    // set to zero by hand.
    queuedBytes = 0;
    ResetChannels();
}

void NetPeer::ResetChannels()
{
    for (NetChannel& channel : channels) {
        channel.incomingReliable.Clear();
        NetClearQueue(channel.incomingUnreliable);
        channel.outgoingReliableSequence = channel.outgoingUnreliableSequence = 0;
        channel.incomingReliableSequence = channel.incomingUnreliableSequence = 0;
    }
    undeliveredBytes = 0;
}

// Clearing before the resize makes every channel a newly constructed one, even when the count does
// not change. Send and Receive refuse channel ids from count upwards.
void NetPeer::SetupChannels(uint32_t count)
{
    ResetChannels();
    channels.clear();
    channels.resize(count);
}

// Queues the payload without sending it. QueueOutgoingCommand stores the pointer without adding a
// reference, so the caller must hold one for the message to take over. On false nothing was queued
// and that reference is still the caller's.
bool NetPeer::Send(uint8_t channelId, NetPayload* payload)
{
    if (state != NET_PEER_CONNECTED || channelId >= channels.size() || !payload)
        return false;
    const uint32_t length = payload->GetLength();
    const uint32_t fragmentLength = mtu - kNetFragmentOverhead;
    NetChannel& channel = channels[channelId];
    if (length > fragmentLength) {
        // A receiver refuses larger runs, so they are not queued at all.
        if (length > kNetMaxFragmentTotal)
            return false;
        // A run is useless with a piece missing, so fragments always go reliably. This replaces
        // the flags, including a request for unsequenced delivery.
        payload->SetFlags(NET_PAYLOAD_RELIABLE);
        // Rounds up. With fragments of 1,000 bytes, a length of 2,500 gives 3,499 / 1,000 = 3
        // fragments at offsets 0, 1,000 and 2,000, the last with 500 bytes.
        const uint32_t count = (length + fragmentLength - 1) / fragmentLength;
        // Must be read before the loop, since each queued fragment advances the counter. If the
        // counter is 7, start is 8 and three fragments take the numbers 8, 9 and 10, all carrying
        // start 8.
        const uint32_t start = channel.outgoingReliableSequence + 1;
        for (uint32_t number = 0, offset = 0; number < count; ++number, offset += fragmentLength) {
            NetMessage message;
            message.header = {NET_MSG_SEND_FRAGMENT, channelId, NET_MSG_FLAG_ACKNOWLEDGE, 29, 0};
            message.fragment = {count, number, length, offset, start};
            // Every fragment's command points at the same payload and needs a reference of its
            // own. The first uses the caller's.
            if (number > 0)
                payload->AddRef();
            QueueOutgoingCommand(message, payload, offset,
                                 static_cast<uint16_t>(std::min(fragmentLength, length - offset)));
        }
        return true;
    }
    NetMessage message;
    const uint32_t flags = payload->GetFlags();
    if (flags & NET_PAYLOAD_RELIABLE) {
        message.header = {NET_MSG_SEND_RELIABLE, channelId, NET_MSG_FLAG_ACKNOWLEDGE, 9, 0};
    } else if (flags & NET_PAYLOAD_UNSEQUENCED) {
        message.header = {NET_MSG_SEND_UNSEQUENCED, channelId, NET_MSG_FLAG_UNSEQUENCED, 13, 0};
        // Announces the group that QueueOutgoingCommand is about to count up to. The call below
        // must follow with nothing queued in between, or the number in the body and the counter
        // part ways. The unreliable number further down works the same way.
        message.unsequenced.unsequencedGroup = outgoingUnsequencedGroup + 1;
    } else {
        message.header = {NET_MSG_SEND_UNRELIABLE, channelId, 0, 13, 0};
        message.unreliable.unreliableSequence = channel.outgoingUnreliableSequence + 1;
    }
    QueueOutgoingCommand(message, payload, 0, static_cast<uint16_t>(length));
    return true;
}

bool NetPeer::SendNow(uint8_t channel, NetPayload* payload)
{
    if (!Send(channel, payload))
        return false;
    // Flushes the whole host, so whatever else is waiting there may go out too.
    host->Flush();
    return true;
}

void NetPeer::Ping()
{
    if (state == NET_PEER_CONNECTED)
        QueueOutgoingCommand(ConnectionMessage(NET_MSG_PING, NET_MSG_FLAG_ACKNOWLEDGE), nullptr, 0, 0);
}

// Applies the settings to this end at once and queues them for the other end, so that both
// throttle by the same values.
void NetPeer::ConfigureThrottle(uint32_t interval, uint32_t acceleration, uint32_t deceleration)
{
    packetThrottleInterval = interval;
    packetThrottleAcceleration = acceleration;
    packetThrottleDeceleration = deceleration;
    NetMessage message = ConnectionMessage(NET_MSG_THROTTLE_CONFIGURE, NET_MSG_FLAG_ACKNOWLEDGE);
    message.throttleConfigure = {interval, acceleration, deceleration};
    QueueOutgoingCommand(message, nullptr, 0, 0);
}

void NetPeer::Disconnect(uint32_t data)
{
    if (state == NET_PEER_DISCONNECTED || state == NET_PEER_DISCONNECTING || state == NET_PEER_ZOMBIE)
        return;
    // Waiting messages are given up so that the disconnect is the only one left to send. The state
    // is not changed by this and can still be read below.
    ResetQueues();
    const bool connected = state == NET_PEER_CONNECTED;
    NetMessage message =
        ConnectionMessage(NET_MSG_DISCONNECT, connected ? NET_MSG_FLAG_ACKNOWLEDGE : NET_MSG_FLAG_UNSEQUENCED);
    message.disconnect.data = data;
    QueueOutgoingCommand(message, nullptr, 0, 0);
    // A connected peer keeps its slot until the disconnect is acknowledged. In the other states no
    // acknowledgement is asked for, so the notice is flushed and the slot reset at once.
    if (connected) {
        state = NET_PEER_DISCONNECTING;
        return;
    }
    // Must come before Reset, which would delete the queued notice unsent.
    host->Flush();
    Reset();
}

void NetPeer::DisconnectNow(uint32_t data)
{
    if (state == NET_PEER_DISCONNECTED)
        return;
    // When a disconnect is already under way no second notice is sent; the peer only stops waiting
    // and is reset.
    if (state != NET_PEER_DISCONNECTING && state != NET_PEER_ZOMBIE) {
        ResetQueues();
        NetMessage message = ConnectionMessage(NET_MSG_DISCONNECT, NET_MSG_FLAG_UNSEQUENCED);
        message.disconnect.data = data;
        QueueOutgoingCommand(message, nullptr, 0, 0);
        host->Flush();
    }
    Reset();
}

// Gives the message its numbers and queues it. Connection messages count on the peer, channel
// messages on their channel. Takes over the caller's reference to payload, which may be null. The
// channel must exist unless it is the connection channel.
NetOutgoingCommand* NetPeer::QueueOutgoingCommand(const NetMessage& message, NetPayload* payload,
                                                  uint32_t fragmentOffset, uint16_t fragmentLength)
{
    outgoingDataTotal += message.header.length + fragmentLength;
    uint32_t reliable = 0;
    uint32_t unreliable = 0;
    const uint8_t flags = message.header.flags;
    if (message.header.channel == kNetConnectionChannel) {
        // Connection messages take a number whatever their flags, so an unsequenced disconnect is
        // numbered too, although it goes to the queue without acknowledgement.
        reliable = ++outgoingReliableSequence;
    } else {
        NetChannel& channel = channels[message.header.channel];
        if (flags & NET_MSG_FLAG_ACKNOWLEDGE) {
            reliable = ++channel.outgoingReliableSequence;
        } else if (flags & NET_MSG_FLAG_UNSEQUENCED) {
            ++outgoingUnsequencedGroup;
        } else {
            unreliable = ++channel.outgoingUnreliableSequence;
            // An unreliable message carries the number of the last reliable one queued before it,
            // without using up a number. The receiver's Receive uses it to keep the two kinds in
            // order: sent after reliable 5, it is not delivered before 5.
            reliable = channel.outgoingReliableSequence;
        }
    }
    auto* command = new NetOutgoingCommand();
    command->reliableSequence = reliable;
    command->unreliableSequence = unreliable;
    command->fragmentOffset = fragmentOffset;
    command->fragmentLength = fragmentLength;
    command->message = message;
    command->message.header.reliableSequence = reliable;
    command->payload = payload;
    // DropOutgoing subtracts the same HeapBytesFor value, so the fragment length of a queued
    // command must not change.
    queuedBytes += NetOutgoingCommand::HeapBytesFor(fragmentLength);
    (flags & NET_MSG_FLAG_ACKNOWLEDGE ? outgoingReliableCommands : outgoingUnreliableCommands).push_back(command);
    return command;
}

void NetPeer::QueueAcknowledgement(const NetMessageHeader& message, uint32_t sentTime)
{
    outgoingDataTotal += NetMessageFixedSize(NET_MSG_ACKNOWLEDGE);
    auto* acknowledgement = new NetAcknowledgement();
    acknowledgement->sentTime = sentTime;
    acknowledgement->message = message;
    acknowledgements.push_back(acknowledgement);
}

// Called with a number and a channel because each channel counts for itself and number 5 can be in
// flight on several. Returns the kind of the removed command, or NET_MSG_NONE when none matches,
// as for a repeated acknowledgement.
uint8_t NetPeer::RemoveSentReliableCommand(uint32_t reliableSequence, uint8_t channel)
{
    const auto found = std::find_if(sentReliableCommands.begin(), sentReliableCommands.end(),
                                    [&](const NetOutgoingCommand* command) {
                                        return command->reliableSequence == reliableSequence &&
                                               command->message.header.channel == channel;
                                    });
    if (found == sentReliableCommands.end())
        return NET_MSG_NONE;
    NetOutgoingCommand* command = *found;
    const uint8_t kind = command->message.header.kind;
    sentReliableCommands.erase(found);
    if (command->payload)
        reliableDataInTransit -= std::min<uint32_t>(reliableDataInTransit, command->fragmentLength);
    DropOutgoing(command);
    // The removed command may have been the one due first, so the earliest due time is searched
    // again.
    UpdateNextTimeout();
    return kind;
}

// Finds the earliest due time by looking at every sent command, since timeouts differ and the
// first sent need not be the first due. With nothing in flight nextTimeout keeps its old value.
void NetPeer::UpdateNextTimeout()
{
    if (sentReliableCommands.empty())
        return;
    const NetOutgoingCommand* first = sentReliableCommands.front();
    nextTimeout = first->sentTime + first->roundTripTimeout;
    for (const NetOutgoingCommand* command : sentReliableCommands) {
        const uint32_t due = command->sentTime + command->roundTripTimeout;
        if (NetTimeLess(due, nextTimeout))
            nextTimeout = due;
    }
}

bool NetPeer::HasRoomFor(uint32_t bytes) const
{
    // The first test is needed because CheckHold lets one message past the cap. With a cap of
    // 1,000 and 1,200 bytes held, the subtraction would wrap and admit almost anything.
    return undeliveredBytes <= kNetMaxUndeliveredBytes && bytes <= kNetMaxUndeliveredBytes - undeliveredBytes;
}

void NetPeer::Uncharge(size_t bytes)
{
    undeliveredBytes -= static_cast<uint32_t>(std::min<size_t>(undeliveredBytes, bytes));
}

// Lets a caller learn the answer before it has a payload. It uses the same size formula as
// QueueReliable, so both judge a message alike as long as nothing else was queued or taken in
// between.
NetHold NetPeer::CheckReliableHold(const NetChannel& channel, uint32_t number, uint32_t fragmentCount,
                                  uint32_t payloadLength) const
{
    return CheckHold(channel, number, fragmentCount, NetIncomingCommand::HeapBytesFor(payloadLength, fragmentCount));
}

NetHold NetPeer::CheckHold(const NetChannel& channel, uint32_t number, uint32_t fragmentCount, uint32_t heapBytes) const
{
    // Old numbers can never be delivered; numbers far ahead would wait without bound.
    const uint32_t ahead = number - channel.incomingReliableSequence;
    // The last number of a run must also lie within the limit. With 10 delivered, a run of 5
    // starting at 12 is 2 ahead and ends 4 further on, at 16. The order of the tests matters:
    // ahead has wrapped for old numbers, and the limit minus ahead is only meaningful once ahead
    // is known not to exceed it.
    const uint32_t runEnd = fragmentCount > 0 ? fragmentCount - 1 : 0;
    if (number <= channel.incomingReliableSequence || ahead > kNetMaxReliableAhead ||
        runEnd > kNetMaxReliableAhead - ahead || channel.incomingReliable.Find(number))
        return NetHold::Drop;
    const uint32_t base = channel.incomingReliableSequence + 1;
    // Storing a number far ahead can make the channel's table grow, so that growth counts against
    // the cap along with the message.
    const size_t growth =
        channel.incomingReliable.GetGrownBytesFor(number, base) - channel.incomingReliable.GetGrownBytes();
    const size_t bytes = size_t{heapBytes} + growth;
    // The next number goes past the cap once for the peer, not once for each channel.
    const bool next = number == base && undeliveredBytes <= kNetMaxUndeliveredBytes;
    // The next number due is let in even if it does not fit, because everything held behind it
    // waits for it. Refusing it would leave a full peer unable to deliver and so unable to make
    // room.
    if (!next && !HasRoomFor(static_cast<uint32_t>(std::min<size_t>(bytes, UINT32_MAX))))
        return NetHold::NoRoom;
    return NetHold::Keep;
}

// Builds the record and takes a reference to the payload, but does not add to undeliveredBytes;
// the caller does that once the record is in a queue. Returns null only when a fragment run cannot
// be set up.
NetIncomingCommand* NetPeer::MakeIncoming(const NetMessage& message, NetPayload* payload, uint32_t fragmentCount,
                                          uint32_t unreliable, uint32_t heapBytes)
{
    auto* command = new NetIncomingCommand();
    command->reliableSequence = message.header.reliableSequence;
    command->unreliableSequence = unreliable;
    command->message = message;
    command->payload = payload;
    if (payload)
        payload->AddRef();
    if (fragmentCount > 0 && !command->StartRun(fragmentCount)) {
        delete command;
        return nullptr;
    }
    command->heapBytes = heapBytes;
    return command;
}

NetIncomingCommand* NetPeer::QueueReliable(NetChannel& channel, const NetMessage& message, NetPayload* payload,
                                           uint32_t fragmentCount)
{
    const uint32_t heapBytes = NetIncomingCommand::HeapBytesFor(payload ? payload->GetLength() : 0, fragmentCount);
    if (CheckHold(channel, message.header.reliableSequence, fragmentCount, heapBytes) != NetHold::Keep) {
        if (payload)
            payload->Release();
        return nullptr;
    }
    // A record that cannot be made or held releases the payload it took.
    NetIncomingCommand* command = MakeIncoming(message, payload, fragmentCount, 0, heapBytes);
    // Read before Insert so that just the growth this message causes is charged.
    const size_t grownBefore = channel.incomingReliable.GetGrownBytes();
    if (!command || !channel.incomingReliable.Insert(command, channel.incomingReliableSequence + 1)) {
        delete command;
        return nullptr;
    }
    undeliveredBytes += command->heapBytes + static_cast<uint32_t>(channel.incomingReliable.GetGrownBytes() - grownBefore);
    return command;
}

// Puts a received message in its channel. The channel id must be valid. Null means it was not kept
// and the payload has already been released, so the caller must not touch it again.
NetIncomingCommand* NetPeer::QueueIncomingCommand(const NetMessage& message, NetPayload* payload,
                                                  uint32_t fragmentCount)
{
    const uint32_t number = message.header.reliableSequence;
    NetChannel& channel = channels[message.header.channel];
    auto drop = [payload]() -> NetIncomingCommand* {
        if (payload)
            payload->Release();
        return nullptr;
    };
    const uint8_t kind = message.header.kind;
    if (kind == NET_MSG_SEND_RELIABLE || kind == NET_MSG_SEND_FRAGMENT)
        return QueueReliable(channel, message, payload, fragmentCount);

    uint32_t unreliable = 0;
    auto place = channel.incomingUnreliable.end();
    if (kind == NET_MSG_SEND_UNRELIABLE) {
        unreliable = message.unreliable.unreliableSequence;
        // Refuses a message sent before a reliable one already delivered, and one that is not
        // newer than the last unreliable one delivered. The subtraction cannot wrap, as smaller
        // numbers were refused by the first test.
        if (number < channel.incomingReliableSequence || unreliable <= channel.incomingUnreliableSequence ||
            number - channel.incomingReliableSequence > kNetMaxReliableAhead)
            return drop();
        // Looks for the place from the back, since messages mostly arrive in order. With 3, 5 and
        // 8 queued, number 6 steps over 8 and goes between 5 and 8, while a second 5 is dropped.
        // An unsequenced message skips this and goes to the end.
        while (place != channel.incomingUnreliable.begin() && (*(place - 1))->unreliableSequence >= unreliable) {
            --place;
            if ((*place)->unreliableSequence == unreliable)
                return drop();
        }
    } else if (kind != NET_MSG_SEND_UNSEQUENCED) {
        return drop();
    }
    const uint32_t heapBytes = NetIncomingCommand::HeapBytesFor(payload ? payload->GetLength() : 0, 0);
    if (!HasRoomFor(heapBytes))
        return drop();
    NetIncomingCommand* command = MakeIncoming(message, payload, 0, unreliable, heapBytes);
    // No null check is needed: without a fragment run MakeIncoming has no failing path.
    undeliveredBytes += command->heapBytes;
    channel.incomingUnreliable.insert(place, command);
    return command;
}

// Removes a record from the table and gives back the bytes by which the table shrank. The record's
// own heapBytes stay charged until Deliver or DropIncoming.
NetIncomingCommand* NetPeer::TakeReliable(NetChannel& channel, uint32_t number)
{
    const size_t grownBefore = channel.incomingReliable.GetGrownBytes();
    NetIncomingCommand* command = channel.incomingReliable.Take(number);
    Uncharge(grownBefore - channel.incomingReliable.GetGrownBytes());
    return command;
}

void NetPeer::DropIncoming(NetIncomingCommand* command)
{
    Uncharge(command->heapBytes);
    delete command;
}

// Passes the record's reference on to the caller. The pointer is cleared first so that deleting
// the record does not release the payload.
NetPayload* NetPeer::Deliver(NetIncomingCommand* command)
{
    Uncharge(command->heapBytes);
    NetPayload* payload = command->payload;
    command->payload = nullptr;
    delete command;
    return payload;
}

NetIncomingCommand* NetPeer::ReadyReliable(const NetChannel& channel)
{
    NetIncomingCommand* next = channel.incomingReliable.Find(channel.incomingReliableSequence + 1);
    return next && next->IsComplete() ? next : nullptr;
}

// Delivers the next reliable message, or null while it is missing or still lacks fragments. A run
// is delivered as one payload and uses up all its numbers: a run of 3 at number 7 moves the
// channel on to 9.
NetPayload* NetPeer::ReceiveReliable(NetChannel& channel)
{
    NetIncomingCommand* command = ReadyReliable(channel);
    if (!command)
        return nullptr;
    TakeReliable(channel, command->reliableSequence);
    const uint32_t last = command->reliableSequence + (command->fragmentCount > 0 ? command->fragmentCount - 1 : 0);
    // Numbers inside a run that came as messages of their own can never be delivered.
    for (uint32_t number = command->reliableSequence + 1; number - 1 != last; ++number) {
        if (NetIncomingCommand* covered = TakeReliable(channel, number))
            DropIncoming(covered);
    }
    channel.incomingReliableSequence = last;
    return Deliver(command);
}

// Returns one payload per call, unreliable and unsequenced ones first, or null when nothing is
// due. The caller owns the returned reference.
NetPayload* NetPeer::Receive(uint8_t channelId)
{
    if (channelId >= channels.size())
        return nullptr;
    NetChannel& channel = channels[channelId];
    while (!channel.incomingUnreliable.empty()) {
        NetIncomingCommand* command = channel.incomingUnreliable.front();
        if (command->unreliableSequence == 0 || command->reliableSequence <= channel.incomingReliableSequence) {
            channel.incomingUnreliable.pop_front();
            // Later arrivals up to this number are now refused as old. Unsequenced messages have
            // number 0 and must not set it back.
            if (command->unreliableSequence != 0)
                channel.incomingUnreliableSequence = command->unreliableSequence;
            return Deliver(command);
        }
        // Sent after a reliable message that is here and complete: that one goes first, and
        // this one on the next call. Behind a reliable message still missing it is dropped.
        if (ReadyReliable(channel))
            break;
        channel.incomingUnreliable.pop_front();
        DropIncoming(command);
    }
    return ReceiveReliable(channel);
}

// Compares a round trip time with the last one and moves the throttle between 0 and its limit.
// Returns 1 when it was raised, -1 when lowered and 0 otherwise. With a last time of 100 and a
// variance of 10, a sample of 90 raises it, 115 leaves it alone and 125 lowers it, the threshold
// being 120.
int NetPeer::Throttle(uint32_t sample)
{
    // When the variance is as large as the time itself, a comparison says nothing about
    // congestion, so the throttle is simply opened fully.
    if (lastRoundTripTime <= lastRoundTripTimeVariance) {
        packetThrottle = packetThrottleLimit;
        return 0;
    }
    if (sample < lastRoundTripTime) {
        packetThrottle = std::min(packetThrottleLimit, SaturatingAdd(packetThrottle, packetThrottleAcceleration));
        return 1;
    }
    if (sample > SaturatingAdd(lastRoundTripTime, SaturatingAdd(lastRoundTripTimeVariance, lastRoundTripTimeVariance))) {
        packetThrottle = packetThrottle > packetThrottleDeceleration ? packetThrottle - packetThrottleDeceleration : 0;
        return -1;
    }
    return 0;
}

void NetPeer::RemoveSentUnreliableCommands()
{
    for (NetOutgoingCommand* command : sentUnreliableCommands)
        DropOutgoing(command);
    sentUnreliableCommands.clear();
}

// Does not take the command out of its list; the caller has to erase the entry, or clear the list,
// so that no dangling pointer stays behind.
void NetPeer::DropOutgoing(NetOutgoingCommand* command)
{
    queuedBytes -= std::min(queuedBytes, NetOutgoingCommand::HeapBytesFor(command->fragmentLength));
    delete command;
}

// Allows decoding work at a steady rate with a limited burst. The allowance grows with the time
// since the last call and work is paid from it. At 10,000 units a second, 50 ms bring back 500. A
// refused request costs nothing, and work above the full burst is refused however long the peer
// was quiet.
bool NetPeer::TakeDecodeAllowance(uint32_t work, uint32_t now)
{
    const uint64_t refill = uint64_t{NetTimeDifference(now, decodeAllowanceTime)} * kNetDecodeWorkPerSecond / 1000;
    // The sum is made in 64 bits and capped before it is narrowed, so a long pause, or the first
    // call after Reset, cannot overflow it.
    decodeAllowance = static_cast<uint32_t>(std::min<uint64_t>(decodeAllowance + refill, kNetDecodeWorkBurst));
    decodeAllowanceTime = now;
    if (work > decodeAllowance)
        return false;
    decodeAllowance -= work;
    return true;
}

}  // namespace tkx
