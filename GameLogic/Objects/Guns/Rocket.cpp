// Rocket: its record, the flight step with homing and the swept box, the explosion and the
// saved state.
#include "GameLogic/Objects/Guns/Rocket.h"

#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Guns/RocketPrototypeInfo.h"

#include <algorithm>
#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Flies a rocket by setting its position itself in each update, until the flight time runs out and
// physics takes over. Update advances speed and time, lets HomeOnTarget turn the rocket along an
// arc, spends the rest of the frame on a straight move through SweepTo, and has CheckTurnBack
// compare the nose before and after. These steps share m_targetId: INVALID_ID means no homing, and
// no flight step sets a new target once one is dropped. The saved state carries what the flight
// changes, while top speed and turning radius come from the prototype again.
tkx::Class Rocket::s_class = {"Rocket", sizeof(Rocket), &CannotCreateDirectly, &Shell::StaticClass};

namespace {

constexpr int kStandAction = 1;
constexpr int kDeathAction = 8;
// The inherited velocity stays whole for this long, then fades by kInheritedFade a second.
constexpr float kInheritedHold = 1.0f;
constexpr float kInheritedFade = 20.0f;
// Below this squared cross product the target is straight ahead or behind.
constexpr float kParallelAxisSq = 0.0003f;
// A squared distance: at 0.1 or nearer the rocket no longer steers and flies straight on.
constexpr float kClosestTargetSq = 0.01f;
// In radians, a little over one degree; smaller corrections are not made.
constexpr float kSmallestTurn = 0.02f;
// Keeps HomeOnTarget from dividing by a speed of zero.
constexpr float kSmallestSpeed = 1e-6f;
// The dot product with the launch direction below which the nose has turned back.
constexpr float kTurnBackDot = -0.8f;

CVector Unit(const CVector& v)
{
    // The epsilon under the root avoids a division by zero, so a zero vector stays zero.
    return v * (1.0f / std::sqrt(v.LengthSq() + CVector::kNormalizeEpsilon));
}

// The target's anti-missile radius when it carries the property.
bool FindAntiMissileRadius(const Obj& target, float& radius)
{
    const int id = target.GetPropertyId("GadgetAntiMissileRadius");
    tkx::AIParam value;
    if (id == -1 || !target.GetPropertyByIndex(id, value))
        return false;
    radius = value.AsFloat();
    return true;
}

}  // namespace

bool RocketPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!ShellPrototypeInfo::LoadFromXml(file, node))
        return false;
    // SweepTo stretches the first geom as a box, so the body type is fixed here.
    SetBodyType(BODY_BOX);
    ReadFloatAttribute(m_topSpeed, node, "Velocity");
    ReadFloatAttribute(m_acceleration, node, "Acceleration");
    ReadFloatAttribute(m_minTurningRadius, node, "MinTurningRadius");
    ReadFloatAttribute(m_flyTime, node, "FlyTime");
    tkx::cmn::ReadXmlString(m_blastWavePrototypeName, node, "BlastWavePrototype");
    return true;
}

int RocketPrototypeInfo::ResolveParent()
{
    const int parent = ShellPrototypeInfo::ResolveParent();
    if (m_blastWavePrototypeName.IsEmpty())
        return parent;
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_blastWavePrototypeId = prototypes ? prototypes->GetPrototypeId(m_blastWavePrototypeName) : -1;
    // An unknown name is logged but does not fail the record: the id is -1 and the parent's result
    // is returned unchanged.
    if (m_blastWavePrototypeId == -1)
        tkx::LogLine(tkx::LOG_INFO, CStr("Unknown blast wave prototype name: ") + m_blastWavePrototypeName);
    return parent;
}

Obj* RocketPrototypeInfo::CreateObject() const
{
    return new Rocket(this);
}

// Both rated values start at zero. The flight time gains 1 a second, so it counts seconds, and its
// maximum is the fly time that IsSpent tests.
Rocket::Rocket(const RocketPrototypeInfo* prototype)
    : Shell(prototype),
      m_speed(0.0f, 0.0f, prototype->GetTopSpeed(), prototype->GetAcceleration()),
      m_flightTime(0.0f, 0.0f, prototype->GetFlyTime(), 1.0f),
      m_minTurningRadius(prototype->GetMinTurningRadius())
{
    Deactivate();
    RelinkToCollisionCells();
    SuspendCollision(false);
    SetNodeAction(kStandAction, true);
}

const RocketPrototypeInfo* Rocket::GetRocketPrototype() const
{
    return static_cast<const RocketPrototypeInfo*>(GetPrototypeInfo());
}

void Rocket::SetInitialVelocity(const CVector& velocity)
{
    m_inheritedSpeed = velocity.Length();
    m_inheritedDirection = m_inheritedSpeed > 0.001f ? velocity * (1.0f / m_inheritedSpeed) : CVector(0.0f, 0.0f, 0.0f);
}

void Rocket::Update(float dt, int updateKind)
{
    SimplePhysicObj::Update(dt, updateKind);
    // Tested before the time advances, so it catches a rocket that ran out in an earlier update.
    // Physics moves it now, and only its nose is turned along the fall.
    if (IsSpent()) {
        SetDirection(Unit(GetLinearVelocity()));
        return;
    }
    m_speed.Advance(dt);
    m_flightTime.Advance(dt);
    const CVector direction = GetDirection().Normalized();
    // The time ran out in this very update: the body enters the solver with its present speed
    // along the nose, so it flies on instead of dropping from rest.
    if (IsSpent()) {
        Activate();
        SetLinearVelocity(direction * m_speed.GetValue());
        SetNodeAction(kDeathAction, true);
        return;
    }
    // An inherited 30 m/s stays whole for the first second and is gone about 1.5 seconds later.
    if (m_flightTime.GetValue() > kInheritedHold)
        m_inheritedSpeed = std::max(0.0f, m_inheritedSpeed - kInheritedFade * dt);
    const CVector inherited = m_inheritedDirection * m_inheritedSpeed;
    const float turnTime = HomeOnTarget(direction, dt);
    const CVector newDirection = GetDirection();
    // Only the time left over from the arc is flown straight, while the inherited velocity acts
    // for the whole dt.
    SweepTo(GetPosition() + newDirection * (m_speed.GetValue() * (dt - turnTime)) + inherited * dt);
    CheckTurnBack(direction, newDirection.Normalized());
}

float Rocket::HomeOnTarget(const CVector& direction, float dt)
{
    // Looked up by id in each update, so a target that no longer exists just gives no turn.
    Obj* object = m_targetId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_targetId) : nullptr;
    if (!object || !object->IsKindOf(PhysicObj::StaticClass()))
        return 0.0f;
    CVector toTarget = static_cast<PhysicObj*>(object)->GetPosition() - GetPosition();
    float antiMissileRadius = 0.0f;
    // Compared as squares: a radius of 20 ends the homing once the squared distance is below 400.
    // The id is cleared, so moving away again does not bring the rocket back.
    if (FindAntiMissileRadius(*object, antiMissileRadius) &&
        antiMissileRadius * antiMissileRadius > toTarget.LengthSq()) {
        m_targetId = INVALID_ID;
        return 0.0f;
    }
    if (toTarget.LengthSq() <= kClosestTargetSq)
        return 0.0f;
    toTarget.Normalize();
    CVector axis = direction.Cross(toTarget);
    // For unit vectors this length is the sine of the angle, so below about 0.0173 there is no
    // usable turning axis. The substitute matters only for a target behind: straight ahead the
    // angle is under kSmallestTurn and the method returns before turning.
    const bool replacedAxis = axis.LengthSq() < kParallelAxisSq;
    if (replacedAxis)
        axis = direction.Cross(CVector(direction.x + 1000.0f, axis.y, axis.z)).Normalized();
    // Rounding can push the dot product past 1, where acos gives NaN; the clamp prevents that.
    const float angle = std::acos(std::clamp(toTarget.Dot(direction), -0.999999f, 0.999999f));
    const float speed = m_speed.GetValue();
    if (!(angle > kSmallestTurn) || !(speed > kSmallestSpeed))
        return 0.0f;
    if (replacedAxis)
        tkx::LogLine(tkx::LOG_INFO, "Changed normal!");
    // Speed over radius is the turning rate. At speed 50, radius 25 and dt 0.1 the limit is 0.2
    // radians, which takes the whole frame; a needed turn of 0.05 takes 0.025 seconds and leaves
    // 0.075 for the straight move.
    const float turn = std::min(angle, speed / m_minTurningRadius * dt);
    // Leads from the rocket to the middle of its turning circle, at right angles to both nose and
    // axis.
    const CVector centre = Unit(axis.Cross(direction)) * m_minTurningRadius;
    Quaternion q;
    q.FromAxisAngle(Unit(axis), turn);
    Quaternion rotation = q * GetRotation();
    // Repeated products drift away from unit length, so the rotation is scaled back after each
    // turn.
    const float norm = std::sqrt(Quaternion::Dot(rotation, rotation));
    rotation = norm > 0.0f ? rotation * (1.0f / norm) : Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    SetRotation(rotation);
    // Steps to the circle's middle and back out along the turned arm. The same q turned the nose,
    // so it stays tangent to the arc.
    SetPosition(GetPosition() + centre - q.Rotate(centre));
    return m_minTurningRadius / speed * turn;
}

void Rocket::SweepTo(const CVector& point)
{
    const RocketPrototypeInfo* prototype = GetRocketPrototype();
    GeomDescriptions descriptions = GetDescriptions();
    if (prototype && !descriptions.empty()) {
        const CVector size = prototype->GetSize();
        // With a box 1 long and a move of 4, length is 3: the box becomes 4 long and its middle
        // sits 1.5 behind the rocket, reaching from 3.5 behind to 0.5 ahead. The prototype's size
        // is the base, so the stretch does not add up over frames.
        const float length = std::max(0.0f, (point - GetPosition()).Length() - size.z);
        descriptions.front().position = CVector(0.0f, 0.0f, -length * 0.5f);
        descriptions.front().size = CVector(size.x, size.y, size.z + length);
        SetGeomDescriptions(descriptions);
    }
    // Must come last, as the length above is measured from the old position.
    SetPosition(point);
}

void Rocket::CheckTurnBack(const CVector& before, const CVector& after)
{
    const CVector launch = m_initialDirection;
    const bool turnedBack = launch.Dot(after) < kTurnBackDot;
    // Counts only the crossing: a nose that goes from -0.7 to -0.85 and stays there for many
    // frames adds one.
    if (turnedBack && launch.Dot(before) >= kTurnBackDot)
        ++m_turnBackCount;
    if ((m_withAngleLimit && turnedBack) || m_turnBackCount > 1)
        m_targetId = INVALID_ID;
}

void Rocket::Explode()
{
    const RocketPrototypeInfo* prototype = GetRocketPrototype();
    if (!prototype || !theObjects)
        return;
    const ObjId id = theObjects->CreateNewObject(prototype->GetBlastWavePrototypeId(), "", INVALID_ID, -1);
    Obj* object = theObjects->GetEntityByObjId(id);
    // Guards the cast below: without a blast wave object there is no explosion.
    if (!object || !object->IsKindOf(BlastWave::StaticClass()))
        return;
    auto* wave = static_cast<BlastWave*>(object);
    wave->SetShellId(GetId());
    wave->SetPosition(GetPosition());
    wave->SetSourceId(GetGunId());
    wave->SetBelong(GetBelong());
}

void Rocket::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Shell::SaveRuntimeToXml(file, runtime);
    WriteFloatAttribute(runtime, "Velocity", m_speed.GetValue());
    WriteFloatAttribute(runtime, "LifeTime", m_flightTime.GetValue());
    WriteVectorAttribute(runtime, CStr("InitialDirection"), m_initialDirection);
    WriteVectorAttribute(runtime, CStr("InitVelDir"), m_inheritedDirection);
    WriteFloatAttribute(runtime, "InitVelValue", m_inheritedSpeed);
    tkx::cmn::WriteXmlAttrInt(runtime, "TargetObjId", m_targetId);
    tkx::cmn::WriteXmlAttrInt(runtime, "WithAngleLimit", m_withAngleLimit ? 1 : 0);
    // Without this count, a rocket saved after its first swing back would be allowed another one
    // after loading.
    tkx::cmn::WriteXmlAttrInt(runtime, "NumCircles", m_turnBackCount);
}

void Rocket::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Shell::LoadRuntimeFromXml(file, runtime);
    // Starts from the present value and sets it only when the read succeeds, so a failed read
    // keeps what the rocket had.
    float value = m_speed.GetValue();
    if (ReadFiniteFloat(value, runtime, "Velocity"))
        m_speed.Value().Set(value);
    value = m_flightTime.GetValue();
    if (ReadFiniteFloat(value, runtime, "LifeTime"))
        m_flightTime.Value().Set(value);
    ReadFiniteVector(m_initialDirection, runtime, "InitialDirection");
    ReadFiniteVector(m_inheritedDirection, runtime, "InitVelDir");
    ReadFiniteFloat(m_inheritedSpeed, runtime, "InitVelValue");
    ReadIntAttribute(m_targetId, runtime, "TargetObjId");
    tkx::cmn::ReadXmlBool(m_withAngleLimit, runtime, "WithAngleLimit");
    ReadIntAttribute(m_turnBackCount, runtime, "NumCircles");
}

}  // namespace ai
