#include "Engine/net/NetAddress.h"

#include "Core/stringtkx.h"
#include "support/PrivateNetwork.h"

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
    const test::PrivateNetworkResult result = test::RunInPrivateNetwork([localhostKnown] {
        NetAddress address{0x04030201, 99};
        if (localhostKnown &&
            (!address.SetHost("localhost") || address.host != htonl(0x7f000001) || address.port != 99))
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
        if (localhostKnown &&
            (!NetAddress{htonl(0x7f000001), 0}.GetHostName(name) || std::strcmp(name.c_str(), "localhost") != 0))
            return 6;
        return 0;
    });
    if (!result.ran)
        GTEST_SKIP() << result.skipReason;
    EXPECT_EQ(result.exitCode, 0) << "failed step " << result.exitCode;
}

}  // namespace
