// worldview: loads a level through the World inside the engine application, headless (with
// SDL_VIDEODRIVER=offscreen), prints the lines the load wrote to the log with its step timings,
// runs console commands and the frames asked for, and writes the last frame as a PNG picture.
//
//   build/tools/worldview/worldview --level data/maps/demo.ssl --frames 0
//   build/tools/worldview/worldview --level /tmp/fixture/fixture.ssl --frames 2 --shot /tmp/world.png
//   build/tools/worldview/worldview --frames 0 --command "/r_texturesInfo /tmp/textures.txt"
//   build/tools/worldview/worldview --post Sepia --post Bloom --frames 3 --shot /tmp/post.png
//
// It runs in the game folder (build/game by default), where it writes worldview.log and the
// configuration. Frames are drawn on the main thread and also while the window is inactive.
// Exit code 0 on success, 1 when start-up, the load or the picture failed, 2 for bad arguments.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/CVar.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Engine/console/ConsoleImp.h"
#include "platform/crash/ProcessState.h"
#include "tools/worldview/WorldViewApplication.h"
#include "tools/worldview/WorldViewOptions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;

fs::path DefaultGameFolder()
{
    return fs::path(platform::ExecutablePath()).parent_path().parent_path().parent_path() / "game";
}

// Output paths and start-folder level paths become absolute before the viewer enters the game
// folder, whose data sources the file server then reads.
bool EnterGameFolder(worldview::Options& options)
{
    std::error_code error;
    if (!options.shot.empty())
        options.shot = fs::absolute(options.shot, error).string();
    if (fs::exists(options.level, error))
        options.level = fs::absolute(options.level, error).string();
    const fs::path game = options.game.empty() ? DefaultGameFolder() : fs::path(options.game);
    fs::current_path(game, error);
    if (error) {
        std::fprintf(stderr, "worldview: cannot use the game folder %s: %s\n", game.c_str(), error.message().c_str());
        return false;
    }
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    files->Reset(R"(data\datasources.txt)");
    files->SetRoot(fs::current_path(error).c_str());
    return true;
}

bool SetVariables(const worldview::Options& options)
{
    tkx::IConsole* console = tkx::g_Kernel->GetEngineCfg()->GetConsole();
    for (const auto& [name, value] : options.variables) {
        tkx::CVar* variable = console ? console->FindVariable(name.c_str()) : nullptr;
        if (!variable) {
            std::fprintf(stderr, "worldview: no console variable %s\n", name.c_str());
            return false;
        }
        variable->SetFromString(value.c_str(), true);
    }
    return true;
}

size_t LogSize()
{
    return tkx::g_Kernel->m_log ? size_t(fs::file_size(tkx::g_Kernel->m_log->GetPath().c_str())) : 0;
}

// The log from the given size on, without the lines' prefixes (everything up to the time).
void PrintLogSince(size_t mark)
{
    std::ifstream log(tkx::g_Kernel->m_log->GetPath().c_str(), std::ios::binary);
    log.seekg(std::streamoff(mark));
    for (std::string line; std::getline(log, line);) {
        const size_t time = line.find(':', line.find(':') + 1);
        const size_t blank = time == std::string::npos ? std::string::npos : line.find(' ', time);
        std::printf("%s\n", blank == std::string::npos ? line.c_str() : line.c_str() + blank + 1);
    }
}

// Each command at the console, then the lines it printed.
void RunCommands(const worldview::Options& options)
{
    auto* console = static_cast<tkx::ConsoleImp*>(tkx::g_Kernel->GetEngineCfg()->GetConsole());
    for (const std::string& line : options.commands) {
        if (!console)
            break;
        console->Clear();
        console->ExecuteCommand(line.c_str());
        for (const CStr& printed : console->GetText().DumpLines())
            std::printf("%s\n", printed.c_str());
    }
}

int Run(worldview::Options& options)
{
    if (!EnterGameFolder(options))
        return 1;
    auto application = std::make_unique<worldview::WorldViewApplication>();
    if (!application->IsConstructed() || !application->init(CStr(R"(data\config.cfg)"), nullptr, CStr()))
        return 1;
    // Frames are read back on the main thread, and the offscreen window may never be active.
    CVAR(mt_render_in_separate_thread).SetBool(false, true);
    CVAR(r_renderWhenInactive).SetBool(true, true);
    int status = SetVariables(options) ? 0 : 2;
    if (status == 0) {
        const size_t mark = LogSize();
        const bool loaded = application->LoadLevel(options.level);
        PrintLogSince(mark);
        if (!loaded) {
            std::fprintf(stderr, "worldview: the level %s did not load\n", options.level.c_str());
            status = 1;
        }
    }
    for (const std::string& sequence : options.postEffects)
        if (status == 0 && !application->StartPostEffect(sequence)) {
            std::fprintf(stderr, "worldview: no post effects to start %s with\n", sequence.c_str());
            status = 1;
        }
    if (status == 0) {
        RunCommands(options);
        const int drawn = application->RunFrames(options.frames);
        std::printf("worldview: %d frames drawn\n", drawn);
        if (!options.shot.empty()) {
            const bool written = drawn > 0 && application->WriteShot(options.shot);
            std::printf("worldview: picture %s %s\n", options.shot.c_str(), written ? "written" : "not written");
            status = written ? 0 : 1;
        }
    }
    application->ReleaseWorld();
    application->Shutdown();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    worldview::Options options;
    std::string error;
    if (!worldview::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "worldview: %s\n%s", error.c_str(), worldview::Usage().c_str());
        return 2;
    }
    return Run(options);
}
