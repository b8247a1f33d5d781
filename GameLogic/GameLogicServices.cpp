// The game logic's services to the rest of the game: the players list, player events, the
// cinematic update mode, the render hand-off and the queries.
#include "Core/Assert.h"
#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/SynchronizationData.h"
#include "Engine/TraceLineManager.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "Engine/tkxapp.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "platform/Thread.h"

#include <algorithm>

namespace ai {

namespace {

constexpr const char* kPlayerGlobal = "g_Player";
// Both numberings count down from their first value in AddPlayer.
constexpr int kSinglePlayerFirstBelong = 1100;
constexpr int kNetworkFirstBelong = 1098;
constexpr int kReleasedWeaponGroups = 5;
constexpr int kNeutral = 2;
constexpr int kOwn = 4;
constexpr float kCellSize = 128.0f;

// Passes when rendering has no thread of its own, when there is no application or synchronization
// data, when the render thread is suspended, or when the caller is the render thread itself.
void AssertRenderSideIdle()
{
    const tkx::SynchronizationData* sync = tkx::APP0 ? tkx::APP0->GetSyncData() : nullptr;
    tkx::Assert(!CVAR(mt_render_in_separate_thread).GetB() || !sync || sync->IsRenderThreadSuspended() ||
                    platform::CurrentThreadId() == sync->GetRenderThreadId(),
                "!CVAR( mt_render_in_separate_thread ).GetB() || APP0->GetSyncData()->IsRenderThreadSuspended() || "
                "GetCurrentThreadId() == APP0->GetSyncData()->GetRenderThreadId()");
}

// Sets the flag on the object and, if asked, recursively on its whole subtree. The bit is OR-ed
// in, so the other flags survive and a second call changes nothing.
void TakeIntoCinematic(Obj* obj, bool withChildren)
{
    obj->SetFlags(obj->GetFlags() | OF_IN_CINEMATIC);
    if (withChildren)
        for (const auto& [id, child] : obj->GetChildren())
            if (child)
                TakeIntoCinematic(child, true);
}

}  // namespace

// Gives the player the first free belong at or below the mode's start value. In single player with
// 1100 and 1099 taken, the next player gets 1098; the first network player gets 1098 and the
// second 1097.
void GameLogic::AddPlayer(Obj* player)
{
    if (!player)
        return;
    tkx::Set<int> taken;
    for (const Obj* listed : m_players)
        if (listed)
            taken.insert(listed->GetBelong());
    int belong = GetNetworkMode() == NO_NETWORK_GAME ? kSinglePlayerFirstBelong : kNetworkFirstBelong;
    while (taken.count(belong))
        --belong;
    player->SetBelong(belong);

    // Must be read before the push, after which the list is no longer empty.
    const bool first = m_players.empty();
    m_players.push_back(player);
    // The player already has its belong and its place in the list when it is told.
    if (IPlayer* added = AsPlayer(player))
        added->OnAddedToGame();
    if (first) {
        // The name is freed first, so the script global refers to the new first player and not to
        // an earlier holder.
        tkx::g_Kernel->UnregisterGlobalObject(kPlayerGlobal);
        tkx::g_Kernel->RegisterGlobalObject(m_players[0], kPlayerGlobal);
    }
}

// Compares pointers only and does nothing for an unlisted player. The others keep their order, so
// removing the first makes the next one m_players[0], which the player queries and events here
// use.
void GameLogic::RemovePlayer(const Obj* player)
{
    const auto listed = std::find(m_players.begin(), m_players.end(), player);
    if (listed != m_players.end())
        m_players.erase(listed);
}

// Goes straight to the first player without a delay; without a player the event is dropped.
void GameLogic::RaisePlayerEvent(int eventId)
{
    if (!m_players.empty() && m_players[0])
        m_players[0]->SendEvent(eventId, 0.0f, tkx::AIParam(), tkx::AIParam());
}

// The subscription is itself an event: it is sent to the first player in the subscriber's name,
// with the wanted event id as its first parameter. It goes through the queue with a frame delay of
// 1, not directly as in RaisePlayerEvent.
void GameLogic::SubscribeToPlayerEvent(ObjId subscriber, int eventId) const
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue || m_players.empty() || !m_players[0])
        return;
    GameEvent event;
    event.m_eventId = GE_SUBSCRIBE;
    event.m_recipient = m_players[0]->GetId();
    event.m_sender = subscriber;
    event.m_timeOut = 0.0f;
    event.m_frameDelay = 1;
    event.m_param1 = tkx::AIParam(eventId);
    queue->AddEvent(event);
}

void GameLogic::BeginCinematic()
{
    // Set before the player check, so the mode also starts without a player.
    m_cinematic = true;
    IPlayer* player = m_players.empty() ? nullptr : AsPlayer(m_players[0]);
    if (!player)
        return;
    // Held controls and fire buttons are released, so that input from before the cinematic does
    // not stay in force during it.
    if (IVehicleControls* vehicle = AsVehicleControls(player->GetVehicle()))
        vehicle->ClearControlFlags();
    for (int group = 0; group < kReleasedWeaponGroups; ++group)
        player->SetFireButton(group, false);
}

// Ends only the update mode; the OF_IN_CINEMATIC flags of the objects are not touched here.
void GameLogic::EndCinematic()
{
    m_cinematic = false;
}

void GameLogic::AddToCinematic(Obj* obj, bool withChildren)
{
    if (obj)
        TakeIntoCinematic(obj, withChildren);
}

void GameLogic::PrepareDataForRender()
{
    // The check comes first because the steps below change data handed to the render side.
    AssertRenderSideIdle();
    tkx::TraceLineManager::ProcessQueries();
    if (m_renderCollector)
        m_renderCollector->Flush();
    if (INetwork* network = GetNetwork())
        network->DrawPlayersTable();
}

bool GameLogic::IsNetworkGame() const
{
    return GetNetworkMode() != NO_NETWORK_GAME;
}

unsigned GameLogic::GetNetworkDifficulty() const
{
    const INetwork* network = GetNetwork();
    return network ? network->GetNetworkDifficulty() : 0;
}

// The level size counts cells of 128 units: a size of 16 gives 2048. Without level info the result
// is 0.
float GameLogic::GetLevelSize() const
{
    return m_levelInfo ? static_cast<float>(m_levelInfo->m_levelSize) * kCellSize : 0.0f;
}

int GameLogic::GetPrototypeId(const CStr& name) const
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    return prototypes ? prototypes->GetPrototypeId(name) : -1;
}

// Without a prototype manager the name comes back unchanged.
void GameLogic::GetLocalizedName(CStr& out, const CStr& name) const
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    out = prototypes ? prototypes->GetLocalizedName(name) : name;
}

void GameLogic::GetLocalizedPrototypeName(CStr& out, int prototypeId) const
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    out = prototypes ? prototypes->GetLocalizedPrototypeName(prototypeId) : CStr();
}

// Tries the object's own full name first, then the localized name of its prototype. An id without
// an object gives a fixed text.
void GameLogic::GetObjectModelName(CStr& out, ObjId id) const
{
    Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    if (!obj) {
        out = "Model Unknown";
        return;
    }
    // The container is known to exist here, since the object was found through it.
    const CStr full = theObjects->GetObjFullName(obj->GetName());
    if (!full.IsEmpty()) {
        out = full;
        return;
    }
    const PrototypeManager* prototypes = GetPrototypeManager();
    GetLocalizedName(out, prototypes ? prototypes->GetPrototypeName(obj->GetPrototypeId()) : CStr());
}

Obj* GameLogic::GetPlayerVehicle() const
{
    IPlayer* player = m_players.empty() ? nullptr : AsPlayer(m_players[0]);
    return player ? player->GetVehicle() : nullptr;
}

Landscape* CurrentLandscape()
{
    World* world = g_GameLogic ? g_GameLogic->GetWorld() : nullptr;
    return world ? &world->GetLandscape() : nullptr;
}

// Equal belongs give 4 without a look at the table. Otherwise the table answers in the order
// given, for whom and then of whom, and a missing table means neutral, 2.
int GetRelationBetween(int forWhom, int ofWhom)
{
    if (forWhom == ofWhom)
        return kOwn;
    IRelationTable* relations = GetObjServices().relations;
    return relations ? relations->GetRelation(forWhom, ofWhom) : kNeutral;
}

}  // namespace ai
