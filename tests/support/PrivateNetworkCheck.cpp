#include "support/PrivateNetworkCheck.h"

#include "support/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace test {

namespace {

// What the child writes stays below a pipe's capacity, so that it never waits for the parent,
// which reads once the child has ended.
constexpr size_t kFailureBytes = 60000;

// In the child: each failure as "file\0line\0message\0" through the pipe, in place of gtest's
// printer.
class FailureForwarder final : public ::testing::EmptyTestEventListener {
public:
    explicit FailureForwarder(int fd) : m_fd(fd) {}
    void OnTestPartResult(const ::testing::TestPartResult& part) override
    {
        if (!part.failed())
            return;
        ++m_failures;
        std::string record = std::string(part.file_name() ? part.file_name() : "") + '\0' +
                             std::to_string(part.line_number()) + '\0' + part.message() + '\0';
        if (m_written + record.size() > kFailureBytes)
            return;
        m_written += record.size();
        if (write(m_fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
            m_written = kFailureBytes;
    }
    int failures() const { return m_failures; }

private:
    int m_fd;
    int m_failures = 0;
    size_t m_written = 0;
};

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
        else if (!(n < 0 && errno == EINTR))
            return text;
    }
}

// Reports the forwarded failures, each after the prefix; how many there were.
int ReportFailures(const std::string& records, const std::string& prefix)
{
    int count = 0;
    size_t at = 0;
    while (at < records.size()) {
        const size_t lineAt = records.find('\0', at);
        const size_t messageAt = lineAt == std::string::npos ? lineAt : records.find('\0', lineAt + 1);
        const size_t end = messageAt == std::string::npos ? messageAt : records.find('\0', messageAt + 1);
        if (end == std::string::npos)
            break;
        const std::string file = records.substr(at, lineAt - at);
        const int line = std::atoi(records.c_str() + lineAt + 1);
        ADD_FAILURE_AT(file.c_str(), line) << prefix << records.substr(messageAt + 1, end - messageAt - 1);
        ++count;
        at = end + 1;
    }
    return count;
}

// A pipe whose write end the child's forwarder takes; the parent reads it once the child ended.
class FailurePipe {
public:
    FailurePipe()
    {
        if (pipe(m_ends) != 0)
            m_ends[0] = m_ends[1] = -1;
    }
    ~FailurePipe()
    {
        for (const int end : m_ends)
            if (end >= 0)
                close(end);
    }
    FailurePipe(const FailurePipe&) = delete;
    FailurePipe& operator=(const FailurePipe&) = delete;

    bool open() const { return m_ends[0] >= 0; }
    // In the child: runs the check with its failures forwarded; 1 when one failed, else 0.
    int RunForwarding(const std::function<void()>& check) const
    {
        ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
        delete listeners.Release(listeners.default_result_printer());
        auto* forwarder = new FailureForwarder(m_ends[1]);
        listeners.Append(forwarder);
        check();
        return forwarder->failures() ? 1 : 0;
    }
    // In the parent, once the child ended: reports its failures; a child that failed without
    // one is reported by its exit code.
    void Report(int exitCode, const std::string& prefix)
    {
        close(m_ends[1]);
        m_ends[1] = -1;
        if (ReportFailures(ReadAll(m_ends[0]), prefix) == 0 && exitCode != 0)
            ADD_FAILURE() << prefix << "the check in the private network ended with exit code " << exitCode
                          << " and no failure";
    }

private:
    int m_ends[2];
};

}  // namespace

void ExpectInPrivateNetwork(const std::function<void()>& check)
{
    FailurePipe failures;
    if (!failures.open()) {
        ADD_FAILURE() << "pipe failed: " << std::strerror(errno);
        return;
    }
    const PrivateNetworkResult result = RunInPrivateNetwork([&] { return failures.RunForwarding(check); });
    if (!result.ran)
        GTEST_SKIP() << result.skipReason;
    failures.Report(result.exitCode, "");
}

void ExpectOnPrivateBridge(const std::vector<std::function<void()>>& nodes)
{
    std::vector<std::unique_ptr<FailurePipe>> failures;
    std::vector<std::function<int()>> forwarding;
    for (const std::function<void()>& node : nodes) {
        failures.push_back(std::make_unique<FailurePipe>());
        if (!failures.back()->open()) {
            ADD_FAILURE() << "pipe failed: " << std::strerror(errno);
            return;
        }
        forwarding.push_back([&check = node, &pipe = *failures.back()] { return pipe.RunForwarding(check); });
    }
    const PrivateBridgeResult result = RunOnPrivateBridge(forwarding);
    if (!result.ran)
        GTEST_SKIP() << result.skipReason;
    for (size_t node = 0; node < nodes.size(); ++node)
        failures[node]->Report(result.exitCodes[node], "node " + std::to_string(node) + ": ");
}

}  // namespace test
