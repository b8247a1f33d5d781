// A temporary copy of a game folder's data for a run of the real game (the acceptance test, the
// game's benchmarks): the copy is made, given an instance lock of its own and entered (the
// working folder and the file server's data sources) while the object lives; the previous
// working folder comes back at its end and the copy goes. WriteConfig writes the game's
// configuration with some of its variables changed or added.
#pragma once
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using ConfigVariables = std::vector<std::pair<std::string, std::string>>;

// The configuration text with each variable set to its value (added when it is missing).
std::string ConfigWithVariables(std::string config, const ConfigVariables& variables);

class GameFolderCopy {
public:
    explicit GameFolderCopy(const std::filesystem::path& game);
    ~GameFolderCopy();
    GameFolderCopy(const GameFolderCopy&) = delete;
    GameFolderCopy& operator=(const GameFolderCopy&) = delete;

    const std::filesystem::path& path() const { return m_folder.path(); }
    // data/config.cfg of the copy: the text of the file at source with the variables changed.
    void WriteConfig(const std::filesystem::path& source, const ConfigVariables& variables) const;

private:
    std::filesystem::path m_previous;
    test::TempFolder m_folder;
};

}  // namespace testsupport
