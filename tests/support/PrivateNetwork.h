// Runs a check in a child process inside a private network namespace of its own, with only the
// loopback interface up and no route anywhere else, so that name lookups and broadcasts of a
// test can never reach a real network. As root the child unshares the network namespace; other
// users get one inside a user namespace. When neither is allowed the test is skipped, never run
// on the host's network.
#pragma once
#include <functional>
#include <string>

namespace test {

struct PrivateNetworkResult {
    bool ran = false;        // false: no private namespace could be made (skipReason says why)
    int exitCode = -1;       // the check's result when it ran
    std::string skipReason;
};

// The check returns 0 on success or a number saying which step failed.
PrivateNetworkResult RunInPrivateNetwork(const std::function<int()>& check);

}  // namespace test
