// Boss06 and its body: the prototype records, the phases, the throws and the radar's damage.
#include "GameLogic/Objects/Monsters/Boss06.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Monsters/Boss06Body2.h"
#include "GameLogic/Objects/Monsters/Boss06PrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

// Updates shorter than this, a dt of 0 among them, are skipped whole, and their time is not added
// to a timer.
constexpr float kBossShortestFrame = 0.0001f;
// 45 degrees in radians. The throw angle is searched between minus and plus this value, where the
// cosine stays above 0.7 and can be divided by.
constexpr float kQuarterTurn = 0.7853982f;
// About 0.57 degrees. The search starts 1.5708 wide and halves each time, so it falls below this
// after at most eight steps (1.5708 / 256 is about 0.006).
constexpr float kAngleResolution = 0.01f;
// Each fifth of the radar's maximum lost ends a mind-shifting phase.
constexpr float kShiftingShare = 0.2f;
constexpr float kHealthBarDefault = 100.0f;
constexpr float kThrowSpin = 20.0f;
constexpr const char* kListSeparators = "(), ;\t";
constexpr const char* kDestroyingHp = "- 10000";
constexpr const char* kRadarSlot = "RADAR";
constexpr const char* kPoisonGunSlot = "POISON_GUN";
constexpr const char* kShiftingGunSlot = "SHIFTING_GUN";

// The boss keeps ids and looks the objects up anew at each use, because a thrown vehicle or a part
// may be gone by the next update. Callers have to be ready for null.
Obj* ObjectOf(ObjId id)
{
    return id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

PhysicObj* PhysicObjectOf(ObjId id)
{
    Obj* obj = ObjectOf(id);
    return obj && obj->IsKindOf(PhysicObj::StaticClass()) ? static_cast<PhysicObj*>(obj) : nullptr;
}

// Null unless the player's vehicle is alive and a PhysicObj. Update asks this before it runs a
// phase, and the two radar phases rely on that.
const PhysicObj* LivePlayerVehicle()
{
    const Obj* vehicle = GetLivePlayerVehicle();
    return vehicle && vehicle->IsAlive() && vehicle->IsKindOf(PhysicObj::StaticClass())
               ? static_cast<const PhysicObj*>(vehicle)
               : nullptr;
}

// The service is an optional function pointer; while it is not set, the call does nothing.
void SetControlsSwapped(bool swapped)
{
    if (void (*swap)(bool) = GetLiveWorldServices().setControlsSwapped)
        swap(swapped);
}

// The gun may be null, since callers pass the result of a dynamic_cast on a looked-up id. Aiming
// takes dt, so it has to be repeated at each update for the gun to follow the target.
void AimAndFire(Gun* gun, const PhysicObj& target, float dt)
{
    if (!gun)
        return;
    gun->AimAt(target.GetPosition(), dt);
    gun->SetFiring(true);
}

void StopFiring(Gun* gun)
{
    if (gun)
        gun->SetFiring(false);
}

}  // namespace

tkx::Class Boss06Body2::s_class = {"Boss06Body2", sizeof(Boss06Body2), &CannotCreateDirectly,
                                   &ComplexPhysicObj::StaticClass};

// Prototype and location names are kept as text here. The prototypes become ids in ResolveParent,
// the locations in Boss06::Build.
bool Boss06PrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFiniteFloat(m_settings.throwingVelocity, node, "ThrowingVelocity");
    ReadFiniteFloat(m_settings.accuracyDelta, node, "AccuracyDelta");
    ReadFiniteFloat(m_settings.throwingInterval, node, "ThrowingInterval");
    ReadFiniteFloat(m_settings.heightToAppear, node, "HeightToAppear");
    ReadFiniteFloat(m_settings.heightToThrow, node, "HeightToThrow");
    ReadFiniteFloat(m_settings.timeBeforeThrow, node, "TimeBeforeThrow");
    ReadFiniteFloat(m_settings.timeToPoison, node, "TimeToPoison");
    m_throwingPrototypes.clear();
    m_locationNames.clear();
    if (const char* names = node->GetAttribute("ThrowingPrototypes"))
        tkx::SplitString(names, m_throwingPrototypes, kListSeparators);
    if (const char* names = node->GetAttribute("LocationNames"))
        tkx::SplitString(names, m_locationNames, kListSeparators);
    return true;
}

int Boss06PrototypeInfo::ResolveParent()
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_throwingPrototypeIds.clear();
    // One id is stored per name, in the same order, with -1 in each place if there is no prototype
    // manager.
    for (const CStr& name : m_throwingPrototypes)
        m_throwingPrototypeIds.push_back(prototypes ? prototypes->GetPrototypeId(name) : -1);
    return -1;
}

Obj* Boss06PrototypeInfo::CreateObject() const
{
    return new Boss06(this);
}

Obj* Boss06Body2PrototypeInfo::CreateObject() const
{
    return new Boss06Body2(this);
}

// Only the radar can be hurt, and only while the boss has made it vulnerable. The size of the
// damage does not matter: each accepted hit takes 1 off the durability. Hits on other parts end
// here, as the base class is not called.
void Boss06Body2::TakeDamage(const DamageInfo& damage)
{
    if (damage.partName != kRadarSlot || !m_radarVulnerable)
        return;
    if (VehiclePart* radar = FindPart(kRadarSlot))
        radar->AddModifier("dur", "- 1");
}

// The timer starts at a full interval, so the first vehicle does not appear at once: with
// ThrowingInterval of 5 it comes after a little over 5 seconds of throwing.
Boss06::Boss06(const Boss06PrototypeInfo* prototype) : Obj(prototype), m_timeOut(prototype->GetSettings().throwingInterval)
{
}

Object* Boss06::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

// The static_cast holds because the constructor accepts only a Boss06PrototypeInfo.
const Boss06PrototypeInfo* Boss06::GetBossPrototype() const
{
    return static_cast<const Boss06PrototypeInfo*>(GetPrototypeInfo());
}

const Boss06Settings& Boss06::Settings() const
{
    return GetBossPrototype()->GetSettings();
}

VehiclePart* Boss06::Radar() const
{
    return dynamic_cast<VehiclePart*>(ObjectOf(m_radarId));
}

// Collects the throw locations by name, so the named objects must exist by now. Unknown names are
// skipped, and a name listed twice is twice as likely to be picked. Outside the idle phase the
// list in use is left alone.
void Boss06::Build()
{
    if (m_phase != BOSS06_IDLE || !theObjects)
        return;
    m_throwLocationIds.clear();
    for (const CStr& name : GetBossPrototype()->GetLocationNames())
        if (const ObjId id = theObjects->GetObjIdByName(name.c_str()); id != INVALID_ID)
            m_throwLocationIds.push_back(id);
}

void Boss06::SetBodyRadarVulnerable(bool vulnerable) const
{
    if (auto* body = dynamic_cast<Boss06Body2*>(ObjectOf(m_dummyId)))
        body->SetRadarVulnerable(vulnerable);
}

// Does the work of entering a phase, once per change: asking for the present phase does nothing.
// The part and body ids must be set before, because the radar and the body are looked up through
// them.
void Boss06::SetPhase(int phase)
{
    if (phase == m_phase)
        return;
    const VehiclePart* radar = Radar();
    switch (phase) {
    case BOSS06_MIND_SHIFTING:
        SetBodyRadarVulnerable(true);
        SetControlsSwapped(true);
        // The limit is a fifth of the maximum below the present durability, not a fixed mark. With
        // a maximum of 100 the first phase starts at 100 and has the limit 80; it ends at 79,
        // since the test is strict, and the next limit is 59.
        if (radar)
            m_radarDurabilityEnd =
                radar->GetDurability().GetValue() - kShiftingShare * radar->GetDurability().GetMax();
        break;
    case BOSS06_POISONING:
        SetControlsSwapped(false);
        // The timer that spaced the throws now measures the poisoning.
        m_timeOut = Settings().timeToPoison;
        SetBodyRadarVulnerable(false);
        break;
    case BOSS06_DEFEATED: SetControlsSwapped(false); break;
    default: break;
    }
    m_phase = phase;
}

void Boss06::Update(float dt, int)
{
    if (dt < kBossShortestFrame)
        return;
    // Checked once for all phases, so UpdateMindShifting and UpdatePoisoning can use the vehicle
    // without a test of their own.
    if (!LivePlayerVehicle()) {
        m_phase = BOSS06_IDLE;
        return;
    }
    switch (m_phase) {
    case BOSS06_IDLE: break;
    case BOSS06_THROWING: UpdateThrowing(dt); break;
    case BOSS06_MIND_SHIFTING: UpdateMindShifting(dt); break;
    case BOSS06_POISONING: UpdatePoisoning(dt); break;
    case BOSS06_DEFEATED: Finish(); break;
    default: tkx::Assert(false, "0"); break;
    }
}

// One vehicle rises at a time. If the interval runs out while one is still rising, the timer stays
// below zero and no other is made until that one has been thrown. With an interval of 3 and a lift
// of 5 seconds, the next vehicle comes right after the throw, not at 3 seconds.
void Boss06::UpdateThrowing(float dt)
{
    if (m_timeOut < 0.0f) {
        if (m_vehicleToBeThrown != INVALID_ID) {
            LiftVehicle(dt);
            return;
        }
        SpawnVehicle();
        // Restarted even when nothing was made, so a failed attempt is repeated after an interval
        // and not at each update.
        m_timeOut = Settings().throwingInterval;
    } else {
        m_timeOut -= dt;
    }
    // A vehicle made just above gets its first step of the lift in the same update.
    if (m_vehicleToBeThrown != INVALID_ID)
        LiftVehicle(dt);
}

void Boss06::SpawnVehicle()
{
    const tkx::Vector<int32_t>& prototypes = GetBossPrototype()->GetThrowingPrototypeIds();
    if (m_throwLocationIds.empty() || !theObjects)
        return;
    // An empty list would make the modulo below divide by zero, and a velocity of 0 would do the
    // same to the flight time in FindThrowAngle.
    if (prototypes.empty() || Settings().throwingVelocity == 0.0f) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: nothing to throw for ") + Describe());
        return;
    }
    const int prototype = prototypes[size_t(tkx::Rand()) % prototypes.size()];
    const ObjId location = m_throwLocationIds[size_t(tkx::Rand()) % m_throwLocationIds.size()];
    const PhysicObj* place = PhysicObjectOf(location);
    const ObjId id = theObjects->CreateNewObject(prototype, "", INVALID_ID, -1);
    PhysicObj* vehicle = PhysicObjectOf(id);
    // The object is made before the place is known to be usable, so on failure whatever was made
    // is removed again instead of being left in the world.
    if (!vehicle || !place) {
        if (Obj* made = ObjectOf(id))
            made->Remove();
        return;
    }
    m_vehicleToBeThrown = id;
    m_timeFromThrowingStart = 0.0f;
    m_throwLocation = location;
    vehicle->SetPosition(place->GetPosition() + CVector(0.0f, Settings().heightToAppear, 0.0f));
    vehicle->AddToUpdateList();
    CVector spin;
    spin.SetRandom(kThrowSpin);
    vehicle->SetAngularVelocity(spin);
}

// The height comes from the time since the start, not from the last position, so the physics
// cannot make the vehicle drift. With HeightToAppear 5, HeightToThrow 15 and TimeBeforeThrow 2 it
// rises 5 a second: 10 after one second, 15 and thrown after two. A TimeBeforeThrow of 0 throws at
// the first step.
void Boss06::LiftVehicle(float dt)
{
    PhysicObj* vehicle = PhysicObjectOf(m_vehicleToBeThrown);
    const PhysicObj* place = PhysicObjectOf(m_throwLocation);
    // If the vehicle or its place has gone, the boss forgets the lift, which lets UpdateThrowing
    // make another.
    if (!vehicle || !place) {
        m_vehicleToBeThrown = INVALID_ID;
        return;
    }
    const Boss06Settings& settings = Settings();
    m_timeFromThrowingStart += dt;
    const float rise = settings.timeBeforeThrow > 0.0f
                           ? (settings.heightToThrow - settings.heightToAppear) / settings.timeBeforeThrow
                           : 0.0f;
    const float height = settings.timeBeforeThrow > 0.0f ? settings.heightToAppear + rise * m_timeFromThrowingStart
                                                          : settings.heightToThrow;
    vehicle->SetPosition(place->GetPosition() + CVector(0.0f, height, 0.0f));
    if (height < settings.heightToThrow)
        return;
    ThrowVehicle(*vehicle);
    // Only from the throw on does a damage attempt on the vehicle reach OnDamageAttempt, which
    // also needs the id in m_thrownVehicles to accept it. A rising vehicle is not subscribed to.
    QueueSubscription(GE_SUBSCRIBE, GetId(), vehicle->GetId(), GE_DAMAGE_ATTEMPT);
    m_thrownVehicles.push_back(vehicle->GetId());
    m_vehicleToBeThrown = INVALID_ID;
}

// Aims at where the player's vehicle is now, without regard to its speed. The angle splits the
// velocity: 20 at 30 degrees gives about 17.3 level and 10 upward.
void Boss06::ThrowVehicle(PhysicObj& vehicle) const
{
    const PhysicObj* target = LivePlayerVehicle();
    if (!target)
        return;
    const CVector from = vehicle.GetPosition();
    const CVector to = target->GetPosition();
    const CVector h(to.x - from.x, 0.0f, to.z - from.z);
    const float length = h.Length();
    const float angle = FindThrowAngle(length, to.y - from.y);
    const float speed = Settings().throwingVelocity;
    // The epsilon keeps the division defined when the target is straight above or below; the level
    // part is then 0.
    const float across = std::sqrt(h.x * h.x + h.z * h.z + CVector::kNormalizeEpsilon);
    const float level = speed * std::cos(angle);
    vehicle.SetLinearVelocity(CVector(h.x / across * level, speed * std::sin(angle), h.z / across * level));
}

// Halves the range of angles until the height reached at the target's distance is within
// accuracyDelta. For distance 40, speed 20, gravity -10 and equal heights, angle 0 gives 2 seconds
// and a height of -20, so the search goes on upward at 22.5 degrees. A target out of reach ends
// near 45 degrees, at about 0.779.
float Boss06::FindThrowAngle(float distance, float heightDifference) const
{
    const Boss06Settings& settings = Settings();
    const float speed = settings.throwingVelocity;
    if (speed == 0.0f) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: ThrowingVelocity 0 for ") + Describe());
        return 0.0f;
    }
    const float gravity = g_GlobalProperties.m_gravity;
    float low = -kQuarterTurn;
    float high = kQuarterTurn;
    float angle = 0.0f;
    while (high - low >= kAngleResolution) {
        angle = 0.5f * (low + high);
        const float time = distance / (std::cos(angle) * speed);
        // Positive when the vehicle would pass below the target, which calls for a steeper angle.
        // Gravity is added, so it has to be negative for the path to bend down.
        const float error = heightDifference - time * (speed * std::sin(angle) + time * gravity * 0.5f);
        if (error > settings.accuracyDelta)
            low = angle;
        else if (error < -settings.accuracyDelta)
            high = angle;
        else
            break;
    }
    return angle;
}

// Takes the body whose radar is to be fought. The phase begins only if the radar and both guns are
// found; the vehicles still in play are destroyed in either case.
void Boss06::StartMindShifting(Obj* body)
{
    auto* bossBody = dynamic_cast<Boss06Body2*>(body);
    if (!bossBody) {
        tkx::Assert(false, "0");
        return;
    }
    VehiclePart* radar = bossBody->FindPart(kRadarSlot);
    VehiclePart* poisonGun = bossBody->FindPart(kPoisonGunSlot);
    VehiclePart* shiftingGun = bossBody->FindPart(kShiftingGunSlot);
    if (radar && poisonGun && shiftingGun) {
        m_radarId = radar->GetId();
        m_poisonGunId = poisonGun->GetId();
        m_mindShiftGunId = shiftingGun->GetId();
        m_dummyId = bossBody->GetId();
        // Comes after the four ids, since SetPhase opens the radar through m_dummyId and reads its
        // durability through m_radarId.
        SetPhase(BOSS06_MIND_SHIFTING);
    }
    DestroyThrownVehicles();
}

// The thrown vehicles stay subscribed to, but with the list empty a late event from one of them is
// ignored in OnDamageAttempt.
void Boss06::DestroyThrownVehicles()
{
    if (Obj* rising = ObjectOf(m_vehicleToBeThrown))
        rising->AddModifier("hp", kDestroyingHp);
    for (ObjId id : m_thrownVehicles)
        if (Obj* thrown = ObjectOf(id))
            thrown->AddModifier("hp", kDestroyingHp);
    m_vehicleToBeThrown = INVALID_ID;
    m_thrownVehicles.clear();
}

void Boss06::UpdateMindShifting(float dt)
{
    const PhysicObj* target = LivePlayerVehicle();
    AimAndFire(dynamic_cast<Gun*>(ObjectOf(m_mindShiftGunId)), *target, dt);
    StopFiring(dynamic_cast<Gun*>(ObjectOf(m_poisonGunId)));
    VehiclePart* radar = Radar();
    if (!radar)
        return;
    // The hits that landed before this frame of the boss count now, whatever the order in which
    // the boss and its radar update.
    radar->ApplyQueuedModifiers();
    const float durability = radar->GetDurability().GetValue();
    // Tested first, because a radar at its minimum is usually below the phase limit as well and
    // would otherwise lead to poisoning instead of defeat. Finish then runs at the next update.
    if (durability <= radar->GetDurability().GetMin())
        SetPhase(BOSS06_DEFEATED);
    else if (durability < m_radarDurabilityEnd)
        SetPhase(BOSS06_POISONING);
}

// The radar takes no hits in this phase, so the next mind shifting measures its fifth from the
// durability at which the last one ended.
void Boss06::UpdatePoisoning(float dt)
{
    const PhysicObj* target = LivePlayerVehicle();
    AimAndFire(dynamic_cast<Gun*>(ObjectOf(m_poisonGunId)), *target, dt);
    StopFiring(dynamic_cast<Gun*>(ObjectOf(m_mindShiftGunId)));
    SetControlsSwapped(false);
    if (m_timeOut < 0.0f)
        SetPhase(BOSS06_MIND_SHIFTING);
    else
        m_timeOut -= dt;
}

void Boss06::Finish()
{
    // The body is found through m_dummyId, so it goes before the boss removes itself.
    if (Obj* body = ObjectOf(m_dummyId))
        body->Remove();
    Remove();
}

bool Boss06::ProcessEvent(const GameEvent& event)
{
    if (event.m_eventId != GE_DAMAGE_ATTEMPT)
        return false;
    OnDamageAttempt(event);
    return true;
}

void Boss06::OnDamageAttempt(const GameEvent& event)
{
    const Obj* vehicle = GetLivePlayerVehicle();
    // An event with INVALID_ID in m_param1 is accepted from anyone. Otherwise m_param2 must be the
    // id of the player's live vehicle, and without such a vehicle the event is ignored.
    if (event.m_param1.AsInt() != INVALID_ID && (!vehicle || event.m_param2.AsInt() != vehicle->GetId()))
        return;
    const auto thrown = std::find(m_thrownVehicles.begin(), m_thrownVehicles.end(), event.m_sender);
    if (thrown == m_thrownVehicles.end())
        return;
    // Taken off the list before it is destroyed, so a second event already queued from the same
    // vehicle finds no entry and does nothing.
    m_thrownVehicles.erase(thrown);
    QueueSubscription(GE_UNSUBSCRIBE, GetId(), event.m_sender, GE_DAMAGE_ATTEMPT);
    if (Obj* obj = ObjectOf(event.m_sender))
        obj->AddModifier("hp", kDestroyingHp);
}

// Outside the two radar phases the bar is full, 100 of 100. Within them it shows the radar's
// durability, or 0 when the radar is gone.
float Boss06::GetHealthForBar() const
{
    if (m_phase != BOSS06_MIND_SHIFTING && m_phase != BOSS06_POISONING)
        return kHealthBarDefault;
    const VehiclePart* radar = Radar();
    return radar ? radar->GetDurability().GetValue() : 0.0f;
}

float Boss06::GetMaxHealthForBar() const
{
    if (m_phase != BOSS06_MIND_SHIFTING && m_phase != BOSS06_POISONING)
        return kHealthBarDefault;
    const VehiclePart* radar = Radar();
    // Without a radar the maximum stays 100, so the bar reads 0 of 100 and a share worked out from
    // it does not divide by zero.
    return radar ? radar->GetDurability().GetMax() : kHealthBarDefault;
}

}  // namespace ai
