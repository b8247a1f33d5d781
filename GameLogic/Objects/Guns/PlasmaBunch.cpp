// PlasmaBunch: its record, the accelerating flight, the growing sphere, the hits and the saved
// state.
#include "GameLogic/Objects/Guns/PlasmaBunch.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/PlasmaBunchPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>

namespace ai {

// Flies a shell in a straight line at a speed that changes with time, moving it by its own flight
// point and not by the physics body. Update advances speed and flight time, then fits the body to
// the step: a sphere grows with age, while a box is stretched over the path. The prototype's bunch
// type decides in OnHit what a hit does. Speed and time flown are saved, and the sphere's radius
// follows from the latter.
tkx::Class PlasmaBunch::s_class = {"PlasmaBunch", sizeof(PlasmaBunch), &CannotCreateDirectly, &Shell::StaticClass};

namespace {

constexpr float kTopSpeed = 1000.0f;

}  // namespace

bool PlasmaBunchPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ShellPrototypeInfo::LoadFromXml(file, node))
        return false;
    // A missing GeomType means a box without a message; an unknown word is logged and also becomes
    // a box.
    CStr geomType("box");
    tkx::cmn::ReadXmlString(geomType, node, "GeomType");
    if (geomType == "sphere") {
        SetBodyType(BODY_SPHERE);
    } else {
        if (geomType != "box")
            tkx::LogLine(tkx::LOG_INFO, CStr("incorrect geom type for prototype: ") + GetName());
        SetBodyType(BODY_BOX);
    }
    ReadFloatAttribute(m_dilationSpeed, node, "DilationSpeed");
    ReadFloatAttribute(m_startSpeed, node, "Velocity");
    ReadFloatAttribute(m_acceleration, node, "Acceleration");
    ReadFloatAttribute(m_flyTime, node, "FlyTime");
    tkx::cmn::ReadXmlString(m_blastWavePrototypeName, node, "BlastWavePrototype");
    ReadIntAttribute(m_bunchType, node, "PbType");
    return true;
}

int PlasmaBunchPrototypeInfo::ResolveParent()
{
    const int parent = ShellPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_blastWavePrototypeId = prototypes ? prototypes->GetPrototypeId(m_blastWavePrototypeName) : -1;
    return parent;
}

Obj* PlasmaBunchPrototypeInfo::CreateObject() const
{
    return new PlasmaBunch(this);
}

// Speed starts at the prototype's value, has 0 and kTopSpeed as its bounds and changes by the
// acceleration each second: from 20 with acceleration 30, it is 50 after one second.
PlasmaBunch::PlasmaBunch(const PlasmaBunchPrototypeInfo* prototype)
    : Shell(prototype),
      m_speed(prototype->GetStartSpeed(), 0.0f, kTopSpeed, prototype->GetAcceleration()),
      m_flightTime(0.0f, 0.0f, prototype->GetFlyTime(), 1.0f)
{
    PrepareOwnFlight();
}

const PlasmaBunchPrototypeInfo* PlasmaBunch::GetBunchPrototype() const
{
    return static_cast<const PlasmaBunchPrototypeInfo*>(GetPrototypeInfo());
}

void PlasmaBunch::AddSpeed(float speed)
{
    m_speed.Value().Set(m_speed.GetValue() + speed);
}

bool PlasmaBunch::IsSphere() const
{
    // The check for descriptions guards the front() calls of GetSphereRadius and SetSphereRadius;
    // the latter does not test for itself, so call it only when this is true.
    return GetBunchPrototype()->GetBodyType() == BODY_SPHERE && !GetDescriptions().empty();
}

float PlasmaBunch::GetSphereRadius() const
{
    return IsSphere() ? GetDescriptions().front().radius : 0.0f;
}

void PlasmaBunch::SetSphereRadius(float radius)
{
    // Works on a copy and hands the whole set back; only the first description changes.
    GeomDescriptions descriptions = GetDescriptions();
    descriptions.front().radius = radius;
    SetGeomDescriptions(descriptions);
}

void PlasmaBunch::Update(float dt, int updateKind)
{
    Shell::Update(dt, updateKind);
    m_speed.Advance(dt);
    m_flightTime.Advance(dt);
    if (m_flightTime.GetValue() >= m_flightTime.GetMax()) {
        Remove();
        return;
    }
    const float speed = m_speed.GetValue();
    // The flight point is taken at the first update and not in the constructor, so the launcher
    // can still place the bunch after making it. From then on it carries the path, and shifts of
    // the body by physics do not add to it.
    if (!m_flying) {
        m_flightPoint = GetPosition();
        m_flying = true;
    }
    const CVector target = m_flightPoint + GetDirection() * (dt * speed);
    const PlasmaBunchPrototypeInfo* prototype = GetBunchPrototype();
    // The radius comes from the total time flown, not from the last one: with radius 0.5, dilation
    // speed 2 and 1.5 seconds flown it is 3.5.
    if (IsSphere())
        SetSphereRadius(prototype->GetDilationSpeed() * m_flightTime.GetValue() + prototype->GetRadius());
    else
        StretchBoxOverPath((target - m_flightPoint).Length());
    // The body keeps the flight's velocity (hits and the physics step see it), not the one gravity
    // gave it.
    SetLinearVelocity(GetDirection() * speed);
    m_flightPoint = target;
    SetPosition(target);
}

void PlasmaBunch::OnHit(Obj* target, Obj* part, dContact* contacts)
{
    switch (GetBunchPrototype()->GetBunchType()) {
    case PB_DAMAGING:
        Shell::OnHit(target, part, contacts);
        return;
    case PB_STOPPING:
        if (target && target->IsKindOf(Vehicle::StaticClass())) {
            auto* vehicle = static_cast<Vehicle*>(target);
            // An impulse of minus mass times velocity cancels the vehicle's linear motion: 1000
            // moving at 20 gets -20000 and stops. Targets other than vehicles are unaffected.
            vehicle->AddImpulse(vehicle->GetLinearVelocity() * -vehicle->GetMass());
        }
        return;
    // Other PbType values make hits without effect.
    default:
        return;
    }
}

void PlasmaBunch::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Shell::SaveRuntimeToXml(file, runtime);
    // The current speed, not the prototype's starting one, so a loaded bunch goes on accelerating
    // from where it was.
    WriteFloatAttribute(runtime, "Velocity", m_speed.GetValue());
    WriteFloatAttribute(runtime, "LifeTime", m_flightTime.GetValue());
}

void PlasmaBunch::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Shell::LoadRuntimeFromXml(file, runtime);
    float value = m_speed.GetValue();
    if (ReadFiniteFloat(value, runtime, "Velocity"))
        m_speed.Value().Set(value);
    // The variable is shared by both reads, so it is filled afresh before the second.
    value = m_flightTime.GetValue();
    if (ReadFiniteFloat(value, runtime, "LifeTime"))
        m_flightTime.Value().Set(value);
}

}  // namespace ai
