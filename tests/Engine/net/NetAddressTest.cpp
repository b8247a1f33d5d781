#include "Engine/net/NetAddress.h"

#include "Core/stringtkx.h"
#include "support/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>

namespace {

using tkx::NetAddress;

TEST(NetAddress, HostIpIsTheDottedTextOfTheNetworkOrderHost)
{
    const struct {
        const char* text;
        uint32_t host;
    } cases[] = {{"127.0.0.1", htonl(0x7f000001)}, {"0.0.0.0", 0}, {"255.255.255.255", 0xFFFFFFFF},
                 {"198.51.100.10", htonl(0xC633640A)}};
    for (const auto& c : cases) {
        CStr text;
        EXPECT_TRUE((NetAddress{c.host, 0}.GetHostIP(text)));
        EXPECT_STREQ(text.c_str(), c.text);
    }
}

// Lookups run only inside a private network namespace with nothing but loopback, so no query
// can leave the machine: a name the hosts file does not know fails at once.
TEST(NetAddress, LookupsInAPrivateNetwork)
{
    const test::PrivateNetworkResult result = test::RunInPrivateNetwork([] {
        NetAddress address{0x04030201, 99};
        if (!address.SetHost("localhost") || address.host != htonl(0x7f000001) || address.port != 99)
            return 1;
        address.host = 0;
        if (!address.SetHost("127.0.0.1") || address.host != htonl(0x7f000001))
            return 2;
        address.host = 0x04030201;
        if (address.SetHost("no-such-host.invalid") || address.host != 0x04030201)
            return 3;
        if (address.SetHost("") || address.SetHost(nullptr) || address.host != 0x04030201)
            return 4;
        CStr name;
        if (!NetAddress{htonl(0xC6336407), 0}.GetHostName(name) || std::strcmp(name.c_str(), "198.51.100.7") != 0)
            return 5;
        if (!NetAddress{htonl(0x7f000001), 0}.GetHostName(name) || std::strcmp(name.c_str(), "localhost") != 0)
            return 6;
        return 0;
    });
    if (!result.ran)
        GTEST_SKIP() << result.skipReason;
    EXPECT_EQ(result.exitCode, 0) << "failed step " << result.exitCode;
}

}  // namespace
