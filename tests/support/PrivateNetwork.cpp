#include "support/PrivateNetwork.h"

#include <cerrno>
#include <cstring>
#include <arpa/inet.h>
#include <fstream>
#include <net/if.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace test {

namespace {

// Exit codes of the child before the check runs.
constexpr int kNoNamespace = 120;
constexpr int kSameNamespace = 121;
constexpr int kNoLoopback = 122;
constexpr int kNoBridge = 123;

// The bridge's nodes: 198.51.100.1 and up.
constexpr uint32_t kBridgeNetwork = 0xC6336400;

std::string NamespaceOf(const char* path)
{
    char target[128] = {};
    const ssize_t length = readlink(path, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

bool EnterNamespace()
{
    if (unshare(CLONE_NEWNET) == 0)
        return true;
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    return true;
}

bool BringLoopbackUp()
{
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    if (handle < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ioctl(handle, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    up = up && ioctl(handle, SIOCSIFFLAGS, &request) == 0;
    close(handle);
    return up;
}

// A namespace that is neither the one the test started in nor init's (when that can be read).
bool IsPrivate(const std::string& now, const std::string& host)
{
    const std::string init = NamespaceOf("/proc/1/ns/net");
    return !now.empty() && now != host && (init.empty() || now != init);
}

int WaitForExit(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the ip tool with the words; true when it succeeded.
bool RunIp(std::vector<std::string> words)
{
    words.insert(words.begin(), "ip");
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "ip", nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    return WaitForExit(child) == 0;
}

bool IsSetupCode(int code)
{
    return code >= kNoNamespace && code <= kNoBridge;
}

// Whether the interface runs: its carrier is up and the kernel has taken the change in, so that
// it sends (a bridge port also forwards from then on). Waits at most 5 s.
bool WaitUntilRunning(const char* name)
{
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    if (handle < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    bool running = false;
    for (int i = 0; i < 5000 && !running; ++i) {
        running = ioctl(handle, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_RUNNING);
        if (!running)
            usleep(1000);
    }
    close(handle);
    return running;
}

// One byte through a pipe end: true when it came or went and was 1.
bool Signal(int fd)
{
    const char one = 1;
    return write(fd, &one, 1) == 1;
}
bool AwaitSignal(int fd)
{
    char byte = 0;
    return read(fd, &byte, 1) == 1 && byte == 1;
}

// A node: a namespace of its own, announced to the hub through toHub; once the hub has linked
// it, its eth0 gets its address and the broadcast route, and once the hub has seen every link
// run, the check runs.
int RunNode(const std::function<int()>& check, int node, const std::string& host, const std::string& hub,
            int toHub, int fromHub)
{
    if (unshare(CLONE_NEWNET) != 0)
        return kNoNamespace;
    const std::string now = NamespaceOf("/proc/self/ns/net");
    if (!IsPrivate(now, host) || now == hub)
        return kSameNamespace;
    if (!Signal(toHub) || !AwaitSignal(fromHub))
        return kNoBridge;
    const std::string address = "198.51.100." + std::to_string(node + 1) + "/24";
    if (!BringLoopbackUp() || !RunIp({"addr", "add", address, "dev", "eth0"}) ||
        !RunIp({"link", "set", "eth0", "up"}) || !RunIp({"route", "add", "255.255.255.255/32", "dev", "eth0"}) ||
        !WaitUntilRunning("eth0") || !Signal(toHub) || !AwaitSignal(fromHub))
        return kNoBridge;
    close(toHub);
    close(fromHub);
    return check();
}

// The hub: the bridge in a namespace of its own, a node per check linked to it, and the nodes'
// exit codes written to resultFd once all have ended.
int RunHub(const std::vector<std::function<int()>>& nodes, const std::string& host, int resultFd)
{
    if (!EnterNamespace())
        return kNoNamespace;
    const std::string hub = NamespaceOf("/proc/self/ns/net");
    if (!IsPrivate(hub, host))
        return kSameNamespace;
    if (!RunIp({"link", "add", "br0", "type", "bridge"}) || !RunIp({"link", "set", "br0", "up"}))
        return kNoBridge;
    std::vector<pid_t> children;
    std::vector<int> fromNodes, toNodes;
    bool linked = true;
    for (size_t node = 0; node < nodes.size(); ++node) {
        int up[2], down[2];
        if (pipe(up) != 0 || pipe(down) != 0)
            return kNoBridge;
        const pid_t child = fork();
        if (child < 0)
            return kNoBridge;
        if (child == 0) {
            close(up[0]);
            close(down[1]);
            // The other nodes' pipes stay the hub's, so that a failing hub closes them for good.
            for (size_t other = 0; other < fromNodes.size(); ++other) {
                close(fromNodes[other]);
                close(toNodes[other]);
            }
            _exit(RunNode(nodes[node], static_cast<int>(node), host, hub, up[1], down[0]));
        }
        close(up[1]);
        close(down[0]);
        const std::string veth = "veth" + std::to_string(node);
        linked = linked && AwaitSignal(up[0]) &&
                 RunIp({"link", "add", veth, "type", "veth", "peer", "name", "eth0", "netns", std::to_string(child)}) &&
                 RunIp({"link", "set", veth, "master", "br0", "up"}) && Signal(down[1]);
        children.push_back(child);
        fromNodes.push_back(up[0]);
        toNodes.push_back(down[1]);
    }
    // The checks start once every node's link runs at both ends.
    for (size_t node = 0; node < nodes.size(); ++node)
        linked = linked && AwaitSignal(fromNodes[node]) && WaitUntilRunning(("veth" + std::to_string(node)).c_str());
    for (size_t node = 0; node < nodes.size(); ++node) {
        if (linked)
            linked = Signal(toNodes[node]);
        close(toNodes[node]);
        close(fromNodes[node]);
    }
    std::vector<int> codes;
    int setup = 0;
    for (const pid_t child : children) {
        codes.push_back(WaitForExit(child));
        if (IsSetupCode(codes.back()))
            setup = codes.back();
    }
    if (setup)
        return setup;
    const ssize_t bytes = static_cast<ssize_t>(codes.size() * sizeof(int));
    return write(resultFd, codes.data(), codes.size() * sizeof(int)) == bytes ? 0 : kNoBridge;
}

// Moves the process into a namespace of its own with its loopback up: 0, or the setup code
// that says why not. The guard: nothing runs on in the network namespace of the host (or of
// init, when it can be read).
int EnterPrivateLoopback(const std::string& host)
{
    if (!EnterNamespace())
        return kNoNamespace;
    if (!IsPrivate(NamespaceOf("/proc/self/ns/net"), host))
        return kSameNamespace;
    return BringLoopbackUp() ? 0 : kNoLoopback;
}

std::string SkipReason(int code)
{
    if (code == kNoNamespace)
        return "no private network namespace can be made here";
    if (code == kSameNamespace)
        return "the child is still in the host's network namespace";
    if (code == kNoLoopback)
        return "the loopback interface of the private namespace cannot be brought up";
    return "no private bridge can be made here (is iproute2's ip tool installed?)";
}

}  // namespace

uint32_t BridgeAddress(int node)
{
    return htonl(kBridgeNetwork + static_cast<uint32_t>(node) + 1);
}

PrivateBridgeResult RunOnPrivateBridge(const std::vector<std::function<int()>>& nodes)
{
    PrivateBridgeResult result;
    const std::string host = NamespaceOf("/proc/self/ns/net");
    int results[2];
    if (pipe(results) != 0) {
        result.skipReason = std::string("pipe failed: ") + std::strerror(errno);
        return result;
    }
    const pid_t hub = fork();
    if (hub < 0) {
        result.skipReason = std::string("fork failed: ") + std::strerror(errno);
        return result;
    }
    if (hub == 0) {
        close(results[0]);
        _exit(RunHub(nodes, host, results[1]));
    }
    close(results[1]);
    std::vector<int> codes(nodes.size(), -1);
    const size_t wanted = codes.size() * sizeof(int);
    size_t got = 0;
    while (got < wanted) {
        const ssize_t n = read(results[0], reinterpret_cast<char*>(codes.data()) + got, wanted - got);
        if (n <= 0 && !(n < 0 && errno == EINTR))
            break;
        got += n > 0 ? static_cast<size_t>(n) : 0;
    }
    close(results[0]);
    const int code = WaitForExit(hub);
    if (code != 0 || got != wanted) {
        result.skipReason = SkipReason(code);
        return result;
    }
    result.ran = true;
    result.exitCodes = codes;
    return result;
}

std::string EnterPrivateNetwork()
{
    const int code = EnterPrivateLoopback(NamespaceOf("/proc/self/ns/net"));
    return code ? SkipReason(code) : std::string();
}

PrivateNetworkResult RunInPrivateNetwork(const std::function<int()>& check)
{
    PrivateNetworkResult result;
    const std::string before = NamespaceOf("/proc/self/ns/net");
    const pid_t child = fork();
    if (child < 0) {
        result.skipReason = std::string("fork failed: ") + std::strerror(errno);
        return result;
    }
    if (child == 0) {
        const int setup = EnterPrivateLoopback(before);
        _exit(setup ? setup : check());
    }
    const int code = WaitForExit(child);
    if (code >= kNoNamespace && code <= kNoLoopback)
        result.skipReason = SkipReason(code);
    else {
        result.ran = true;
        result.exitCode = code;
    }
    return result;
}

}  // namespace test
