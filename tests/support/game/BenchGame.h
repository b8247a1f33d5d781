// The real game for the game's benchmarks: started headless as the executable starts it (no
// intro, 1024 x 768, the rest of the game folder's configuration) in a temporary copy of the
// game folder (SKIDRAIL_GAME_DIR, else <build>/game: DemoGameFolder.h), and shut down at the end.
// Without the folder, or when the start-up fails, it is not running and the benchmarks skip.
#pragma once
#include "Game/Application/CTessark3d.h"
#include "support/game/GameFolderCopy.h"

#include <memory>
#include <string>

namespace testsupport {

class BenchGame {
public:
    BenchGame();
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    bool IsRunning() const { return m_running; }
    CTessark3d& Game() { return *m_game; }
    // One pass of the main loop.
    void Step();
    // One pass finished by the GL driver.
    void FinishedStep();
    void Console(const std::string& line);
    // A level loaded from the console waits on its loading screen, the game paused, for a key: the
    // frames until the wait, a tap of the space bar, the frames until play goes on. False when the
    // game was not paused within the frames given.
    bool PassLoadingWait(int frames);
    // The front end's start: the frames until the main menu runs, its loading screen's wait
    // passed; false when it did not within the frames.
    bool ReachMainMenu(int frames);
    // The frame drawn last as a TGA picture of 512 x 384 at the path; false when none was written.
    bool Shot(const std::string& path);
    // The game's log so far.
    std::string Log() const;

private:
    std::unique_ptr<GameFolderCopy> m_folder;
    std::unique_ptr<CTessark3d> m_game;
    bool m_running = false;
};

}  // namespace testsupport
