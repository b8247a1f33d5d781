/*
 * Runs the socket layer against the real system over loopback. Datagrams are sent between sockets
 * on ephemeral ports, singly, gathered from several buffers and in batches, and the receiving side
 * checks bytes, order, sender and how an oversized one is reported. The sockets do not block, so a
 * test waits for readiness before it expects data. Reference counting decides when a handle
 * closes, and the last test follows the start and stop count of the network layer, which needs to
 * be zero when it begins.
 */
#include "Engine/net/NetSocket.h"

#include "Engine/net/NetAddress.h"
#include "Engine/net/NetInitialize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <vector>

namespace {

using tkx::NetAddress;
using tkx::NetBuffer;
using tkx::NetSocket;

// Kept in network byte order, the form in which NetAddress holds its host; its port is in host
// order.
const uint32_t kLoopback = htonl(INADDR_LOOPBACK);

// Holds one reference for the test's lifetime.
struct SocketRef {
    // A new socket counts zero references, so one is added here for the destructor to take back,
    // and that Release closes the handle. Null is allowed because creation can fail; the tests
    // check for it afterwards.
    explicit SocketRef(NetSocket* s) : socket(s)
    {
        if (socket)
            socket->AddRef();
    }
    ~SocketRef()
    {
        if (socket)
            socket->Release();
    }
    NetSocket* operator->() const { return socket; }
    NetSocket* socket;
};

// Asks the system for the address, since a port of 0 in bind is replaced by one of the system's
// choice. For an unbound socket the port reads 0.
NetAddress LocalAddress(const NetSocket& socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket.GetHandle(), reinterpret_cast<sockaddr*>(&address), &length);
    return {address.sin_addr.s_addr, ntohs(address.sin_port)};
}

// A datagram socket bound to an ephemeral loopback port.
NetSocket* LoopbackSocket()
{
    // Created without an address and therefore unbound, then bound by hand to port 0. Tests
    // running side by side so never compete for a fixed port. The result carries no reference yet,
    // and callers put it in a SocketRef.
    NetSocket* socket = NetSocket::Create(tkx::NET_SOCKET_DATAGRAM);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = kLoopback;
    if (socket && bind(socket->GetHandle(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        socket->Release();
        return nullptr;
    }
    return socket;
}

// Wait takes the wanted conditions and overwrites them with those that hold. It also returns 0
// when nothing arrived, so the flag has to be checked as well. Two seconds bound the delay when a
// datagram is lost.
bool WaitForDatagram(NetSocket& socket)
{
    uint32_t conditions = tkx::NET_SOCKET_WAIT_RECEIVE;
    return socket.Wait(conditions, 2000) == 0 && conditions == tkx::NET_SOCKET_WAIT_RECEIVE;
}

// The bytes are taken by value because NetBuffer also serves for receiving and so points to
// writable memory.
int SendBytes(NetSocket& from, const NetAddress& to, std::vector<uint8_t> bytes)
{
    const NetBuffer buffer{bytes.size(), bytes.data()};
    return from.Send(&to, &buffer, 1);
}

TEST(NetSocket, DatagramSocketWithoutPortIsUnboundNonBlockingAndBroadcasts)
{
    // Port 0 with any host leaves the socket unbound, as the port read back below shows.
    const NetAddress anyPortZero{tkx::kNetHostAny, 0};
    SocketRef socket(NetSocket::Create(tkx::NET_SOCKET_DATAGRAM, &anyPortZero));
    ASSERT_NE(socket.socket, nullptr);
    const int handle = socket->GetHandle();
    EXPECT_EQ(LocalAddress(*socket.socket).port, 0);
    EXPECT_TRUE(fcntl(handle, F_GETFL) & O_NONBLOCK);
    int broadcast = 0;
    int receiveBuffer = 0;
    // getsockopt overwrites the length with the size it wrote, so it is set again before the
    // second call.
    socklen_t length = sizeof broadcast;
    getsockopt(handle, SOL_SOCKET, SO_BROADCAST, &broadcast, &length);
    length = sizeof receiveBuffer;
    getsockopt(handle, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, &length);
    EXPECT_EQ(broadcast, 1);
    // Linux doubles the size asked for, capped by rmem_max.
    int systemMaximum = 0;
    // Where the limit cannot be read, the buffer size goes unchecked.
    if (std::ifstream("/proc/sys/net/core/rmem_max") >> systemMaximum) {
        EXPECT_EQ(receiveBuffer, 2 * std::min(tkx::kNetSocketReceiveBufferBytes, systemMaximum));
    }

    uint8_t byte = 0;
    const NetBuffer buffer{1, &byte};
    // A recognisable address: when nothing is received, the sender must be left as it was.
    NetAddress sender{1, 1};
    EXPECT_EQ(socket->Receive(&sender, &buffer, 1), tkx::kNetReceiveNothing);
    EXPECT_EQ(sender, (NetAddress{1, 1}));
    uint32_t conditions = tkx::NET_SOCKET_WAIT_RECEIVE | tkx::NET_SOCKET_WAIT_SEND;
    // A wait of 0 only polls. An idle datagram socket can send but has nothing to read, so the
    // receive flag is cleared.
    EXPECT_EQ(socket->Wait(conditions, 0), 0);
    EXPECT_EQ(conditions, tkx::NET_SOCKET_WAIT_SEND);
}

TEST(NetSocket, ScattersAndGathersOneDatagramAndNamesTheSender)
{
    SocketRef receiver(LoopbackSocket());
    SocketRef sender(LoopbackSocket());
    ASSERT_TRUE(receiver.socket && sender.socket);
    const NetAddress to = LocalAddress(*receiver.socket);

    // The pieces of 3, 2 and 4 bytes are cut differently from the receiving buffers of 4 and 8.
    // The byte 4 crosses from the second piece into the first buffer, and the last buffer gets 5
    // of its 8 bytes.
    uint8_t header[3] = {1, 2, 3}, middle[2] = {4, 5}, tail[4] = {6, 7, 8, 9};
    const NetBuffer out[] = {{3, header}, {2, middle}, {4, tail}};
    EXPECT_EQ(sender->Send(&to, out, 3), 9);

    ASSERT_TRUE(WaitForDatagram(*receiver.socket));
    uint8_t first[4] = {}, second[8] = {};
    const NetBuffer in[] = {{4, first}, {8, second}};
    NetAddress from;
    EXPECT_EQ(receiver->Receive(&from, in, 2), 9);
    EXPECT_EQ(std::vector<uint8_t>(first, first + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(std::vector<uint8_t>(second, second + 5), (std::vector<uint8_t>{5, 6, 7, 8, 9}));
    EXPECT_EQ(from, LocalAddress(*sender.socket));
}

TEST(NetSocket, DatagramLargerThanTheBufferIsDroppedAndTheNextOneIsRead)
{
    SocketRef receiver(LoopbackSocket());
    SocketRef sender(LoopbackSocket());
    ASSERT_TRUE(receiver.socket && sender.socket);
    const NetAddress to = LocalAddress(*receiver.socket);
    // Both are sent before anything is read, so the small one already waits behind the one that
    // does not fit.
    ASSERT_EQ(SendBytes(*sender.socket, to, std::vector<uint8_t>(5000, 0xEE)), 5000);
    ASSERT_EQ(SendBytes(*sender.socket, to, {42, 43}), 2);

    std::vector<uint8_t> area(4096);
    const NetBuffer buffer{area.size(), area.data()};
    ASSERT_TRUE(WaitForDatagram(*receiver.socket));
    // The first 4,096 bytes would fit, but a cut datagram is useless to the caller, so a distinct
    // result is returned and not a length. The system discards the rest, and the next read starts
    // at the next datagram.
    EXPECT_EQ(receiver->Receive(nullptr, &buffer, 1), tkx::kNetReceiveDropped);
    ASSERT_TRUE(WaitForDatagram(*receiver.socket));
    EXPECT_EQ(receiver->Receive(nullptr, &buffer, 1), 2);
    EXPECT_EQ(area[0], 42);
}

TEST(NetSocket, DatagramThatFillsTheBuffersExactlyIsReadWholeWithItsSender)
{
    SocketRef receiver(LoopbackSocket());
    SocketRef sender(LoopbackSocket());
    ASSERT_TRUE(receiver.socket && sender.socket);
    const NetAddress to = LocalAddress(*receiver.socket);
    // One buffer of 64 bytes, and the same room split in two.
    std::vector<uint8_t> area(64);
    const NetBuffer whole[] = {{64, area.data()}};
    // Both halves lie in the same area one after the other, so the contents can be compared in one
    // go for either layout.
    const NetBuffer split[] = {{40, area.data()}, {24, area.data() + 40}};
    // The sizes go one below, exactly at and one above the 64 bytes of room. A full buffer alone
    // must not be taken for a cut datagram.
    const struct {
        const NetBuffer* buffers;
        int count;
        size_t bytes;
        int expected;
    } cases[] = {
        {whole, 1, 63, 63}, {whole, 1, 64, 64}, {whole, 1, 65, tkx::kNetReceiveDropped},
        {split, 2, 63, 63}, {split, 2, 64, 64}, {split, 2, 65, tkx::kNetReceiveDropped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " buffers, " << c.bytes << " bytes");
        std::vector<uint8_t> bytes(c.bytes);
        // The values start at 1, so a byte that was not written differs from the zeros the area is
        // filled with.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i + 1);
        ASSERT_EQ(SendBytes(*sender.socket, to, bytes), static_cast<int>(c.bytes));
        ASSERT_TRUE(WaitForDatagram(*receiver.socket));
        // Clears the previous case's bytes, which would otherwise hide a missing write.
        std::fill(area.begin(), area.end(), 0);
        NetAddress from{1, 1};
        EXPECT_EQ(receiver->Receive(&from, c.buffers, c.count), c.expected);
        if (c.expected > 0) {
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), area.begin()));
            EXPECT_EQ(from, LocalAddress(*sender.socket));
        } else {
            // A dropped datagram leaves the sender as it was.
            EXPECT_EQ(from, (NetAddress{1, 1}));
        }
    }
}

TEST(NetSocket, ABatchReceiveReadsTheWaitingDatagramsInOrderWithSendersAndMarksACutOne)
{
    SocketRef receiver(LoopbackSocket());
    SocketRef sender(LoopbackSocket());
    ASSERT_TRUE(receiver.socket && sender.socket);
    const NetAddress to = LocalAddress(*receiver.socket);
    const NetAddress from = LocalAddress(*sender.socket);
    // The oversized one sits in the middle, so a mistake in handling it would shift the results
    // after it. The empty one must count as a datagram with a length of 0.
    const std::vector<std::vector<uint8_t>> sent = {{1, 2, 3}, std::vector<uint8_t>(5000, 0xEE), {}, {42}};
    for (const std::vector<uint8_t>& bytes : sent)
        ASSERT_EQ(SendBytes(*sender.socket, to, bytes), static_cast<int>(bytes.size()));

    std::vector<uint8_t> areas[8];
    platform::SocketReceived batch[8];
    std::vector<platform::SocketReceived> received;
    std::vector<std::vector<uint8_t>> bytes;
    // One batch may return fewer datagrams than were sent, so batches are gathered until all are
    // in or a wait runs out.
    while (received.size() < sent.size() && WaitForDatagram(*receiver.socket)) {
        for (int i = 0; i < 8; ++i) {
            areas[i].assign(4096, 0);
            // The area and its size go in. The result is preset to -9, so an entry that was
            // counted but not filled in would fail the check below.
            batch[i] = {areas[i].data(), areas[i].size(), -9, {}};
        }
        const int count = receiver->ReceiveBatch(batch, 8);
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            received.push_back(batch[i]);
            // Copied out now, because the next round clears the areas. A negative result yields an
            // empty copy.
            bytes.emplace_back(areas[i].begin(), areas[i].begin() + std::max(batch[i].result, 0));
        }
    }
    ASSERT_EQ(received.size(), sent.size());
    const int expected[] = {3, platform::kSocketTruncated, 0, 1};
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received[i].result, expected[i]);
        // Here the cut datagram still names its sender, unlike with Receive.
        EXPECT_EQ((NetAddress{received[i].sender.host, received[i].sender.port}), from);
        if (expected[i] >= 0) {
            EXPECT_EQ(bytes[i], sent[i]);
        }
    }
    // A drained socket returns zero and not an error.
    EXPECT_EQ(receiver->ReceiveBatch(batch, 8), 0);
}

// Reads every datagram waiting on the socket with the raw call, so that an empty one shows too.
std::vector<std::vector<uint8_t>> ReadAll(NetSocket& socket)
{
    std::vector<std::vector<uint8_t>> datagrams;
    uint8_t area[4096];
    for (;;) {
        const ssize_t length = recv(socket.GetHandle(), area, sizeof area, MSG_DONTWAIT);
        // A length of 0 is an empty datagram and does not end the loop; a negative one means that
        // nothing is waiting.
        if (length < 0)
            return datagrams;
        datagrams.emplace_back(area, area + length);
    }
}

TEST(NetSocket, ABatchArrivesDatagramByDatagramInOrderAndARefusedDatagramFailsAlone)
{
    SocketRef sender(LoopbackSocket());
    SocketRef first(LoopbackSocket());
    SocketRef second(LoopbackSocket());
    ASSERT_TRUE(sender.socket && first.socket && second.socket);
    const NetAddress a = LocalAddress(*first.socket);
    const NetAddress b = LocalAddress(*second.socket);
    // Port 0 is no valid destination, so the system refuses to send there.
    const NetAddress refused{kLoopback, 0};
    // Runs of equal lengths to one place, broken by a shorter or longer datagram, another
    // destination, one the system refuses, and an empty one.
    const struct {
        NetAddress to;
        size_t length;
    } batch[] = {
        {a, 100}, {a, 100}, {a, 100}, {a, 60},   {a, 100},       {b, 100},
        {b, 100}, {a, 50},  {a, 80},  {refused, 100}, {refused, 100}, {a, 120},
        {a, 120}, {a, 0},   {a, 120}, {b, 3000}, {b, 3000},      {b, 2999},
    };
    // Eighteen datagrams: eleven for the first socket, five for the second and two refused.
    constexpr int kCount = static_cast<int>(std::size(batch));
    std::vector<std::vector<uint8_t>> bytes(kCount);
    platform::SocketDatagram datagrams[kCount];
    for (int i = 0; i < kCount; ++i) {
        bytes[i].resize(batch[i].length);
        for (size_t k = 0; k < bytes[i].size(); ++k)
            bytes[i][k] = static_cast<uint8_t>(i * 16 + k);
        // Result and error are preset to 7, so an entry that the batch does not report on fails
        // the checks.
        datagrams[i] = {{batch[i].to.host, batch[i].to.port}, bytes[i].data(), bytes[i].size(), 7, 7};
    }
    sender->SendBatch(datagrams, kCount);

    std::vector<std::vector<uint8_t>> toFirst, toSecond;
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(testing::Message() << "datagram " << i);
        // Both refused entries sit between accepted ones. They carry their own error, while the
        // datagrams after them must still have gone out.
        if (batch[i].to == refused) {
            EXPECT_EQ(datagrams[i].result, -1);
            EXPECT_NE(datagrams[i].error, 0);
            continue;
        }
        EXPECT_EQ(datagrams[i].result, static_cast<int>(batch[i].length));
        EXPECT_EQ(datagrams[i].error, 0);
        (batch[i].to == a ? toFirst : toSecond).push_back(bytes[i]);
    }
    ASSERT_TRUE(WaitForDatagram(*first.socket));
    ASSERT_TRUE(WaitForDatagram(*second.socket));
    EXPECT_EQ(ReadAll(*first.socket), toFirst);
    EXPECT_EQ(ReadAll(*second.socket), toSecond);
}

TEST(NetSocket, RefusedSendReadsAsNothingWaiting)
{
    // A port that was bound and closed again: nobody listens there.
    NetAddress closed;
    {
        SocketRef gone(LoopbackSocket());
        ASSERT_NE(gone.socket, nullptr);
        closed = LocalAddress(*gone.socket);
    }
    SocketRef socket(LoopbackSocket());
    ASSERT_NE(socket.socket, nullptr);
    // The system reports a closed port back to a datagram socket only when it is connected.
    ASSERT_EQ(socket->Connect(closed), 0);
    uint8_t byte = 7;
    const NetBuffer buffer{1, &byte};
    // The send itself succeeds, since the refusal comes back later. A null address means the
    // connected one.
    ASSERT_EQ(socket->Send(nullptr, &buffer, 1), 1);
    uint32_t conditions = tkx::NET_SOCKET_WAIT_RECEIVE;
    // The outcome is ignored: the wait merely gives the refusal time to arrive, and a pending
    // error may end it early.
    socket->Wait(conditions, 500);
    // The pending error comes out of the first read and must look like an empty socket. The second
    // read shows that the state does not change after that.
    EXPECT_EQ(socket->Receive(nullptr, &buffer, 1), tkx::kNetReceiveNothing);
    EXPECT_EQ(socket->Receive(nullptr, &buffer, 1), tkx::kNetReceiveNothing);
}

TEST(NetSocket, BindingATakenPortFailsAndReleaseClosesTheHandle)
{
    SocketRef first(LoopbackSocket());
    ASSERT_NE(first.socket, nullptr);
    const NetAddress taken = LocalAddress(*first.socket);
    // The first socket still holds the port, so binding fails and no socket comes back.
    EXPECT_EQ(NetSocket::Create(tkx::NET_SOCKET_DATAGRAM, &taken), nullptr);

    NetSocket* socket = NetSocket::Create(tkx::NET_SOCKET_DATAGRAM);
    ASSERT_NE(socket, nullptr);
    const int handle = socket->GetHandle();
    // Creation gives no reference, so an owner must add one before Release can balance it.
    EXPECT_EQ(socket->GetReferenceCount(), 0);
    socket->AddRef();
    socket->AddRef();
    EXPECT_EQ(socket->Release(), 1);
    // fcntl serves as a probe: it succeeds while the handle is open, here with one reference left.
    EXPECT_GE(fcntl(handle, F_GETFD), 0);
    EXPECT_EQ(socket->Release(), 0);
    // errno is read right after this call, before another call can change it.
    EXPECT_EQ(fcntl(handle, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST(NetInitialize, FirstStartCountsTwiceSoTheThirdStopCleansUp)
{
    // The count is shared by the whole process, so this needs every earlier start to have been
    // undone.
    ASSERT_EQ(tkx::NetStartCount(), 0);
    EXPECT_TRUE(tkx::NetInitialize());
    EXPECT_TRUE(tkx::NetInitialize());
    // The first start brings the count to 2 and the second to 3, so two matching stops leave it at
    // 1.
    EXPECT_EQ(tkx::NetStartCount(), 3);
    tkx::NetDeinitialize();
    tkx::NetDeinitialize();
    EXPECT_EQ(tkx::NetStartCount(), 1);
    tkx::NetDeinitialize();
    EXPECT_EQ(tkx::NetStartCount(), 0);
    // A stop too many leaves the count at zero and does not push it below.
    tkx::NetDeinitialize();
    EXPECT_EQ(tkx::NetStartCount(), 0);
}

}  // namespace
