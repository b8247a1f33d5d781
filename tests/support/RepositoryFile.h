// A file of the repository by its path below the repository's folder (SKIDRAIL_SOURCE_DIR, which
// every test program's main sets).
#pragma once
#include <cstdlib>
#include <string>

namespace test {

inline std::string RepositoryFile(const std::string& relative)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    return std::string(source ? source : ".") + "/" + relative;
}

}  // namespace test
