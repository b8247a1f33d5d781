// The demo tuft (tools/modelgen) written as draft model files under the names a grass test
// asks for, below the working folder in "grassmodels/", and known to the file server for as
// long as the object lives. Names are relative and keep the case they are given, as the grass
// model table compares them.
#pragma once
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "tools/modelgen/DemoModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

class GrassModelFiles {
public:
    GrassModelFiles() = default;
    ~GrassModelFiles()
    {
        for (const std::string& name : m_registered)
            tkx::g_Kernel->GetFileServer()->RemoveFile(name.c_str());
    }
    GrassModelFiles(const GrassModelFiles&) = delete;
    GrassModelFiles& operator=(const GrassModelFiles&) = delete;

    // The relative path of the tuft under the name, written on first use.
    std::string Path(const std::string& name)
    {
        const std::string relative = "grassmodels/" + name;
        if (std::find(m_registered.begin(), m_registered.end(), relative) != m_registered.end())
            return relative;
        std::filesystem::create_directories(std::filesystem::current_path() / "grassmodels");
        EXPECT_TRUE(draftwriter::Encode(modelgen::MakeTuft()).Write((std::filesystem::current_path() / relative).string()));
        tkx::g_Kernel->GetFileServer()->AddFile(relative.c_str());
        m_registered.push_back(relative);
        return relative;
    }

private:
    std::vector<std::string> m_registered;
};

}  // namespace test
