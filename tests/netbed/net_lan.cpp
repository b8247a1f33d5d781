// Runs programs at once, each on its own node of a private bridge (support/PrivateNetwork.h):
//   net_lan [--limit S] OUT_DIR -- PROGRAM ARGS... [-- PROGRAM ARGS...]...
// The n-th program (from 0) runs at 198.51.100.(n + 1); its stdout and stderr go, line by line,
// to OUT_DIR/node<n>.txt and to stdout as "[n] line". A program still running after S seconds
// (default 120) is killed. Exit 0 when every program exited 0, 77 when no bridge can be made
// here, 1 otherwise (each node's exit code is printed).
#include "support/PrivateNetwork.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSkipped = 77;
// Bridge setup uses the exit codes from 120 on.
constexpr int kHighestCode = 119;
constexpr int kKilled = 118;

using Command = std::vector<std::string>;

// Runs the command with its output through a pipe, copied line by line with the node's prefix.
int RunNode(int node, const Command& command, const std::string& outDir, double limitSeconds)
{
    int output[2];
    if (pipe(output) != 0)
        return kHighestCode;
    const pid_t child = fork();
    if (child < 0)
        return kHighestCode;
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        close(output[1]);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    close(output[1]);
    FILE* log = std::fopen((outDir + "/node" + std::to_string(node) + ".txt").c_str(), "w");
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    std::string line;
    bool killed = false;
    for (;;) {
        pollfd wait{output[0], POLLIN, 0};
        if (poll(&wait, 1, 100) < 0 && errno != EINTR)
            break;
        if (std::chrono::steady_clock::now() > end && !killed) {
            kill(child, SIGKILL);
            killed = true;
        }
        if (!(wait.revents & (POLLIN | POLLHUP)))
            continue;
        char bytes[4096];
        const ssize_t n = read(output[0], bytes, sizeof bytes);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i) {
            if (bytes[i] != '\n') {
                line.push_back(bytes[i]);
                continue;
            }
            std::printf("[%d] %s\n", node, line.c_str());
            if (log)
                std::fprintf(log, "%s\n", line.c_str());
            line.clear();
        }
        std::fflush(stdout);
    }
    close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (killed) {
        std::printf("[%d] killed after %.0f s\n", node, limitSeconds);
        if (log)
            std::fprintf(log, "killed after %.0f s\n", limitSeconds);
    }
    if (log)
        std::fclose(log);
    std::fflush(stdout);
    if (killed)
        return kKilled;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : kHighestCode;
    return code < kHighestCode ? code : kHighestCode;
}

}  // namespace

int main(int argc, char** argv)
{
    double limit = 120;
    int at = 1;
    if (at + 1 < argc && std::strcmp(argv[at], "--limit") == 0) {
        limit = std::atof(argv[at + 1]);
        at += 2;
    }
    std::vector<Command> commands;
    const std::string outDir = at < argc ? argv[at++] : "";
    for (; at < argc; ++at) {
        if (std::strcmp(argv[at], "--") == 0)
            commands.emplace_back();
        else if (!commands.empty())
            commands.back().push_back(argv[at]);
    }
    bool complete = !outDir.empty() && !commands.empty() && limit > 0;
    for (const Command& command : commands)
        complete = complete && !command.empty();
    if (!complete) {
        std::fprintf(stderr, "usage: net_lan [--limit S] OUT_DIR -- PROGRAM ARGS... [-- PROGRAM ARGS...]...\n");
        return 2;
    }
    std::vector<std::function<int()>> nodes;
    for (size_t node = 0; node < commands.size(); ++node)
        nodes.push_back([&, node] { return RunNode(static_cast<int>(node), commands[node], outDir, limit); });
    const test::PrivateBridgeResult result = test::RunOnPrivateBridge(nodes);
    if (!result.ran) {
        std::fprintf(stderr, "skipped: %s\n", result.skipReason.c_str());
        return kSkipped;
    }
    bool passed = true;
    for (size_t node = 0; node < result.exitCodes.size(); ++node) {
        std::printf("node %zu exit %d\n", node, result.exitCodes[node]);
        passed = passed && result.exitCodes[node] == 0;
    }
    return passed ? 0 : 1;
}
