// The frame of the headless network checks: RunHeadlessGameLogic's, the level loaded and started
// headless, then the check run inside a private network namespace of its own (its exit code 0
// passes). Prints "<program>: passed" or "<program>: FAILED"; answers the program's exit code,
// 77 (skipped) where no namespace can be made.
#pragma once
#include <functional>
#include <vector>

namespace ai {
class GameLogic;
}

namespace testsupport {

class HeadlessLevel;

int RunOnLevelInPrivateNetwork(int argc, char** argv, const char* program, const std::vector<const char*>& models,
                               const char* level, const std::function<int(ai::GameLogic&, HeadlessLevel&)>& check);

}  // namespace testsupport
