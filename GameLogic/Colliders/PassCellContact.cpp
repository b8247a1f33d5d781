/*
 * Returns 1 to keep the contacts of a vehicle part with a pass-map cell and 0 to drop them. The
 * part leads to its owning vehicle, which must pass the player test before the kind of cell
 * matters. Wall cells edit the caller's contact array and count in place, while slow zones act on
 * the vehicle alone.
 */
#include "GameLogic/Colliders/PassCellContact.h"

#include "Engine/landscape/GeomObject.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"

#include <cmath>

namespace ai {
namespace {

// Normals steeper than this push up or down and are dropped at a wall.
constexpr dReal kMaxWallNormalY = 0.001;

// The first listed player's vehicle, when the game lists a player.
bool IsLocalPlayersVehicle(const Obj* vehicle)
{
    if (!g_GameLogic || g_GameLogic->GetPlayers().empty() || !g_GameLogic->GetPlayers()[0])
        return true;
    // A first entry that is not a player matches no vehicle.
    IPlayer* player = AsPlayer(g_GameLogic->GetPlayers()[0]);
    return player && player->GetVehicle() == vehicle;
}

void SetUnpassableSurface(dContact* contacts, int count)
{
    const dSurfaceParameters unpassable = {.mode = kSoftContactMode,
                                           .mu = g_GlobalProperties.m_playerPassMapUnpassableMu,
                                           .bounce = 0.0,
                                           .bounce_vel = 10.0,
                                           .soft_erp = g_GlobalProperties.m_playerPassMapUnpassableErp,
                                           .soft_cfm = g_GlobalProperties.m_playerPassMapUnpassableCfm};
    SetContactSurfaces(contacts, count, unpassable);
}

// Drops the contacts that are not horizontal pushes; the last contact takes a dropped one's place.
void KeepHorizontalPushes(dContact* contacts, int& count)
{
    // The index stays put after a drop because the contact moved in is still untested. With three
    // contacts and the first dropped, the third lands in slot 0, the count becomes 2 and slot 0 is
    // tested again.
    for (int i = 0; i < count;) {
        if (std::fabs(contacts[i].geom.normal[1]) > kMaxWallNormalY)
            contacts[i] = contacts[--count];
        else
            ++i;
    }
}

}  // namespace

int PartPassCellContact(Object* part, Object* cell, dContact* contacts, int* count, bool)
{
    PhysicBody* body = part && part->IsKindOf(PhysicBody::StaticClass()) ? static_cast<PhysicBody*>(part) : nullptr;
    PhysicObj* vehicle = body ? body->GetOwner() : nullptr;
    if (!IsA(vehicle, "Vehicle") || !IsLocalPlayersVehicle(vehicle))
        return 0;
    const auto* passCell = static_cast<const GeomObjectPassCell*>(cell);
    if (!passCell->IsSlowZone()) {
        SetUnpassableSurface(contacts, *count);
        KeepHorizontalPushes(contacts, *count);
        return *count > 0 ? 1 : 0;
    }
    // Scaling by mass slows heavy and light vehicles alike: speed 10, resistance 0.5 and mass 1000
    // give a force of 5000 against the motion, a deceleration of 5. Each call adds its own force.
    vehicle->AddForce(vehicle->GetLinearVelocity() *
                      (-g_GlobalProperties.m_playerPassMapSoftResistance * vehicle->GetMass()));
    return 0;
}

}  // namespace ai
