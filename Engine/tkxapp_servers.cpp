// The scene data servers the application keeps: made at start-up in the order of ServerKind,
// activated when hasServers is on, destroyed in the same order at shutdown.
#include "Engine/tkxapp.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/DecalsServer.h"
#include "Engine/scene/servers/LightsServer.h"
#include "Engine/scene/servers/LinesServer.h"
#include "Engine/scene/servers/MeshMaterialManager.h"
#include "Engine/scene/servers/MusicServer.h"
#include "Engine/scene/servers/ParticlesServer.h"
#include "Engine/scene/servers/ProjectorsServer.h"
#include "Engine/scene/servers/SoundsServer.h"
#include "Engine/scene/servers/SpritesServer.h"
#include "Engine/skelModel/ModelFileReader.h"

namespace tkx {

namespace {

// Each row pairs a slot of m_dataServers with the function that makes the server for it.
// CreateServers fills the slots from the table and then activates them, and DestroyServers deletes
// them and empties the slots. The functions ask the application for its device or sound manager at
// the moment they run, so those have to be in place before CreateServers.
struct ServerFactory {
    tkxApplication::ServerKind kind;
    // A plain function pointer, so the lambdas in the table cannot capture; what they need comes
    // through application. The server returned belongs to m_dataServers, which deletes it.
    DataServer* (*create)(tkxApplication& application);
};

// In the order of ServerKind, one line per server kind.
constexpr ServerFactory kServerFactories[] = {
    {tkxApplication::kAnimatedModelsServer,
     [](tkxApplication&) {
         // The reader and the material manager are handed over as unique_ptr, so the application
         // keeps no hold on them.
         return CreateAnimatedModelsServer(std::make_unique<ModelFileReader>(), std::make_unique<MeshMaterialManager>());
     }},
    {tkxApplication::kLightsServer, [](tkxApplication& application) { return CreateLightsServer(application.GetDevice()); }},
    {tkxApplication::kSpritesServer,
     [](tkxApplication& application) { return CreateSpritesServer(application.GetDevice()); }},
    {tkxApplication::kLinesServer, [](tkxApplication& application) { return CreateLinesServer(application.GetDevice()); }},
    {tkxApplication::kParticlesServer,
     [](tkxApplication& application) { return CreateParticlesServer(application.GetDevice()); }},
    {tkxApplication::kSoundsServer,
     [](tkxApplication& application) { return CreateSoundsServer(application.GetSoundManager()); }},
    {tkxApplication::kMusicServer,
     [](tkxApplication& application) { return CreateMusicServer(application.GetSoundManager()); }},
    {tkxApplication::kProjectorsServer,
     [](tkxApplication& application) { return CreateProjectorsServer(application.GetDevice()); }},
    {tkxApplication::kDecalsServer, [](tkxApplication& application) { return CreateDecalsServer(application.GetDevice()); }},
};

}  // namespace

void tkxApplication::CreateServers()
{
    // The slot is chosen by kind and the order of creation by the row. An old pointer in a slot is
    // overwritten, not deleted, so DestroyServers must come before a second call.
    for (const ServerFactory& factory : kServerFactories)
        m_dataServers[factory.kind] = factory.create(*this);
    // With hasServers off the servers still exist in their slots, but are not activated.
    if (!CVAR(hasServers).GetB())
        return;
    // A second loop, so that no server is activated before all of them are made.
    for (DataServer* server : m_dataServers)
        if (server)
            server->Activate();
}

void tkxApplication::DestroyServers()
{
    // A reference to the slot itself, so it can be set to null. PlayMusic, for one, then finds no
    // music server and returns false.
    for (DataServer*& server : m_dataServers) {
        delete server;
        server = nullptr;
    }
}

}  // namespace tkx
