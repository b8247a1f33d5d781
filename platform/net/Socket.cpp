/*
 * Wraps the IPv4 socket calls for the net layer: each function turns engine addresses and buffers
 * into the system's structures, makes the call and folds errno into a small set of results. A send
 * or receive that would block reports 0, so a non-blocking caller can poll without treating it as
 * an error. SendDatagrams splits a batch into runs, tries each run as one segmented send through
 * SendSegments, and falls back to SendEach for lone datagrams and refused runs. Apart from the
 * handle itself and errno, no state is kept between calls, so error text must be fetched before
 * another call changes errno.
 */
#include "platform/net/Socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/udp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace platform {

namespace {

// The most buffers one datagram is gathered from or scattered into (the header and two per
// message of a full datagram, with room to spare).
constexpr int kMaxBuffers = 128;

// The host is already in network byte order and is copied as it is; only the port is swapped.
// Swapping the host too would reverse the address on a little-endian machine.
sockaddr_in ToSockaddr(const SocketAddress& address)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = address.host;
    result.sin_port = htons(address.port);
    return result;
}

SocketAddress FromSockaddr(const sockaddr_in& address)
{
    return {address.sin_addr.s_addr, ntohs(address.sin_port)};
}

bool SetOption(int handle, int option, int value)
{
    return setsockopt(handle, SOL_SOCKET, option, &value, sizeof value) == 0;
}

// POSIX allows the two codes to differ, so both are tested, although Linux gives them the same
// value.
bool IsWouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

int FillVector(iovec* vector, const SocketBuffer* buffers, int count)
{
    // The callers' arrays hold kMaxBuffers entries, so a larger count must be refused before
    // anything is written. A count of 0 is accepted and makes an empty datagram.
    if (count < 0 || count > kMaxBuffers)
        return -1;
    for (int i = 0; i < count; ++i) {
        vector[i].iov_base = buffers[i].data;
        vector[i].iov_len = buffers[i].length;
    }
    return count;
}

// The most datagrams one segmented send may carry (the system's limit), and the most bytes: what
// one IPv4 datagram can carry.
constexpr int kMaxSegments = 64;
// The total length field of an IPv4 packet stops at 65535; less 20 bytes of IP header and 8 of UDP
// header, 65507 bytes of payload remain.
constexpr size_t kMaxSegmentedBytes = 65535 - 20 - 8;

// How many datagrams from the first on one segmented send can carry (1: only the first). The
// system cuts the bytes into datagrams of the first one's length, so every one but the last must
// have that length, and all go to one destination.
int SegmentRun(const SocketDatagram* datagrams, int count)
{
    // The count must be at least 1, since the first datagram is read unconditionally. Lengths
    // 1200, 1200, 500, 1200 to one destination give a run of 3: the 500 may end the run, but
    // nothing can follow it.
    const SocketDatagram& first = datagrams[0];
    size_t total = first.length;
    int run = 1;
    // An empty first datagram stays alone, because a segment length of 0 could not mark where to
    // cut.
    while (run < std::min(count, kMaxSegments) && first.length > 0) {
        const SocketDatagram& next = datagrams[run];
        if (next.destination.host != first.destination.host || next.destination.port != first.destination.port ||
            next.length == 0 || next.length > first.length || total + next.length > kMaxSegmentedBytes)
            break;
        total += next.length;
        ++run;
        // A shorter datagram has just been counted in; adding another after it would shift the
        // boundaries of the cut.
        if (next.length < first.length)
            break;
    }
    return run;
}

// One system call for the run; false, with nothing sent, when the system refuses it.
bool SendSegments(int handle, SocketDatagram* datagrams, int count)
{
    iovec vectors[kMaxSegments];
    for (int i = 0; i < count; ++i)
        vectors[i] = {const_cast<void*>(datagrams[i].data), datagrams[i].length};
    sockaddr_in remote = ToSockaddr(datagrams[0].destination);
    // The control buffer has to be aligned for the cmsghdr that is written into it, which a plain
    // char array would not guarantee.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(uint16_t))] = {};
    msghdr message{};
    message.msg_name = &remote;
    message.msg_namelen = sizeof remote;
    message.msg_iov = vectors;
    message.msg_iovlen = static_cast<size_t>(count);
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* segment = CMSG_FIRSTHDR(&message);
    segment->cmsg_level = SOL_UDP;
    segment->cmsg_type = UDP_SEGMENT;
    segment->cmsg_len = CMSG_LEN(sizeof(uint16_t));
    // The cast loses nothing: a run of two or more keeps its total, and so its first length,
    // within 65507.
    const auto size = static_cast<uint16_t>(datagrams[0].length);
    std::memcpy(CMSG_DATA(segment), &size, sizeof size);
    // On refusal the results are left untouched, so the caller can hand the same run to SendEach
    // without undoing anything.
    if (sendmsg(handle, &message, MSG_NOSIGNAL) < 0)
        return false;
    // The system accepts or refuses the segmented send as a whole, so success gives each datagram
    // its full length as the result.
    for (int i = 0; i < count; ++i) {
        datagrams[i].result = static_cast<int>(datagrams[i].length);
        datagrams[i].error = 0;
    }
    return true;
}

// Each datagram on its own, many to a system call.
void SendEach(int handle, SocketDatagram* datagrams, int count)
{
    constexpr int kCallBatch = 64;
    int done = 0;
    while (done < count) {
        const int batch = std::min(count - done, kCallBatch);
        sockaddr_in remotes[kCallBatch];
        iovec vectors[kCallBatch];
        mmsghdr messages[kCallBatch] = {};
        for (int i = 0; i < batch; ++i) {
            const SocketDatagram& datagram = datagrams[done + i];
            remotes[i] = ToSockaddr(datagram.destination);
            vectors[i] = {const_cast<void*>(datagram.data), datagram.length};
            messages[i].msg_hdr.msg_name = &remotes[i];
            messages[i].msg_hdr.msg_namelen = sizeof remotes[i];
            messages[i].msg_hdr.msg_iov = &vectors[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        // The call stops at the first datagram that fails and returns how many went before it; an
        // error comes back only when the very first one fails. With 5 datagrams and the third
        // failing, this returns 2, the next round starts at the third and gets its errno, and the
        // round after that sends the last two.
        const int sent = sendmmsg(handle, messages, static_cast<unsigned>(batch), MSG_NOSIGNAL);
        if (sent > 0) {
            for (int i = 0; i < sent; ++i) {
                datagrams[done + i].result = static_cast<int>(messages[i].msg_len);
                datagrams[done + i].error = 0;
            }
            done += sent;
            continue;
        }
        // The first datagram of the call failed; those after it are tried again.
        SocketDatagram& failed = datagrams[done++];
        // errno is stored with the datagram at once, because the next round's system call may
        // overwrite it.
        failed.error = errno;
        failed.result = IsWouldBlock(failed.error) ? 0 : kSocketError;
    }
}

}  // namespace

int OpenSocket(SocketType type)
{
    const int handle = socket(AF_INET, type == SocketType::Datagram ? SOCK_DGRAM : SOCK_STREAM, 0);
    // Without this flag a program started through exec would inherit the socket and keep it open
    // after CloseSocket here.
    if (handle >= 0)
        fcntl(handle, F_SETFD, FD_CLOEXEC);
    return handle >= 0 ? handle : kInvalidSocket;
}

void CloseSocket(int handle)
{
    if (handle >= 0)
        close(handle);
}

bool SetSocketNonBlocking(int handle)
{
    // The current flags are read first so that setting O_NONBLOCK leaves the others as they were.
    const int flags = fcntl(handle, F_GETFL);
    return flags >= 0 && fcntl(handle, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool SetSocketReceiveBuffer(int handle, int bytes)
{
    return SetOption(handle, SO_RCVBUF, bytes);
}

bool SetSocketBroadcast(int handle)
{
    return SetOption(handle, SO_BROADCAST, 1);
}

bool BindSocket(int handle, const SocketAddress& address)
{
    const sockaddr_in local = ToSockaddr(address);
    return bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

bool ListenSocket(int handle)
{
    return listen(handle, SOMAXCONN) == 0;
}

int ConnectSocket(int handle, const SocketAddress& address)
{
    const sockaddr_in remote = ToSockaddr(address);
    return connect(handle, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0 ? 0 : -1;
}

// Accepting does not pass on the listening socket's descriptor flags, so close-on-exec is set
// again on the new handle. The remote address is written only on success.
int AcceptSocket(int handle, SocketAddress* remote)
{
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const int accepted = accept(handle, reinterpret_cast<sockaddr*>(&from), &length);
    if (accepted < 0)
        return kInvalidSocket;
    fcntl(accepted, F_SETFD, FD_CLOEXEC);
    if (remote)
        *remote = FromSockaddr(from);
    return accepted;
}

int SendTo(int handle, const SocketAddress* destination, const SocketBuffer* buffers, int count)
{
    iovec vector[kMaxBuffers];
    if (FillVector(vector, buffers, count) < 0)
        return kSocketError;
    sockaddr_in remote{};
    msghdr message{};
    // Without a destination msg_name stays null, and the system then uses the peer set by
    // ConnectSocket.
    if (destination) {
        remote = ToSockaddr(*destination);
        message.msg_name = &remote;
        message.msg_namelen = sizeof remote;
    }
    message.msg_iov = vector;
    message.msg_iovlen = static_cast<size_t>(count);
    // MSG_NOSIGNAL turns a broken stream connection into an error result instead of a SIGPIPE,
    // which by default would end the process.
    const ssize_t sent = sendmsg(handle, &message, MSG_NOSIGNAL);
    if (sent >= 0)
        return static_cast<int>(sent);
    return IsWouldBlock(errno) ? 0 : kSocketError;
}

void SendDatagrams(int handle, SocketDatagram* datagrams, int count)
{
    // Runs of equal datagrams to one destination go as one segmented send, which costs the
    // system far less than a send each; the rest, and a run the system refuses (a route whose
    // MTU is smaller than a datagram, a device that cannot segment), go one by one.
    int done = 0;
    while (done < count) {
        const int run = SegmentRun(datagrams + done, count - done);
        if (run > 1) {
            if (!SendSegments(handle, datagrams + done, run))
                SendEach(handle, datagrams + done, run);
            done += run;
            continue;
        }
        // Lone datagrams are collected until a position where a longer run begins, so that
        // SendEach can batch them. Lengths 100, 300, 300 to one destination send the 100 through
        // SendEach, then the two 300s as one segmented send.
        int single = 1;
        while (done + single < count && SegmentRun(datagrams + done + single, count - done - single) == 1)
            ++single;
        SendEach(handle, datagrams + done, single);
        done += single;
    }
}

int ReceiveFrom(int handle, SocketAddress* sender, const SocketBuffer* buffers, int count)
{
    iovec vector[kMaxBuffers];
    if (FillVector(vector, buffers, count) < 0)
        return kSocketError;
    sockaddr_in from{};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = vector;
    message.msg_iovlen = static_cast<size_t>(count);
    const ssize_t received = recvmsg(handle, &message, 0);
    // On UDP, ECONNREFUSED reports that an earlier send found no listener. It says nothing about
    // this read, so it counts as nothing waiting and the caller can go on receiving.
    if (received < 0)
        return IsWouldBlock(errno) || errno == ECONNREFUSED ? kSocketNothing : kSocketError;
    // The system has already dropped the part that did not fit, so the byte count would pass off a
    // cut datagram as whole. The sender is not filled in on this path.
    if (message.msg_flags & MSG_TRUNC)
        return kSocketTruncated;
    if (sender)
        *sender = FromSockaddr(from);
    return static_cast<int>(received);
}

int ReceiveDatagrams(int handle, SocketReceived* datagrams, int count)
{
    constexpr int kCallBatch = 64;
    // The local arrays hold 64 entries, so a larger count is cut down; a caller that gets 64 back
    // may have more waiting and has to call again.
    count = std::min(count, kCallBatch);
    sockaddr_in senders[kCallBatch];
    iovec vectors[kCallBatch];
    mmsghdr messages[kCallBatch] = {};
    for (int i = 0; i < count; ++i) {
        vectors[i] = {datagrams[i].data, datagrams[i].capacity};
        messages[i].msg_hdr.msg_name = &senders[i];
        messages[i].msg_hdr.msg_namelen = sizeof senders[i];
        messages[i].msg_hdr.msg_iov = &vectors[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    // With no time-out given, a blocking socket would wait here until the whole count has arrived,
    // so the socket should be non-blocking. An error after some datagrams were read does not lose
    // them: the call returns their number.
    const int received = recvmmsg(handle, messages, static_cast<unsigned>(count), 0, nullptr);
    if (received < 0)
        return IsWouldBlock(errno) || errno == ECONNREFUSED ? kSocketNothing : kSocketError;
    // Only the first received entries are written; results and senders beyond them keep their old
    // contents.
    for (int i = 0; i < received; ++i) {
        datagrams[i].result =
            (messages[i].msg_hdr.msg_flags & MSG_TRUNC) ? kSocketTruncated : static_cast<int>(messages[i].msg_len);
        datagrams[i].sender = FromSockaddr(senders[i]);
    }
    return received;
}

const char* LastSocketErrorText()
{
    return std::strerror(errno);
}

const char* SocketErrorText(int error)
{
    return std::strerror(error);
}

int WaitSocket(int handle, uint32_t& conditions, uint32_t milliseconds)
{
    pollfd entry{};
    entry.fd = handle;
    if (conditions & kSocketCanSend)
        entry.events |= POLLOUT;
    if (conditions & kSocketCanReceive)
        entry.events |= POLLIN;
    // poll takes a signed int and reads a negative one as waiting forever. A request of 0xFFFFFFFF
    // would become -1, so it is capped at 0x7fffffff, about 24.8 days.
    const int timeout = milliseconds > 0x7fffffffu ? 0x7fffffff : static_cast<int>(milliseconds);
    const int ready = poll(&entry, 1, timeout);
    if (ready < 0)
        return -1;
    // The parameter is both request and answer, so the request is saved before the answer is built
    // from zero. If poll fails, the caller's flags stay unchanged.
    const uint32_t requested = conditions;
    conditions = 0;
    if (ready > 0) {
        if ((requested & kSocketCanSend) && (entry.revents & POLLOUT))
            conditions |= kSocketCanSend;
        if ((requested & kSocketCanReceive) && (entry.revents & POLLIN))
            conditions |= kSocketCanReceive;
    }
    return 0;
}

bool ResolveHostName(const char* name, uint32_t& host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* results = nullptr;
    if (!name || getaddrinfo(name, nullptr, &hints, &results) != 0 || !results)
        return false;
    bool found = false;
    for (const addrinfo* entry = results; entry && !found; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in address;
            // Copying avoids reading the generic sockaddr through a pointer of another type.
            std::memcpy(&address, entry->ai_addr, sizeof address);
            host = address.sin_addr.s_addr;
            found = true;
        }
    }
    freeaddrinfo(results);
    return found;
}

bool ParseDottedAddress(const char* text, uint32_t& host)
{
    in_addr address{};
    if (!text || inet_pton(AF_INET, text, &address) != 1)
        return false;
    host = address.s_addr;
    return true;
}

bool ReverseLookup(uint32_t host, char* name, size_t size)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = host;
    // NI_NAMEREQD makes the lookup fail when there is no name; without it the dotted address would
    // come back as if it were one.
    return getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, name,
                       static_cast<socklen_t>(size), nullptr, 0, NI_NAMEREQD) == 0;
}

// Fails when the text does not fit; 16 bytes hold the longest address, 15 characters and the
// terminator.
bool FormatDottedAddress(uint32_t host, char* text, size_t size)
{
    in_addr address{};
    address.s_addr = host;
    return inet_ntop(AF_INET, &address, text, static_cast<socklen_t>(size)) != nullptr;
}

}  // namespace platform
