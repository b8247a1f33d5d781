#include "support/PrivateNetwork.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

namespace {

// Exit codes of the child before the check runs.
constexpr int kNoNamespace = 120;
constexpr int kSameNamespace = 121;
constexpr int kNoLoopback = 122;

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

}  // namespace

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
        if (!EnterNamespace())
            _exit(kNoNamespace);
        // The guard: the check never runs in the network namespace of the host (or of init,
        // when it can be read).
        const std::string now = NamespaceOf("/proc/self/ns/net");
        const std::string init = NamespaceOf("/proc/1/ns/net");
        if (now.empty() || now == before || (!init.empty() && now == init))
            _exit(kSameNamespace);
        if (!BringLoopbackUp())
            _exit(kNoLoopback);
        _exit(check());
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (code == kNoNamespace)
        result.skipReason = "no private network namespace can be made here";
    else if (code == kSameNamespace)
        result.skipReason = "the child is still in the host's network namespace";
    else if (code == kNoLoopback)
        result.skipReason = "the loopback interface of the private namespace cannot be brought up";
    else {
        result.ran = true;
        result.exitCode = code;
    }
    return result;
}

}  // namespace test
