// Bat: its prototype record, flight, death and saved state.
#include "GameLogic/Objects/Monsters/Bat.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Monsters/BatPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/WalkingFigure.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// The parent is given as the address of a function, not of its class record, so this initialiser
// does not depend on which file's statics are set up first.
tkx::Class Bat::s_class = {"Bat", sizeof(Bat), &CannotCreateDirectly, &ComplexPhysicObj::StaticClass};

namespace {

constexpr float kBatShortestFrame = 0.0001f;
// The gun fires while the bat's side sees the vehicle's below neutral.
constexpr int kBatNeutralRelation = 2;
constexpr int kFlapAction = 2;
constexpr const char* kMainSlot = "MAIN";
constexpr const char* kGunSlot = "GUN";

// The live vehicle comes as a plain Obj, so its kind is checked before the cast; callers get null
// both for no vehicle and for one that is no PhysicObj.
const PhysicObj* PlayerVehicle()
{
    const Obj* vehicle = GetLivePlayerVehicle();
    return vehicle && vehicle->IsKindOf(PhysicObj::StaticClass()) ? static_cast<const PhysicObj*>(vehicle) : nullptr;
}

CVector Horizontal(const CVector& v)
{
    return CVector(v.x, 0.0f, v.z);
}

}  // namespace

bool BatPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!ComplexPhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFiniteFloat(m_maxLinearVelocity, node, "MaxLinearVelocity");
    ReadFiniteFloat(m_linearAcceleration, node, "LinearAcceleration");
    ReadFiniteFloat(m_distanceToOpenFire, node, "DistanceToOpenFire");
    tkx::cmn::ReadXmlString(m_hideEffect, node, "HideEffect");
    tkx::cmn::ReadXmlString(m_deadModelName, node, "DeadModelName");
    return true;
}

Obj* BatPrototypeInfo::CreateObject() const
{
    return new Bat(this);
}

Bat::Bat(const BatPrototypeInfo* prototype) : ComplexPhysicObj(prototype) {}

const BatPrototypeInfo* Bat::GetBatPrototype() const
{
    return static_cast<const BatPrototypeInfo*>(GetPrototypeInfo());
}

// Null when the slot is empty or holds a part that is not a gun, so a bat without a gun still
// flies its whole path.
Gun* Bat::GetGun() const
{
    return dynamic_cast<Gun*>(FindPart(kGunSlot));
}

void Bat::Update(float dt, int)
{
    if (dt < kBatShortestFrame)
        return;
    const PhysicObj* vehicle = PlayerVehicle();
    // The gun is looked up only when there is a vehicle, so a non-null gun implies a non-null
    // vehicle. The firing case relies on this when it dereferences vehicle under the gun check
    // alone.
    Gun* gun = vehicle ? GetGun() : nullptr;
    switch (m_phase) {
    case BAT_APPROACH:
        if (gun)
            gun->SetFiring(false);
        Approach(dt, vehicle);
        break;
    case BAT_FIRING_PASS:
        if (gun) {
            gun->AimAt(vehicle->GetPosition(), dt);
            IRelationTable* relations = GetObjServices().relations;
            // Relations 0 and 1 open fire, 2 and above do not. Without a relation table the bat
            // aims but holds its fire.
            const bool enemy = relations && relations->GetRelation(GetBelong(), vehicle->GetBelong()) < kBatNeutralRelation;
            gun->SetFiring(enemy);
        }
        Approach(dt, vehicle);
        break;
    case BAT_FLYING_AWAY: FlyAway(dt, vehicle); break;
    default: break;
    }
}

// Flies one step of phase 0 or 1 and decides the change to the next phase. Without a vehicle the
// bat leaves the update list, which makes it inactive and free for its cloud to relaunch.
void Bat::Approach(float dt, const PhysicObj* vehicle)
{
    if (!vehicle) {
        RemoveFromUpdateList();
        return;
    }
    const BatPrototypeInfo* prototype = GetBatPrototype();
    const CVector target = vehicle->GetPosition() + CVector(0.0f, m_heightOverPlayer, 0.0f);
    // Measured from m_prevPos, the position this flight integrates itself, and before this frame's
    // step; both phase tests below use this same vector.
    const CVector d = target - m_prevPos;
    if (m_phase == BAT_APPROACH) {
        // Flapping is started only from action -1 or 0, so an action already running is not
        // restarted on every frame.
        if (VehiclePart* body = FindPart(kMainSlot))
            if (body->GetNodeAction() == -1 || body->GetNodeAction() == 0)
                body->SetNodeAction(kFlapAction, true);
        m_flyDir = d;
    } else {
        // In the firing pass only the height is still corrected; the horizontal heading stays as
        // the approach left it, which is why the bat can overshoot. With d = (3, -4, 0) the new y
        // is -4 / 5 = -0.8, and the vector is then normalised again. The epsilon keeps the
        // division defined when d is zero.
        m_flyDir.y = d.y / std::sqrt(d.LengthSq() + CVector::kNormalizeEpsilon);
    }
    m_flyDir.Normalize();
    // The limit is tested before the addition, so the speed can end up to one frame's gain above
    // it: with a limit of 20 and an acceleration of 10, a speed of 19.9 becomes 20.9 after 0.1 s.
    if (m_linearVelocity < prototype->GetMaxLinearVelocity())
        m_linearVelocity += prototype->GetLinearAcceleration() * dt;
    m_prevPos += m_flyDir * (m_linearVelocity * dt);
    PlaceAt(m_prevPos, Horizontal(m_flyDir));
    if (m_phase == BAT_APPROACH && std::sqrt(d.x * d.x + d.z * d.z) < prototype->GetDistanceToOpenFire())
        m_phase = BAT_FIRING_PASS;
    // A negative horizontal dot product means the target now lies behind the heading. During the
    // approach the heading is d itself, so this can only come true in the firing pass.
    if (d.x * m_flyDir.x + d.z * m_flyDir.z < 0.0f) {
        m_phase = BAT_FLYING_AWAY;
        m_flyingAwayOrigin = m_prevPos;
    }
}

void Bat::FlyAway(float dt, const PhysicObj* vehicle)
{
    if (!IsActive())
        return;
    const CVector position = GetPosition();
    const float dx = position.x - m_flyingAwayOrigin.x;
    const float dz = position.z - m_flyingAwayOrigin.z;
    // The climb grows with the square of the horizontal distance from where the pass ended: 5
    // units away, a frame of 0.02 s adds 25 * 0.02 = 0.5 units of height, and 10 units away it
    // adds 2.
    const float climb = (dx * dx + dz * dz) * dt;
    const float s = m_linearVelocity * dt;
    const CVector step(m_flyDir.x * s, m_flyDir.y * s + climb, m_flyDir.z * s);
    m_prevPos += step;
    PlaceAt(m_prevPos, step);
    // The bat's own climb is left out of the hiding test by putting it back at the height where it
    // turned away. Otherwise the steep climb alone would carry it past m_distanceToHide.
    const CVector level(position.x, m_flyingAwayOrigin.y, position.z);
    if (!vehicle || (vehicle->GetPosition() - level).LengthSq() > m_distanceToHide * m_distanceToHide)
        RemoveFromUpdateList();
}

void Bat::PlaceAt(const CVector& position, const CVector& facing)
{
    SetPosition(position);
    // A zero vector has no direction, so the bat then keeps the one it had.
    if (facing.LengthSq() > 0.0f)
        SetDirection(facing.Normalized());
}

void Bat::TakeDamage(const DamageInfo& damage)
{
    const Obj* vehicle = GetLivePlayerVehicle();
    if (!IsActive() || !vehicle || damage.source != vehicle->GetId())
        return;
    const BatPrototypeInfo* prototype = GetBatPrototype();
    if (!prototype->GetHideEffect().IsEmpty())
        CreateOrientedEffect(prototype->GetHideEffect(), GetPosition(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f), true, 1.0f);
    // Leaving the update list clears the active state, so a further hit stops at the check above
    // and leaves no second corpse. The corpse still takes its position, rotation, mass and speed
    // from the bat.
    RemoveFromUpdateList();
    LeaveCorpse();
}

void Bat::LeaveCorpse()
{
    auto* corpse = dynamic_cast<JointedObj*>(CreateObjectOfPrototype("RagDoll"));
    if (!corpse || !theObjects)
        return;
    const VehiclePart* body = FindPart(kMainSlot);
    const CVector position = GetPosition();
    corpse->CreateFromModel(GetBatPrototype()->GetDeadModelName(), position, GetRotation(),
                            body ? body->GetMass() : 1.0f, nullptr, 1.0f);
    theObjects->AddToPendingList(corpse);
    // The blow is given a point behind the bat along its facing and the flight speed as its
    // strength, so a faster bat passes on a stronger blow.
    corpse->ApplyBlowImpulse(position - GetDirection(), m_linearVelocity);
    corpse->StartDeadTimer(g_GlobalProperties.m_lifeTimeAfterDestroy, true);
}

// The bat must already stand at its launch point, because m_prevPos is copied from there and the
// first step starts from it. m_flyingAwayOrigin needs no reset, since it is set whenever the last
// phase begins.
void Bat::Reset()
{
    m_phase = BAT_APPROACH;
    m_flyDir = CVector(0.0f, 0.0f, 0.0f);
    m_linearVelocity = 0.0f;
    m_prevPos = GetPosition();
    if (Gun* gun = GetGun())
        gun->Refill();
}

void Bat::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::SaveRuntimeToXml(file, runtime);
    if (!IsActive())
        return;
    runtime->SetAttribute("Phase", FormatStr("%d", m_phase).c_str());
    WriteVectorAttribute(runtime, "FlyDir", m_flyDir);
    WriteFloatAttribute(runtime, "LinearVelocity", m_linearVelocity);
    WriteVectorAttribute(runtime, "FlyingAwayOrigin", m_flyingAwayOrigin);
    WriteFloatAttribute(runtime, "HeightOverPlayer", m_heightOverPlayer);
    WriteFloatAttribute(runtime, "DistanceToHide", m_distanceToHide);
    WriteVectorAttribute(runtime, "PrevPos", m_prevPos);
}

void Bat::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::LoadRuntimeFromXml(file, runtime);
    if (!IsActive())
        return;
    int phase = BAT_APPROACH;
    ReadIntAttribute(phase, runtime, "Phase");
    // A saved phase outside 0 to 2 falls back to the approach: a 7 would match no case in Update
    // and leave the bat hanging in the air.
    m_phase = phase >= BAT_APPROACH && phase <= BAT_FLYING_AWAY ? phase : BAT_APPROACH;
    ReadFiniteVector(m_flyDir, runtime, "FlyDir");
    ReadFiniteFloat(m_linearVelocity, runtime, "LinearVelocity");
    ReadFiniteVector(m_flyingAwayOrigin, runtime, "FlyingAwayOrigin");
    ReadFiniteFloat(m_heightOverPlayer, runtime, "HeightOverPlayer");
    ReadFiniteFloat(m_distanceToHide, runtime, "DistanceToHide");
    ReadFiniteVector(m_prevPos, runtime, "PrevPos");
}

}  // namespace ai
