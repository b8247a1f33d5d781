#include "support/ForgedUdp.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/udp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

ForgedUdp::~ForgedUdp()
{
    if (m_handle >= 0)
        close(m_handle);
}

bool ForgedUdp::Open()
{
    if (m_handle < 0)
        m_handle = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_RAW);
    return m_handle >= 0;
}

bool ForgedUdp::Send(const tkx::NetAddress& from, const tkx::NetAddress& to, const std::vector<uint8_t>& bytes) const
{
    if (m_handle < 0)
        return false;
    // An IPv4 header and a UDP header, then the datagram. The system fills in the IP checksum
    // and length; a UDP checksum of 0 means none.
    std::vector<uint8_t> packet(sizeof(iphdr) + sizeof(udphdr) + bytes.size());
    iphdr ip{};
    ip.version = 4;
    ip.ihl = 5;
    ip.ttl = 64;
    ip.protocol = IPPROTO_UDP;
    ip.tot_len = htons(static_cast<uint16_t>(packet.size()));
    ip.saddr = from.host;
    ip.daddr = to.host;
    udphdr udp{};
    udp.source = htons(from.port);
    udp.dest = htons(to.port);
    udp.len = htons(static_cast<uint16_t>(sizeof(udphdr) + bytes.size()));
    std::memcpy(packet.data(), &ip, sizeof ip);
    std::memcpy(packet.data() + sizeof ip, &udp, sizeof udp);
    if (!bytes.empty())
        std::memcpy(packet.data() + sizeof ip + sizeof udp, bytes.data(), bytes.size());
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = to.host;
    address.sin_port = htons(to.port);
    return sendto(m_handle, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                  sizeof address) > 0;
}

}  // namespace test
