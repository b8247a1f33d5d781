// UDP datagrams sent with a source address and port of the sender's choice, through a raw
// socket: a remote on the network can forge any source, and a test stands in for it. Raw
// sockets need the privilege (root, or root of a user namespace); without it Open fails.
#pragma once
#include "Engine/net/NetAddress.h"

#include <cstdint>
#include <vector>

namespace test {

class ForgedUdp {
public:
    ForgedUdp() = default;
    ~ForgedUdp();
    ForgedUdp(const ForgedUdp&) = delete;
    ForgedUdp& operator=(const ForgedUdp&) = delete;

    bool Open();
    bool IsOpen() const { return m_handle >= 0; }
    // True when the system took the datagram.
    bool Send(const tkx::NetAddress& from, const tkx::NetAddress& to, const std::vector<uint8_t>& bytes) const;

private:
    int m_handle = -1;
};

}  // namespace test
