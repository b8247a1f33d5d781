// Runs the test in a folder while it lives (relative data paths are found below it), then
// returns to the folder it came from. Files below it that a test registers with the file server
// (relative paths are read only through registered files) are forgotten again at its end.
#pragma once
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace test {

class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder()
    {
        for (const std::string& name : m_registered)
            tkx::g_Kernel->GetFileServer()->RemoveFile(name.c_str());
        std::filesystem::current_path(m_previous);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // The file below the folder becomes a data file; false when it does not exist.
    bool Register(const std::string& name)
    {
        if (tkx::g_Kernel->GetFileServer()->AddFile(name.c_str()) != 0)
            return false;
        m_registered.push_back(name);
        return true;
    }

private:
    std::filesystem::path m_previous;
    std::vector<std::string> m_registered;
};

}  // namespace test
