// SpawnManager: what a player's vehicle gets when it drives into a pick-up point. A gun is given
// by the vehicle's gun pick-up; a gadget's first modification says the effect: Health and
// Durability restore (a percentage of the part's prototype value, the three-token form also
// raising the maximum), QuodDamage multiplies the damage for the global time, Nitro refills the
// guns' shells. A pick-up that gives nothing stays out; refusals are silent. A server tells the
// client that drives the vehicle of a gun it got.
#include "Core/AIParam.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/SpawnManager.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr int kSpawnEffect = 64;
// A change smaller than this gives nothing.
constexpr float kLeastGain = 0.001f;

void PostApplicationEvent(int type, int i0 = 0, int i1 = 0)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(type, i0, i1);
}

// A server's copy of a vehicle a client drives follows that client's states, guns and all: the
// client is told of the gun and gives its own vehicle the same.
void TellDriverOfGun(const Vehicle& vehicle, int prototypeId)
{
    INetwork* network = g_GameLogic ? g_GameLogic->GetNetwork() : nullptr;
    if (network && network->GetNetworkMode() == SERVER_GAME)
        network->SendAddObjToRepository(vehicle, prototypeId);
}

// The player vehicle the event's object is, while it can take a pick-up.
Vehicle* EnteringVehicle(const GameEvent& event)
{
    Obj* obj = theObjects ? theObjects->GetEntityByObjId(event.m_param1.AsInt()) : nullptr;
    auto* vehicle = obj && obj->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(obj) : nullptr;
    if (!vehicle || !vehicle->IsPlayerVehicle() || vehicle->IsDead() || (vehicle->GetFlags() & OF_REMOVED) ||
        vehicle->GetParentRepository())
        return nullptr;
    return vehicle;
}

float PrototypeDurability(const VehiclePart* part)
{
    const VehiclePartPrototypeInfo* prototype = part ? part->GetPartPrototype() : nullptr;
    return prototype ? prototype->GetDurability() : 0.0f;
}

bool RestoreHealth(Vehicle& vehicle, const GadgetModification& modification)
{
    Chassis* chassis = vehicle.GetChassis();
    const auto* prototype = chassis ? dynamic_cast<const ChassisPrototypeInfo*>(chassis->GetPartPrototype()) : nullptr;
    if (!prototype)
        return false;
    RatedValue& health = chassis->GetHealth();
    const float v = modification.m_value;
    const float base = prototype->GetMaxHealth();
    const bool percent = modification.m_mode == GadgetModification::MODE_PERCENT;
    const float amount = percent ? v * base : v * base * 0.01f;
    const float cap = percent ? std::round(std::max(v * base, health.GetMax())) : health.GetMax();
    const float current = health.GetValue();
    const float restored = std::clamp(current + amount, 0.0f, std::max(cap, 0.0f));
    if (!(restored > current + kLeastGain))
        return false;
    health.Max().Set(cap);
    health.Value().Set(restored);
    return true;
}

// The durability shared out between cabin and basket by their prototypes' values, what one
// cannot take going to the other; the guns are repaired either way.
bool RestoreDurability(Vehicle& vehicle, const GadgetModification& modification)
{
    VehiclePart* parts[] = {vehicle.GetCabin(), vehicle.GetBasket()};
    float current[2] = {}, maxNow[2] = {}, base[2] = {}, cap[2] = {}, restored[2] = {};
    for (int i = 0; i < 2; ++i)
        if (parts[i]) {
            current[i] = parts[i]->GetDurability().GetValue();
            maxNow[i] = parts[i]->GetDurability().GetMax();
            base[i] = PrototypeDurability(parts[i]);
        }
    const float total = base[0] + base[1];
    bool gave = false;
    if (total > 0.0f) {
        const float v = modification.m_value;
        const bool percent = modification.m_mode == GadgetModification::MODE_PERCENT;
        const float amount = percent ? v * total : v * total * 0.01f;
        for (int i = 0; i < 2; ++i) {
            cap[i] = percent ? std::round(std::max(v * base[i], maxNow[i])) : maxNow[i];
            restored[i] = current[i] + amount * base[i] / total;
        }
        if (restored[0] > cap[0]) {
            restored[1] += restored[0] - cap[0];
            restored[0] = cap[0];
        } else if (restored[1] > cap[1]) {
            restored[0] += restored[1] - cap[1];
            restored[1] = cap[1];
        }
        for (int i = 0; i < 2; ++i) {
            restored[i] = std::clamp(restored[i], 0.0f, std::max(cap[i], 0.0f));
            if (parts[i] && restored[i] > current[i] + kLeastGain) {
                parts[i]->GetDurability().Max().Set(cap[i]);
                parts[i]->GetDurability().Value().Set(restored[i]);
                gave = true;
            }
        }
    }
    for (const auto& [id, child] : vehicle.GetChildren())
        if (child && child->IsKindOf(Gun::StaticClass())) {
            RatedValue& durability = static_cast<Gun*>(child)->GetDurability();
            durability.Value().Set(durability.GetMax());
        }
    return gave;
}

}  // namespace

void SpawnManager::OnObjectEntersLocation(const GameEvent& event)
{
    Vehicle* vehicle = EnteringVehicle(event);
    Obj* location = vehicle && theObjects ? theObjects->GetEntityByObjId(event.m_sender) : nullptr;
    Spawnee* spawnee = location ? FindSpawneeByLocation(location) : nullptr;
    if (!spawnee || spawnee->spawneeId == INVALID_ID)
        return;
    const tkx::Vector<Obj*>& players = g_GameLogic ? g_GameLogic->GetPlayers() : tkx::Vector<Obj*>();
    const bool local = !players.empty() && vehicle->GetParent() == players.front();
    PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(spawnee->spawneeProtoId) : nullptr;
    if (!prototype)
        return;
    RemoveSpawnEffect(spawnee->staticEffect);
    if (GiveTo(*vehicle, *prototype, *spawnee, local))
        TakePickup(*spawnee);
}

bool SpawnManager::GiveTo(Vehicle& vehicle, const PrototypeInfo& prototype, const Spawnee& spawnee, bool local) const
{
    if (prototype.IsKindOf(Gun::StaticClass())) {
        if (!vehicle.GiveGun(spawnee.spawneeProtoId, spawnee.spawneeLifeTime))
            return false;
        TellDriverOfGun(vehicle, spawnee.spawneeProtoId);
        PostApplicationEvent(AE_PICKUP_GUN);
        return true;
    }
    if (!prototype.IsKindOf(Gadget::StaticClass()))
        return false;
    const auto& modifications = static_cast<const GadgetPrototypeInfo&>(prototype).GetModifications();
    if (modifications.empty())
        return false;
    const GadgetModification& modification = modifications.front();
    const CStr& property = modification.m_propertyName;
    if (property == "Health") {
        if (!RestoreHealth(vehicle, modification))
            return false;
        PostApplicationEvent(AE_PICKUP_HEALTH);
        return true;
    }
    if (property == "Durability") {
        if (!RestoreDurability(vehicle, modification))
            return false;
        if (local)
            PostApplicationEvent(AE_PICKUP_DURABILITY);
        return true;
    }
    if (property == "QuodDamage") {
        vehicle.SetQuodDamage(modification.m_value, g_GlobalProperties.m_quodDamageTime);
        return true;
    }
    if (property == "Nitro")
        return vehicle.RefillPlayerGuns();
    return false;
}

void SpawnManager::TakePickup(Spawnee& spawnee)
{
    if (spawnee.location) {
        const CStr effect = spawnee.location->GetPropertyById(kSpawnEffect).AsString();
        if (!effect.IsEmpty())
            CreateOrientedEffect(effect, spawnee.location->GetPosition(), Quaternion(), true, 1.0f);
    }
    if (Obj* dummy = theObjects ? theObjects->GetEntityByObjId(spawnee.spawneeId) : nullptr)
        dummy->Remove();
    spawnee.spawneeId = INVALID_ID;
    spawnee.timer.Value().Set(spawnee.timer.GetMax());
    const float lifeTime = spawnee.spawneeLifeTime;
    PostApplicationEvent(AE_PICKUP_TAKEN, spawnee.spawneeProtoId,
                         std::isfinite(lifeTime) && std::fabs(lifeTime) < 2.0e9f ? static_cast<int>(lifeTime) : 0);
}

}  // namespace ai
