#include "FuzzFiles.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/world/WorldEnvironment.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace fuzz {

namespace {

// The blocks of the C heap; the others are the memory manager's.
struct CHeapBlocks {
    std::mutex lock;
    std::unordered_set<void*> blocks;
    tkx::Kernel::ReallocateFn managerReallocate = nullptr;
    tkx::Kernel::ReleaseFn managerRelease = nullptr;

    bool Take(void* block)
    {
        std::lock_guard guard(lock);
        return blocks.erase(block) != 0;
    }
    void* Keep(void* block)
    {
        if (block) {
            std::lock_guard guard(lock);
            blocks.insert(block);
        }
        return block;
    }
};

CHeapBlocks& Heap()
{
    static CHeapBlocks* heap = new CHeapBlocks;
    return *heap;
}

void* AllocateBlock(size_t size)
{
    return Heap().Keep(std::malloc(size ? size : 1));
}

void* ReallocateBlock(void* block, size_t size)
{
    if (block && !Heap().Take(block))
        return Heap().managerReallocate(block, size);
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    void* moved = std::realloc(block, size);
    if (!moved)
        Heap().Keep(block);
    return Heap().Keep(moved);
}

void ReleaseBlock(void* block)
{
    if (Heap().Take(block))
        std::free(block);
    else if (block)
        Heap().managerRelease(block);
}

void UseTheCHeap()
{
    tkx::Kernel& kernel = *tkx::g_Kernel;
    Heap().managerReallocate = kernel.m_reallocate;
    Heap().managerRelease = kernel.m_release;
    kernel.m_allocate = AllocateBlock;
    kernel.m_reallocate = ReallocateBlock;
    kernel.m_release = ReleaseBlock;
}

// The repository's data folders beside the copied shaders, linked into the working folder.
void RegisterData()
{
    const std::filesystem::path data = std::filesystem::path(SKIDRAIL_SOURCE_DIR) / "data";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data, error))
        if (entry.path().filename() != "shaders")
            std::filesystem::create_directory_symlink(entry.path(), std::filesystem::path("data") / entry.path().filename(),
                                                      error);
    tkx::g_Kernel->GetFileServer()->AddDirectory("data", "*.*");
}

struct FileRun {
    FileRun()
    {
        setenv("SKIDRAIL_SOURCE_DIR", SKIDRAIL_SOURCE_DIR, 0);
        UseTheCHeap();
        testlog::Open();
        environment = std::make_unique<test::WorldEnvironment>();
        RegisterData();
    }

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
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

}  // namespace fuzz
