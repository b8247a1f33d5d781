/*
 * Turns the outcome of a check into a printed verdict and an exit code. The trace variant opens
 * its folder first, then passes through the plain one with the folder bound to the check.
 */
#include "support/demos/HeadlessCheck.h"

#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/TraceFolder.h"

#include <cstdio>
#include <optional>

namespace testsupport
{

int RunHeadlessCheck(int argc, char** argv, const char* program, const std::vector<const char*>& models,
                     const std::function<bool(ai::GameLogic&)>& check, const HeadlessVerdicts& verdicts)
{
    const bool passed = RunHeadlessGameLogic(argc, argv, program, models, check);
    std::printf("%s\n", passed ? verdicts.passed : verdicts.failed);
    return passed ? 0 : 1;
}

int RunHeadlessTraceCheck(int argc, char** argv, const char* program, const std::vector<const char*>& models,
                          const std::function<bool(ai::GameLogic&, const std::filesystem::path&)>& check,
                          const HeadlessVerdicts& verdicts)
{
    const std::optional<std::filesystem::path> folder = OpenTraceFolder(argc, argv);
    // Without a folder the game logic is never brought up and neither verdict is printed.
    if (!folder)
        return 1;
    // Capturing the folder by reference is enough, as the check runs before this call returns.
    return RunHeadlessCheck(
        argc, argv, program, models, [&](ai::GameLogic& logic) { return check(logic, *folder); }, verdicts);
}

}  // namespace testsupport
