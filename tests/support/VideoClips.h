// The demo video clips of data/video for the video tests: the test runs in a folder of its own
// where the clips are data files under their usual names, beside any broken file it writes.
#pragma once
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace test {

class VideoClips {
public:
    static constexpr const char* kDemo = "data/video/demo.wmv";
    static constexpr const char* kFrame = "data/video/frame640.wmv";

    VideoClips()
    {
        const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
        for (const char* name : {kDemo, kFrame}) {
            std::filesystem::create_directories((m_folder.path() / name).parent_path());
            if (source)
                std::filesystem::copy_file(std::filesystem::path(source) / name, m_folder.path() / name);
        }
        m_working = std::make_unique<WorkingFolder>(m_folder.path());
        m_found = m_working->Register(kDemo) && m_working->Register(kFrame);
    }

    // False when the clips could not be found (SKIDRAIL_SOURCE_DIR unset).
    bool Found() const { return m_found; }
    // Writes a data file of these bytes under name.
    bool Add(const std::string& name, const std::string& bytes)
    {
        m_folder.Write(name, bytes);
        return m_working->Register(name);
    }

private:
    TempFolder m_folder;
    std::unique_ptr<WorkingFolder> m_working;
    bool m_found = false;
};

}  // namespace test
