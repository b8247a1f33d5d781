// lan_two_players: a LAN game of two players in the running game (LanGame.h). The game_run
// scenarios FIXTURE.Server and FIXTURE.Client run as two processes at once, headless
// (SDL_VIDEODRIVER=offscreen, ALSOFT_DRIVERS=null), inside a private loopback-only network
// namespace (support/PrivateNetwork.h), so that port 23500 and every datagram stay theirs. Each
// checks its own game; this driver passes when both exit 0, both end within 10 s of the later of
// their last files and the whole run within 240 s, and the fixture's pictures and both logs are in
// OUT/Server and OUT/Client, beside each process's output (OUT/Server.txt, OUT/Client.txt). Exit
// 77 (skipped) where no private namespace can be made. The fixtures:
//   LanTwoPlayers (TwoPlayerScenarios.cpp, the default): the last files are the pictures A2 and
//     B2, after the client's hauler was killed and the client plays again; pictures A0, A1, A2,
//     B1, B2.
//   LanPickups (PickupScenarios.cpp): the last files are both markers "back", once the taken
//     cannon came back; pictures A0, A1, B1.
//   lan_two_players GAME_RUN GAME_FOLDER SOURCE OUT [FIXTURE]
#include "ScenarioProcess.h"
#include "support/PrivateNetwork.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using twoplayers::Read;
using twoplayers::Spawn;
using Clock = std::chrono::steady_clock;

constexpr int kSkipped = 77;
constexpr std::chrono::seconds kRunLimit{240};
constexpr std::chrono::seconds kEndLimit{10};

// Exit codes of the check's steps.
enum Failure { kPassed = 0, kNotStarted = 1, kKilled = 2, kFailedRole = 3, kLateEnd = 4, kNoArtefact = 5 };

const char* Described(int failure)
{
    switch (failure) {
    case kNotStarted:
        return "a role's game_run could not be started";
    case kKilled:
        return "a role ran past its time limit and was killed";
    case kFailedRole:
        return "a role failed (its exit code above, its output below)";
    case kLateEnd:
        return "the roles did not end in time after the later last file (the seconds above)";
    case kNoArtefact:
        return "a picture or log of the run is missing (named above)";
    default:
        return "the check's process ended abnormally";
    }
}

struct Fixture {
    const char* name;
    const char* lastFiles[2];  // the server's and the client's, in their folders
    std::vector<const char*> pictures;
};

const Fixture kFixtures[] = {
    {"LanTwoPlayers", {"A2.png", "B2.png"}, {"Server/A0.png", "Server/A1.png", "Server/A2.png", "Client/B1.png", "Client/B2.png"}},
    {"LanPickups", {"back", "back"}, {"Server/A0.png", "Server/A1.png", "Client/B1.png"}},
};

struct Role {
    const char* name;
    const char* lastFile;
    pid_t pid = -1;
    int exitCode = -1;
    bool ended = false;
};

// Waits for both roles, at most until the run's limit, killing what still runs then; false when
// one had to be killed. lastPicture is when the later of the two last files was first seen.
bool WaitForBoth(std::vector<Role>& roles, const fs::path& out, Clock::time_point start, Clock::time_point& lastPicture,
                 Clock::time_point& lastEnd)
{
    bool seen = false;
    for (;;) {
        bool running = false;
        for (Role& role : roles) {
            int status = 0;
            if (!role.ended && waitpid(role.pid, &status, WNOHANG) == role.pid) {
                role.ended = true;
                role.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                lastEnd = Clock::now();
            }
            running = running || !role.ended;
        }
        const auto shot = [&](const Role& role) { return fs::exists(out / role.name / role.lastFile); };
        if (!seen && shot(roles[0]) && shot(roles[1])) {
            seen = true;
            lastPicture = Clock::now();
        }
        if (!running)
            return true;
        if (Clock::now() - start > kRunLimit) {
            for (Role& role : roles)
                if (!role.ended) {
                    kill(role.pid, SIGKILL);
                    waitpid(role.pid, nullptr, 0);
                    std::fprintf(stderr, "lan_two_players: %s killed at the run's limit\n", role.name);
                }
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int RunBoth(const Fixture& fixture, const std::string& gameRun, const std::string& game, const std::string& source,
            const fs::path& out)
{
    std::vector<Role> roles{{"Server", fixture.lastFiles[0]}, {"Client", fixture.lastFiles[1]}};
    for (const Role& role : roles)
        fs::remove_all(out / role.name);
    const Clock::time_point start = Clock::now();
    // The server first: the client waits for its marker, which a stale folder could hold.
    for (Role& role : roles) {
        role.pid = Spawn({gameRun, std::string("--scenario=") + fixture.name + "." + role.name, "--game=" + game,
                          "--source=" + source, "--out=" + out.string()},
                         out / (std::string(role.name) + ".txt"));
        if (role.pid < 0)
            return kNotStarted;
    }
    Clock::time_point lastPicture{}, lastEnd{};
    if (!WaitForBoth(roles, out, start, lastPicture, lastEnd))
        return kKilled;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("lan_two_players: server exit %d, client exit %d, %.1f s\n", roles[0].exitCode, roles[1].exitCode,
                seconds);
    for (const Role& role : roles)
        if (role.exitCode != 0)
            return kFailedRole;
    if (lastPicture == Clock::time_point{}) {
        std::fprintf(stderr, "lan_two_players: no last file came\n");
        return kLateEnd;
    }
    if (lastEnd - lastPicture > kEndLimit) {
        std::fprintf(stderr, "lan_two_players: both ended %.1f s after the later last file, more than %lld s\n",
                     std::chrono::duration<double>(lastEnd - lastPicture).count(),
                     static_cast<long long>(kEndLimit.count()));
        return kLateEnd;
    }
    std::printf("lan_two_players: both ended %.1f s after the later last file\n",
                std::chrono::duration<double>(lastEnd - lastPicture).count());
    std::vector<const char*> artefacts = fixture.pictures;
    artefacts.insert(artefacts.end(), {"Server/Skidrail.log", "Client/Skidrail.log"});
    for (const char* artefact : artefacts)
        if (!fs::exists(out / artefact)) {
            std::fprintf(stderr, "lan_two_players: no %s\n", artefact);
            return kNoArtefact;
        }
    return kPassed;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string fixtureName = argc == 6 ? argv[5] : "LanTwoPlayers";
    const Fixture* fixture = nullptr;
    for (const Fixture& candidate : kFixtures)
        if (fixtureName == candidate.name)
            fixture = &candidate;
    if ((argc != 5 && argc != 6) || !fixture) {
        std::fprintf(stderr, "usage: lan_two_players GAME_RUN GAME_FOLDER SOURCE OUT [LanTwoPlayers|LanPickups]\n");
        return 2;
    }
    const fs::path out = fs::absolute(argv[4]);
    fs::create_directories(out);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::string gameRun = fs::absolute(argv[1]).string();
    const std::string game = fs::absolute(argv[2]).string();
    const std::string source = fs::absolute(argv[3]).string();
    const test::PrivateNetworkResult result = test::RunInPrivateNetwork([&] {
        const int code = RunBoth(*fixture, gameRun, game, source, out);
        // The check's process ends without flushing.
        std::fflush(stdout);
        return code;
    });
    if (!result.ran) {
        std::fprintf(stderr, "skipped: %s\n", result.skipReason.c_str());
        return kSkipped;
    }
    if (result.exitCode != kPassed)
        std::fprintf(stderr, "failed (%d): %s\nserver:\n%s\nclient:\n%s\n", result.exitCode, Described(result.exitCode),
                     Read(out / "Server.txt").c_str(), Read(out / "Client.txt").c_str());
    return result.exitCode == kPassed ? 0 : 1;
}
