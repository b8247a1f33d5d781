// The game logic object: construction, destruction and its console command.
#include "GameLogic/GameLogic.h"

#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Profiler.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/EngineConsole.h"
#include "Engine/tkxapp.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameLogicFiles.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"
#include "GameLogic/PassageData.h"
#include "GameLogic/ParticleSplinterHost.h"
#include "GameLogic/PhysicObjLookup.h"
#include "Physics/PhysicsLibrary.h"

namespace ai {

// The constructor does not set this pointer, so the callbacks it installs can be called while it
// is still null and each of them tests it first. The destructor resets it only when it points to
// the object being destroyed.
GameLogic* g_GameLogic = nullptr;

namespace {

constexpr const char* kContainerGlobal = "g_ObjContainer";
constexpr uint32_t kSectionHistory = 30;

// Indexed by the Section enumerators, so the order must match theirs: "AI vehicles update" stands
// at index 4 because kVehiclesSection is 4. A new section needs its name at the same position; a
// missing one would leave a null pointer at the end without a compile error.
constexpr const char* kSectionNames[GameLogic::kSectionCount] = {
    "AI physic step",     "AI collisions",          "AI bullets update", "AI blast waves update",
    "AI vehicles update", "AI total objects update", "AI full update",
};

void TellPrototypeRefreshed(int id)
{
    if (g_GameLogic)
        g_GameLogic->OnPrototypeRefreshed(id);
}

Obj* GameLogicPlayerVehicle()
{
    return g_GameLogic ? g_GameLogic->GetPlayerVehicle() : nullptr;
}

// The local player is whoever stands first in the player list. When that entry is removed the next
// player moves up and becomes the local one; an empty list gives null.
Obj* GameLogicLocalPlayer()
{
    return g_GameLogic && !g_GameLogic->GetPlayers().empty() ? g_GameLogic->GetPlayers()[0] : nullptr;
}

// Sends nothing when there is no game logic or no network object, so the container can report
// deletions in a game without a network.
void TellServerObjectDeleted(int32_t serverId)
{
    if (INetwork* network = g_GameLogic ? g_GameLogic->GetNetwork() : nullptr)
        network->SendDeleteObject(serverId);
}

bool IsNetworkGameRunning()
{
    return g_GameLogic && g_GameLogic->IsNetworkGame();
}

bool IsNetworkServerRunning()
{
    return g_GameLogic && g_GameLogic->GetNetworkMode() == SERVER_GAME;
}


}  // namespace

GameLogic::GameLogic()
{
    tkx::Assert(tkx::g_Kernel != nullptr, "g_Kernel");
    m_network = NewManager("Network");

    // The container is made by class name, which needs its class in the kernel's registry already.
    // The result may be null, hence the test here and again in the destructor.
    m_objContainer = static_cast<ObjContainer*>(tkx::g_Kernel->New(ObjContainer::StaticClass()->m_name));
    if (m_objContainer) {
        // The name is released first so that it ends up bound to this container and not to an
        // earlier holder.
        tkx::g_Kernel->UnregisterGlobalObject(kContainerGlobal);
        tkx::g_Kernel->RegisterGlobalObject(m_objContainer, kContainerGlobal);
        m_objContainer->SetGlobal();
        tkx::GetGameInterface().objContainer = m_objContainer;
    }

    m_renderCollector = new DataForRenderCollector;
    RegisterProfilerSections();
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->RegisterCommand("ai_switch_player_physics", kSwitchPlayerPhysicsCommand, this);

    LoadProperties(CVAR(pathToGlobProps).GetS());
    m_profileManager = NewManager("ProfileManager");
    m_skinManager = NewManager("SkinManager");
    auto* prototypes = new PrototypeManager(&CreatePrototypeInfo);
    prototypes->SetRefreshObserver(&TellPrototypeRefreshed);
    SetPrototypeManager(prototypes);
    // These hooks hold plain function pointers, not an object, so the functions reach the game
    // logic through g_GameLogic on each call. Their addresses also let the destructor recognise
    // its own entries.
    LiveWorldServices& services = GetLiveWorldServices();
    services.playerVehicle = &GameLogicPlayerVehicle;
    services.localPlayer = &GameLogicLocalPlayer;
    services.isNetworkGame = &IsNetworkGameRunning;
    services.isNetworkServer = &IsNetworkServerRunning;
    services.townCollisionLayers = &Town::GetCollisionLayers;
    GetContainerServices().serverObjectDeleted = &TellServerObjectDeleted;
    InstallPassageServices();
    InstallParticleSplinterHost();
    InstallPhysicObjLookup();
}

// Tear-down order matters: level objects go first, while the services, the prototypes and the
// container they may use still exist. The network and profile managers follow the container, and
// the physics library closes last, after any remaining worlds.
GameLogic::~GameLogic()
{
    ReleaseLevelObjects();
    RemovePassageServices();
    RemoveParticleSplinterHost();
    RemovePhysicObjLookup();
    LiveWorldServices& services = GetLiveWorldServices();
    // Each hook is cleared only if it still holds the function installed by the constructor, so a
    // replacement set by other code survives.
    if (services.playerVehicle == &GameLogicPlayerVehicle)
        services.playerVehicle = nullptr;
    if (services.localPlayer == &GameLogicLocalPlayer)
        services.localPlayer = nullptr;
    if (services.isNetworkGame == &IsNetworkGameRunning)
        services.isNetworkGame = nullptr;
    if (services.isNetworkServer == &IsNetworkServerRunning)
        services.isNetworkServer = nullptr;
    if (services.townCollisionLayers == &Town::GetCollisionLayers)
        services.townCollisionLayers = nullptr;
    // With this hook gone, the deletion of the container further down no longer sends delete
    // messages through it, although the network object is still alive.
    if (GetContainerServices().serverObjectDeleted == &TellServerObjectDeleted)
        GetContainerServices().serverObjectDeleted = nullptr;
    // The pointer is fetched before the global one is reset, since it is needed for Clear and
    // delete. Code that asks for the prototype manager during Clear already gets null.
    PrototypeManager* prototypes = GetPrototypeManager();
    SetPrototypeManager(nullptr);
    if (prototypes)
        prototypes->Clear();
    delete prototypes;
    ReleaseCollisionMeshCache();

    delete m_renderCollector;
    m_renderCollector = nullptr;

    if (m_objContainer) {
        if (tkx::g_Kernel->FindGlobalObject(kContainerGlobal) == m_objContainer)
            tkx::g_Kernel->UnregisterGlobalObject(kContainerGlobal);
        if (tkx::GetGameInterface().objContainer == m_objContainer)
            tkx::GetGameInterface().objContainer = nullptr;
        delete m_objContainer;
        m_objContainer = nullptr;
    }

    if (INetwork* network = GetNetwork())
        network->Shutdown();
    ReleaseManager(m_network);
    ReleaseManager(m_skinManager);
    // The profile has to be saved before the release below, which gives up the manager that does
    // the saving.
    if (IProfileManager* profiles = ManagerAs<IProfileManager>(m_profileManager))
        profiles->SaveCurrentProfile();
    ReleaseManager(m_profileManager);

    // A game that was not ended still holds its worlds; the library must outlive them.
    if (g_World || g_MainCollisionSpace)
        DestroyPhysicsWorlds();
    phys::CloseLibrary();

    // Takes away the section pointers that RegisterProfilerSections handed to the physics tick.
    SetTickTimers(nullptr, nullptr);
    if (g_GameLogic == this)
        g_GameLogic = nullptr;
}

void GameLogic::RegisterProfilerSections()
{
    // Without an application there is no profiler: the sections stay null and no tick timers are
    // set.
    if (!tkx::APP0)
        return;
    tkx::Profiler& profiler = tkx::APP0->GetProfiler();
    for (int i = 0; i < kSectionCount; ++i)
        m_sections[i] = profiler.GetSection(profiler.AddSection(kSectionNames[i], kSectionHistory));
    // The collision timer comes first here, the reverse of the enumerators' order.
    SetTickTimers(m_sections[kCollisionsSection], m_sections[kPhysicStepSection]);
}

void GameLogic::OnConsoleCommand(int commandId, tkx::Tokenizer&)
{
    // Only the id is kept. The tokenizer is not stored, so the queued command has no arguments
    // when it runs.
    m_consoleCommands.push_back(commandId);
}

bool GameLogic::OnConsoleVariable(tkx::CVar&, tkx::Tokenizer&)
{
    return false;
}

INetwork* GameLogic::GetNetwork() const
{
    return ManagerAs<INetwork>(m_network);
}

int GameLogic::GetNetworkMode() const
{
    const INetwork* network = GetNetwork();
    // An absent network object counts as no network game, so callers need no null test of their
    // own.
    return network ? network->GetNetworkMode() : NO_NETWORK_GAME;
}

}  // namespace ai
