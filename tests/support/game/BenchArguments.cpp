/*
 * Reads the arguments in any order, a later one overriding an earlier one of its kind.
 */
#include "support/game/BenchArguments.h"

#include <cstdlib>

namespace testsupport {

namespace {

constexpr const char* kShotsOption = "--shots=";
constexpr int kMostRounds = 1000;

}  // namespace

BenchArguments ReadBenchArguments(int argc, char** argv, int defaultRounds)
{
    BenchArguments arguments{defaultRounds, {}};
    const std::string option = kShotsOption;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Matches at the start only: "--shots=out" gives "out". Otherwise "250" sets 250 rounds,
        // while "0", "1001" and "abc" (read as 0) change nothing.
        if (argument.rfind(option, 0) == 0)
            arguments.shots = argument.substr(option.size());
        else if (const int rounds = std::atoi(argv[i]); rounds > 0 && rounds <= kMostRounds)
            arguments.rounds = rounds;
    }
    return arguments;
}

}  // namespace testsupport
