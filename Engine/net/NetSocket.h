// The net layer's socket: a reference-counted IPv4 socket, UDP for the reliable message layer
// and the LAN locator (stream sockets exist but the game does not use them). A datagram socket
// is non-blocking, broadcast-enabled and has a 256 KiB receive buffer; it is bound only when it
// is created with an address that has a port. Send gathers one datagram from an array of
// buffers and Receive scatters one into them.
#pragma once
#include "Engine/net/NetBuffer.h"
#include "Engine/net/NetRefCounted.h"
#include "platform/net/Socket.h"

#include <cstdint>

namespace tkx {

struct NetAddress;

enum NetSocketKind { NET_SOCKET_STREAM = 1, NET_SOCKET_DATAGRAM = 2 };

// Results of NetSocket::Receive besides a byte count.
constexpr int kNetReceiveNothing = 0;
constexpr int kNetReceiveError = -1;
// A datagram larger than the buffers: it is discarded and the next one can be read. A hostile
// or broken sender must not look like a failure of the socket.
constexpr int kNetReceiveDropped = -2;

// Condition bits of NetSocket::Wait.
constexpr uint32_t NET_SOCKET_WAIT_SEND = 1;
constexpr uint32_t NET_SOCKET_WAIT_RECEIVE = 2;

constexpr int kNetSocketReceiveBufferBytes = 0x40000;

class NetSocket : public NetRefCounted {
public:
    // A new socket with reference count 0, or null.
    static NetSocket* Create(int kind, const NetAddress* address = nullptr);

    // Bytes sent; 0 when the send would block; -1 on any other error.
    int Send(const NetAddress* destination, const NetBuffer* buffers, int count);
    // Sends the datagrams in order, each getting the result Send would give it.
    void SendBatch(platform::SocketDatagram* datagrams, int count);
    // Bytes received (the sender goes to the out address), or one of the results above.
    int Receive(NetAddress* sender, const NetBuffer* buffers, int count);
    // The datagrams waiting, up to count, in one call: how many were read, or -1 on an error.
    int ReceiveBatch(platform::SocketReceived* datagrams, int count);
    // 0 with the flags set to the conditions that hold (none on time-out); -1 when the wait fails.
    int Wait(uint32_t& conditions, uint32_t milliseconds);
    int Connect(const NetAddress& address);
    NetSocket* Accept(NetAddress* remote);

    // The system handle (for tests and diagnostics).
    int GetHandle() const { return m_handle; }

protected:
    ~NetSocket() override;

private:
    explicit NetSocket(int handle) : m_handle(handle) {}

    int m_handle;
};

}  // namespace tkx
