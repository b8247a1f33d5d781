// Town: the vehicles at its places (the entry offer, the defenders), the player's entry on the
// horn with its path and camera flight, the town view and its end, and the gate's states.
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "Engine/Cinematic/CameraPath.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Building.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/TownPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Workshop.h"
#include "GameLogic/PathRequest.h"

namespace ai {

namespace {

// Serves as a threshold, not just a value: relations of 1 and below count as hostile, 2 and above
// do not.
constexpr int kRelationEnemy = 1;
constexpr int kCinematicFlags = 3;
constexpr int kCinematicModeRequest = 2;
constexpr int kEndCinematicModeRequest = 3;
constexpr float kEntryFlightSeconds = 7.0f;

Vehicle* LocalPlayerVehicle()
{
    Obj* vehicle = GetLivePlayerVehicle();
    // Accepts classes derived from Vehicle too, whereas EventVehicle below insists on the exact
    // class.
    return vehicle && vehicle->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(vehicle) : nullptr;
}

int Relation(int forWhom, int ofWhom)
{
    IRelationTable* relations = GetObjServices().relations;
    // Without a relation table everyone counts as an enemy, so entry is refused and a vehicle in
    // the defend place can call up defenders.
    return relations ? relations->GetRelation(forWhom, ofWhom) : kRelationEnemy;
}

void PostAppEvent(int type, int i0, int i1 = 0)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(type, i0, i1);
}

// The vehicle the event's first parameter names, when it is one exactly.
Vehicle* EventVehicle(const GameEvent& event)
{
    // The second parameter is checked here although it isn't used here: both location handlers
    // read the location kind from it once they have a vehicle.
    if (event.m_param1.GetType() != tkx::AIPARAM_ID || event.m_param2.GetType() != tkx::AIPARAM_ID || !theObjects)
        return nullptr;
    Obj* obj = theObjects->GetEntityByObjId(event.m_param1.AsInt());
    return obj && obj->GetClass() == Vehicle::StaticClass() ? static_cast<Vehicle*>(obj) : nullptr;
}

}  // namespace

void Town::Build()
{
    Settlement::Build();
    // Runs even without game logic, then with a null path source; only the subscriptions below
    // need the game logic.
    ValidateCaravanRoutes(g_GameLogic ? ManagerAs<IExternalPaths>(g_GameLogic->GetExternalPaths()) : nullptr);
    if (!g_GameLogic)
        return;
    // These three stay subscribed from the start. The skip and end events are added by
    // PlayEntryCinematic for one entry and taken off again by OnCinematicEnd.
    for (int id : {GE_IN_CINEMATIC, GE_CINEMATIC_ENTER_FADE_IN, GE_PLAYER_VEHICLE_HORN})
        g_GameLogic->SubscribeToPlayerEvent(GetId(), id);
}

bool Town::ProcessEvent(const GameEvent& event)
{
    // Settlement sees every event first, including those handled below. Its answer matters only
    // for events the town has no case for.
    const bool handled = Settlement::ProcessEvent(event);
    switch (event.m_eventId) {
    case GE_OBJECT_ENTERS_LOCATION: OnObjectEntersLocation(event); return true;
    case GE_OBJECT_LEAVES_LOCATION: OnObjectLeavesLocation(event); return true;
    case GE_TARGET_REACHED: OnTargetReached(event); return true;
    case GE_SKIP_CINEMATIC:
    case GE_END_CINEMATIC: OnCinematicEnd(event); return true;
    case GE_IN_CINEMATIC:
    case GE_CINEMATIC_ENTER_FADE_IN: OnCinematicFade(); return true;
    case GE_PLAYER_VEHICLE_HORN: OnHorn(); return true;
    default: return handled;
    }
}

void Town::OnObjectEntersLocation(const GameEvent& event)
{
    Vehicle* vehicle = EventVehicle(event);
    if (!vehicle)
        return;
    const int kind = event.m_param2.AsInt();
    if (kind == LK_ENTER) {
        // Sent before the checks for the player and for ruin, so it goes out for any vehicle that
        // enters, at a ruined town too.
        SendEvent(GE_OBJECT_ENTERS_LOCATION, 0.0f, tkx::AIParam(int(vehicle->GetId())), tkx::AIParam());
        if (!vehicle->IsPlayerVehicle() || m_isRuined)
            return;
        // Hostility is tested before the lock, so a hostile player at a locked gate gets only the
        // enemy hint.
        if (Relation(GetBelong(), vehicle->GetBelong()) <= kRelationEnemy) {
            PostAppEvent(AE_TOWN_HINT, kHintEnemy);
        } else if (!m_openGateToPlayer) {
            PostAppEvent(AE_TOWN_HINT, kHintLocked);
        } else {
            PostAppEvent(AE_TOWN_HINT, kHintEnter);
            // The last value switches the offer on with 1; OnObjectLeavesLocation withdraws it
            // with 0.
            PostAppEvent(AE_TOWN_ENTRY_OFFER, GetId(), 1);
        }
    } else if (kind == LK_DEFEND) {
        Team* defenders = GetDefendTeam();
        // Only a vehicle hostile to the town calls up a defender, one per event. With a limit of
        // 3, a team of two gets a third vehicle and a team of three gets none.
        if (Relation(vehicle->GetBelong(), GetBelong()) > kRelationEnemy || !defenders ||
            defenders->GetNumVehicles() >= m_maxDefenders)
            return;
        // The spawn can yield nothing, and then the team stays as it is.
        if (Vehicle* defender = SpawnVehicle(true))
            defenders->AddChild(defender);
    }
}

void Town::OnObjectLeavesLocation(const GameEvent& event)
{
    Vehicle* vehicle = EventVehicle(event);
    if (!vehicle || event.m_param2.AsInt() != LK_ENTER || !vehicle->IsPlayerVehicle())
        return;
    PostAppEvent(AE_TOWN_ENTRY_OFFER, GetId(), 0);
    // -1 means that no entry path is being driven. While one is, the vehicle may leave the entry
    // place on its way in, and that must not end the visit.
    if (m_townViewShown && m_entryPathIndex == -1)
        LeaveTown();
}

void Town::OnHorn()
{
    Vehicle* vehicle = LocalPlayerVehicle();
    // The horn counts only for a living vehicle under the player's control inside the entry place,
    // with the gate open to the player and a relation above 1.
    if (!vehicle || !vehicle->IsAlive() || !IsObjectInEnterLocation(vehicle->GetId()) || !vehicle->IsPlayerVehicle() ||
        !m_openGateToPlayer || Relation(vehicle->GetBelong(), GetBelong()) <= kRelationEnemy)
        return;
    EnterTown(*vehicle);
}

void Town::EnterTown(Vehicle& vehicle)
{
    tkx::Assert(vehicle.IsPlayerVehicle(), "pVehicle->bIsControlledByPlayer()");
    // A positive count means an entry is still in progress, so sounding the horn again neither
    // restarts it nor stocks the shop twice.
    if (m_entryCounter > 0)
        return;
    OpenGate();
    // Must be read before the cinematic or the town view changes the mode, as LeaveTown and
    // OnCinematicEnd go back to this value.
    m_savedCameraMode = tkx::APP0 ? tkx::APP0->GetCameraMode() : m_savedCameraMode;
    vehicle.SetHorn(false, false);
    // The cast also gives null for a town without a shop, so stocking is simply skipped.
    if (auto* shop = dynamic_cast<Workshop*>(GetShop())) {
        BalanceGadgets(shop->GetRepository(RT_GUNS_AND_GADGETS));
        DecreaseGoods(shop);
    }
    const tkx::Vector<CVector2>& path = m_entryPath.GetVehiclePath();
    // With no path to drive, the vehicle stops where it is and the view appears at once. The count
    // of 1 then blocks another entry until LeaveTown clears it.
    if (path.empty()) {
        vehicle.SetCustomLinearVelocity(0.0f);
        m_entryCounter = 1;
        ShowTownView(&vehicle);
        return;
    }
    // Deferred: the vehicle's move is only noted here and carried out when a cinematic event
    // reaches OnCinematicFade.
    PlaceVehicleAtPathStart(vehicle, path, true);
    // Lifted again by OnTargetReached or OnCinematicEnd, whichever comes first.
    vehicle.SetGodMode(true);
    tkx::Vector<PathPoint> points;
    for (const CVector2& point : path)
        points.push_back(PathPoint{point.x, point.y});
    // Kept to recognise the arrival: OnTargetReached compares it with the index the event carries.
    m_entryPathIndex = vehicle.SetExternalPath(points);
    QueueSubscription(GE_SUBSCRIBE, GetId(), vehicle.GetId(), GE_TARGET_REACHED);
    // Two things are awaited, the arrival and the end of the cinematic, in either order. Each
    // takes one off: 2, 1, 0.
    m_entryCounter = 2;
    PlayEntryCinematic(vehicle);
}

void Town::ShowTownView(const Vehicle* vehicle)
{
    PostAppEvent(AE_TOWN_VIEW, GetId());
    // Set before the check for the application, so leaving the entry place can end the visit even
    // without one.
    m_townViewShown = true;
    if (!tkx::APP0)
        return;
    CameraParams& camera = tkx::APP0->GetCamera();
    camera.WorldOrigin = GetPosition() + m_pointOfViewInInterface;
    // Without a vehicle the camera moves to the viewpoint but keeps its present angles.
    if (vehicle)
        EulerFromDirection(camera.WorldOrigin, vehicle->GetPosition(), camera.RotYaw, camera.RotPitch,
                           camera.RotRoll);
    tkx::APP0->SetCameraMode(kTownViewCameraMode);
}

void Town::LeaveTown()
{
    m_townViewShown = false;
    // Clears whatever is left of the count, so that the next horn is accepted.
    m_entryCounter = 0;
    if (tkx::APP0)
        tkx::APP0->SetCameraMode(m_savedCameraMode);
    CloseGate();
}

void Town::PlayEntryCinematic(const Vehicle& vehicle)
{
    if (g_GameLogic) {
        g_GameLogic->SubscribeToPlayerEvent(GetId(), GE_SKIP_CINEMATIC);
        g_GameLogic->SubscribeToPlayerEvent(GetId(), GE_END_CINEMATIC);
    }
    Cinematic* cinematic = tkx::APP0 ? tkx::APP0->GetCinematic() : nullptr;
    if (!cinematic)
        return;
    cinematic->LoadDefaults();
    cinematic->SetFlags(kCinematicFlags);
    tkx::APP0->ChangeMode(tkx::ImpulseRecord(kCinematicModeRequest, true, -1, 0, 0, 0, 0));
    CameraPath flight;
    for (const CVector& point : m_entryPath.GetCameraPath()) {
        CinematicPoint moved;
        // Camera points are relative to the town: (10, 5, 0) for a town at (100, 0, 50) becomes
        // (110, 5, 50). The vehicle points of the same path are used as they stand, without this
        // offset.
        moved.coord = point + GetPosition();
        flight.AddPoint(moved);
    }
    // Without camera points the flight gets a single point, the camera's current position, and the
    // vehicle is still the aim.
    if (m_entryPath.GetCameraPath().empty()) {
        CinematicPoint here;
        here.coord = tkx::APP0->GetCamera().WorldOrigin;
        flight.AddPoint(here);
    }
    cinematic->SetPath(flight);
    cinematic->SetLookTo(true);
    cinematic->SetAimToId(vehicle.GetId());
    cinematic->SetWaitWhenStop(true);
    cinematic->Play(kEntryFlightSeconds);
    cinematic->Start();
}

// The path must not be empty, since its first and last points are read unchecked; EnterTown tests
// this beforehand.
void Town::PlaceVehicleAtPathStart(Vehicle& vehicle, const tkx::Vector<CVector2>& path, bool deferred)
{
    const CVector2& first = path.front();
    const CVector2& last = path.back();
    // The path is flat: its y becomes the world's z. The height stays 0 because the vehicle is
    // later set on the ground.
    m_placementPosition = CVector(first.x, 0.0f, first.y);
    CVector direction(last.x - first.x, 0.0f, last.y - first.y);
    // Scaled to length 1: from (0, 0) to (3, 4) gives (0.6, 0, 0.8). The small addend prevents a
    // division by zero when both points coincide; the direction is then zero.
    direction = direction * (1.0f / std::sqrt(direction.Dot(direction) + 1.1920929e-7f));
    m_placementDirection = direction;
    // The id is kept instead of a pointer, as the vehicle may be gone by the time the placement is
    // carried out.
    m_placementVehicle = vehicle.GetId();
    m_placementPending = true;
    if (!deferred)
        OnCinematicFade();
}

void Town::OnCinematicFade()
{
    Obj* obj = m_placementPending && theObjects ? theObjects->GetEntityByObjId(m_placementVehicle) : nullptr;
    // Cleared at once, so the second of the two events leading here, or one from another
    // cinematic, moves nothing.
    m_placementPending = false;
    auto* vehicle = dynamic_cast<Vehicle*>(obj);
    if (!vehicle)
        return;
    // The stored direction has a length of about 1 or of 0, so this test skips only the zero case
    // and leaves the heading as it was.
    if (m_placementDirection.Length() > 0.1f)
        vehicle->SetDirection(m_placementDirection);
    vehicle->SetGamePositionOnGround(m_placementPosition, true, false, 0);
    // Stops all movement, so the vehicle doesn't carry its old speed and spin to the new place.
    vehicle->SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
    vehicle->SetAngularVelocity(CVector(0.0f, 0.0f, 0.0f));
}

void Town::OnTargetReached(const GameEvent& event)
{
    // Caravans report their arrival with the same event and are dealt with first.
    if (OnCaravanArrived(event))
        return;
    Obj* sender = theObjects ? theObjects->GetEntityByObjId(event.m_sender) : nullptr;
    if (!sender || sender->GetClass() != Vehicle::StaticClass())
        return;
    auto* vehicle = static_cast<Vehicle*>(sender);
    if (!vehicle->IsPlayerVehicle() || event.m_param1.AsInt() != m_entryPathIndex)
        return;
    // At 0 or below, the visit was already over before the vehicle arrived, so the gate is closed
    // behind it.
    if (m_entryCounter < 1)
        CloseGate();
    --m_entryCounter;
    m_entryPathIndex = -1;
    vehicle->SetGodMode(false);
    QueueSubscription(GE_UNSUBSCRIBE, GetId(), vehicle->GetId(), GE_TARGET_REACHED);
    if (tkx::APP0)
        tkx::APP0->ChangeMode(tkx::ImpulseRecord(kEndCinematicModeRequest, true, -1, 1, 0, 0, 0));
}

void Town::OnCinematicEnd(const GameEvent& event)
{
    if (!theObjects || !theObjects->GetEntityByObjId(event.m_sender))
        return;
    // A placement still waiting is dropped. Otherwise a late fade event would throw the vehicle
    // back to the start of the path after it was put at the end below.
    m_placementPending = false;
    Vehicle* vehicle = LocalPlayerVehicle();
    if (vehicle) {
        vehicle->PlaceToEndOfPath();
        vehicle->SetGodMode(false);
    }
    if (g_GameLogic) {
        QueueSubscription(GE_UNSUBSCRIBE, GetId(), g_GameLogic->GetPlayers().empty() ? INVALID_ID
                                                       : g_GameLogic->GetPlayers()[0]->GetId(), GE_SKIP_CINEMATIC);
        QueueSubscription(GE_UNSUBSCRIBE, GetId(), g_GameLogic->GetPlayers().empty() ? INVALID_ID
                                                       : g_GameLogic->GetPlayers()[0]->GetId(), GE_END_CINEMATIC);
    }
    // No entry is open any more, so only the camera mode goes back; the town view isn't shown.
    if (m_entryCounter <= 0) {
        if (tkx::APP0)
            tkx::APP0->SetCameraMode(m_savedCameraMode);
    } else {
        ShowTownView(vehicle);
        // The gate is set fully open without waiting for the rest of its animation, and
        // SyncGateModel puts the model into that pose.
        if (m_gateNode) {
            m_gateState = GS_OPEN;
            SetGateTime(0.0f);
            SyncGateModel();
        }
    }
    --m_entryCounter;
}

void Town::OpenGate()
{
    // A gate already opening or open is left alone, so a repeated call doesn't restart its
    // animation or time.
    if (!m_gateNode || m_gateState == GS_OPENING || m_gateState == GS_OPEN)
        return;
    m_gateState = GS_OPENING;
    const TownPrototypeInfo* prototype = GetTownPrototype();
    SetGateTime(prototype ? prototype->GetGateOpenLength() : 0.0f);
    PlayGateAnimation(kGateOpenAnimation);
    // Must follow the change of state, which it reads. An opening gate still blocks; only GS_OPEN
    // lets vehicles through.
    SetGateCollision();
}

void Town::CloseGate()
{
    if (!m_gateNode || m_gateState == GS_CLOSED || m_gateState == GS_CLOSING)
        return;
    // From here on the gate is no longer GS_OPEN, so it blocks from the start of the closing
    // animation.
    m_gateState = GS_CLOSING;
    const TownPrototypeInfo* prototype = GetTownPrototype();
    SetGateTime(prototype ? prototype->GetGateCloseLength() : 0.0f);
    PlayGateAnimation(kGateCloseAnimation);
    SetGateCollision();
}

}  // namespace ai
