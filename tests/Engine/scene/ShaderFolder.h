// The demo shaders of the source tree as the scene graph loads them: the test runs in the
// source folder and the files of data/shaders are registered with the file server (all but
// the ones named) while it lives.
#pragma once
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace scenetest {

inline std::filesystem::path SourceFolder()
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    EXPECT_NE(nullptr, source) << "SKIDRAIL_SOURCE_DIR";
    return source ? source : ".";
}

class ShaderFolder {
public:
    explicit ShaderFolder(const std::set<std::string>& left_out = {}) : m_working(SourceFolder())
    {
        for (const auto& entry : std::filesystem::directory_iterator("data/shaders")) {
            const std::string name = "data/shaders/" + entry.path().filename().string();
            if (left_out.count(entry.path().filename().string()) == 0 &&
                tkx::g_Kernel->GetFileServer()->AddFile(name.c_str()) == 0)
                m_names.push_back(name);
        }
    }
    ~ShaderFolder()
    {
        for (const std::string& name : m_names)
            tkx::g_Kernel->GetFileServer()->RemoveFile(name.c_str());
    }
    ShaderFolder(const ShaderFolder&) = delete;
    ShaderFolder& operator=(const ShaderFolder&) = delete;

private:
    test::WorkingFolder m_working;
    std::vector<std::string> m_names;
};

}  // namespace scenetest
