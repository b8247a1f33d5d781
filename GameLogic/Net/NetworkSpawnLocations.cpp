// A server's locations of the level: the multiplayer respawn locations where players' vehicles
// appear (those with spawn prototypes are the spawn manager's pick-up points) and the multiplayer
// teleports that the teleport manager watches.
#include "GameLogic/Net/Network.h"

#include "Core/AIParam.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/SpawnManager.h"

namespace ai {

namespace {

void Subscribe(ObjId subscriber, ObjId location, int watchedEvent)
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue || subscriber == INVALID_ID)
        return;
    GameEvent event;
    event.m_eventId = GE_SUBSCRIBE;
    event.m_recipient = location;
    event.m_sender = subscriber;
    event.m_param1 = tkx::AIParam(watchedEvent);
    queue->AddEvent(event);
}

}  // namespace

void Network::FindSpawnLocations()
{
    m_playerSpawnLocations.clear();
    if (!theObjects)
        return;
    auto* spawner = dynamic_cast<SpawnManager*>(theObjects->GetEntityByObjId(m_spawnManagerId));
    for (Location* location : ObjectsOf<Location>()) {
        if (location->GetKind() == LK_MP_RESPAWN) {
            if (!location->HasSpawnList())
                m_playerSpawnLocations.push_back(location);
            else if (spawner)
                spawner->AddSpawnee(location);
        } else if (location->GetKind() == LK_MP_TELEPORT && location->GetPassageLocation()) {
            Subscribe(m_teleportManagerId, location->GetId(), GE_OBJECT_ENTERS_LOCATION);
            Subscribe(m_teleportManagerId, location->GetId(), GE_OBJECT_LEAVES_LOCATION);
        }
    }
}

}  // namespace ai
