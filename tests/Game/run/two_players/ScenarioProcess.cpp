/*
 * Forks a child that execs a program with its output redirected to a file, and reads such a file
 * back whole.
 */
#include "ScenarioProcess.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace twoplayers {

pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output)
{
    const pid_t child = fork();
    // The parent leaves here, also with fork's -1; only the child goes on.
    if (child != 0)
        return child;
    if (!freopen(output.c_str(), "w", stdout) || dup2(STDOUT_FILENO, STDERR_FILENO) < 0)
        _exit(126);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails: the parent's wait then sees 127, or 126 when the redirection
    // failed.
    _exit(127);
}

std::string Read(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace twoplayers
