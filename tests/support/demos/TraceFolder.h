// The folder a headless check keeps its traces in: the second command-line argument, made when
// missing; none without one. The game's log is copied there at the end of the check.
#pragma once
#include <filesystem>
#include <optional>

namespace testsupport {

// The absolute folder, empty without the argument; nullopt (with a FAIL line) when it cannot be made.
std::optional<std::filesystem::path> OpenTraceFolder(int argc, char** argv);
// Copies the kernel's log file into the folder as Skidrail.log; nothing for an empty folder.
void KeepLog(const std::filesystem::path& folder);

}  // namespace testsupport
