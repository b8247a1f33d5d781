/*
 * Keeps a single Vivisector and lets the console command "vivisect" write the running world's
 * grass to the test file. Create makes the instance and registers the command; a separate static
 * handler passes the command on while the instance exists, and ignores it after Destroy.
 */
#include "Game/vivisectionBlock.h"

#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Engine/EngineConsole.h"
#include "Engine/landscape/Grass.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/world/World.h"
#include "Game/Natives/NativeTargets.h"

#include <new>

namespace {

constexpr int kVivisectCommand = 0;

Vivisector* g_vivisector = nullptr;

// The console's handler of "vivisect": the instance while there is one.
class VivisectCommand final : public tkx::IConsoleCommandHandler {
public:
    void OnConsoleCommand(int commandId, tkx::Tokenizer& arguments) override
    {
        if (g_vivisector)
            g_vivisector->OnConsoleCommand(commandId, arguments);
    }
    bool OnConsoleVariable(tkx::CVar&, tkx::Tokenizer&) override { return true; }
};

void RegisterVivisectCommand()
{
    // Static, because the console keeps using this handler after registration, whether or not an
    // instance exists.
    static VivisectCommand command;
    static bool registered = false;
    tkx::IConsole* console = tkx::EngineConsole();
    // Without a console the flag stays false, so a later Create tries again; after a success,
    // Destroy and a new Create do not register twice.
    if (registered || !console)
        return;
    console->RegisterCommand("vivisect", kVivisectCommand, &command);
    registered = true;
}

}  // namespace

bool Vivisector::Create()
{
    if (g_vivisector) {
        tkx::LogLine(tkx::LOG_WARNING, "Vivisector is already initialized...");
        return false;
    }
    g_vivisector = new (std::nothrow) Vivisector;
    if (!g_vivisector)
        return false;
    // Create still succeeds when there is no console to register with.
    RegisterVivisectCommand();
    return true;
}

bool Vivisector::Destroy()
{
    // Deleting null does nothing, so Destroy also returns true without an instance.
    delete g_vivisector;
    g_vivisector = nullptr;
    return true;
}

Vivisector* Vivisector::Get()
{
    return g_vivisector;
}

void Vivisector::OnConsoleCommand(int commandId, tkx::Tokenizer&)
{
    World* world = GetGameWorld();
    if (commandId != kVivisectCommand || !world)
        return;
    if (world->GetLandscape().GetGrass().Save(CStr(Grass::kTestFile)))
        tkx::LogLine(tkx::LOG_INFO, CStr("vivisect: grass written to ") + Grass::kTestFile);
}

bool Vivisector::OnConsoleVariable(tkx::CVar&, tkx::Tokenizer&)
{
    return true;
}
