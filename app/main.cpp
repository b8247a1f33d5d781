// Entry point of the engine-only executable. Until the game's application exists, a thin
// engine application whose game hooks do nothing runs the start-up, the main loop and shutdown.
#include "Engine/tkxapp.h"

#include <cstdlib>
#include <memory>

namespace {

class EngineApplication final : public tkx::tkxApplication {
public:
    EngineApplication() : tkxApplication("Skidrail.log") {}
    bool InitMedia() override { return true; }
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
    // Shells, launchers and CI read the status: a start-up that failed is a failure, every
    // normal quit (console, window, SIGTERM or SIGINT) a success.
    if (!application->init(CStr(R"(data\config.cfg)"), nullptr, JoinArguments(argc, argv)))
        return EXIT_FAILURE;
    application->Run();
    application->Shutdown();
    return EXIT_SUCCESS;
}
