// The drivers' game_run processes: a scenario started as a child process with its output in a
// file, and that file read back for the failure report.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace twoplayers {

// The program of the arguments (arguments[0] its path) as a child process, its standard output
// and error into the file; the child's pid, -1 when no process could be made.
pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output);
// The whole file; empty when it can't be read.
std::string Read(const std::filesystem::path& path);

}  // namespace twoplayers
