// The attacks made from connections of their own: the remote gets the server's answers and uses
// the connection's values in what it makes.
#include "Attacks.h"
#include "ChaosProxy.h"
#include "Engine/net/BitStream.h"
#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "Engine/net/NetLimits.h"
#include "Engine/net/NetTime.h"
#include "SoakPayload.h"
#include "support/ForgedUdp.h"
#include "support/RemoteConnection.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace netbed {

namespace {

using test::RemoteConnection;

constexpr uint32_t kChannels = 2;
constexpr uint32_t kConnectMilliseconds = 5000;
constexpr uint32_t kQueueDisconnectData = 0xC0E0;

tkx::NetMessage Acknowledgement(uint32_t sentTime)
{
    tkx::NetMessage message = nettest::Message(tkx::NET_MSG_ACKNOWLEDGE, tkx::kNetConnectionChannel, 0, 0);
    message.acknowledge = {sentTime, 0};
    return message;
}

void ReleasePayloads(tkx::NetEventList& events)
{
    for (tkx::NetEvent& event : events) {
        if (event.payload)
            event.payload->Release();
        event.payload = nullptr;
    }
}

// The dictionary coder's tokens written by hand.
void PutLiteral(tkx::BitStream& bits, uint8_t byte)
{
    bits.Write1();
    bits.WriteBits(&byte, 8);
}

void PutMatch(tkx::BitStream& bits, int position, int length)
{
    bits.Write0();
    const uint8_t where[2] = {static_cast<uint8_t>(position), static_cast<uint8_t>(position >> 8)};
    const uint8_t count = static_cast<uint8_t>(length - 2);
    bits.WriteBits(where, 12);
    bits.WriteBits(&count, 4);
}

constexpr int kLeakBytes = 1000;
// The window position the leaking payload copies from: one ahead of the first position its
// copies write (after the nine literals), so that every byte is read before it is written over.
// The last datagram the server coded lies there from its second byte on.
constexpr int kLeakFrom = 1 + tkx::kNetMessageHeaderSize + 1;

// A reliable payload of kLeakBytes on channel 0 whose bytes are all matches of window positions
// that this datagram never wrote: the header's nine bytes as literals, then 17-byte matches.
std::vector<uint8_t> LeakDatagram(const RemoteConnection& connection, uint32_t number)
{
    nettest::Datagram datagram = connection.NewDatagram(tkx::NetTimeGet());
    datagram.Add(nettest::Reliable(0, number), std::string(kLeakBytes, '?'));
    tkx::BitStream bits;
    for (int i = 0; i < tkx::kNetMessageHeaderSize; ++i)
        PutLiteral(bits, datagram.Area()[static_cast<size_t>(i)]);
    for (int done = 0; done < kLeakBytes; done += 17)
        PutMatch(bits, kLeakFrom + done, std::min(17, kLeakBytes - done));
    bits.Write0();
    const uint8_t end[2] = {};
    bits.WriteBits(end, 12);
    const std::vector<uint8_t> coded(bits.GetData(), bits.GetData() + bits.GetNumberOfBytesUsed());
    return datagram.Bytes(tkx::NET_DATAGRAM_LZSS, coded);
}

// The victim's payloads, found by channel and length where a message that carries one names both,
// and by their bytes elsewhere among those near the last one a message named (by its number).
class VictimPayloads {
public:
    // More than the victim sends on a channel in a run of the test bed.
    static constexpr uint32_t kIndices = 20000;

    explicit VictimPayloads(uint32_t seed) : m_seed(seed)
    {
        // The victim's host numbers its reliable messages on a channel from 1: one for a payload
        // that fits a message, one for each fragment of a longer one.
        const uint32_t fragment = tkx::kNetDefaultMtu - tkx::kNetFragmentOverhead;
        for (uint32_t channel = 0; channel < kChannels; ++channel) {
            uint32_t numbers = 0;
            for (uint32_t index = 0; index < kIndices; ++index) {
                std::mt19937 random = PayloadRandom(seed, channel, index);
                const uint32_t length = ReliablePayloadLength(random);
                m_lengths[channel].push_back(length);
                numbers += (length + fragment - 1) / fragment;
                m_lastNumbers[channel].push_back(numbers);
            }
        }
    }
    // A message numbered so on the channel carried, or acknowledged, a part of this payload.
    void NoteNumber(uint32_t channel, uint32_t number)
    {
        const std::vector<uint32_t>& last = m_lastNumbers[channel];
        const auto found = std::lower_bound(last.begin(), last.end(), number);
        if (number > 0 && found != last.end())
            m_found[channel] = static_cast<uint32_t>(found - last.begin());
    }
    // The most leading bytes that match the bytes from the offset on of one of the channel's
    // payloads of the length; such a payload's neighbours are searched by VictimBytesIn from
    // then on.
    size_t Matching(uint32_t channel, uint32_t length, uint32_t offset, const uint8_t* bytes, size_t count)
    {
        size_t most = 0;
        for (uint32_t index = 0; index < kIndices; ++index) {
            if (m_lengths[channel][index] != length)
                continue;
            const std::vector<uint8_t> payload = ReliablePayload(m_seed, channel, index);
            size_t same = 0;
            while (same < count && offset + same < length && payload[offset + same] == bytes[same])
                ++same;
            most = std::max(most, same);
        }
        return most;
    }
    // The payloads near the last one a message named on each channel: the victim sends about
    // two hundred a second.
    std::vector<std::vector<uint8_t>> Near() const
    {
        constexpr uint32_t kNear = 256;
        std::vector<std::vector<uint8_t>> near;
        for (uint32_t channel = 0; channel < kChannels; ++channel) {
            const uint32_t first = m_found[channel] > kNear ? m_found[channel] - kNear : 0;
            for (uint32_t index = first; index < std::min(kIndices, m_found[channel] + kNear); ++index)
                near.push_back(ReliablePayload(m_seed, channel, index));
        }
        return near;
    }

    // Fewer matching bytes than this could be chance.
    static constexpr size_t kLeast = 16;

private:
    uint32_t m_seed;
    std::vector<uint32_t> m_lengths[kChannels];
    std::vector<uint32_t> m_lastNumbers[kChannels];
    uint32_t m_found[kChannels] = {};
};

// How many bytes of the echo are the victim's payload bytes: wherever a message that carries a
// payload of the victim's (whole or a fragment, on the victim's channels) starts inside it, the
// bytes after the message's fixed part are compared with the victim's payloads of that length;
// the bytes between such messages, by pieces, with the payloads near the last one that a
// message (an acknowledgement too) named.
size_t VictimBytesIn(const tkx::NetPayload& echo, VictimPayloads& victim)
{
    const uint8_t* bytes = echo.GetData();
    const size_t size = echo.GetLength();
    std::vector<bool> covered(size, false);
    for (size_t at = 0; at < size;) {
        const uint8_t kind = bytes[at];
        const int fixed = tkx::NetMessageFixedSize(kind);
        tkx::NetMessage message;
        size_t same = 0;
        if (kind == tkx::NET_MSG_ACKNOWLEDGE && at + fixed <= size && bytes[at + 1] < kChannels &&
            tkx::NetReadMessage(bytes + at, static_cast<size_t>(fixed), message))
            victim.NoteNumber(message.header.channel, message.acknowledge.receivedReliableSequence);
        if ((kind == tkx::NET_MSG_SEND_RELIABLE || kind == tkx::NET_MSG_SEND_FRAGMENT) &&
            at + fixed + VictimPayloads::kLeast <= size && bytes[at + 1] < kChannels &&
            tkx::NetReadMessage(bytes + at, static_cast<size_t>(fixed) + 1, message) &&
            message.header.length > fixed) {
            const bool whole = kind == tkx::NET_MSG_SEND_RELIABLE;
            const uint32_t length = whole ? message.header.length - fixed : message.fragment.totalLength;
            const uint32_t offset = whole ? 0 : message.fragment.fragmentOffset;
            const size_t carried = std::min<size_t>(message.header.length - fixed, size - at - fixed);
            same = victim.Matching(message.header.channel, length, offset, bytes + at + fixed, carried);
            if (same >= VictimPayloads::kLeast)
                victim.NoteNumber(message.header.channel, message.header.reliableSequence);
        }
        if (same >= VictimPayloads::kLeast) {
            std::fill(covered.begin() + static_cast<long>(at) + fixed, covered.begin() + static_cast<long>(at + fixed + same), true);
            at += fixed + same;
        } else {
            ++at;
        }
    }
    constexpr size_t kPiece = 32;
    const std::vector<std::vector<uint8_t>> near = victim.Near();
    auto inNear = [&](const uint8_t* piece) {
        return std::any_of(near.begin(), near.end(), [&](const std::vector<uint8_t>& payload) {
            return memmem(payload.data(), payload.size(), piece, kPiece) != nullptr;
        });
    };
    for (size_t at = 0; at + kPiece <= size; at += kPiece) {
        const auto begin = covered.begin() + static_cast<long>(at);
        if (std::find(begin, begin + kPiece, true) == begin + kPiece && inNear(bytes + at))
            std::fill(begin, begin + kPiece, true);
    }
    return static_cast<size_t>(std::count(covered.begin(), covered.end(), true));
}

// The numbers of the reliable messages on channel 0 that the server acknowledged, read from its
// datagrams (decoded where they came compressed).
class AcknowledgedNumbers : public tkx::INetMessageVisitor {
public:
    AcknowledgedNumbers() { m_huffman.Build(tkx::kNetServerToClientCounts); }

    void Read(const std::vector<RemoteConnection::Received>& datagrams)
    {
        for (const RemoteConnection::Received& datagram : datagrams) {
            const int coded = static_cast<int>(datagram.bytes.size()) - tkx::kNetDatagramHeaderSize;
            tkx::BitStream in(datagram.bytes.data() + tkx::kNetDatagramHeaderSize, coded, false);
            tkx::BitStream area;
            if (datagram.header.flags & tkx::NET_DATAGRAM_LZSS)
                m_dictionary.Decode(in, area);
            else if (datagram.header.flags & tkx::NET_DATAGRAM_HUFFMAN)
                m_huffman.Decode(in, area);
            else
                area.WriteBytes(in.GetData(), coded);
            tkx::NetWalkMessages(area.GetData(), static_cast<size_t>(area.GetNumberOfBytesUsed()),
                                 datagram.header.messageCount, *this);
        }
    }
    bool Has(uint32_t number) const { return number < m_acknowledged.size() && m_acknowledged[number]; }

    bool OnMessage(const tkx::NetMessageHeader& header, const uint8_t* bytes, size_t length) override
    {
        tkx::NetMessage message;
        if (header.kind == tkx::NET_MSG_ACKNOWLEDGE && header.channel == 0 && tkx::NetReadMessage(bytes, length, message)) {
            const uint32_t number = message.acknowledge.receivedReliableSequence;
            if (number >= m_acknowledged.size())
                m_acknowledged.resize(number + 1);
            m_acknowledged[number] = true;
        }
        return true;
    }

private:
    tkx::NetLzssCodec m_dictionary;
    tkx::NetHuffmanTable m_huffman;
    std::vector<bool> m_acknowledged;
};

}  // namespace

int RunLeakAttack(const AttackOptions& options)
{
    RemoteConnection connection(options.server, "127.0.0.50");
    if (!connection.Connect(kChannels, SteadyMilliseconds() + kConnectMilliseconds))
        return kAttackSetUpFailed;
    VictimPayloads victim(options.victimSeed);
    uint64_t echoes = 0;
    uint64_t echoedBytes = 0;
    uint64_t victimBytes = 0;
    uint64_t mostInOne = 0;
    bool controlEchoed = false;
    tkx::NetEventList events;
    auto serve = [&](uint64_t milliseconds) {
        const uint64_t until = SteadyMilliseconds() + milliseconds;
        while (SteadyMilliseconds() < until) {
            connection.Service(events, 5);
            for (const tkx::NetEvent& event : events) {
                if (event.type != tkx::NET_EVENT_RECEIVE)
                    continue;
                if (event.channel == 1) {
                    controlEchoed = true;
                    continue;
                }
                const uint64_t found = VictimBytesIn(*event.payload, victim);
                ++echoes;
                echoedBytes += event.payload->GetLength();
                victimBytes += found;
                mostInOne = std::max(mostInOne, found);
            }
            ReleasePayloads(events);
        }
    };
    const uint32_t attempts = 20;
    size_t datagramBytes = 0;
    for (uint32_t attempt = 1; attempt <= attempts; ++attempt) {
        const std::vector<uint8_t> bytes = LeakDatagram(connection, attempt);
        datagramBytes = bytes.size();
        connection.Send(bytes);
        serve(100);
    }
    // The connection itself still carries payloads: a plain one on the other channel comes back.
    tkx::NetPayload* control = tkx::NetPayload::Create("control", 7, tkx::NET_PAYLOAD_RELIABLE);
    if (connection.GetPeer().Send(1, control))
        control->AddRef();
    else
        control->Release();
    serve(2000);
    std::printf("{\"attack\":\"leak\",\"datagrams\":%u,\"datagramBytes\":%zu,\"echoes\":%llu,\"echoedBytes\":%llu,"
                "\"victimBytes\":%llu,\"mostVictimBytesInOneEcho\":%llu,\"controlEchoed\":%s}\n",
                attempts, datagramBytes, static_cast<unsigned long long>(echoes),
                static_cast<unsigned long long>(echoedBytes), static_cast<unsigned long long>(victimBytes),
                static_cast<unsigned long long>(mostInOne), controlEchoed ? "true" : "false");
    return kAttackRan;
}

int RunAcknowledgeAttack(const AttackOptions& options)
{
    // One slot is the honest client's.
    constexpr int kConnections = 7;
    constexpr int kPerConnection = 17;
    constexpr uint32_t kDayOld = 86000000;
    std::vector<std::unique_ptr<RemoteConnection>> connections;
    for (int i = 0; i < kConnections; ++i) {
        const std::string host = "127.0.0." + std::to_string(20 + i);
        auto connection = std::make_unique<RemoteConnection>(options.server, host.c_str());
        if (connection->Connect(kChannels, SteadyMilliseconds() + kConnectMilliseconds))
            connections.push_back(std::move(connection));
    }
    int acknowledgements = 0;
    for (const auto& connection : connections) {
        // The server's clock is this machine's. Its first datagrams on the connection carried the
        // oldest time it can have sent there.
        const uint32_t first = connection->GetServerTime();
        for (int k = 0; k < kPerConnection; ++k) {
            const uint32_t now = tkx::NetTimeGet();
            const uint32_t sentTime = k % 2 == 0 ? now - kDayOld : first;
            connection->Send(connection->NewDatagram(now).Add(Acknowledgement(sentTime)).Bytes());
            ++acknowledgements;
        }
    }
    // From here on the connections are silent: their hosts are neither serviced nor read.
    const uint64_t silentAt = EpochMilliseconds();
    const uint64_t silentSteady = SteadyMilliseconds();
    const uint64_t giveUpAt = silentSteady + static_cast<uint64_t>(options.seconds * 1000);
    int64_t probeConnectedAfter = -1;
    int probes = 0;
    while (probeConnectedAfter < 0 && SteadyMilliseconds() < giveUpAt) {
        RemoteConnection probe(options.server, "127.0.0.28");
        ++probes;
        if (probe.Connect(kChannels, SteadyMilliseconds() + 1000)) {
            probeConnectedAfter = static_cast<int64_t>(SteadyMilliseconds() - silentSteady);
            probe.GetPeer().DisconnectNow(0);
        }
    }
    std::printf("{\"attack\":\"acks\",\"connections\":%zu,\"acknowledgements\":%d,\"silentAtEpochMs\":%llu,"
                "\"probes\":%d,\"probeConnectedAfterMs\":%lld}\n",
                connections.size(), acknowledgements, static_cast<unsigned long long>(silentAt), probes,
                static_cast<long long>(probeConnectedAfter));
    return kAttackRan;
}

int RunQueueAttack(const AttackOptions& options)
{
    RemoteConnection connection(options.server, "127.0.0.30");
    if (!connection.Connect(kChannels, SteadyMilliseconds() + kConnectMilliseconds))
        return kAttackSetUpFailed;
    const auto acknowledged = std::make_unique<AcknowledgedNumbers>();
    const std::string payload(1300, 'q');
    auto send = [&](uint32_t number) {
        connection.Send(connection.NewDatagram(tkx::NetTimeGet()).Add(nettest::Reliable(0, number), payload).Bytes());
    };
    uint32_t next = 1;
    uint32_t lowest = 1;  // the lowest number not acknowledged yet
    uint64_t datagrams = 0;
    uint64_t acknowledgements = 0;
    const uint64_t start = SteadyMilliseconds();
    const uint64_t end = start + static_cast<uint64_t>(options.seconds * 1000);
    uint64_t nextAcknowledgement = start;
    std::vector<RemoteConnection::Received> received;
    while (SteadyMilliseconds() < end) {
        send(next++);
        ++datagrams;
        // Five times a second it shows that it is alive, with the newest time the server sent,
        // and sends again what the server has not acknowledged from the first gap on: a gap
        // would hold back all after it.
        if (SteadyMilliseconds() >= nextAcknowledgement) {
            received.clear();
            connection.Drain(&received);
            acknowledged->Read(received);
            while (lowest < next && acknowledged->Has(lowest))
                ++lowest;
            for (uint32_t number = lowest; number < next && number < lowest + 64; ++number) {
                if (!acknowledged->Has(number)) {
                    send(number);
                    ++datagrams;
                }
            }
            connection.Send(connection.NewDatagram(tkx::NetTimeGet()).Add(Acknowledgement(connection.GetServerTime())).Bytes());
            ++acknowledgements;
            nextAcknowledgement += 200;
        }
        PaceTo(datagrams, options.rate, start);
    }
    // Gone at once, so that the server reports what it took (unless it gave the remote up).
    connection.GetPeer().DisconnectNow(kQueueDisconnectData);
    std::printf("{\"attack\":\"queue\",\"payloads\":%u,\"payloadBytes\":%zu,\"datagrams\":%llu,\"acknowledgements\":%llu,"
                "\"acknowledgedUpTo\":%u}\n",
                next - 1, payload.size(), static_cast<unsigned long long>(datagrams),
                static_cast<unsigned long long>(acknowledgements), lowest - 1);
    return kAttackRan;
}

int RunHuffmanAttack(const AttackOptions& options)
{
    test::ForgedUdp forged;
    if (!forged.Open())
        return kAttackNoRawSockets;
    RemoteConnection connection(options.server, "127.0.0.41");
    if (!connection.Connect(kChannels, SteadyMilliseconds() + kConnectMilliseconds))
        return kAttackSetUpFailed;
    std::mt19937 random(options.victimSeed);
    std::vector<std::vector<uint8_t>> areas(64, std::vector<uint8_t>(1000));
    for (std::vector<uint8_t>& area : areas) {
        for (uint8_t& byte : area)
            byte = static_cast<uint8_t>(random());
    }
    // Every other datagram claims the dictionary coder.
    auto flags = [](uint64_t i) { return i % 2 == 0 ? tkx::NET_DATAGRAM_HUFFMAN : tkx::NET_DATAGRAM_LZSS; };
    const uint64_t half = static_cast<uint64_t>(options.seconds * 500);
    uint64_t without = 0;
    uint64_t start = SteadyMilliseconds();
    while (SteadyMilliseconds() < start + half) {
        tkx::NetAddress from;
        from.SetHost("127.0.0.40");
        from.port = static_cast<uint16_t>(1000 + without % 8);
        const uint8_t session[2] = {static_cast<uint8_t>(without), static_cast<uint8_t>(without >> 8)};
        const nettest::Datagram datagram(tkx::kNetPeerIdNone, 0, session);
        without += forged.Send(from, options.server, datagram.Bytes(flags(without), areas[without % areas.size()]));
        PaceTo(without, options.rate, start);
    }
    uint64_t on = 0;
    start = SteadyMilliseconds();
    while (SteadyMilliseconds() < start + half) {
        connection.Send(connection.NewDatagram(tkx::NetTimeGet()).Bytes(flags(on), areas[on % areas.size()]));
        ++on;
        if (on % 256 == 0)
            connection.Drain();
        PaceTo(on, options.rate, start);
    }
    std::printf("{\"attack\":\"huffman\",\"withoutConnection\":%llu,\"onConnection\":%llu,\"codedBytes\":%zu}\n",
                static_cast<unsigned long long>(without), static_cast<unsigned long long>(on), areas[0].size());
    return kAttackRan;
}

}  // namespace netbed
