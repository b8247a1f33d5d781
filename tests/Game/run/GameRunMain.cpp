// game_run: the acceptance test of the running game.
//
//   game_run --game=build/game --source=. --out=build/game_run [--update-golden] [--only=TEXT]
//   game_run --game=build/game --source=. --out=DIR --scenario=NAME
//
// The application and the kernel are one per process, so the program runs itself once per
// scenario of the suite GameRun (--scenario=NAME, which runs that one test), two at a time, and
// reports each run's result, its wall time and its processor time (its threads' user and system
// time together);
// --only keeps the scenarios whose name holds the text. The status is 0 when every scenario
// passed. Scenarios of other suites run only by their full name (--scenario=SUITE.NAME): the two
// players of a LAN game (TwoPlayerScenarios.cpp) run as two processes at once.
#include "GameRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using gamerun::Options;

constexpr const char* kSuite = "GameRun";

// The value of "--name=value", or null.
const char* Value(const char* argument, const char* name)
{
    const size_t length = std::strlen(name);
    return std::strncmp(argument, name, length) == 0 && argument[length] == '=' ? argument + length + 1 : nullptr;
}

struct Arguments {
    std::string scenario;
    std::string only;
    std::vector<std::string> passed;  // given on to each scenario's run
};

bool Parse(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (const char* value = Value(argument, "--scenario")) {
            arguments.scenario = value;
            continue;
        }
        if (const char* value = Value(argument, "--only")) {
            arguments.only = value;
            continue;
        }
        arguments.passed.push_back(argument);
        // Absolute: each scenario runs in its own working folder.
        if (const char* value = Value(argument, "--game"))
            Options().game = std::filesystem::absolute(value);
        else if (const char* value = Value(argument, "--source"))
            Options().source = std::filesystem::absolute(value);
        else if (const char* value = Value(argument, "--out"))
            Options().out = std::filesystem::absolute(value);
        else if (std::strcmp(argument, "--update-golden") == 0)
            Options().updateGolden = true;
        else
            return false;
    }
    return !Options().game.empty() && !Options().source.empty() && !Options().out.empty();
}

std::vector<std::string> ScenarioNames(const std::string& only)
{
    std::vector<std::string> names;
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(s);
        if (std::strcmp(suite.name(), kSuite) != 0)
            continue;
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name = suite.GetTestInfo(t)->name();
            if (name.find(only) != std::string::npos)
                names.push_back(name);
        }
    }
    return names;
}

// The scenario in a process of its own; its process id, or -1.
pid_t StartScenario(const std::string& name, const std::vector<std::string>& passed)
{
    std::vector<std::string> arguments{"game_run", "--scenario=" + name};
    arguments.insert(arguments.end(), passed.begin(), passed.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        execv("/proc/self/exe", argv.data());
        std::perror("game_run: exec");
        _exit(127);
    }
    return child;
}

// The user and system time of an ended process, all its threads together.
double ProcessorSeconds(const rusage& usage)
{
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Two scenarios run at a time: a scenario draws nearly all its time (on two cores its processor
// time is 99 % of its wall time), so on two cores two keep both busy, and on more cores each
// spreads its drawing over the software renderer's threads.
int RunAll(const Arguments& arguments)
{
    using Clock = std::chrono::steady_clock;
    constexpr size_t kAtOnce = 2;
    struct Running {
        std::string name;
        Clock::time_point start;
    };
    const std::vector<std::string> names = ScenarioNames(arguments.only);
    std::map<pid_t, Running> running;
    size_t next = 0;
    int failed = 0;
    const Clock::time_point start = Clock::now();
    while (next < names.size() || !running.empty()) {
        while (next < names.size() && running.size() < kAtOnce) {
            const pid_t child = StartScenario(names[next], arguments.passed);
            if (child < 0) {
                std::printf("game_run: %s could not be started\n", names[next].c_str());
                ++failed;
            } else {
                running[child] = {names[next], Clock::now()};
            }
            ++next;
        }
        int status = 0;
        rusage usage{};
        const pid_t ended = wait4(-1, &status, 0, &usage);
        const auto found = running.find(ended);
        if (found == running.end())
            break;
        const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        const double seconds = std::chrono::duration<double>(Clock::now() - found->second.start).count();
        std::printf("game_run: %-56s %s (%.1f s, processor %.1f s)\n", found->second.name.c_str(),
                    passed ? "passed" : "FAILED", seconds, ProcessorSeconds(usage));
        failed += passed ? 0 : 1;
        running.erase(found);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("game_run: %zu scenarios, %d failed, %.1f s\n", names.size(), failed, seconds);
    return names.empty() || failed != 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: game_run --game=DIR --source=DIR --out=DIR [--update-golden] [--only=TEXT | "
                             "--scenario=NAME]\n");
        return 2;
    }
    if (arguments.scenario.empty())
        return RunAll(arguments);
    const bool fullName = arguments.scenario.find('.') != std::string::npos;
    ::testing::GTEST_FLAG(filter) = fullName ? arguments.scenario : std::string(kSuite) + "." + arguments.scenario;
    return RUN_ALL_TESTS();
}
