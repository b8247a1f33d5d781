#include "Engine/net/NetAddress.h"

#include "Core/stringtkx.h"
#include "support/PrivateNetworkCheck.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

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

// Whether the machine's hosts file maps "localhost" to 127.0.0.1: a minimal system may have no
// hosts file at all, and then the name does not resolve there.
bool HostsFileNamesLocalhost()
{
    std::ifstream hosts("/etc/hosts");
    std::string line;
    while (std::getline(hosts, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string address, name;
        if (!(words >> address) || address != "127.0.0.1")
            continue;
        while (words >> name)
            if (name == "localhost")
                return true;
    }
    return false;
}

// Lookups run only inside a private network namespace with nothing but loopback, so no query
// can leave the machine: a name the hosts file does not know fails at once.
TEST(NetAddress, LookupsInAPrivateNetwork)
{
    const bool localhostKnown = HostsFileNamesLocalhost();
    test::ExpectInPrivateNetwork([localhostKnown] {
        NetAddress address{0x04030201, 99};
        if (localhostKnown) {
            ASSERT_TRUE(address.SetHost("localhost"));
            ASSERT_EQ(address.host, htonl(0x7f000001));
            ASSERT_EQ(address.port, 99);
        }
        address.host = 0;
        ASSERT_TRUE(address.SetHost("127.0.0.1"));
        ASSERT_EQ(address.host, htonl(0x7f000001));
        address.host = 0x04030201;
        ASSERT_FALSE(address.SetHost("no-such-host.invalid"));
        ASSERT_EQ(address.host, 0x04030201);
        ASSERT_FALSE(address.SetHost(""));
        ASSERT_FALSE(address.SetHost(nullptr));
        ASSERT_EQ(address.host, 0x04030201);
        CStr name;
        ASSERT_TRUE((NetAddress{htonl(0xC6336407), 0}.GetHostName(name)));
        ASSERT_STREQ(name.c_str(), "198.51.100.7");
        if (localhostKnown) {
            ASSERT_TRUE((NetAddress{htonl(0x7f000001), 0}.GetHostName(name)));
            ASSERT_STREQ(name.c_str(), "localhost");
        }
    });
}

}  // namespace
