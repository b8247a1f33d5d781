// The operating system's IPv4 sockets behind the engine's own small vocabulary: handles are
// plain ints, addresses carry the host in network byte order (as the socket calls give it) and
// the port in host byte order. The net layer's NetSocket and NetAddress are built on these calls;
// nothing else in the engine includes a socket header.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

constexpr int kInvalidSocket = -1;

// One piece of a scattered datagram: the same {length, pointer} pairs the net layer passes on.
struct SocketBuffer {
    size_t length;
    void* data;
};

struct SocketAddress {
    uint32_t host;  // network byte order; 0 = any interface, 0xFFFFFFFF = broadcast
    uint16_t port;  // host byte order
};

enum class SocketType { Stream, Datagram };

// Results of ReceiveFrom besides a byte count.
constexpr int kSocketNothing = 0;    // nothing waiting, or the last send was refused by the remote
constexpr int kSocketError = -1;
constexpr int kSocketTruncated = -2;  // the datagram did not fit the buffers; it is discarded

// Condition bits of WaitSocket.
constexpr uint32_t kSocketCanSend = 1;
constexpr uint32_t kSocketCanReceive = 2;

// An AF_INET socket of the type, or kInvalidSocket.
int OpenSocket(SocketType type);
void CloseSocket(int handle);
bool SetSocketNonBlocking(int handle);
bool SetSocketReceiveBuffer(int handle, int bytes);
bool SetSocketBroadcast(int handle);
bool BindSocket(int handle, const SocketAddress& address);
bool ListenSocket(int handle);
// The result of connect: 0 on success, -1 on failure.
int ConnectSocket(int handle, const SocketAddress& address);
// The accepted handle or kInvalidSocket; the remote goes to the out address when one is given.
int AcceptSocket(int handle, SocketAddress* remote);

// One datagram gathered from the buffers. Bytes sent, 0 when the send would block, -1 on any
// other error. Without a destination the socket's connected peer receives it.
int SendTo(int handle, const SocketAddress* destination, const SocketBuffer* buffers, int count);
// One datagram of a batch to send, and the result of its send as SendTo reports it, with the
// system's error code when that is -1.
struct SocketDatagram {
    SocketAddress destination;
    const void* data;
    size_t length;
    int result;
    int error;
};
// Sends the datagrams in order with as few system calls as the system allows; each gets the
// result that SendTo would give it, and a refused one does not stop those after it.
void SendDatagrams(int handle, SocketDatagram* datagrams, int count);
// A datagram read by a batch receive: its buffer and capacity, and the result as ReceiveFrom
// gives it (its byte count or kSocketTruncated) with its sender.
struct SocketReceived {
    void* data;
    size_t capacity;
    int result;
    SocketAddress sender;
};
// Reads the datagrams waiting, up to count, in one system call: how many were read (0 when none
// waits), or kSocketError.
int ReceiveDatagrams(int handle, SocketReceived* datagrams, int count);
// One datagram scattered into the buffers: its byte count, or one of the results above.
int ReceiveFrom(int handle, SocketAddress* sender, const SocketBuffer* buffers, int count);
// The system's text for the error of the last socket call that failed on this thread.
const char* LastSocketErrorText();
// The system's text for an error code.
const char* SocketErrorText(int error);
// Waits up to the time-out for the requested conditions; on return the flags hold those that
// are met (none on time-out). 0, or -1 when the wait itself fails.
int WaitSocket(int handle, uint32_t& conditions, uint32_t milliseconds);

// The first IPv4 address of a host name, through the system's resolver.
bool ResolveHostName(const char* name, uint32_t& host);
// Dotted-quad text ("192.0.2.1") to an address.
bool ParseDottedAddress(const char* text, uint32_t& host);
// The name of the address's reverse entry; false when it has none.
bool ReverseLookup(uint32_t host, char* name, size_t size);
bool FormatDottedAddress(uint32_t host, char* text, size_t size);

}  // namespace platform
