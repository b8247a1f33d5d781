/*
 * Sets up what a check needs around the game logic and takes it down afterwards.
 * RunHeadlessGameLogic supplies the folder, clock, device and server, then hands over to
 * RunGameLogic, which can also work on a server made elsewhere. The check's answer passes back
 * through both.
 */
#include "support/demos/HeadlessGameLogic.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/GameInterface.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/ServerRequests.h"
#include "Engine/skelModel/ModelFileReader.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameLogic.h"
#include "dxrender9/CDevice.h"
#include "support/HeadlessApplication.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/CVarOverride.h"
#include "support/demos/DemoGameFolder.h"

#include <memory>

namespace testsupport {

bool RunHeadlessGameLogic(int argc, char** argv, const char* program, const std::vector<const char*>& models,
                          const std::function<bool(ai::GameLogic&)>& check)
{
    if (!EnterGameFolder(argc > 1 ? argv[1] : DefaultGameFolder(), program))
        return false;
    // The game's clock steps with the frames the check runs, so that a check replays alike.
    const test::CVarOverride fixedStep(CVAR(timer_fixedtimestep), "yes");
    RecordingDevice device;
    DeviceApplication application(device.Get(), "Skidrail.log");
    AnimatedModelsServer server(std::make_unique<tkx::ModelFileReader>(), nullptr);
    application.SetServer(tkx::tkxApplication::kAnimatedModelsServer, &server);
    const bool passed = RunGameLogic(server, models, check);
    // The server is destroyed before the application, being declared after it, so the application
    // has to let go of it here.
    application.SetServer(tkx::tkxApplication::kAnimatedModelsServer, nullptr);
    return passed;
}

bool RunGameLogic(AnimatedModelsServer& server, const std::vector<const char*>& models,
                  const std::function<bool(ai::GameLogic&)>& check)
{
    // The path is relative to the data sources, so the game folder must have been entered by now.
    servertest::ReadRequests(server, models, R"(file:data\models\AnimatedModels.xml)");
    RegisterLandscapeClasses();
    ai::RegisterClasses();

    auto* logic = new ai::GameLogic;
    // Both global pointers are set before Init, so code reached from there already finds the game
    // logic.
    ai::g_GameLogic = logic;
    tkx::GetGameInterface().gameLogic = logic;
    logic->Init();
    // The answer is kept because the game logic is gone after the next line; a check must not hold
    // on to the reference.
    const bool passed = check(*logic);
    tkx::DestroyGameLogic();
    return passed;
}

}  // namespace testsupport
