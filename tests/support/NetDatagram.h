// Datagrams of the reliable layer put together by hand, message by message, as a remote of any
// kind might send them: for the net layer's tests and for the test bed's hostile peer.
#pragma once
#include "Engine/net/NetPeer.h"
#include "Engine/net/NetWireFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nettest {

// The session bytes and the token of the connection that crafted datagrams belong to unless
// told otherwise.
constexpr uint8_t kSession[2] = {0x5A, 0xC3};
constexpr uint32_t kToken = 0x70CE7A11;

class Datagram {
public:
    Datagram(uint16_t peerId, uint32_t sentTime, const uint8_t* session = kSession, uint32_t token = kToken)
    {
        m_header.peerId = peerId;
        m_header.sentTime = sentTime;
        m_header.session[0] = session[0];
        m_header.session[1] = session[1];
        m_header.token = token;
    }
    // A datagram of the connection the peer holds, with its remote's peer ID and its values.
    static Datagram Of(const tkx::NetPeer& peer, uint32_t sentTime)
    {
        return Datagram(peer.outgoingPeerId, sentTime, peer.session, peer.outgoingToken);
    }
    Datagram& Add(const tkx::NetMessage& message, const std::string& payload = {})
    {
        tkx::NetMessage copy = message;
        const int fixed = tkx::NetMessageFixedSize(message.header.kind);
        copy.header.length = static_cast<uint16_t>(fixed + payload.size());
        uint8_t image[64] = {};
        tkx::NetWriteMessage(copy, image);
        m_area.insert(m_area.end(), image, image + fixed);
        m_area.insert(m_area.end(), payload.begin(), payload.end());
        ++m_header.messageCount;
        return *this;
    }
    std::vector<uint8_t> Bytes(uint8_t flags = 0) const
    {
        std::vector<uint8_t> bytes(tkx::kNetDatagramHeaderSize);
        tkx::NetDatagramHeader header = m_header;
        header.flags = flags;
        tkx::NetWriteDatagramHeader(header, bytes.data());
        bytes.insert(bytes.end(), m_area.begin(), m_area.end());
        return bytes;
    }
    // The datagram with a message area of the sender's making in place of its own (coded, for
    // one, as the flags say).
    std::vector<uint8_t> Bytes(uint8_t flags, const std::vector<uint8_t>& area) const
    {
        std::vector<uint8_t> bytes = Bytes(flags);
        bytes.resize(tkx::kNetDatagramHeaderSize);
        bytes.insert(bytes.end(), area.begin(), area.end());
        return bytes;
    }
    const std::vector<uint8_t>& Area() const { return m_area; }
    int GetMessageCount() const { return m_header.messageCount; }

private:
    tkx::NetDatagramHeader m_header;
    std::vector<uint8_t> m_area;
};

inline tkx::NetMessage Message(uint8_t kind, uint8_t channel, uint8_t flags, uint32_t reliable)
{
    tkx::NetMessage message;
    message.header = {kind, channel, flags, 0, reliable};
    return message;
}

inline tkx::NetMessage Reliable(uint8_t channel, uint32_t number)
{
    return Message(tkx::NET_MSG_SEND_RELIABLE, channel, tkx::NET_MSG_FLAG_ACKNOWLEDGE, number);
}

inline tkx::NetMessage Fragment(uint8_t channel, uint32_t count, uint32_t number, uint32_t total, uint32_t offset,
                                uint32_t start)
{
    tkx::NetMessage message = Message(tkx::NET_MSG_SEND_FRAGMENT, channel, tkx::NET_MSG_FLAG_ACKNOWLEDGE, start + number);
    message.fragment = {count, number, total, offset, start};
    return message;
}

// A connection request as a fresh client with the default throttle sends it, whose datagrams
// are to carry kToken.
inline tkx::NetMessage ConnectRequest(uint8_t channelCount)
{
    tkx::NetMessage request = Message(tkx::NET_MSG_CONNECT, 0xFF, tkx::NET_MSG_FLAG_ACKNOWLEDGE, 1);
    request.connect = {0, 1400, 32768, channelCount, 0, 0, tkx::kNetDefaultThrottleInterval,
                       tkx::kNetDefaultThrottleAcceleration, tkx::kNetDefaultThrottleDeceleration, kToken};
    return request;
}

}  // namespace nettest
