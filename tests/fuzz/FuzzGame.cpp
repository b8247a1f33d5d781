/*
 * Brings the game up once, in a fixed order, and lets the targets step it, clear it and feed it
 * files. The members of GameRun set up the folder, device and application; its constructor then
 * adds the models, the logic, the world and the level. Every input works on that same game, so a
 * target has to call ClearGame at its end or its objects stay for the next input.
 */
#include "FuzzGame.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/GameInterface.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/ServerRequests.h"
#include "Engine/skelModel/ModelFileReader.h"
#include "Engine/world/World.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"
#include "support/HeadlessApplication.h"
#include "support/KernelBlocksOnCHeap.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/demos/DemoGameFolder.h"
#include "support/demos/HeadlessLevel.h"

#include <cstdlib>
#include <fstream>
#include <memory>

namespace fuzz {

namespace {

constexpr float kGround = 0.0f;
constexpr float kFrame = 0.04f;

// Returns a value only so that it can initialise a member and thus run at that place in the member
// order.
bool EnterGameFolder()
{
    if (!testsupport::EnterGameFolder(testsupport::DefaultGameFolder(), "fuzz"))
        std::abort();
    return true;
}

// The order of the members is the order of the setup: the heap switch before anything allocates
// through the members below, the folder before the application that names its log by a relative
// path.
struct GameRun {
    GameRun()
    {
        application.SetServer(tkx::tkxApplication::kAnimatedModelsServer, &server);
        servertest::ReadRequests(server,
                                 {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                  "hauler_shock_absorber", "hauler_cannon", "hauler_cannongun"},
                                 R"(file:data\models\AnimatedModels.xml)");
        RegisterLandscapeClasses();
        ai::RegisterClasses();
        logic = new ai::GameLogic;
        // Both global pointers are set before Init, so code reached from it can already find the
        // logic.
        ai::g_GameLogic = logic;
        tkx::GetGameInterface().gameLogic = logic;
        logic->Init();
        world = std::make_unique<World>(WorldServices{});
        level = std::make_unique<testsupport::HeadlessLevel>(*logic, *world);
        // Without the level no input would test anything, so the process ends here.
        if (!level->Load("flat_test", "fuzz"))
            std::abort();
        level->Start(kGround);
        // The first input then starts from the same cleared level as the later ones.
        Clear();
    }
    // Players go first, then the objects in the container.
    void Clear()
    {
        logic->ClearPlayers();
        ai::theObjects->Clear(true);
    }

    testsupport::KernelBlocksOnCHeap heap;
    bool inGameFolder = EnterGameFolder();
    test::CVarOverride fixedStep{CVAR(timer_fixedtimestep), "yes"};
    testsupport::RecordingDevice device;
    testsupport::DeviceApplication application{device.Get(), "Skidrail.log"};
    AnimatedModelsServer server{std::make_unique<tkx::ModelFileReader>(), nullptr};
    ai::GameLogic* logic = nullptr;
    std::unique_ptr<World> world;
    std::unique_ptr<testsupport::HeadlessLevel> level;
};

// Made on first use and never destroyed: the game's objects outlive every input.
GameRun& Run()
{
    static GameRun* run = new GameRun;
    return *run;
}

}  // namespace

ai::GameLogic& StartGameRun()
{
    return *Run().logic;
}

void StepGame()
{
    Run().level->Step(kFrame);
}

void ClearGame()
{
    Run().Clear();
}

std::string WriteGameFile(const uint8_t* data, size_t size, const char* name)
{
    // A folder apart from GameRun: writing a file does not start the game.
    static const test::TempFolder inputs;
    const std::string path = inputs / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

}  // namespace fuzz
