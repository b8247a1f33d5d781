// The command line of the game's benchmarks that print their own lines: a number of rounds (1 to
// 1000) and "--shots=FOLDER", the folder the pictures of their sides go to (none when empty).
#pragma once
#include <string>

namespace testsupport {

struct BenchArguments {
    int rounds = 0;
    std::string shots;
};

// The rounds stay the default given unless an argument names a number in range.
BenchArguments ReadBenchArguments(int argc, char** argv, int defaultRounds);

}  // namespace testsupport
