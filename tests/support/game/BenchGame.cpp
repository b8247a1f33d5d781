/*
 * Runs the whole game inside the benchmark's process and steps its main loop by hand. The
 * constructor prepares a folder copy with its own configuration before it creates the game, and
 * the other methods advance that game by calling Step. Callers check IsRunning first, since
 * without a game folder there is no game object to step.
 */
#include "support/game/BenchGame.h"

#include "Core/console/IConsole.h"
#include "Engine/EngineConsole.h"
#include "Game/Application/GameEntry.h"
#include "support/MouseEvents.h"
#include "support/demos/DemoGameFolder.h"

#include "dxrender9/IDevice.h"

#include <epoxy/gl.h>

namespace fs = std::filesystem;

namespace {

constexpr int kShotWidth = 512, kShotHeight = 384;

}  // namespace

namespace testsupport {

BenchGame::BenchGame()
{
    const fs::path game = DefaultGameFolder();
    if (!fs::exists(game / "data/config.cfg"))
        return;
    m_folder = std::make_unique<GameFolderCopy>(game);
    m_folder->WriteConfig(game / "data/config.cfg",
                          {{"autoPlayVideo", "no"}, {"r_width", "1024"}, {"r_height", "768"}, {"r_fullScreen", "no"}});
    m_game = std::make_unique<CTessark3d>();
    char program[] = "skidrail", console[] = "-con";
    char* argv[] = {program, console};
    // InitGame is reached only when construction succeeded, and Shutdown later runs only when both
    // did.
    m_running = m_game->IsConstructed() && InitGame(*m_game, 2, argv);
}

BenchGame::~BenchGame()
{
    if (m_running)
        m_game->Shutdown();
    // The game is destroyed while its folder copy still exists and is still the working folder.
    m_game.reset();
}

void BenchGame::Step()
{
    m_game->PumpMessages();
    m_game->PollInput();
    m_game->OnLoopPass();
    m_game->DispatchEvents();
    m_game->Frame();
}

void BenchGame::FinishedStep()
{
    Step();
    // Waits until the GL commands issued so far are complete, so a time taken around this call
    // includes the drawing.
    glFinish();
}

bool BenchGame::ReachMainMenu(int frames)
{
    for (int frame = 0; frame < frames && m_game->GetGameMode() != CTessark3d::kGameModeMainMenu && !m_game->IsPaused();
         ++frame)
        Step();
    // The loop above also stops at a pause, which is taken for the loading screen's wait. With 100
    // frames given, that loop and the wait can take up to 200 steps together.
    if (m_game->IsPaused() && !PassLoadingWait(frames))
        return false;
    return m_game->GetGameMode() == CTessark3d::kGameModeMainMenu && !m_game->IsPaused();
}

bool BenchGame::Shot(const std::string& path)
{
    tkx::IDevice* device = m_game->GetDevice();
    return device && device->Screenshot(path.c_str(), kShotWidth, kShotHeight);
}

bool BenchGame::PassLoadingWait(int frames)
{
    for (int frame = 0; frame < frames && !m_game->IsPaused(); ++frame)
        Step();
    // Without the pause no key is sent. A game already paused on entry skips the first loop and
    // gets the tap at once.
    if (!m_game->IsPaused())
        return false;
    const uint32_t window = SDL_GetWindowID(static_cast<SDL_Window*>(m_game->GetWindowHandle()));
    PushKeyEvent(window, SDL_SCANCODE_SPACE, true);
    PushKeyEvent(window, SDL_SCANCODE_SPACE, false);
    for (int frame = 0; frame < frames && m_game->IsPaused(); ++frame)
        Step();
    return !m_game->IsPaused();
}

void BenchGame::Console(const std::string& line)
{
    tkx::EngineConsole()->ExecuteCommand(CStr(line.c_str()));
}

std::string BenchGame::Log() const
{
    return test::ReadWholeFile((m_folder->path() / CTessark3d::kLogFileName).string());
}

}  // namespace testsupport
