// An IPv4 endpoint of the net layer: the host in network byte order, exactly as the socket calls
// give it, and the port in host byte order. Host 0 binds to any local interface; 0xFFFFFFFF is
// the broadcast address. SetHost resolves a name or parses dotted text; GetHostName gives the
// reverse entry's name, or the dotted text when there is none.
#pragma once
#include <cstdint>
#include <cstring>

class CStr;

namespace tkx {

constexpr uint32_t kNetHostAny = 0;
constexpr uint32_t kNetHostBroadcast = 0xFFFFFFFF;

struct NetAddress {
    uint32_t host = kNetHostAny;
    uint16_t port = 0;

    // True when the address was set; on false it is left as it was.
    bool SetHost(const char* nameOrDottedText);
    bool GetHostName(CStr& name) const;
    bool GetHostIP(CStr& text) const;

    // Whether a datagram can be sent back to it: a port, and a host that names one machine
    // (not in 0.0.0.0/8, a multicast group, the reserved 240.0.0.0/4 or the broadcast address).
    bool IsUnicast() const
    {
        uint8_t octets[4];
        std::memcpy(octets, &host, sizeof octets);  // network byte order: the first octet first
        return port != 0 && octets[0] != 0 && octets[0] < 224;
    }

    bool operator==(const NetAddress&) const = default;
};

}  // namespace tkx
