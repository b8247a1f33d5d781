// TeleportManager: vehicles entering a teleport location leave by its exit.
#include "GameLogic/Objects/TeleportManager.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Random.h"
#include "Engine/CameraParams.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"

#include <cmath>

namespace ai {

tkx::Class TeleportManager::s_class = {"TeleportManager", sizeof(TeleportManager), &CannotCreateDirectly,
                                       &Obj::StaticClass};

namespace {

// The exit's property of its first out-direction; the other three follow.
constexpr int kFirstOutDirection = 58;
// How far beyond the exit's radius the vehicle is put.
constexpr float kExitClearance = 10.0f;

// The vector on the ground (x, z), normalised; zero when it is too short to have a direction.
void GroundDirection(const CVector& v, float& x, float& z)
{
    const float lengthSq = v.x * v.x + v.z * v.z;
    if (lengthSq <= CVector::kZeroLengthSq) {
        x = z = 0.0f;
        return;
    }
    const float length = std::sqrt(lengthSq);
    x = v.x / length;
    z = v.z / length;
}

// The signed angle on the ground that turns from onto to; negative clockwise seen from above.
float TurnAngle(const CVector& from, const CVector& to)
{
    float fromX = 0.0f, fromZ = 0.0f, toX = 0.0f, toZ = 0.0f;
    GroundDirection(from, fromX, fromZ);
    GroundDirection(to, toX, toZ);
    const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, fromX * toX + fromZ * toZ)));
    return fromX * toZ - fromZ * toX < 0.0f ? -angle : angle;
}

bool IsTeleportingServer()
{
    return g_GameLogic && g_GameLogic->GetNetworkMode() == SERVER_GAME;
}

Obj* TeleportLocalPlayer()
{
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    return localPlayer ? localPlayer() : nullptr;
}

// The vehicle the event names when it may be teleported.
Vehicle* TeleportedVehicle(const GameEvent& event)
{
    Obj* obj = theObjects ? theObjects->GetEntityByObjId(event.m_param1.AsInt()) : nullptr;
    if (!obj || (obj->GetFlags() & (OF_DEAD | OF_REMOVED)) || obj->GetParentRepository() ||
        obj->GetClass() != Vehicle::StaticClass())
        return nullptr;
    return static_cast<Vehicle*>(obj);
}

// The exit of the teleport location that sent the event.
Location* ExitOf(const GameEvent& event)
{
    Obj* sender = theObjects ? theObjects->GetEntityByObjId(event.m_sender) : nullptr;
    if (!sender || !sender->IsKindOf(Location::StaticClass()))
        return nullptr;
    auto* location = static_cast<Location*>(sender);
    if (location->GetKind() != LK_MP_TELEPORT)
        return nullptr;
    Obj* exit = location->GetPassageLocation();
    return exit && exit->IsKindOf(Location::StaticClass()) ? static_cast<Location*>(exit) : nullptr;
}

// The player's view turns with the vehicle; the local player's is the application camera too.
void TurnPlayerView(Vehicle& vehicle, float angle)
{
    Obj* parent = vehicle.GetParent();
    if (!parent || !parent->IsKindOf(Player::StaticClass()))
        return;
    auto* player = static_cast<Player*>(parent);
    CameraParams camera = player->GetCamera();
    camera.RotYaw += angle;
    if (player == TeleportLocalPlayer() && tkx::APP0) {
        tkx::APP0->GetCamera().RotYaw += angle;
        tkx::APP0->PostEvent(AE_TELEPORTED);
    }
    player->SetControlInput(camera);
}

}  // namespace

Obj* TeleportManagerPrototypeInfo::CreateObject() const
{
    return new TeleportManager(this);
}

TeleportManager::TeleportManager(const TeleportManagerPrototypeInfo* prototype) : Obj(prototype) {}

Object* TeleportManager::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

bool TeleportManager::ProcessEvent(const GameEvent& event)
{
    const bool handled = Obj::ProcessEvent(event);
    if (event.m_eventId != GE_OBJECT_ENTERS_LOCATION)
        return handled;
    Teleport(event);
    return true;
}

void TeleportManager::Teleport(const GameEvent& event)
{
    // Only the server moves vehicles; a client waits for the server's report.
    if (!tkx::Assert(IsTeleportingServer(), "NETWORK->GetNetworkMode() == SERVER_GAME"))
        return;
    Vehicle* vehicle = TeleportedVehicle(event);
    Location* exit = vehicle ? ExitOf(event) : nullptr;
    if (!exit)
        return;
    const CVector exitPosition = exit->GetPosition();
    const int way = tkx::RandomInt(0, 3);
    const CVector outPoint =
        GetGroundPosition(exit->GetPropertyById(kFirstOutDirection + way).AsVector(), false, 0, false);
    CVector direction = outPoint - exitPosition;
    direction.y = 0.0f;
    direction.Normalize();

    const CVector oldFacing = vehicle->GetDirection();
    vehicle->SetLinearVelocity(direction * vehicle->GetLinearVelocity().Length());
    vehicle->SetAngularVelocity(CVector(0.0f, 0.0f, 0.0f));
    vehicle->SetDirection(direction);
    vehicle->SetGamePositionOnGround(exitPosition + direction * (exit->GetRadius() + kExitClearance), true, false, 1);
    TurnPlayerView(*vehicle, TurnAngle(oldFacing, direction));
    // The clients take the new state at once rather than follow it from the old place.
    if (auto* network = dynamic_cast<Network*>(g_GameLogic->GetNetwork()))
        network->SendTeleportedVehicle(*vehicle);
}

}  // namespace ai
