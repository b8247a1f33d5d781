// Entry point of the executable. Until the game's application exists, a thin engine
// application runs the start-up, the main loop and shutdown; of the game it makes only the game
// logic, which the application tears down at shutdown.
#include "Engine/GameInterface.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameLogic.h"

#include <cstdlib>
#include <memory>

namespace {

class EngineApplication final : public tkx::tkxApplication {
public:
    EngineApplication() : tkxApplication("Skidrail.log") {}
    bool InitMedia() override { return true; }
    bool PreInit() override
    {
        ai::g_GameLogic = new ai::GameLogic;
        tkx::GetGameInterface().gameLogic = ai::g_GameLogic;
        return true;
    }
    void DoneMedia() override {}
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override {}
    void OnLoopPass() override {}
};

// The program's arguments joined with blanks, as one command line.
CStr JoinArguments(int argc, char** argv)
{
    CStr line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += " ";
        line += argv[i];
    }
    return line;
}

}  // namespace

int main(int argc, char** argv)
{
    // The application holds its event queue inline; it is too large for the main stack's comfort.
    auto application = std::make_unique<EngineApplication>();
    if (!application->IsConstructed())
        return EXIT_FAILURE;
    ai::RegisterClasses();
    // Shells, launchers and CI read the status: a start-up that failed is a failure, every
    // normal quit (console, window, SIGTERM or SIGINT) a success.
    if (!application->init(CStr(R"(data\config.cfg)"), nullptr, JoinArguments(argc, argv)))
        return EXIT_FAILURE;
    application->Run();
    application->Shutdown();
    return EXIT_SUCCESS;
}
