// Player: lag compensation. On a network server a remote player fired at the vehicles as its
// machine showed them, its clock offset and net_vehicleInterpolationLatency ago: while its guns
// fire, every other player's vehicle stands at that time of its own recorded states, and the
// weapon groups fire against those places. Each vehicle then takes back the state it recorded
// just before it was moved.
#include "Core/KernelAllocator.h"
#include "Core/cvar/EngineConfig.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/RealTime.h"
#include "GameLogic/WeaponGroupManager.h"

#include <algorithm>

namespace ai {
namespace {

uint32_t CompensationLatency()
{
    return static_cast<uint32_t>(std::max(0, CVAR(net_vehicleInterpolationLatency).GetI()));
}

struct MovedVehicle {
    ObjId id;
    VehicleNetState present;
};

// The state recorded before the move; the own states carry no velocities, so the vehicle keeps
// its own.
void PutBack(Vehicle& vehicle, VehicleNetState present)
{
    present.linearVelocity = vehicle.GetLinearVelocity();
    present.angularVelocity = vehicle.GetAngularVelocity();
    vehicle.ApplyNetState(present);
}

}  // namespace

bool Player::GetShooterClockOffset(int32_t& offset) const
{
    const INetwork* network = g_GameLogic ? g_GameLogic->GetNetwork() : nullptr;
    if (!network || network->GetNetworkMode() != SERVER_GAME)
        return false;
    const tkx::Vector<Obj*>& players = g_GameLogic->GetPlayers();
    const auto place = std::find(players.begin(), players.end(), static_cast<const Obj*>(this));
    return place != players.end() &&
           network->GetParticipantClockOffset(static_cast<size_t>(place - players.begin()), offset);
}

void Player::FireWeaponGroups()
{
    const Vehicle* shooter = GetVehicle();
    int32_t offset = 0;
    if (!shooter || !IsRemote() || !shooter->IsAnyGunFiring() || !GetShooterClockOffset(offset)) {
        m_weaponGroups->Update();
        return;
    }
    const uint32_t past = RealTime() - static_cast<uint32_t>(offset) - CompensationLatency();
    tkx::Vector<MovedVehicle> moved;
    for (Obj* other : g_GameLogic->GetPlayers()) {
        if (other == this || !other->IsKindOf(Player::StaticClass()))
            continue;
        Vehicle* vehicle = static_cast<Player*>(other)->GetVehicle();
        if (!vehicle || vehicle == shooter)
            continue;
        vehicle->RecordNetState();
        moved.push_back({vehicle->GetId(), vehicle->GetServerLastStates().back()});
        vehicle->InterpolateNetState(past, true);
    }
    m_weaponGroups->Update();
    for (const MovedVehicle& entry : moved) {
        Obj* obj = theObjects ? theObjects->GetEntityByObjId(entry.id) : nullptr;
        if (obj && obj->IsKindOf(Vehicle::StaticClass()))
            PutBack(*static_cast<Vehicle*>(obj), entry.present);
    }
}

}  // namespace ai
