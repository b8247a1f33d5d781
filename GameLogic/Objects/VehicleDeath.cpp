// Vehicle: death. At no health left the frame calls Die (or, immortal, reports it): the counts of
// the kill, the regeneration, guns, headlights and engine sounds stopped, the wreck by the kind
// of the last damage (piercing: a burning wreck; blast: everything flies and the vehicle goes;
// energy: a wreck that falls apart in UpdateDead; water: a wreck), the blast wave, then Kill. A
// soft death (scripts, team changes, bosses) lets the parts drop quietly.
#include "Core/Random.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/tkxapp.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/Perks/PerkProps.h"
#include "GameLogic/ProfileManager.h"
#include "GameLogic/Profile.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr int kPerkVehiclesKilled = 7;
constexpr float kWheelSpread = 1.0f;
constexpr float kWheelRestThreshold = 0.1f;
constexpr int kWheelRestSteps = 5;
constexpr float kDecayShare = 0.6f;
constexpr int32_t kCriticalSpotOfSmoke = 2;
constexpr const char* kCriticalHitSmoke = "ET_PS_CRITICAL_HIT_SMOKE";

// 8 or 9, even odds.
int BurningAction()
{
    return 8 + tkx::RandomBelow(2);
}

// Splits the draws in two halves: 0 to 16383 give 0, 16384 to 32767 give 1.
bool CoinToss()
{
    return tkx::Rand() * 2 / 32768 == 1;
}

// Without a statistics manager or a statistic of that name, the count is quietly dropped.
void AddToStatistic(const CStr& name, int amount)
{
    if (!g_StatisticManager)
        return;
    if (IntStatistic* statistic = g_StatisticManager->GetStatistic<IntStatistic>(name)) {
        statistic->SetGlobal(false);
        statistic->Add(amount);
    }
}

CStr ProfileName()
{
    const Profile* profile = GetCurrentProfile();
    return profile ? profile->GetName() : CStr();
}

Player* LocalHumanPlayer()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return dynamic_cast<Player*>(services.localPlayer ? services.localPlayer() : nullptr);
}

bool IsNetworkServer()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return services.isNetworkServer && services.isNetworkServer();
}

// Players and bots by their exact class.
bool IsPlayerClass(const Obj* obj)
{
    if (!obj)
        return false;
    const CStr name = obj->GetClass()->m_name;
    return name == CStr("Player") || name == CStr("BotPlayer");
}

void StartPartFading(VehiclePart& part)
{
    const GlobalProperties& properties = g_GlobalProperties;
    // The delay and the fade together make up the splinters' lifetime: with a lifetime of 10 and a
    // fade of 2, the part stays solid for 8 and is gone at 10.
    part.StartFading(properties.m_splintersLifeTime - properties.m_splintersFadeTime, properties.m_splintersFadeTime);
}

// The part shown destroyed in place.
void ShatterPart(VehiclePart& part)
{
    part.SetEffectAction(BurningAction());
    part.SetAnimAction(0, true);
    part.SetAnimAction(8, true);
    part.SetLastSkin();
}

}  // namespace

// An immortal vehicle only sends the event. Its health is not restored here, so the event repeats
// with each call while health stays below 1.
void Vehicle::CheckHealthLeft()
{
    if (GetIntHealth() >= 1)
        return;
    if (!m_damage.immortalMode) {
        Die();
        return;
    }
    tkx::AIParam self;
    self.SetId(GetId());
    SendEvent(GE_VEHICLE_WITHOUT_HEALTH, 0.0f, self, tkx::AIParam());
}

// The order matters. The counts come first, from the last damage source and the owner; the lights
// go out while the parts are still attached to receive the new state; and the vehicle leaves its
// parent last, because CountNetworkDeath and TellOfPlayerDeath both look the owner up through
// GetParent.
void Vehicle::Die()
{
    CountKill();
    if (IsLiveNetworkGame())
        DropIntersectionShape();
    CountNetworkDeath();
    if (m_lightStates[1] != LIGHT_HEADLIGHTS_OFF) {
        m_lightStates[1] = LIGHT_HEADLIGHTS_OFF;
        HandLightStatesToParts();
    }
    StopAllActivity();
    DropChest();
    Explode();
    Kill();
    TellOfPlayerDeath();
    if (IsLiveNetworkGame())
        if (Obj* parent = GetParent())
            parent->RemoveChild(this);
}

void Vehicle::TellOfPlayerDeath()
{
    const Player* player = LocalHumanPlayer();
    // Other vehicles, including those of remote players, end here: the parent has to be the local
    // player itself.
    if (!m_isPlayerVehicle || !player || GetParent() != player)
        return;
    // The render request is made only outside network games, whereas the event below goes out in
    // both.
    if (!IsLiveNetworkGame() && g_GameLogic)
        if (DataForRenderCollector* collector = g_GameLogic->GetRenderCollector()) {
            const CVector position = GetPosition();
            collector->AddPlayerDeadRequest(position.x, position.y, position.z);
        }
    if (tkx::APP0)
        tkx::APP0->SendEvent(AE_PLAYER_VEHICLE_CHANGED, 1, 0, 0, 0);
}

void Vehicle::CountKill()
{
    if (m_isPlayerVehicle)
        AddToStatistic(CStr("DeathCounter") + ProfileName(), 1);
    Player* player = LocalHumanPlayer();
    const Vehicle* playerVehicle = player ? player->GetVehicle() : nullptr;
    // The kill is credited by comparing ids with the source that TakeDamage recorded, so a vehicle
    // lost to anything but the player's current vehicle brings no perk, statistic or bonus.
    if (!playerVehicle || playerVehicle->GetId() != GetLastDamageSource())
        return;
    player->GetPerks().IncCounter(kPerkVehiclesKilled);
    AddToStatistic(CStr("VehiclesKilled") + ProfileName(), 1);
    player->GiveBonus(GetVehiclePrototype()->GetKeys().enemyType);
}

// Shared by Die and SoftDeath. With the regeneration rates left as they were, the parts of a dead
// vehicle could go on recovering.
void Vehicle::StopAllActivity()
{
    for (const auto& [slot, part] : GetParts())
        SetRegenerationRates(part, 0.0f, 0.0f);
    SetAttackStatus(0);
    if (IsHighlighted())
        ResetHighlight();
    RemoveEngineSounds();
}

// Only the server keeps these counts. The death goes to the owner of this vehicle, the kill to the
// owner of the attacking one, and each is counted only if it is a player or a bot.
void Vehicle::CountNetworkDeath()
{
    if (!IsNetworkServer())
        return;
    Obj* owner = GetParent();
    if (IsPlayerClass(owner))
        AddToStatistic(CStr("Deaths") + owner->GetName(), 1);
    // Without a known source the death stands and no one gets the kill.
    if (GetLastDamageSource() == INVALID_ID || !theObjects)
        return;
    const Obj* killer = theObjects->GetEntityByObjId(GetLastDamageSourceOwner());
    if (!IsPlayerClass(killer))
        return;
    // In a death match every player has the one belong: only a kill of the own vehicle counts
    // against the killer there; in a team game a kill within the team does too.
    const INetwork* network = g_GameLogic ? g_GameLogic->GetNetwork() : nullptr;
    const bool teamGame = network && network->GetNetworkGameType() > 1;
    const bool ownSide = killer == owner || (teamGame && killer->GetBelong() == GetBelong());
    // A kill that counts against the killer takes one away: 5 kills become 4.
    AddToStatistic(CStr("Kills") + killer->GetName(), ownSide ? -1 : 1);
}

// Picks the kind of death from the last hit. Critical hit type 2 goes its own way, without the
// blast wave or the flying parts; type 1 is turned into a blast; the rest follow the damage type.
void Vehicle::Explode()
{
    if (m_damage.lastCriticalHitType == 2) {
        CriticalDeath();
        return;
    }
    CStr effect;
    if (m_damage.lastCriticalHitType == 1) {
        effect = GetVehiclePrototype()->GetKeys().criticalHitDeathEffect;
        // Rewritten before the switch below so that a critical hit throws the parts like a blast,
        // whatever damage caused it.
        m_damage.lastDamageType = DT_BLAST;
    } else {
        // The clamp keeps the index within entries 0 to 3.
        effect = m_damage.destroyEffects[std::clamp(m_damage.lastDamageType, 0, 3)];
        // Three variants with nearly even odds: draws up to 10922 keep the plain name, up to 21845
        // add "1", and the rest add "2".
        if (const int variant = tkx::Rand() * 3 / 32768; variant > 0)
            effect += CStr(variant == 1 ? "1" : "2");
    }
    CreateOrientedEffect(effect, GetPosition(), GetRotation(), true, 1.0f);
    CreateBlastWave();
    SelectLastSkin();
    // Kept for UpdateDead, which lets the wreck fall apart only when this is the energy type.
    m_damage.deathDamage = float(m_damage.lastDamageType);
    // A vehicle that physics does not update has no bodies to throw about, so it is simply
    // removed.
    if (!IsUpdatedByPhysics()) {
        Remove();
        return;
    }
    switch (m_damage.lastDamageType) {
    case DT_PIERCING: ExplodeBurning(); break;
    case DT_BLAST: ExplodeFlying(); break;
    case DT_ENERGY: ExplodeDecaying(); break;
    // Other types, water among them, leave the vehicle in one piece until UpdateDead removes it.
    default: break;
    }
}

void Vehicle::PressToGround()
{
    const GlobalProperties& properties = g_GlobalProperties;
    AddForce(CVector(0.0f, -(GetMass() * properties.m_gravity * properties.m_throwCoeff), 0.0f));
}

void Vehicle::ExplodeBurning()
{
    PressToGround();
    // The player's vehicle has its damaged part and wheels broken off without the coin toss.
    const bool breakAlways = m_isPlayerVehicle;
    // The parts are copied first, so that detaching one cannot upset a walk over the vehicle's own
    // map.
    tkx::Vector<VehiclePart*> parts;
    for (const auto& [slot, part] : GetParts())
        parts.push_back(part);
    for (VehiclePart* part : parts) {
        StartPartFading(*part);
        // Only the part that took the last hit leaves the vehicle here; the rest are shattered in
        // place. The chassis stays even if it was the one hit, as the wreck is built on it.
        if (part == m_damage.lastDamagedPart && part != GetChassis()) {
            if (CoinToss() || breakAlways)
                BreakOffPart(part, g_GlobalProperties.m_flowVpVelocity, true);
            else
                BlowOffPart(part);
        } else {
            ShatterPart(*part);
        }
    }
    for (WheelInfo& info : m_wheels) {
        if (!info.present || !info.wheel)
            continue;
        SimplePhysicBody* body = info.wheel->GetPhysicBody();
        body->SetEffectAction(BurningAction());
        // Held in a local because BreakOffWheel clears info.wheel, while the skin and the fading
        // are still to be set.
        Wheel* wheel = info.wheel;
        if (CoinToss() || breakAlways)
            BreakOffWheel(info, g_GlobalProperties.m_flowWheelVelocity, true);
        else
            body->SetAnimAction(BurningAction(), true);
        wheel->SelectLastSkin();
        StartBodyFading(wheel);
    }
    RemoveOrphanParts(g_GlobalProperties.m_flowWheelVelocity);
    ReattachParts(false);
}

// Nothing stays together: the part last hit is blown off, the others, chassis included, are broken
// off and thrown, and then the wheels follow.
void Vehicle::ExplodeFlying()
{
    tkx::Vector<VehiclePart*> parts;
    for (const auto& [slot, part] : GetParts())
        parts.push_back(part);
    for (VehiclePart* part : parts) {
        StartPartFading(*part);
        if (part == m_damage.lastDamagedPart)
            BlowOffPart(part);
        else
            BreakOffPart(part, g_GlobalProperties.m_flowVpVelocity, true);
    }
    for (WheelInfo& info : m_wheels)
        if (info.present && info.wheel) {
            Wheel* wheel = info.wheel;
            BreakOffWheel(info, g_GlobalProperties.m_flowWheelVelocity, true);
            StartBodyFading(wheel);
        }
    // Has to come last, since BreakOffWheel does nothing for a vehicle already flagged as removed.
    Remove();
}

// Parts and wheels only change their look here and stay attached. DecayByEnergy takes them off
// later, called from UpdateDead. As nothing leaves the map, it is walked directly without a copy.
void Vehicle::ExplodeDecaying()
{
    PressToGround();
    for (const auto& [slot, part] : GetParts()) {
        ShatterPart(*part);
        StartPartFading(*part);
    }
    for (WheelInfo& info : m_wheels)
        if (info.present && info.wheel) {
            SimplePhysicBody* body = info.wheel->GetPhysicBody();
            body->SetEffectAction(BurningAction());
            body->SetAnimAction(BurningAction(), true);
            info.wheel->SelectLastSkin();
            StartBodyFading(info.wheel);
        }
}

void Vehicle::CriticalDeath()
{
    // Explode returns straight after this method, so both values are set here; the blast type also
    // keeps UpdateDead from starting the energy decay.
    m_damage.lastDamageType = DT_BLAST;
    m_damage.deathDamage = float(DT_BLAST);
    CVector point = GetPosition();
    if (Cabin* cabin = GetCabin(); cabin && cabin->GetNode())
        point = SmokeAtCriticalSpot(*cabin);
    // The smoke appears in network games too, but the ragdoll does not.
    if (IsLiveNetworkGame() || !GetComplexPrototype()->GetThrowRagdollOnCriticalDeath())
        return;
    // The vehicle's direction is tilted upwards before it is scattered: a level forward of length
    // 1 with 0.7 added points about 35 degrees up.
    const CVector direction = RandomDirectionInCone(GetDirection() + CVector(0.0f, 0.7f, 0.0f), 0.31415927f);
    ThrowRagdoll(point, direction, g_GlobalProperties.m_unitThrowForce);
}

// Places the smoke and gives back the world position of the spot, from which the ragdoll is
// thrown. Without a prototype or a spot of the wanted kind, it is the position of the cabin's
// node.
CVector Vehicle::SmokeAtCriticalSpot(Cabin& cabin)
{
    SgAnimatedModelNode* node = cabin.GetNode();
    const VehiclePartPrototypeInfo* prototype = cabin.GetPartPrototype();
    if (!prototype)
        return node->GetWorldPosition();
    const tkx::Vector<int32_t>& kinds = prototype->GetCriticalSpotKinds();
    const auto spot = std::find(kinds.begin(), kinds.end(), kCriticalSpotOfSmoke);
    if (spot == kinds.end())
        return node->GetWorldPosition();
    // Kinds and places are parallel lists: a match at index 2 of the kinds takes place 2, so both
    // must have the same order and length.
    const CVector place = prototype->GetCriticalSpotPlaces()[size_t(spot - kinds.begin())];
    if (SgNode* smoke = CreateEffect(CStr(kCriticalHitSmoke), 0, CVector(1.0f, 1.0f, 1.0f), 0, false)) {
        node->AddChild(smoke);
        // The smoke is a child of the cabin's node and so takes the place as local coordinates,
        // while the returned point is turned and shifted into the world.
        smoke->SetOrigin(place);
        smoke->Update(false, true);
    }
    return cabin.GetPosition() + cabin.GetRotation().Rotate(place);
}

void Vehicle::CreateBlastWave()
{
    const int prototypeId = GetVehiclePrototype()->GetKeys().blastWaveId;
    const PrototypeManager* prototypes = GetPrototypeManager();
    // A negative id means that the vehicle has no blast wave; an id without a prototype is passed
    // over as well.
    if (prototypeId < 0 || !theObjects || !prototypes || !prototypes->GetPrototypeInfo(prototypeId))
        return;
    const CStr name = GetName() + "BlastWave";
    if (Obj* wave = theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, name.c_str(), INVALID_ID, -1)))
        if (auto* physical = dynamic_cast<PhysicObj*>(wave))
            physical->SetPosition(GetPosition());
}

// Runs the wreck after death. Its clocks time both the removal and the energy decay, and the
// driving updates go on with the throttle at zero.
void Vehicle::UpdateDead(float dt)
{
    m_damage.timeAfterDeath += dt;
    m_damage.timeAfterLastBlow += dt;
    const GlobalProperties& properties = g_GlobalProperties;
    // In network games the limit is a thousandth of SplintersLifeTime, as peers expect.
    const float lifeTime = IsLiveNetworkGame() ? properties.m_splintersLifeTime * 0.001f
                                               : properties.m_lifeTimeAfterDestroy;
    // The flag check keeps a vehicle that is already marked from being removed again on later
    // updates.
    if (m_damage.timeAfterDeath > lifeTime && !(GetFlags() & OF_REMOVED))
        Remove();
    if (int(m_damage.deathDamage) == DT_ENERGY)
        DecayByEnergy();
    // Set before the updates below so that they work from a released throttle, whatever the driver
    // last held.
    SetThrottle(0.0f, true);
    UpdateThrottleAndBrake(false);
    UpdateEngine(dt);
    UpdateSteering(dt);
    UpdateSuspensionAnimation();
    StopHornWhenDone();
}

void Vehicle::DecayByEnergy()
{
    const GlobalProperties& properties = g_GlobalProperties;
    const int partCount = int(GetParts().size()), wheelCount = int(m_wheels.size());
    // With a delta time of 0.5 the first blow comes no sooner than 1 after death, and later ones
    // at least 0.5 apart. With 8 parts and 4 wheels listed the limit is 7.2, so the decay goes on
    // at 7 blown and stops at 8.
    if (m_damage.timeAfterDeath < 2.0f * properties.m_energyBlowDeltaTime ||
        m_damage.timeAfterLastBlow < properties.m_energyBlowDeltaTime ||
        float(m_damage.numBlownParts) > float(partCount + wheelCount) * kDecayShare)
        return;
    // The chassis is left out, so it remains as the body of the wreck.
    tkx::Vector<VehiclePart*> parts;
    for (const auto& [slot, part] : GetParts())
        if (part != GetChassis())
            parts.push_back(part);
    for (VehiclePart* part : parts)
        if (int64_t(tkx::Rand()) * partCount * properties.m_energyVpBlowProbability / 32768 == 0) {
            BlowOffPart(part);
            ++m_damage.numBlownParts;
            m_damage.timeAfterLastBlow = 0.0f;
        }
    // The property works as a divisor, so a larger value means fewer blows: with 4 wheels and a
    // value of 5, draws up to 1638 pass, about one in twenty. The 64-bit product keeps large
    // values from overflowing. Several pieces can go in one call, since the time between blows is
    // checked only at the top.
    for (WheelInfo& info : m_wheels)
        if (info.wheel && int64_t(wheelCount) * properties.m_energyWheelBlowProbability * tkx::Rand() < 32768) {
            BlowOffWheel(info);
            ++m_damage.numBlownParts;
            m_damage.timeAfterLastBlow = 0.0f;
        }
    RemoveOrphanParts(properties.m_flowWheelVelocity);
    ReattachParts(false);
}

// Takes the vehicle apart at the quiet speeds, with no explosion, blast wave or kill credit for
// the local player; only the network counts are kept. The burning flag is passed on to the parts
// and wheels.
void Vehicle::SoftDeath(bool burning)
{
    StopAllActivity();
    CountNetworkDeath();
    if (!IsUpdatedByPhysics()) {
        Remove();
        return;
    }
    tkx::Vector<VehiclePart*> parts;
    for (const auto& [slot, part] : GetParts())
        parts.push_back(part);
    for (VehiclePart* part : parts) {
        // The chassis is broken off like the rest but is not given the splinters' fading.
        if (part != GetChassis())
            StartPartFading(*part);
        BreakOffPart(part, g_GlobalProperties.m_quietVpVelocity, burning);
    }
    for (WheelInfo& info : m_wheels)
        if (info.present && info.wheel) {
            Wheel* wheel = info.wheel;
            wheel->SetVehicleDead(true);
            BreakOffWheel(info, g_GlobalProperties.m_quietWheelVelocity, burning);
            StartBodyFading(wheel);
        }
    Remove();
}

// Detaches the wheel and throws it away from the vehicle, to live on as a separate object until
// its own timer ends.
void Vehicle::BreakOffWheel(WheelInfo& info, float speed, bool burning)
{
    Wheel* wheel = info.wheel;
    if (!wheel || (GetFlags() & OF_REMOVED))
        return;
    wheel->DetachFromVehicle();
    // Points from the vehicle to the wheel, raised by the vehicle's height so that wheels fly up
    // as well as out: a wheel 1 to the side of a vehicle 1 high leaves at 45 degrees.
    CVector away = wheel->GetPosition() + CVector(0.0f, m_size.y, 0.0f) - GetPosition();
    // The lower bound avoids a division by zero when the wheel lies exactly at the vehicle's
    // position.
    away = away * (1.0f / std::max(away.Length(), 1e-6f));
    const CVector direction = RandomDirectionInCone(away, kWheelSpread);
    // The speed varies by half either way: 10 gives 5 to 15.
    wheel->SetLinearVelocity(direction * tkx::RandomInRange(0.5f * speed, 1.5f * speed));
    wheel->SetAutoDisable(true, kWheelRestThreshold, kWheelRestThreshold, kWheelRestSteps);
    wheel->SetDeadTimer(g_GlobalProperties.m_lifeTimeAfterDestroy, g_GlobalProperties.m_timeToCollideWithNpcVehicles,
                        false);
    StartBodyFading(wheel);
    if (burning) {
        wheel->GetPhysicBody()->SetAnimAction(BurningAction(), true);
        wheel->SelectLastSkin();
    }
    // Clearing the slot makes later loops skip it; the wheel itself still exists, so callers that
    // need it must have kept the pointer.
    info.wheel = nullptr;
    info.present = false;
}

// Unlike BreakOffWheel this leaves no wheel behind, just the effect, which is created first
// because it needs the wheel's prototype and position.
void Vehicle::BlowOffWheel(WheelInfo& info)
{
    Wheel* wheel = info.wheel;
    if (!wheel || (GetFlags() & OF_REMOVED))
        return;
    CreateOrientedEffect(wheel->GetWheelPrototype()->GetBlowEffect(), wheel->GetPosition(), GetRotation(), true, 1.0f);
    wheel->DetachFromVehicle();
    wheel->Remove();
    info.wheel = nullptr;
    info.present = false;
}

}  // namespace ai
