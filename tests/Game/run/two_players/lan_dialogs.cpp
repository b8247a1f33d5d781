// lan_dialogs: the multiplayer dialogs in the running game. The game_run scenarios of a fixture
// run at once, one process each, headless (SDL_VIDEODRIVER=offscreen,
// ALSOFT_DRIVERS=null), each on its own node of a private bridge (support/PrivateNetwork.h), the
// server at 198.51.100.1, so that the client page's broadcast query reaches the server and
// nothing else. Each process has a cap of its own (kProcessLimit), after which it is killed; the
// driver passes when all three exit 0 and their logs are in OUT/<scenario>, beside each
// process's output (OUT/<scenario>.txt). Exit 77 (skipped) where no bridge can be made. Further
// arguments go to every game_run (--update-golden). The fixtures, the server's scenario first:
//   setup (MultiplayerUiScenarios.cpp, the default): LanDialogs.UiMultiplayerServer,
//     .UiMultiplayerClient and .UiMultiplayerDirect;
//   deathmatch (MatchUiScenarios.cpp): LanDialogs.UiDeathMatchServer and .UiDeathMatchClient;
//   teamjoin (MatchUiScenarios.cpp): LanDialogs.UiTeamJoinServer and .UiTeamJoinClient.
//   lan_dialogs GAME_RUN GAME_FOLDER SOURCE OUT [FIXTURE] [GAME_RUN ARGUMENTS]
#include "ScenarioProcess.h"
#include "support/PrivateNetwork.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSkipped = 77;
constexpr std::chrono::seconds kProcessLimit{150};
// A process's results: its exit code, or these.
constexpr int kNotStarted = 120, kKilled = 121;

struct Fixture {
    const char* name;
    // The server first: it is node 0, 198.51.100.1.
    std::vector<const char*> scenarios;
};
const Fixture kFixtures[] = {
    {"setup", {"UiMultiplayerServer", "UiMultiplayerClient", "UiMultiplayerDirect"}},
    {"deathmatch", {"UiDeathMatchServer", "UiDeathMatchClient"}},
    {"teamjoin", {"UiTeamJoinServer", "UiTeamJoinClient"}},
};

// The fixture the first further argument names, when it is no option; the first otherwise.
const Fixture* ChooseFixture(int& argc, char** argv)
{
    if (argc < 6 || argv[5][0] == '-')
        return &kFixtures[0];
    for (const Fixture& fixture : kFixtures)
        if (std::string(argv[5]) == fixture.name) {
            for (int i = 5; i + 1 < argc; ++i)
                argv[i] = argv[i + 1];
            --argc;
            return &fixture;
        }
    return nullptr;
}

// Runs the scenario and waits for it, at most kProcessLimit.
int RunScenario(const std::string& scenario, const std::vector<std::string>& common, const fs::path& out)
{
    std::vector<std::string> arguments{common[0], "--scenario=LanDialogs." + scenario};
    arguments.insert(arguments.end(), common.begin() + 1, common.end());
    const pid_t pid = twoplayers::Spawn(arguments, out / (scenario + ".txt"));
    if (pid < 0)
        return kNotStarted;
    const Clock::time_point start = Clock::now();
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::printf("lan_dialogs: %s exit %d, %.1f s\n", scenario.c_str(), code,
                        std::chrono::duration<double>(Clock::now() - start).count());
            std::fflush(stdout);
            return code;
        }
        if (Clock::now() - start > kProcessLimit) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            std::fprintf(stderr, "lan_dialogs: %s killed at its limit\n", scenario.c_str());
            return kKilled;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: lan_dialogs GAME_RUN GAME_FOLDER SOURCE OUT [FIXTURE] [GAME_RUN ARGUMENTS]\n");
        return 2;
    }
    const Fixture* fixture = ChooseFixture(argc, argv);
    if (!fixture) {
        std::fprintf(stderr, "lan_dialogs: no fixture %s\n", argv[5]);
        return 2;
    }
    const std::vector<const char*>& scenarios = fixture->scenarios;
    const fs::path out = fs::absolute(argv[4]);
    fs::create_directories(out);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::vector<std::string> common{fs::absolute(argv[1]).string(), "--game=" + fs::absolute(argv[2]).string(),
                                    "--source=" + fs::absolute(argv[3]).string(), "--out=" + out.string()};
    common.insert(common.end(), argv + 5, argv + argc);
    // A stale marker of an earlier run must not be taken for this one's.
    for (const char* scenario : scenarios)
        fs::remove_all(out / scenario);
    std::vector<std::function<int()>> nodes;
    for (const char* scenario : scenarios)
        nodes.push_back([scenario, &common, &out] { return RunScenario(scenario, common, out); });
    const test::PrivateBridgeResult result = test::RunOnPrivateBridge(nodes);
    if (!result.ran) {
        std::fprintf(stderr, "skipped: %s\n", result.skipReason.c_str());
        return kSkipped;
    }
    bool passed = true;
    for (size_t i = 0; i < result.exitCodes.size(); ++i) {
        const fs::path log = out / scenarios[i] / "Skidrail.log";
        if (result.exitCodes[i] == 0 && fs::exists(log))
            continue;
        passed = false;
        std::fprintf(stderr, "%s failed (%d):\n%s\n", scenarios[i], result.exitCodes[i],
                     twoplayers::Read(out / (std::string(scenarios[i]) + ".txt")).c_str());
    }
    return passed ? 0 : 1;
}
