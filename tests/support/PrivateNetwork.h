// Runs a check in a child process inside a private network namespace of its own, with only the
// loopback interface up and no route anywhere else, so that name lookups and broadcasts of a
// test can never reach a real network. As root the child unshares the network namespace; other
// users get one inside a user namespace. When neither is allowed the test is skipped, never run
// on the host's network.
//
// A private bridge joins several such namespaces, one per check, into a LAN of their own: a hub
// namespace holds a bridge and one veth pair to each node's "eth0", which has the address
// 198.51.100.(n + 1)/24 of the documentation range and a route for 255.255.255.255, and no
// default route. Every node checks that its namespace is neither the host's nor the hub's
// before its check runs. The bridge needs the "ip" tool of iproute2.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test {

struct PrivateNetworkResult {
    bool ran = false;        // false: no private namespace could be made (skipReason says why)
    int exitCode = -1;       // the check's result when it ran
    std::string skipReason;
};

// The check returns 0 on success or a number saying which step failed.
PrivateNetworkResult RunInPrivateNetwork(const std::function<int()>& check);

struct PrivateBridgeResult {
    bool ran = false;  // false: no bridge could be made (skipReason says why)
    std::vector<int> exitCodes;  // per node, when it ran
    std::string skipReason;
};

// Moves this process itself into such a namespace, for good: empty when it did, else why not.
// It must not have started a thread yet: a user namespace takes only a process of one thread.
std::string EnterPrivateNetwork();

// Node n's address on the bridge, in network byte order.
uint32_t BridgeAddress(int node);

// Runs the checks at the same time, each on its own node of a new private bridge, and waits
// for all of them.
PrivateBridgeResult RunOnPrivateBridge(const std::vector<std::function<int()>>& nodes);

}  // namespace test
