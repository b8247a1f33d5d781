// What the demonstration programs and the benchmarks share: they run in a game folder with the
// file server on its data sources, and the demonstrations write their pictures to an output
// folder. A demonstration's command line is [GAME_FOLDER [OUT_FOLDER]]; without a folder on the
// command line a program takes the one SKIDRAIL_GAME_DIR names, else its build tree's game/.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// SKIDRAIL_GAME_DIR (relative to the current folder) when it is set, else <build>/game of the
// build tree the program was built in, wherever the program lies in it.
std::filesystem::path DefaultGameFolder();
// Makes the game folder current and points the file server at its data sources; false, with a
// line naming the program on stderr, when the folder can't be entered.
bool EnterGameFolder(const std::filesystem::path& game, const char* program);
// Enters the game folder of the command line, makes the output folder and runs run(output)
// there; closes the log and returns the exit status: 0 when run returned true.
int RunDemoInGameFolder(int argc, char** argv, const char* program, const char* defaultOutput,
                        const std::function<bool(const std::string& output)>& run);

}  // namespace testsupport
