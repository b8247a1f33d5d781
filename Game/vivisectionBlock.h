// The vivisector: a console object of the game that answers the command "vivisect" by writing
// the grass of the current world's landscape to Grass::kTestFile ("data/testGrass.xml"), which
// Grass::LoadTestFile reads back. The game creates the one instance during its media start-up
// and destroys it at media shutdown. The console keeps a command's first handler for good, so
// the command is handed to the instance through a handler that outlives it: after Destroy the
// command does nothing.
#pragma once
#include "Core/console/IConsoleCommandHandler.h"

class Vivisector final : public tkx::IConsoleCommandHandler {
public:
    // The instance, and "vivisect" on the console; a second instance is refused (warning
    // "Vivisector is already initialized...") and false.
    static bool Create();
    // The instance deleted; true.
    static bool Destroy();
    static Vivisector* Get();

    // Command 0 writes the grass; nothing without a world.
    void OnConsoleCommand(int commandId, tkx::Tokenizer& arguments) override;
    bool OnConsoleVariable(tkx::CVar& variable, tkx::Tokenizer& arguments) override;

private:
    Vivisector() = default;
};
