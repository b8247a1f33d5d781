/*
 * Settles which game folder a program uses, makes it the current folder and points the kernel's
 * file server at it. RunDemoInGameFolder does this before it calls the demonstration, whose result
 * becomes the exit status.
 */
#include "support/demos/DemoGameFolder.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace testsupport {

fs::path DefaultGameFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* named = std::getenv("SKIDRAIL_GAME_DIR"); named && *named)
        return fs::absolute(named);
    return SKIDRAIL_GAME_FOLDER;
}

bool EnterGameFolder(const fs::path& game, const char* program)
{
    std::error_code error;
    fs::current_path(game, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot use the game folder %s: %s\n", program, game.c_str(), error.message().c_str());
        return false;
    }
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    files->Reset(R"(data\datasources.txt)");
    files->SetRoot(fs::current_path(error).c_str());
    return true;
}

int RunDemoInGameFolder(int argc, char** argv, const char* program, const char* defaultOutput,
                        const std::function<bool(const std::string& output)>& run)
{
    const fs::path game = argc > 1 ? fs::path(argv[1]) : DefaultGameFolder();
    // Made absolute before EnterGameFolder changes the current folder; a relative output path
    // would otherwise end up inside the game folder.
    const std::string output = fs::absolute(argc > 2 ? argv[2] : defaultOutput).string();
    std::error_code error;
    fs::create_directories(output, error);
    const bool ok = EnterGameFolder(game, program) && run(output);
    // Reached after a failure too, so the log is closed either way.
    tkx::g_Kernel->m_log->Close();
    return ok ? 0 : 1;
}

}  // namespace testsupport
