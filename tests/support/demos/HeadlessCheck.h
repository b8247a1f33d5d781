// The main() of a headless check (tests/headless): the check run on the game logic as
// RunHeadlessGameLogic runs it, then its verdict printed as a line of its own words and given
// as the exit code, 0 when it passed and 1 when it did not. A check that keeps traces gets the
// folder of the command line (TraceFolder.h); one that cannot be made fails the check.
#pragma once
#include <filesystem>
#include <functional>
#include <vector>

namespace ai
{
class GameLogic;
}

namespace testsupport
{

struct HeadlessVerdicts {
    const char* passed;
    const char* failed;
};

int RunHeadlessCheck(int argc, char** argv, const char* program, const std::vector<const char*>& models,
                     const std::function<bool(ai::GameLogic&)>& check, const HeadlessVerdicts& verdicts);
int RunHeadlessTraceCheck(int argc, char** argv, const char* program, const std::vector<const char*>& models,
                          const std::function<bool(ai::GameLogic&, const std::filesystem::path&)>& check,
                          const HeadlessVerdicts& verdicts);

}  // namespace testsupport
