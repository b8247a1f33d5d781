/*
 * Converts an endpoint's host between its 32-bit value and text through the platform's socket
 * helpers; the port plays no part.
 */
#include "Engine/net/NetAddress.h"

#include "Core/stringtkx.h"
#include "platform/net/Socket.h"

namespace tkx {

namespace {

// Long enough for any host name the resolver returns (NI_MAXHOST).
constexpr int kMaxHostName = 1025;
constexpr int kMaxDottedText = 16;

}  // namespace

bool NetAddress::SetHost(const char* nameOrDottedText)
{
    // Both attempts fill this local, so nothing a failed one writes can reach host.
    uint32_t resolved = 0;
    if (!platform::ResolveHostName(nameOrDottedText, resolved) &&
        !platform::ParseDottedAddress(nameOrDottedText, resolved))
        return false;
    host = resolved;
    return true;
}

bool NetAddress::GetHostName(CStr& name) const
{
    char text[kMaxHostName];
    if (platform::ReverseLookup(host, text, sizeof text)) {
        name = CStr(text);
        return true;
    }
    // False here means the dotted form could not be made either.
    return GetHostIP(name);
}

bool NetAddress::GetHostIP(CStr& text) const
{
    char dotted[kMaxDottedText];
    if (!platform::FormatDottedAddress(host, dotted, sizeof dotted))
        return false;
    text = CStr(dotted);
    return true;
}

}  // namespace tkx
