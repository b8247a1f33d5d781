/*
 * Steps the boss through its phases from two sides: events change the phase between updates, and
 * Update does the work of the current one. Build must come first, since it fills the guard list
 * and copies both paths that the later steps read. The first Update with a vehicle subscribes to
 * its damage attempts and starts phase 1. OnDamageAttempt picks the new position and starts the
 * timer, Fade runs the timer down and applies that position, and the guard list decides which
 * phase follows.
 */
#include "GameLogic/Roles/VehicleRoleBossToxo.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/console/IConsole.h"
#include "Engine/EngineConsole.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"
#include "GameLogic/Roles/VehicleRoleBossToxoScriptMethods.h"

#include <algorithm>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// The base class is given as a function, not as an address of its record, so the order in which
// static objects of different files are initialised doesn't matter.
tkx::Class VehicleRoleBossToxo::s_class = {"VehicleRoleBossToxo", sizeof(VehicleRoleBossToxo), &CannotCreateDirectly,
                                           &VehicleRole::StaticClass, -1, g_vehicleRoleBossToxoScriptMethods};

namespace {

// A spawn point must lie at least this far from the boss and from its target.
constexpr float kSpawnClearance = 40.0f;
// A new position nearer than this (squared) to the origin counts as none.
constexpr float kNoPositionSq = 0.5f;

// The zero vector stands for "no position", so a real point close to the world origin is refused
// too: (0.5, 0, 0.5) has a squared length of 0.5, which is not above the limit.
bool IsPosition(const CVector& point)
{
    return point.LengthSq() > kNoPositionSq;
}

// A missing object, or one without a physical position, blocks no point. The distance counts
// height as well, and exactly 40 passes.
bool IsClearOf(const CVector& point, const Obj* obj)
{
    if (!obj || !obj->IsKindOf(PhysicObj::StaticClass()))
        return true;
    return (point - static_cast<const PhysicObj*>(obj)->GetPosition()).Length() >= kSpawnClearance;
}

// Null for an empty name, an unknown one or an object of another class; FindGuards then takes
// guards at any distance.
const Location* FindLocation(const CStr& name)
{
    Obj* obj = theObjects && !name.IsEmpty() ? theObjects->GetEntityByObjName(name.c_str()) : nullptr;
    return obj && obj->IsKindOf(Location::StaticClass()) ? static_cast<const Location*>(obj) : nullptr;
}

}  // namespace

bool VehicleRoleBossToxoPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!VehicleRolePrototypeInfo::LoadFromXml(file, node))
        return false;
    if (!node || node->IsNull())
        return true;
    tkx::cmn::ReadXmlString(spawnPointsPath, node, "ExternalPathForSpawnPoints");
    tkx::cmn::ReadXmlString(moveAlongPath, node, "ExternalPathForMoveAlong");
    tkx::cmn::ReadXmlString(disappearEffect, node, "DisappearEffect");
    tkx::cmn::ReadXmlString(breakableLocation, node, "BreakableLocation");
    ReadFloatAttribute(fadeTimeWhenHit, node, "FadeTimeWhenHit");
    return true;
}

Obj* VehicleRoleBossToxoPrototypeInfo::CreateObject() const
{
    return new VehicleRoleBossToxo(this);
}

VehicleRoleBossToxo::VehicleRoleBossToxo(const VehicleRoleBossToxoPrototypeInfo* prototype)
    : VehicleRole(prototype), m_path({"m_pathPoints->size() > 1", "m_pathPoints && m_pathPoints->size() > 1"})
{
}

// The cast holds because the constructor accepts no other kind of prototype.
const VehicleRoleBossToxoPrototypeInfo& VehicleRoleBossToxo::Prototype() const
{
    return KindRecordOf<VehicleRoleBossToxoPrototypeInfo>(GetRolePrototype());
}

void VehicleRoleBossToxo::Build()
{
    FindGuards();
    m_hasSpawnPoints = CopyExternalPath(Prototype().spawnPointsPath, m_spawnPoints);
    m_hasMovePath = CopyExternalPath(Prototype().moveAlongPath, m_movePath);
}

void VehicleRoleBossToxo::FindGuards()
{
    // Cleared first, so a repeated Build doesn't list a guard twice.
    m_guards.clear();
    if (!theObjects)
        return;
    const Location* location = FindLocation(Prototype().breakableLocation);
    for (const BreakableObject* guard : ObjectsOf<const BreakableObject>()) {
        // The list shrinks only through break events, so a guard already destroyed must stay out
        // or it could keep the list from emptying.
        if (!guard->IsAlive() || guard->GetBreakableState() == BS_DESTROYED)
            continue;
        // A guard exactly on the radius counts as outside.
        if (location && (guard->GetPosition() - location->GetPosition()).Length() >= location->GetRadius())
            continue;
        m_guards.push_back(guard->GetId());
        PostSubscription(guard->GetId(), GE_BREAKABLE_BROKEN);
    }
}

bool VehicleRoleBossToxo::ProcessEvent(const GameEvent& event)
{
    switch (event.m_eventId) {
    case GE_DAMAGE_ATTEMPT: OnDamageAttempt(event); return true;
    case GE_BREAKABLE_BROKEN: OnGuardBroken(event.m_sender); return true;
    default: return false;
    }
}

void VehicleRoleBossToxo::OnDamageAttempt(const GameEvent& event)
{
    // Only phase 1 reacts, so further hits during a fade neither restart the timer nor pick
    // another position.
    if (m_phase != TOXO_INVINCIBLE || event.m_param1.AsInt() == INVALID_ID)
        return;
    m_phase = TOXO_FADING;
    m_fadeTimeout = Prototype().fadeTimeWhenHit;
    // Picked before the effect, which is shown only if there is somewhere to go. The vehicle
    // itself moves when Fade ends.
    m_newPosition = PickNewPosition();
    const Vehicle* vehicle = GetVehicle();
    const CStr& effect = Prototype().disappearEffect;
    if (vehicle && IsPosition(m_newPosition) && !effect.IsEmpty())
        CreateOrientedEffect(effect, vehicle->GetPosition(), Quaternion(), true, 1.0f);
}

void VehicleRoleBossToxo::OnGuardBroken(ObjId guard)
{
    const auto listed = std::find(m_guards.begin(), m_guards.end(), guard);
    if (listed != m_guards.end())
        m_guards.erase(listed);
    // A guard broken during a fade still leaves the list, but the phase is left alone: Fade looks
    // at the list when it ends and makes the boss vulnerable then.
    if (!m_guards.empty() || m_phase != TOXO_INVINCIBLE)
        return;
    if (Vehicle* vehicle = GetVehicle()) {
        m_path.StartPath(m_hasMovePath ? &m_movePath : nullptr, *vehicle);
        vehicle->SetGodMode(false);
    }
    m_phase = TOXO_VULNERABLE;
}

// Returns a random spawn point clear of both boss and target. The draw needs at least two such
// points; otherwise the previous position is returned, which is zero before the first successful
// draw and then means that the boss reappears where it stands.
CVector VehicleRoleBossToxo::PickNewPosition()
{
    if (!m_hasSpawnPoints)
        return CVector(0.0f, 0.0f, 0.0f);
    const Obj* vehicle = GetVehicle();
    const Obj* target = GetTarget();
    tkx::Vector<CVector> candidates;
    for (const PathPoint& point : m_spawnPoints) {
        // Clearance is measured from the point on the ground, as the distance includes height.
        const CVector place = PlaceOnGround(point.x, point.z, false);
        if (IsClearOf(place, vehicle) && IsClearOf(place, target))
            candidates.push_back(place);
    }
    if (candidates.size() >= 2)
        return candidates[size_t(tkx::Rand()) % candidates.size()];
    return m_newPosition;
}

bool VehicleRoleBossToxo::Update(float dt)
{
    Vehicle* vehicle = GetVehicle();
    if (!m_subscribed && vehicle) {
        PostSubscription(vehicle->GetId(), GE_DAMAGE_ATTEMPT);
        m_subscribed = true;
        // A loaded role may already be in a later phase, which must not be set back to phase 1.
        if (m_phase == TOXO_NOT_STARTED)
            MakeInvincible();
    }
    // The phase can come straight from a save as any integer, so it is checked before the switch;
    // a value of 7 is logged and asserted at each update and nothing else is done.
    if (m_phase < TOXO_NOT_STARTED || m_phase > TOXO_VULNERABLE) {
        tkx::LogLine(tkx::LOG_INFO, FormatStr("[ERROR] Wrong phase: %d", m_phase));
        tkx::Assert(false, "0");
        return false;
    }
    if (!vehicle)
        return false;
    switch (m_phase) {
    case TOXO_INVINCIBLE: vehicle->FireInBursts(true, dt, GetTarget()); break;
    case TOXO_FADING: Fade(vehicle, dt); break;
    case TOXO_VULNERABLE: m_path.MoveAlongPath(m_hasMovePath ? &m_movePath : nullptr, *vehicle, GetTarget(), dt); break;
    default: break;
    }
    return false;
}

// The value set falls with the time left: with a fade time of 2 and 0.5 left it is 0.25. At the
// end it goes back to 1 before the vehicle is moved.
void VehicleRoleBossToxo::Fade(Vehicle* vehicle, float dt)
{
    m_fadeTimeout -= dt;
    if (m_fadeTimeout < 0.0f) {
        m_fadeTimeout = 0.0f;
        vehicle->SetTransparency(1.0f);
        if (IsPosition(m_newPosition))
            vehicle->SetPosition(m_newPosition);
        // SetPhase and not a plain assignment, because entering phase 3 must also start the path
        // and lift god mode.
        SetPhase(m_guards.empty() ? TOXO_VULNERABLE : TOXO_INVINCIBLE);
        return;
    }
    const float fadeTime = Prototype().fadeTimeWhenHit;
    // A fade time of zero would divide by zero here; the clamp covers a saved timer longer than
    // the prototype's fade time.
    vehicle->SetTransparency(fadeTime > 0.0f ? std::clamp(m_fadeTimeout / fadeTime, 0.0f, 1.0f) : 0.0f);
}

// Applies what a phase needs on the vehicle, then stores the number. Fading has no case, so god
// mode stays as it was; without a vehicle only the number changes.
void VehicleRoleBossToxo::SetPhase(int phase)
{
    if (Vehicle* vehicle = GetVehicle()) {
        switch (phase) {
        case TOXO_NOT_STARTED: vehicle->SetGodMode(false); break;
        case TOXO_INVINCIBLE:
            vehicle->SetKeepRole(true);
            vehicle->SetGodMode(true);
            break;
        case TOXO_VULNERABLE:
            m_path.StartPath(m_hasMovePath ? &m_movePath : nullptr, *vehicle);
            vehicle->SetGodMode(false);
            break;
        default: break;
        }
    }
    m_phase = phase;
}

// Doesn't touch the guard list. If that is already empty, the next damage attempt with a source
// starts a fade that ends in phase 3.
void VehicleRoleBossToxo::MakeInvincible()
{
    if (Vehicle* vehicle = GetVehicle()) {
        vehicle->SetKeepRole(true);
        vehicle->SetGodMode(true);
    }
    m_phase = TOXO_INVINCIBLE;
}

void VehicleRoleBossToxo::LogIds() const
{
    CStr line = "LogIds: ";
    for (ObjId guard : m_guards)
        line += FormatStr("%d ", int(guard));
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->Print(line + "\n");
}

// Guards and paths are left out because Build finds them again. The new position is saved so that
// a fade cut short by the save still ends at the point picked.
void VehicleRoleBossToxo::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    VehicleRole::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("ToxoPhase", FormatStr("%d", m_phase).c_str());
    runtime->SetAttribute("Subscribed", m_subscribed ? "1" : "0");
    WriteVectorAttribute(runtime, "NewPosition", m_newPosition);
    m_path.SaveToXml(runtime);
    runtime->SetAttribute("FadeTimeout", FormatStr("%.3f", double(m_fadeTimeout)).c_str());
}

void VehicleRoleBossToxo::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    VehicleRole::LoadRuntimeFromXml(file, runtime);
    // Reset first, so a role loaded without runtime data starts from the beginning at its next
    // update.
    m_phase = TOXO_NOT_STARTED;
    if (!runtime || runtime->IsNull())
        return;
    ReadIntAttribute(m_phase, runtime, "ToxoPhase");
    tkx::cmn::ReadXmlBool(m_subscribed, runtime, "Subscribed");
    ReadFiniteVector(m_newPosition, runtime, "NewPosition");
    m_path.LoadFromXml(runtime);
    ReadFloatAttribute(m_fadeTimeout, runtime, "FadeTimeout");
}

}  // namespace ai
