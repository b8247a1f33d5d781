/*
 * Wraps one platform socket handle and translates between NetAddress and the platform's address
 * type. Create opens, configures and binds the handle, Accept wraps one that is already connected,
 * and the destructor closes it when the last reference goes. The remaining calls pass the
 * platform's result on, except that Receive gives a truncated datagram its own code.
 */
#include "Engine/net/NetSocket.h"

#include "Engine/net/NetAddress.h"

namespace tkx {

namespace {

platform::SocketAddress ToPlatform(const NetAddress& address)
{
    return {address.host, address.port};
}

}  // namespace

NetSocket* NetSocket::Create(int kind, const NetAddress* address)
{
    // Any kind other than NET_SOCKET_DATAGRAM opens a stream socket.
    const bool datagram = kind == NET_SOCKET_DATAGRAM;
    const int handle =
        platform::OpenSocket(datagram ? platform::SocketType::Datagram : platform::SocketType::Stream);
    if (handle == platform::kInvalidSocket)
        return nullptr;
    NetSocket* socket = new NetSocket(handle);
    if (datagram) {
        // Failures of these options leave a usable socket, as the layer expects.
        platform::SetSocketNonBlocking(handle);
        platform::SetSocketReceiveBuffer(handle, kNetSocketReceiveBufferBytes);
        platform::SetSocketBroadcast(handle);
    }
    // With port 0 the host part is ignored too, and the socket stays unbound.
    if (address && address->port != 0) {
        // A stream socket given a port also starts listening, which has to follow the bind.
        if (!platform::BindSocket(handle, ToPlatform(*address)) ||
            (!datagram && !platform::ListenSocket(handle))) {
            // The count is still 0, so this takes it to -1, which deletes the object and closes
            // the handle.
            socket->Release();
            return nullptr;
        }
    }
    return socket;
}

NetSocket::~NetSocket()
{
    platform::CloseSocket(m_handle);
}

int NetSocket::Send(const NetAddress* destination, const NetBuffer* buffers, int count)
{
    // A missing destination reaches the platform as null rather than as a zeroed address.
    if (!destination)
        return platform::SendTo(m_handle, nullptr, buffers, count);
    const platform::SocketAddress to = ToPlatform(*destination);
    return platform::SendTo(m_handle, &to, buffers, count);
}

void NetSocket::SendBatch(platform::SocketDatagram* datagrams, int count)
{
    platform::SendDatagrams(m_handle, datagrams, count);
}

int NetSocket::Receive(NetAddress* sender, const NetBuffer* buffers, int count)
{
    platform::SocketAddress from{};
    const int result = platform::ReceiveFrom(m_handle, &from, buffers, count);
    if (result == platform::kSocketTruncated)
        return kNetReceiveDropped;
    // The sender is written only when bytes arrived; on every other result the caller's address
    // keeps its old value.
    if (result > 0 && sender) {
        sender->host = from.host;
        sender->port = from.port;
    }
    return result;
}

// The platform's records reach the caller as they are, without the translation that Receive does.
int NetSocket::ReceiveBatch(platform::SocketReceived* datagrams, int count)
{
    return platform::ReceiveDatagrams(m_handle, datagrams, count);
}

int NetSocket::Wait(uint32_t& conditions, uint32_t milliseconds)
{
    return platform::WaitSocket(m_handle, conditions, milliseconds);
}

int NetSocket::Connect(const NetAddress& address)
{
    return platform::ConnectSocket(m_handle, ToPlatform(address));
}

NetSocket* NetSocket::Accept(NetAddress* remote)
{
    platform::SocketAddress from{};
    const int handle = platform::AcceptSocket(m_handle, &from);
    if (handle == platform::kInvalidSocket)
        return nullptr;
    if (remote) {
        remote->host = from.host;
        remote->port = from.port;
    }
    // The new socket starts with reference count 0, like one from Create, but gets none of the
    // options set there.
    return new NetSocket(handle);
}

}  // namespace tkx
