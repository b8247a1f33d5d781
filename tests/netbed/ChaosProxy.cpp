/*
 * Run drives the traffic from a single loop: Pump drains the listening socket and each client's
 * upstream socket, Forward draws each datagram's fate, and SendHeld later sends the delayed
 * copies. Both directions draw from one generator, so the outcomes depend on arrival order as well
 * as the seed. Open must succeed before Run. Only the stop flag is atomic, so the counters should
 * be read once Run has returned.
 */
#include "ChaosProxy.h"

#include "Engine/net/NetSocket.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace netbed {

uint64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// An empty text succeeds and leaves the direction as it was. On failure, the items before the bad
// one have already been stored.
bool ParseChaos(const char* text, ChaosDirection& direction)
{
    std::string all = text;
    size_t start = 0;
    while (start < all.size()) {
        // For "loss=0.3,dup=0.1" the first end is 8; the last item finds no comma and ends at the
        // text's size, 16, so start becomes 17 and the loop stops.
        const size_t end = std::min(all.find(',', start), all.size());
        const std::string item = all.substr(start, end - start);
        const size_t equals = item.find('=');
        if (equals == std::string::npos)
            return false;
        const std::string key = item.substr(0, equals);
        const double value = std::atof(item.c_str() + equals + 1);
        if (key == "loss")
            direction.loss = value;
        else if (key == "dup")
            direction.duplicate = value;
        else if (key == "reorder")
            direction.reorder = value;
        else if (key == "delay")
            direction.maxDelayMs = static_cast<uint32_t>(value);
        else
            return false;
        start = end + 1;
    }
    return true;
}

ChaosProxy::ChaosProxy(const tkx::NetAddress& server, const ChaosDirection& up, const ChaosDirection& down,
                       uint32_t seed)
    : m_server(server), m_up(up), m_down(down), m_random(seed)
{
}

// Gives back the references taken in Open and ClientFor; Run must have returned by then.
ChaosProxy::~ChaosProxy()
{
    for (Client& client : m_clients)
        client.upstream->Release();
    if (m_listen)
        m_listen->Release();
}

bool ChaosProxy::Open(uint16_t port)
{
    tkx::NetAddress address;
    address.SetHost("127.0.0.1");
    // The process id spreads concurrent processes over different bases: pid 1000 gives 41000 +
    // 13000 % 9000 = 45000, then 45003, 45006 and so on. The highest candidate, 49999 + 897, still
    // fits in 16 bits.
    const uint16_t base = static_cast<uint16_t>(41000 + (getpid() * 13) % 9000);
    for (int attempt = 0; attempt < (port ? 1 : 300); ++attempt) {
        address.port = port ? port : static_cast<uint16_t>(base + attempt * 3);
        m_listen = tkx::NetSocket::Create(tkx::NET_SOCKET_DATAGRAM, &address);
        if (m_listen) {
            m_listen->AddRef();
            m_port = address.port;
            return true;
        }
    }
    return false;
}

bool ChaosProxy::Chance(double probability)
{
    // A zero probability takes no draw, and 1 always hits because the distribution stays below 1.
    return probability > 0 && std::uniform_real_distribution<double>(0, 1)(m_random) < probability;
}

// The reference holds only until the next new client, as the vector may move its elements.
ChaosProxy::Client& ChaosProxy::ClientFor(const tkx::NetAddress& address)
{
    for (Client& client : m_clients) {
        if (client.address == address)
            return client;
    }
    tkx::NetSocket* upstream = tkx::NetSocket::Create(tkx::NET_SOCKET_DATAGRAM);
    if (!upstream)
        std::abort();
    upstream->AddRef();
    m_clients.push_back({address, upstream});
    return m_clients.back();
}

void ChaosProxy::Forward(const uint8_t* bytes, size_t length, bool upward, tkx::NetSocket& via,
                         const tkx::NetAddress& to)
{
    const ChaosDirection& direction = upward ? m_up : m_down;
    ChaosCounters& counters = upward ? m_upCounters : m_downCounters;
    ++counters.received;
    if (Chance(direction.loss)) {
        ++counters.dropped;
        return;
    }
    // Each copy draws its own reorder chance, so one may leave at once and its twin later.
    const int copies = Chance(direction.duplicate) ? 2 : 1;
    counters.duplicated += copies - 1;
    for (int i = 0; i < copies; ++i) {
        if (Chance(direction.reorder)) {
            ++counters.delayed;
            const uint32_t delay = std::uniform_int_distribution<uint32_t>(0, direction.maxDelayMs)(m_random);
            // The bytes are copied because the caller's buffer is reused for the next datagram.
            // The socket pointer stays valid, since clients are kept until destruction.
            m_held.push_back({SteadyMilliseconds() + delay, &via, to, std::vector<uint8_t>(bytes, bytes + length)});
            continue;
        }
        const tkx::NetBuffer piece{length, const_cast<uint8_t*>(bytes)};
        via.Send(&to, &piece, 1);
        ++counters.forwarded;
    }
}

void ChaosProxy::SendHeld()
{
    const uint64_t now = SteadyMilliseconds();
    for (size_t i = 0; i < m_held.size();) {
        if (m_held[i].due > now) {
            ++i;
            continue;
        }
        Held held = std::move(m_held[i]);
        // The next entry moves into slot i, so i stays put. Entries due in the same pass leave in
        // the order they were held, not by due time.
        m_held.erase(m_held.begin() + static_cast<long>(i));
        const tkx::NetBuffer piece{held.bytes.size(), held.bytes.data()};
        held.via->Send(&held.to, &piece, 1);
        ++(held.via == m_listen ? m_downCounters : m_upCounters).forwarded;
    }
}

bool ChaosProxy::Pump(tkx::NetSocket& from, bool upward, const tkx::NetAddress* client)
{
    bool any = false;
    // The cap keeps one busy socket from starving the others and the held datagrams.
    for (int i = 0; i < 64; ++i) {
        uint8_t buffer[4096];
        const tkx::NetBuffer piece{sizeof buffer, buffer};
        tkx::NetAddress sender;
        const int got = from.Receive(&sender, &piece, 1);
        if (got == tkx::kNetReceiveDropped)
            continue;
        if (got <= 0)
            break;
        any = true;
        if (upward) {
            Client& source = ClientFor(sender);
            // Only downward calls use the client pointer, so Run passes null here.
            Forward(buffer, static_cast<size_t>(got), true, *source.upstream, m_server);
        } else if (sender == m_server) {
            Forward(buffer, static_cast<size_t>(got), false, *m_listen, *client);
        }
    }
    return any;
}

// The deadline is a point on SteadyMilliseconds' clock, not a duration. Datagrams still held when
// the loop ends are not sent.
void ChaosProxy::Run(uint64_t deadlineMs)
{
    while (!m_stop && SteadyMilliseconds() < deadlineMs) {
        bool any = Pump(*m_listen, true, nullptr);
        for (size_t i = 0; i < m_clients.size(); ++i) {
            const tkx::NetAddress address = m_clients[i].address;
            any |= Pump(*m_clients[i].upstream, false, &address);
        }
        SendHeld();
        if (!any)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

}  // namespace netbed
