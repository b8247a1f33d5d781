// What the demonstration programs share: they run in a game folder (the build tree's game/ by
// default) with the file server on its data sources, and write their pictures to an output
// folder. Their command line is [GAME_FOLDER [OUT_FOLDER]].
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// <build>/game, beside the folder of the running program's folder.
std::filesystem::path DefaultGameFolder();
// Makes the game folder current and points the file server at its data sources; false, with a
// line naming the program on stderr, when the folder can't be entered.
bool EnterGameFolder(const std::filesystem::path& game, const char* program);
// Enters the game folder of the command line, makes the output folder and runs run(output)
// there; closes the log and returns the exit status: 0 when run returned true.
int RunDemoInGameFolder(int argc, char** argv, const char* program, const char* defaultOutput,
                        const std::function<bool(const std::string& output)>& run);

}  // namespace testsupport
