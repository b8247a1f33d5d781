/*
 * Redirects the process to a temporary copy of the game's data, so that what a run writes by
 * relative path stays out of the source folder. The constructor fills the copy, enters it and then
 * points the file server at it; the destructor steps back out.
 */
#include "support/game/GameFolderCopy.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace testsupport {

std::string ConfigWithVariables(std::string config, const ConfigVariables& variables)
{
    for (const auto& [name, value] : variables) {
        // The leading tab and the trailing =" keep a name from matching inside a longer one. For
        // r_width the text up to the next quote is replaced; a missing variable goes in before the
        // last " />".
        const std::string key = "\t" + name + "=\"";
        const size_t at = config.find(key);
        if (at == std::string::npos) {
            config.insert(config.rfind(" />"), "\n" + key + value + "\"");
        } else {
            const size_t begin = at + key.size();
            config.replace(begin, config.find('"', begin) - begin, value);
        }
    }
    return config;
}

GameFolderCopy::GameFolderCopy(const fs::path& game) : m_previous(fs::current_path())
{
    fs::copy(game / "data", m_folder.path() / "data", fs::copy_options::recursive);
    // The instance lock of this game only.
    const fs::path runtime = m_folder.path() / "run";
    fs::create_directories(runtime);
    // A runtime directory is expected to be accessible to its owner alone.
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Entered before the Reset below, whose path is relative.
    fs::current_path(m_folder.path());
    // The game's data sources, as when the game is started in its folder.
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    files->Reset(R"(data\datasources.txt)");
    files->SetRoot(m_folder.path().c_str());
}

GameFolderCopy::~GameFolderCopy()
{
    // Runs before the members are destroyed, so the process has left the temporary folder when it
    // is removed.
    fs::current_path(m_previous);
}

void GameFolderCopy::WriteConfig(const fs::path& source, const ConfigVariables& variables) const
{
    std::string config = test::ReadWholeFile(source.string());
    std::ofstream(m_folder.path() / "data/config.cfg", std::ios::binary) << ConfigWithVariables(config, variables);
}

}  // namespace testsupport
