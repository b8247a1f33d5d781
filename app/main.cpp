// Entry point of the executable: the game application, started, run and shut down.
#include "Game/Application/CTessark3d.h"
#include "Game/Application/GameEntry.h"

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    // The application holds its event queue inline; it is too large for the main stack's comfort.
    auto game = std::make_unique<CTessark3d>();
    if (!game->IsConstructed())
        return EXIT_FAILURE;
    // Shells, launchers and CI read the status: a start-up that failed is a failure, every
    // normal quit (console, window, SIGTERM or SIGINT) a success.
    if (!InitGame(*game, argc, argv))
        return EXIT_FAILURE;
    game->Run();
    game->Shutdown();
    return EXIT_SUCCESS;
}
