/*
 * Turns a hit on a vehicle into a loss of health, held by the chassis, and a loss of durability,
 * held by the part that was hit. TakeDamage filters the hit, splits the amount in two and passes
 * both shares to RouteDamage, which applies them here or leaves that to the server, depending on
 * the network mode. AddDamageModifiers then records the hit in m_damage, where the death code
 * later reads it, and sends the losses through ApplyModifier. Drowning enters by the same
 * TakeDamage path, while bullets from other vehicles can also start a wheel penetration. Health at
 * zero is not acted on here.
 */
#include "GameLogic/Objects/Vehicle.h"

#include "Core/AIParam.h"
#include "Core/Random.h"
#include "Core/math/MathUtil.h"
#include "Core/Log.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

#include <cmath>

namespace ai {
namespace {

// Hits below this are ignored, and a health share below it is dropped to 0.
constexpr float kLeastDamage = 0.01f;
// Sides at or above this tolerance are allies or the same side.
constexpr float kFriendlyTolerance = 3.0f;
constexpr int kFriendlyFireParam = 30;
// The perk counter of critical hits in a row.
constexpr int kCriticalHitsCounter = 1;
// The local player's vehicle was hit: source, weapon prototype, damage type, health loss.
constexpr int AE_PLAYER_VEHICLE_DAMAGED = 66561;
constexpr float kWaterCell = 32.0f;
constexpr float kDrowningShare = 0.2f;

// The range is half open: DT_UNKNOWN itself is refused.
bool IsDamageType(int type)
{
    return type >= DT_PIERCING && type < DT_UNKNOWN;
}

Obj* FindObj(ObjId id)
{
    return id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

Obj* LocalPlayer()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return services.localPlayer ? services.localPlayer() : nullptr;
}

// A missing service counts as a no, so the mode falls back to no network game, and within a
// network game to client.
int NetworkMode()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    if (!services.isNetworkGame || !services.isNetworkGame())
        return NO_NETWORK_GAME;
    return services.isNetworkServer && services.isNetworkServer() ? SERVER_GAME : CLIENT_GAME;
}

INetwork* Network()
{
    return g_GameLogic ? g_GameLogic->GetNetwork() : nullptr;
}

bool IsPlayersVehicle(const Obj* obj)
{
    return obj && obj->IsKindOf(Vehicle::StaticClass()) && static_cast<const Vehicle*>(obj)->IsPlayerVehicle();
}

bool FriendlyFireOn()
{
    const Profile* profile = GetCurrentProfile();
    tkx::AIParam value;
    return profile && profile->GetParam(kFriendlyFireParam, value) && value.AsInt() != 0;
}

// Without a network object the game type is 0, for which ServerAppliesDamage refuses the damage.
bool ServerApplies(const INetwork* network, bool friendly)
{
    return Vehicle::ServerAppliesDamage(network ? network->GetNetworkGameType() : 0, FriendlyFireOn(), friendly);
}

bool IsBulletLauncher(int prototypeId)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(prototypeId) : nullptr;
    return prototype && prototype->GetClass() && prototype->GetClass()->IsKindOfName("BulletLauncher");
}

float DurCoeffOf(const VehiclePart* part, int damageType)
{
    return part ? part->GetDurCoeff(damageType) : 0.0f;
}

// A part without a prototype counts as damageable.
bool IsDamageable(const VehiclePart* part)
{
    const VehiclePartPrototypeInfo* prototype = part->GetPartPrototype();
    return !prototype || prototype->IsDamageable();
}

}  // namespace

void Vehicle::TakeDamage(const DamageInfo& damage)
{
    // A dead vehicle takes no more hits, so the record of the hit that killed it is not
    // overwritten from here.
    if (!IsAlive())
        return;
    tkx::AIParam source;
    source.SetId(damage.source);
    tkx::AIParam carrierParam;
    carrierParam.SetId(damage.second);
    // The attempt is announced before the checks below, so listeners also hear of hits that do
    // nothing, such as those in god mode.
    SendEvent(GE_DAMAGE_ATTEMPT, 0.0f, source, carrierParam);
    // Written as a negated comparison so that a NaN is turned away too; an infinite amount gets
    // past it and is caught by the next check.
    if (m_damage.godMode || IsFakeObject() || !(damage.damage >= kLeastDamage))
        return;
    if (!IsDamageType(damage.damageType) || !std::isfinite(damage.damage)) {
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: invalid damage of type %d to vehicle %d", damage.damageType,
                                               int(GetId())));
        return;
    }
    const int networkMode = NetworkMode();
    VehiclePart* part = damage.partName.IsEmpty() ? nullptr : GetPartByName(damage.partName);
    // An empty part name ends here as well, so each caller has to name an existing part, even for
    // damage to the vehicle as a whole.
    if (!part) {
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: unknown vehicle part damaged: '%s'", damage.partName.c_str()));
        return;
    }
    Obj* attacker = FindObj(damage.source);
    IRelationTable* relations = GetObjServices().relations;
    const bool friendly =
        attacker && relations && relations->GetTolerance(attacker->GetBelong(), GetBelong()) >= kFriendlyTolerance;
    // Outside network games a friendly hit is dropped unless it is marked as hurting friends. In a
    // network game the choice falls later, in ServerApplies.
    if (networkMode == NO_NETWORK_GAME && !damage.hurtsFriends && friendly)
        return;

    const float durabilityLeft = GetCabinAndBasketDurability();
    const float coeff = GetDamageTypeCoeff(damage.damageType);
    const float multiplier = networkMode == NO_NETWORK_GAME ? GetDamageMultiplier(FindObj(damage.second), attacker)
                                                            : 1.0f;
    const float total = multiplier * damage.damage;
    // The coefficient is a percentage. A hit of 50 with a coefficient of 30 gives 15 to durability
    // and 35 to health. Durability cannot take more than cabin and basket have left together: with
    // 10 left the split is 10 and 40, so worn parts pass more on to health.
    float durability = total * coeff * 0.01f;
    if (durabilityLeft <= durability)
        durability = durabilityLeft;
    // The two coefficients are added up, so their sum can exceed 100 and make this negative; the
    // check below turns that into 0.
    float health = total - durability;
    if (health < kLeastDamage)
        health = 0.0f;

    // The source and its owner are noted on clients too. CountKill and CountNetworkDeath later use
    // them to credit the kill.
    SetLastDamageSource(damage.source);
    if (attacker && attacker->GetParent())
        SetLastDamageSourceOwner(attacker->GetParent()->GetId());
    // A client skips this step: it shows the hit but leaves the losses to the server.
    if (networkMode != CLIENT_GAME)
        RouteDamage(damage, part, attacker, friendly, health, durability, networkMode);
    if (health > kLeastDamage && IsUpdatedByPhysics() && damage.damageType != DT_WATER)
        ShowHit(damage, *part, durability);
    TellLocalPlayerOfHit(damage, health);
    // With neither a source nor a carrier the damage is reported as coming from the landscape.
    if (damage.source == INVALID_ID && damage.second == INVALID_ID) {
        tkx::AIParam self;
        self.SetId(GetId());
        SendEvent(GE_DAMAGED_FROM_LANDSCAPE, 0.0f, self, tkx::AIParam());
    }
    TryBulletPuncture(damage, attacker);
}

// Game type 1 applies every hit, higher types spare friends unless friendly fire is on, and type 0
// or less applies none.
bool Vehicle::ServerAppliesDamage(int gameType, bool friendlyFire, bool friendly)
{
    return gameType == 1 || (gameType > 1 && (friendlyFire || !friendly));
}

// The carrier is the object that brought the damage, the attacker the one behind it. Without a
// carrier the result is 1, whoever attacked. A shell of 40 against the player at a difficulty
// coefficient of 0.5 does 20; the ramming coefficient counts when the player's vehicle is itself
// the carrier against another vehicle.
float Vehicle::GetDamageMultiplier(const Obj* carrier, const Obj* attacker) const
{
    float multiplier = 1.0f;
    if (!carrier)
        return multiplier;
    if (IsPlayerVehicle()) {
        const bool weapon =
            carrier->IsKindOf("Shell") || carrier->IsKindOf("Thunderbolt") || carrier->IsKindOf("BlastWave");
        const DifficultyLevel* level = g_GlobalProperties.GetCurrentDifficultyLevel();
        if (weapon && level)
            multiplier = level->m_enemyWeaponCoeff;
    } else if (IsPlayersVehicle(carrier)) {
        multiplier = g_GlobalProperties.m_enemiesRammingDamageCoeff;
    }
    const Obj* playerVehicle = GetLivePlayerVehicle();
    // This factor comes on top of the one chosen above, and is read from the live player vehicle
    // rather than from the attacker.
    if (IsPlayersVehicle(attacker) && IsPlayersVehicle(playerVehicle))
        multiplier *= static_cast<const Vehicle*>(playerVehicle)->GetQuodDamageCoeff();
    return multiplier;
}

void Vehicle::RouteDamage(const DamageInfo& damage, VehiclePart* part, const Obj* attacker, bool friendly,
                          float health, float durability, int networkMode)
{
    // The sender is blanked for damage that hurts friends and on a server. CountCriticalHit
    // compares this id with the player's vehicle, so such hits leave the player's perk counter
    // alone.
    const ObjId sender = damage.hurtsFriends || networkMode == SERVER_GAME ? INVALID_ID : damage.source;
    // Cargo suffers only from hits on the basket, and only outside network games.
    if (networkMode == NO_NETWORK_GAME && part->IsKindOf(Basket::StaticClass()))
        DamageCargo(durability);
    const int attackerBelong = attacker ? attacker->GetBelong() : 0;
    if (networkMode == NO_NETWORK_GAME) {
        AddDamageModifiers(health, durability, part, damage.damageType, sender, attackerBelong,
                           damage.criticalHitType);
        return;
    }
    INetwork* network = Network();
    if (!ServerApplies(network, friendly))
        return;
    // Applied before sending, because the message reads the last damage type and critical hit type
    // that AddDamageModifiers sets.
    AddDamageModifiers(health, durability, part, damage.damageType, sender, attackerBelong, damage.criticalHitType);
    if (network)
        network->SendVehicleDamage(GetServerId(), damage.partName, health, durability, m_damage.lastDamageType,
                                   m_damage.lastCriticalHitType, attackerBelong);
}

void Vehicle::ShowHit(const DamageInfo& damage, VehiclePart& part, float durability) const
{
    const VehiclePartPrototypeInfo* prototype = part.GetPartPrototype();
    PartHit hit;
    hit.point = damage.hitPoint;
    hit.normal = damage.direction;
    hit.direction = damage.secondDirection;
    // A part that cannot be damaged still shows the hit, but with a damage of 0.
    hit.damage = prototype && prototype->IsDamageable() ? durability : 0.0f;
    hit.decal = damage.decal;
    part.ProcessHit(hit);
}

// Posted only when the vehicle belongs to the local player. The health loss is cut to a whole
// number, so 12.9 is reported as 12.
void Vehicle::TellLocalPlayerOfHit(const DamageInfo& damage, float health) const
{
    const Obj* player = LocalPlayer();
    if (!IsPlayerVehicle() || !player || GetParent() != player || !tkx::APP0)
        return;
    tkx::APP0->PostEvent(AE_PLAYER_VEHICLE_DAMAGED, damage.source, damage.weaponPrototypeId, damage.damageType,
                         tkx::TruncateToInt(health));
}

// The chance belongs to the shooter, not to the vehicle that was hit. A roll below it succeeds, so
// a chance of 0 never does, and a success sets the shooter's chance back.
void Vehicle::TryBulletPuncture(const DamageInfo& damage, Obj* attacker)
{
    if (!attacker || !attacker->IsKindOf(Vehicle::StaticClass()) || damage.weaponPrototypeId == -1 ||
        !IsBulletLauncher(damage.weaponPrototypeId))
        return;
    auto* shooter = static_cast<Vehicle*>(attacker);
    if (tkx::RandomInt(0, 100) >= shooter->GetWheelPenetrationChance())
        return;
    StartWheelPenetration();
    shooter->ResetWheelPenetrationChance();
}

// False means invalid input only. A part that cannot be damaged swallows the whole hit, health
// share included, and still gives true.
bool Vehicle::AddDamageModifiers(float damageToHealth, float damageToDurability, VehiclePart* damagedPart,
                                 int damageType, ObjId damageSource, int attackerBelong, int criticalHitType)
{
    if (!IsDamageType(damageType) || !std::isfinite(damageToHealth) || !std::isfinite(damageToDurability)) {
        tkx::LogLine(tkx::LOG_ERROR,
                     FormatStr("Error: invalid damage of type %d to vehicle %d", damageType, int(GetId())));
        return false;
    }
    if (damagedPart && !IsDamageable(damagedPart))
        return true;
    // An unknown critical hit type is treated as an ordinary hit, since Explode picks the kind of
    // death by this value.
    if (criticalHitType < 0 || criticalHitType > 2)
        criticalHitType = 0;
    m_damage.lastCriticalHitType = criticalHitType;
    m_damage.lastDamageType = damageType;
    m_damage.lastDamagedPart = damagedPart;
    // Without a part the durability share is lost and only health goes down.
    if (damagedPart) {
        Modifier durability;
        durability.Init("dur", MO_SUB, tkx::AIParam(damageToDurability));
        damagedPart->PushModifier(durability);
    } else {
        tkx::LogLine(tkx::LOG_INFO, FormatStr("Damage to vehicle %d without a part: health only", int(GetId())));
    }
    Modifier health;
    health.Init("hp", MO_SUB, tkx::AIParam(damageToHealth));
    health.SetSenderId(damageSource);
    ApplyModifier(health);
    // Comes after the health modifier, because it reads the lowered chassis health to tell whether
    // this hit killed.
    CountCriticalHit(damageToHealth, damageSource, attackerBelong);
    return true;
}

// Keeps the player's run of critical hits. Each critical hit with a health loss adds one, and the
// player's next hit of another kind resets the run: two critical hits and a plain one go 1, 2, 0.
// Hits by others leave the counter as it is.
void Vehicle::CountCriticalHit(float damageToHealth, ObjId damageSource, int attackerBelong)
{
    const Obj* playerVehicle = GetLivePlayerVehicle();
    auto* player = dynamic_cast<Player*>(LocalPlayer());
    const bool byPlayer = player && playerVehicle && playerVehicle->GetId() == damageSource;
    if (damageToHealth > 0.0f && m_damage.lastCriticalHitType != 0) {
        if (byPlayer)
            player->GetPerks().IncCounter(kCriticalHitsCounter);
        const Chassis* chassis = GetChassis();
        tkx::AIParam belong;
        belong.SetId(attackerBelong);
        tkx::AIParam killed;
        killed.SetId(chassis && chassis->GetHealth().GetValue() <= chassis->GetHealth().GetMin() ? 1 : 0);
        SendEvent(GE_CRITICAL_HIT, 0.0f, belong, killed);
    } else if (byPlayer) {
        player->GetPerks().ResetCounter(kCriticalHitsCounter);
    }
}

// The base class gets the first try; the names below are reached only when it does not take the
// modifier. Health belongs to the chassis, so without one the health modifiers are refused.
bool Vehicle::ApplyModifier(const Modifier& modifier)
{
    if (ComplexPhysicObj::ApplyModifier(modifier))
        return true;
    const CStr& name = modifier.GetPropertyName();
    Chassis* chassis = GetChassis();
    if (name == "hp") {
        if (!chassis)
            return false;
        chassis->GetHealth().Value().ApplyModifier(modifier, chassis->GetHealth().GetMax());
        return true;
    }
    if (name == "maxhp") {
        if (!chassis)
            return false;
        const ChassisPrototypeInfo* prototype = chassis->GetChassisPrototype();
        chassis->GetHealth().Max().ApplyModifier(modifier, prototype ? prototype->GetMaxHealth() : 0.0f);
        return true;
    }
    if (name == "speed") {
        Cabin* cabin = GetCabin();
        const CabinPrototypeInfo* prototype = cabin ? cabin->GetCabinPrototype() : nullptr;
        // The factor works on the prototype's values, not the current ones, so repeated modifiers
        // do not pile up: 0.5 on a prototype speed of 30 gives 15 however often it is applied.
        const float factor = modifier.GetValue().AsFloat();
        if (prototype && std::isfinite(factor)) {
            cabin->SetMaxSpeed(factor * prototype->GetMaxSpeed());
            cabin->SetMaxPower(factor * prototype->GetMaxPower());
        }
    }
    return false;
}

// A missing cabin or basket adds nothing; with neither, the whole hit goes to health.
float Vehicle::GetDamageTypeCoeff(int damageType) const
{
    if (!IsDamageType(damageType))
        return 0.0f;
    return DurCoeffOf(GetCabin(), damageType) + DurCoeffOf(GetBasket(), damageType);
}

float Vehicle::GetCabinAndBasketDurability() const
{
    float sum = 0.0f;
    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (const VehiclePart* part : {static_cast<VehiclePart*>(GetCabin()), static_cast<VehiclePart*>(GetBasket())})
        if (part)
            sum += part->GetDurability().GetValue();
    return sum;
}

float Vehicle::GetCabinAndBasketMaxDurability() const
{
    float sum = 0.0f;
    for (const VehiclePart* part : {static_cast<VehiclePart*>(GetCabin()), static_cast<VehiclePart*>(GetBasket())})
        if (part)
            sum += part->GetDurability().GetMax();
    return sum;
}

// The loss is shared evenly: 30 over 3 items passes 10 to DamageGuns. The check for an empty
// repository also guards the division.
void Vehicle::DamageCargo(float durabilityDamage)
{
    if (!m_repository || !(durabilityDamage >= kLeastDamage) || m_repository->GetItemsCount() == 0)
        return;
    m_repository->DamageGuns(durabilityDamage / float(m_repository->GetItemsCount()));
}

// While immunity is left a new penetration is ignored, and it does not lengthen the running one.
void Vehicle::StartWheelPenetration()
{
    if (m_damage.wheelPenetrationImmunity > 0.0f)
        return;
    m_damage.wheelPenetrationState = 1;
    m_damage.wheelPenetrationTime = g_GlobalProperties.m_wheelPenetrationTimeDecrease;
    m_damage.wheelPenetrationImmunity = g_GlobalProperties.m_wheelPenetrationTimeImmunity;
}

// The player's vehicle keeps its chance; others go back to their prototype's least chance and
// start the timer again.
void Vehicle::ResetWheelPenetrationChance()
{
    const VehiclePrototypeInfo* prototype = GetVehiclePrototype();
    if (IsPlayerVehicle() || !prototype)
        return;
    m_damage.wheelPenetrationChanceTimer = prototype->GetKeys().wheelPenetrationTime;
    m_damage.wheelPenetrationChance = float(prototype->GetKeys().wheelPenetrationMinProb);
}

void Vehicle::CheckDrowning(float dt)
{
    const Chassis* chassis = GetChassis();
    if (!chassis)
        return;
    const CVector position = GetPosition();
    // Positions become cell indices by dividing by the cell size and cutting the fraction: 100
    // falls in cell 3.
    const float water = GetLiveWaterLevel(tkx::TruncateToInt(position.x / kWaterCell),
                                          tkx::TruncateToInt(position.z / kWaterCell));
    // The water must stand above the position raised by the vehicle's height: at a position of 10
    // and a height of 3, drowning starts above 13.
    if (water <= position.y + m_size.y)
        return;
    // The effect is held back in the modes in which drowning cannot kill.
    if (!m_damage.godMode && !m_damage.immortalMode)
        PlayEffect("ET_PS_VEH_WATERDEATH", position);
    DamageInfo drowning;
    // Scaled by the frame time, this is a fifth of the full health per second: with a maximum of
    // 500 and a step of 0.05 it comes to 5.
    drowning.damage = chassis->GetHealth().GetMax() * dt * kDrowningShare;
    drowning.damageType = DT_WATER;
    // TakeDamage refuses damage without a known part, so the chassis is named.
    drowning.partName = "CHASSIS";
    TakeDamage(drowning);
}

// Health close to 0 counts as none, which allows for rounding left by many small losses; so does a
// missing chassis.
bool Vehicle::IsWithoutHealth() const
{
    const Chassis* chassis = GetChassis();
    return !chassis || chassis->GetHealth().GetValue() <= 0.001f;
}

}  // namespace ai
