/*
 * Nests three runs: the headless game logic outside, the level inside it, and the check in a
 * private network innermost. The level is started before the network is entered, so the check
 * finds it ready. A result travels outwards as a bool, with a separate flag for a skip.
 */
#include "support/demos/PrivateNetworkLevel.h"

#include "Engine/world/World.h"
#include "support/PrivateNetwork.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessLevel.h"

#include <cstdio>

namespace testsupport {

namespace {

constexpr int kSkipped = 77;

}  // namespace

int RunOnLevelInPrivateNetwork(int argc, char** argv, const char* program, const std::vector<const char*>& models,
                               const char* level, const std::function<int(ai::GameLogic&, HeadlessLevel&)>& check)
{
    bool skipped = false;
    const bool passed = RunHeadlessGameLogic(argc, argv, program, models, [&](ai::GameLogic& logic) {
        World world{WorldServices{}};
        HeadlessLevel headless(logic, world);
        if (!headless.Load(level, program))
            return false;
        headless.Start(0.0f);
        const test::PrivateNetworkResult result = test::RunInPrivateNetwork([&] {
            const int code = check(logic, headless);
            // Writes out what the check has printed before its run ends, rather than leaving it in
            // the stdio buffer.
            std::fflush(stdout);
            return code;
        });
        if (!result.ran) {
            std::printf("skipped: %s\n", result.skipReason.c_str());
            skipped = true;
            // A skip answers true so that it is no failure of the run; the flag then takes
            // precedence over passed.
            return true;
        }
        return result.exitCode == 0;
    });
    if (skipped)
        return kSkipped;
    std::printf("%s: %s\n", program, passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}

}  // namespace testsupport
