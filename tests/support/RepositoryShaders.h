// The repository's shaders (SKIDRAIL_SOURCE_DIR/data/shaders) for tests that draw with them from
// a temporary game folder.
#pragma once
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test {

// Copies the shaders whose file names pass the filter into the folder's data/shaders and returns
// their paths below the folder ("data/shaders/<name>") in name order; none without
// SKIDRAIL_SOURCE_DIR.
inline std::vector<std::string> CopyRepositoryShaders(const TempFolder& folder,
                                                      const std::function<bool(const std::string&)>& wanted)
{
    std::vector<std::string> copied;
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    if (!source)
        return copied;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "data/shaders")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && wanted(name)) {
            copied.push_back("data/shaders/" + name);
            folder.Write(copied.back(), ReadWholeFile(entry.path().string()));
        }
    }
    std::sort(copied.begin(), copied.end());
    return copied;
}

}  // namespace test
