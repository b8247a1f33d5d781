/*
 * Keeps one lazily made run for the whole process and hands out paths inside its input folder.
 * Every entry point except the writing itself goes through Run(), so asking for a path is enough
 * to bring the environment up.
 */
#include "FuzzFiles.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "support/KernelBlocksOnCHeap.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/world/WorldEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fuzz {

namespace {

// The repository's data folders beside the copied shaders, linked into the working folder.
void RegisterData()
{
    // Errors go into the error code and are dropped, so a missing folder or an existing link does
    // not stop the run.
    const std::filesystem::path data = std::filesystem::path(SKIDRAIL_SOURCE_DIR) / "data";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data, error))
        if (entry.path().filename() != "shaders")
            std::filesystem::create_directory_symlink(entry.path(), std::filesystem::path("data") / entry.path().filename(),
                                                      error);
    // Relative, like the links above, so the environment must have entered its working folder
    // first.
    tkx::g_Kernel->GetFileServer()->AddDirectory("data", "*.*");
}

struct FileRun {
    FileRun()
    {
        // The 0 keeps a value that the caller has already set.
        setenv("SKIDRAIL_SOURCE_DIR", SKIDRAIL_SOURCE_DIR, 0);
        testlog::Open();
        environment = std::make_unique<test::WorldEnvironment>();
        RegisterData();
    }

    // Declared first, so it is in place before the other members and outlives them.
    testsupport::KernelBlocksOnCHeap heap;
    std::unique_ptr<test::WorldEnvironment> environment;
    test::TempFolder inputs;
};

FileRun& Run()
{
    static FileRun run;
    return run;
}

}  // namespace

void StartFileRun()
{
    Run();
}

std::string RunFile(const char* name)
{
    return Run().inputs / name;
}

std::string WriteInputFile(const uint8_t* data, size_t size, const char* name)
{
    const std::string path = RunFile(name);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a reader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

}  // namespace fuzz
