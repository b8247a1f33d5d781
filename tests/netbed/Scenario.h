// The frame of the net bed's scenario programs ("PROGRAM NET_PEER WORK_DIR"): the arguments read,
// the scenario run in a private loopback-only network namespace (support/PrivateNetwork.h) and
// its verdict as the exit code.
#pragma once
#include "ChildProcess.h"
#include "support/PrivateNetwork.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace netbed {

struct ScenarioRun {
    std::string peer;  // net_peer's path
    std::string work;  // the folder of the processes' outputs
    std::string program;

    // The file of the process output of that name: WORK_DIR/PROGRAM_NAME.txt.
    std::string Output(const std::string& name) const { return work + "/" + program + "_" + name + ".txt"; }
};

// Runs the scenario, which returns what it expected and did not find, or nothing when it passed.
// Exit 0 when it passed, 2 on bad arguments, 77 (skipped) where no private namespace can be
// made, else 1 after the failure and the outputs of those names on stderr.
inline int RunScenario(int argc, char** argv, const std::vector<std::string>& shownOnFailure,
                       const std::function<std::string(const ScenarioRun&)>& scenario)
{
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "scenario";
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NET_PEER WORK_DIR\n", program.c_str());
        return 2;
    }
    const ScenarioRun run{argv[1], argv[2], program};
    const test::PrivateNetworkResult result = test::RunInPrivateNetwork([&] {
        const std::string failure = scenario(run);
        if (!failure.empty())
            std::fprintf(stderr, "%s: failed: %s\n", program.c_str(), failure.c_str());
        return failure.empty() ? 0 : 1;
    });
    if (!result.ran) {
        std::fprintf(stderr, "skipped: %s\n", result.skipReason.c_str());
        return 77;
    }
    if (result.exitCode == 0)
        return 0;
    if (result.exitCode != 1)
        std::fprintf(stderr, "%s: the scenario's process ended with exit code %d\n", program.c_str(), result.exitCode);
    for (const std::string& name : shownOnFailure)
        std::fprintf(stderr, "%s:\n%s\n", name.c_str(), Read(run.Output(name)).c_str());
    return 1;
}

}  // namespace netbed
