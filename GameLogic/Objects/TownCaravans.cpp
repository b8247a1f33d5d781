// Town: the caravans it sends to a location, their arrival, and the check of its caravan routes.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/PathRequest.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"

#include <algorithm>

namespace ai {

namespace {

// Sends caravans to locations, lets them leave on arrival and checks the configured routes. A
// spawned team becomes a child of the town and gets a destination; its arrival event later reaches
// OnCaravanArrived, which removes the team or queues the same event again while the player is
// near. ValidateCaravanRoutes stands apart from this: it only reads the location and path lists
// and stops at the first fault.
constexpr const char* kCaravanPrototype = "caravanTeam";
constexpr const char* kCaravanInfix = "_Caravan";
// The wait before a caravan near the player's vehicle is asked again to leave.
constexpr float kArrivalRetrySeconds = 5.0f;

// The assertion may return, so callers leave the check themselves after calling this.
void RouteError(const CStr& message)
{
    tkx::LogLine(tkx::LOG_ERROR, message);
    tkx::Assert(false, kCriticalError);
}

}  // namespace

Team* Town::SpawnCaravanToLocation(const CStr& locationName)
{
    Obj* obj = theObjects ? theObjects->GetEntityByObjName(locationName.c_str()) : nullptr;
    // An unknown name and the name of another kind of object both end in the error below.
    if (auto* location = dynamic_cast<Location*>(obj))
        return SpawnConvoyCaravan(location);
    tkx::LogLine(tkx::LOG_ERROR,
                 CStr("Error: SpawnCaravanToLocation: location '") + locationName + "' doesn't exist.");
    return nullptr;
}

Team* Town::SpawnConvoyCaravan(Location* location)
{
    if (!location) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: NULL location passed to SpawnCaravanToLocation for ") + Describe());
        return nullptr;
    }
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!theObjects || !prototypes)
        return nullptr;
    // A caravan gone frees its number; a living caravan's name is never given twice.
    unsigned number = unsigned(GetCaravanTeams().size());
    // The count is only a starting guess. If caravans 0, 1 and 2 existed and 0 has gone, the count
    // is 2, "_Caravan2" is still taken, and the new one becomes "_Caravan3".
    while (theObjects->GetObjIdByName((GetName() + kCaravanInfix + CStr(number)).c_str()) != INVALID_ID)
        ++number;
    const CStr name = GetName() + kCaravanInfix + CStr(number);
    const ObjId id =
        theObjects->CreateNewObject(prototypes->GetPrototypeIdByName(kCaravanPrototype), name.c_str(), INVALID_ID, -1);
    auto* caravan = dynamic_cast<Team*>(theObjects->GetEntityByObjId(id));
    if (!caravan)
        return nullptr;
    // The team joins the town here; OnCaravanArrived later accepts only teams found in the town's
    // caravan list.
    AddChild(caravan);
    // Without a vehicle the team still gets its destination and is returned, so a result that is
    // not null does not promise a vehicle.
    if (Vehicle* vehicle = SpawnVehicle(false))
        caravan->AddChild(vehicle);
    caravan->SetDestination(location->GetPosition());
    return caravan;
}

bool Town::OnCaravanArrived(const GameEvent& event)
{
    // Looked up by id each time, because the caravan may have gone while a repeated event was
    // waiting. Such an event gives false, like one from a foreign sender.
    Obj* sender = theObjects ? theObjects->GetEntityByObjId(event.m_sender) : nullptr;
    const auto& caravans = GetCaravanTeams();
    const auto found = std::find(caravans.begin(), caravans.end(), sender);
    if (!sender || found == caravans.end())
        return false;
    Team* caravan = *found;
    const Player* player = Player::GetLocal();
    const Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
    IGameEventQueue* queue = GetObjServices().events;
    // The negated comparison counts a distance equal to the limit as near: with a limit of 50, a
    // caravan at 50 waits and one at 50.1 leaves. With no player vehicle or no event queue the
    // caravan leaves at once.
    if (vehicle && queue &&
        !(caravan->GetDistToPhysicObj(vehicle) > g_GlobalProperties.m_distanceFromPlayerToMoveout)) {
        // Carries the same sender and recipient, so it comes back through this method and repeats
        // until the player is far enough away; no waiting state is kept in the town.
        GameEvent again;
        again.m_eventId = GE_TARGET_REACHED;
        again.m_recipient = GetId();
        again.m_sender = caravan->GetId();
        again.m_timeOut = kArrivalRetrySeconds;
        queue->AddEvent(again);
        return true;
    }
    caravan->Remove();
    return true;
}

void Town::ValidateCaravanRoutes(const IExternalPaths* paths) const
{
    const CStr description = Describe();
    // The two lists are paired by index, so equal sizes must be established before the loop reads
    // both at i. Two empty lists pass.
    if (m_caravanLocations.size() != m_caravanPaths.size()) {
        RouteError(CStr("Caravan locations and paths for ") + description +
                   " - different number of locations and paths!");
        return;
    }
    for (size_t i = 0; i < m_caravanLocations.size(); ++i) {
        // Gives the reference something lasting to bind to when there is no paths object; that
        // case is then reported as an empty path.
        static const tkx::Vector<PathPoint> kNoPoints;
        const tkx::Vector<PathPoint>& path = paths ? paths->GetPath(m_caravanPaths[i]) : kNoPoints;
        if (path.empty()) {
            RouteError(CStr("Caravan path is empty for ") + description);
            return;
        }
        Obj* target = theObjects ? theObjects->GetEntityByObjName(m_caravanLocations[i].c_str()) : nullptr;
        // The target may be a location or a whole town. A missing object fails both casts and is
        // caught by the one check below.
        const Location* location = dynamic_cast<Location*>(target);
        const auto* town = dynamic_cast<Town*>(target);
        if (!location && !town) {
            RouteError(CStr("Caravan location is not valid for path from ") + description);
            return;
        }
        if (town)
            location = town->GetLocation(LK_CARAVAN);
        // Only a town without a caravan location gets here with null, since other targets were
        // turned away above.
        if (!location) {
            RouteError(CStr("Target town has no CARAVAN_ARRIVE location or target location isn't valid at all. "
                            "Start town is ") +
                       description);
            return;
        }
        const CVector end = PlaceOnGround(path.back().x, path.back().z, false);
        // An end exactly on the edge fails: with a radius of 20, a distance of 19.9 passes and 20
        // does not. The negated form also rejects a distance that is not a number.
        if (!((end - location->GetPosition()).Length() < location->GetRadius())) {
            RouteError(CStr("Caravan path ends not in the specified location for town ") + GetName());
            return;
        }
    }
}

}  // namespace ai
