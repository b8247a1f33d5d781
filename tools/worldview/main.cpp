// worldview: loads a level through the World inside the engine application, headless (with
// SDL_VIDEODRIVER=offscreen), prints the lines the load wrote to the log with its step timings,
// runs console commands and the frames asked for, prints the statistics lines of the last frame
// and writes it as a PNG picture.
//
//   build/tools/worldview/worldview --level data/maps/demo.ssl --frames 0
//   build/tools/worldview/worldview --level /tmp/fixture/fixture.ssl --frames 2 --shot /tmp/world.png
//   build/tools/worldview/worldview --frames 0 --command "/r_texturesInfo /tmp/textures.txt"
//   build/tools/worldview/worldview --post Sepia --post Bloom --frames 3 --shot /tmp/post.png
//   build/tools/worldview/worldview --weather 0 --daytime 3 --frames 3 --shot /tmp/night.png
//   build/tools/worldview/worldview --model data/models/demo/rover.sam --anim MOVE1 --frames 10 --shot rover.png
//   build/tools/worldview/worldview --model data/models/vehicles/hauler/cabin.sam --custom-skin 0,0,ffff0000,ff00ff00,ff0000ff --frames 3 --shot /tmp/skin.png
//   build/tools/worldview/worldview --camera 256,80,330,0,0.5 --frames 3 --shot /tmp/road.png
//   build/tools/worldview/worldview --path intro@3.5 --frames 3 --shot /tmp/intro.png
//   build/tools/worldview/worldview --edit-path intro --frames 3 --shot /tmp/edit.png
//   build/tools/worldview/worldview --debug-overlay 400,300 --set ai_mouse_debug=1 --frames 2 --shot /tmp/pick.png
//   build/tools/worldview/worldview --level data/maps/demo.ssl --set ai_passmap_debug=1 --shot /tmp/passmap.png
//   build/tools/worldview/worldview --spawn testCrate@300,80 --spawn testBall@304,80 --camera 302,36,72,0,0.25 --frames 3 --shot /tmp/bodies.png
//   build/tools/worldview/worldview --spawn location@256,48 --camera 256,45,20,0,0.45 --debug-overlay 512,384 --set ai_location_debug=1 --shot /tmp/zones.png
//   build/tools/worldview/worldview --spawn testHauler@300,80 --camera 300,40,80,0,1.5 --debug-overlay 512,384 --set ai_guns_debug=1 --shot /tmp/cannon.png
//   build/tools/worldview/worldview --level data/maps/flat_test.ssl --spawn dustHauler@500,100 --spawn dustHauler@500,116 --destination 500,200 --camera 480,25,80,0.6,0.6 --debug-overlay 512,384 --set ai_vehicle_debug=1 --frames 3 --shot /tmp/aimotion.png
//   build/tools/worldview/worldview --spawn testCamp@300,80 --spawn barricadeTest@310,80 --spawn lampTest@305,75 --camera 304,38,64,0,0.4 --daytime 3 --frames 3 --shot /tmp/camp.png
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
#include "GameLogic/DebugOverlay.h"
#include "platform/crash/ProcessState.h"
#include "tools/worldview/WorldViewApplication.h"
#include "tools/worldview/WorldViewOptions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The viewer's settings hold for its run only: each variable gets its text back before the
// application saves the configuration at shutdown.
class RunSettings {
public:
    RunSettings() = default;
    RunSettings(const RunSettings&) = delete;
    RunSettings& operator=(const RunSettings&) = delete;
    ~RunSettings() { Restore(); }

    void Set(tkx::CVar& variable, const char* text)
    {
        Keep(variable);
        variable.SetFromString(text, true);
    }
    // A variable the run changes by itself (the level load names its level) gets its text back too.
    void Keep(tkx::CVar& variable) { m_previous.emplace_back(&variable, variable.GetS().c_str()); }
    // The command line's variables; false at the first name the console does not know.
    bool SetAll(const worldview::Options& options)
    {
        tkx::IConsole* console = tkx::g_Kernel->GetEngineCfg()->GetConsole();
        for (const auto& [name, value] : options.variables) {
            tkx::CVar* variable = console ? console->FindVariable(name.c_str()) : nullptr;
            if (!variable) {
                std::fprintf(stderr, "worldview: no console variable %s\n", name.c_str());
                return false;
            }
            Set(*variable, value.c_str());
        }
        return true;
    }
    void Restore()
    {
        for (auto it = m_previous.rbegin(); it != m_previous.rend(); ++it)
            it->first->SetFromString(it->second.c_str(), true);
        m_previous.clear();
    }

private:
    std::vector<std::pair<tkx::CVar*, std::string>> m_previous;
};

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
    RunSettings settings;
    // Frames are read back on the main thread, and the offscreen window may never be active.
    settings.Set(CVAR(mt_render_in_separate_thread), "no");
    settings.Set(CVAR(r_renderWhenInactive), "yes");
    settings.Keep(CVAR(levFileName));
    int status = settings.SetAll(options) ? 0 : 2;
    if (status == 0) {
        const size_t mark = LogSize();
        const bool loaded = application->LoadLevel(options.level);
        PrintLogSince(mark);
        if (!loaded) {
            std::fprintf(stderr, "worldview: the level %s did not load\n", options.level.c_str());
            status = 1;
        }
    }
    if (status == 0 && options.weather >= 0 && !application->SetWeather(options.weather)) {
        std::fprintf(stderr, "worldview: the level has no weather %d\n", options.weather);
        status = 1;
    }
    if (status == 0 && options.timeOfDay >= 0 && !application->SetTimeOfDay(options.timeOfDay)) {
        std::fprintf(stderr, "worldview: no weather to set the time of day of\n");
        status = 1;
    }
    if (status == 0 && !options.model.empty()) {
        std::string error;
        const ai::CustomSkinInfo* skin = options.customSkin ? &*options.customSkin : nullptr;
        if (!application->ShowModel(options.model, options.action, skin, error)) {
            std::fprintf(stderr, "worldview: %s\n", error.c_str());
            status = 1;
        }
    }
    if (status == 0 && options.camera) {
        const std::array<float, 5>& c = *options.camera;
        application->PlaceCamera(CVector(c[0], c[1], c[2]), c[3], c[4]);
    }
    if (status == 0 && !options.cameraPath.empty() &&
        !application->ShowCameraPath(options.cameraPath, options.cameraPathTime)) {
        std::fprintf(stderr, "worldview: the level has no camera path %s\n", options.cameraPath.c_str());
        status = 1;
    }
    if (status == 0 && !options.editedPath.empty() && !application->EditCameraPath(options.editedPath)) {
        std::fprintf(stderr, "worldview: the level has no camera path %s\n", options.editedPath.c_str());
        status = 1;
    }
    if (status == 0 && options.skidPoints > 0)
        application->StartSkid(options.skidPoints);
    // A debug switch set on the command line draws the overlay as well, the cursor in the corner.
    if (status == 0 && (options.debugOverlayCursor || ai::DebugSwitches::Read().AnyOn())) {
        const std::array<float, 2> cursor = options.debugOverlayCursor.value_or(std::array<float, 2>{});
        application->StartDebugOverlay(cursor[0], cursor[1]);
    }
    for (const worldview::Spawn& spawn : options.spawns) {
        if (status != 0)
            break;
        CVector placed;
        std::string error;
        if (application->Spawn(spawn, placed, error)) {
            std::printf("worldview: %s placed at %.2f %.2f %.2f\n", spawn.prototype.c_str(), placed.x, placed.y,
                        placed.z);
        } else {
            std::fprintf(stderr, "worldview: %s\n", error.c_str());
            status = 1;
        }
    }
    if (status == 0 && options.destination)
        application->SendVehiclesTo((*options.destination)[0], (*options.destination)[1]);
    for (const std::string& sequence : options.postEffects)
        if (status == 0 && !application->StartPostEffect(sequence)) {
            std::fprintf(stderr, "worldview: no post effects to start %s with\n", sequence.c_str());
            status = 1;
        }
    if (status == 0) {
        RunCommands(options);
        const int drawn = application->RunFrames(options.frames);
        std::printf("worldview: %d frames drawn\n", drawn);
        for (const std::string& line : application->GetLastFrameLines())
            std::printf("%s\n", line.c_str());
        if (!options.shot.empty()) {
            const bool written = drawn > 0 && application->WriteShot(options.shot);
            std::printf("worldview: picture %s %s\n", options.shot.c_str(), written ? "written" : "not written");
            status = written ? 0 : 1;
        }
    }
    application->ReleaseWorld();
    settings.Restore();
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
