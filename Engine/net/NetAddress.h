// An IPv4 endpoint of the net layer: the host in network byte order, exactly as the socket calls
// give it, and the port in host byte order. Host 0 binds to any local interface; 0xFFFFFFFF is
// the broadcast address. SetHost resolves a name or parses dotted text; GetHostName gives the
// reverse entry's name, or the dotted text when there is none.
#pragma once
#include <cstdint>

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

    bool operator==(const NetAddress&) const = default;
};

}  // namespace tkx
