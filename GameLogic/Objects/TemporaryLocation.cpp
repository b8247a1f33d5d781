// TemporaryLocation and its kinds: the records, the wait, the active time and the removal, the
// counters of the vehicles inside and the saved timer.
#include "GameLogic/Objects/TemporaryLocation.h"

#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/TemporaryLocationPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

tkx::Class TemporaryLocation::s_class = {"TemporaryLocation", sizeof(TemporaryLocation), &CannotCreateDirectly,
                                         &Location::StaticClass};
tkx::Class EngineOilLocation::s_class = {"EngineOilLocation", sizeof(EngineOilLocation), &CannotCreateDirectly,
                                         &TemporaryLocation::StaticClass};
tkx::Class SmokeScreenLocation::s_class = {"SmokeScreenLocation", sizeof(SmokeScreenLocation), &CannotCreateDirectly,
                                           &TemporaryLocation::StaticClass};
tkx::Class NailLocation::s_class = {"NailLocation", sizeof(NailLocation), &CannotCreateDirectly,
                                    &TemporaryLocation::StaticClass};

bool TemporaryLocationPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!LocationPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFiniteFloat(m_timeToLive, node, "TTL");
    ReadFiniteFloat(m_activateTime, node, "ActivateTime");
    tkx::cmn::ReadXmlString(m_effect, node, "Effect");
    return true;
}

Obj* EngineOilLocationPrototypeInfo::CreateObject() const
{
    return new EngineOilLocation(this);
}

Obj* SmokeScreenLocationPrototypeInfo::CreateObject() const
{
    return new SmokeScreenLocation(this);
}

Obj* NailLocationPrototypeInfo::CreateObject() const
{
    return new NailLocation(this);
}

TemporaryLocation::TemporaryLocation(const TemporaryLocationPrototypeInfo* prototype) : Location(prototype)
{
    // Matches the initial state TLS_WAITING: the switch and the state have to change together, as
    // ActivateZone and LoadRuntimeFromXml do.
    SetActive(false);
}

const TemporaryLocationPrototypeInfo* TemporaryLocation::GetTemporaryPrototype() const
{
    // The cast relies on the constructor, which accepts only a prototype of this type.
    return static_cast<const TemporaryLocationPrototypeInfo*>(GetPrototypeInfo());
}

// One timer serves both states, since ActivateZone sets it back to 0. With ActivateTime 2 and TTL
// 10 the zone switches on just after 2 seconds and is removed just after 12.
void TemporaryLocation::Update(float dt, int updateKind)
{
    Location::Update(dt, updateKind);
    const TemporaryLocationPrototypeInfo* prototype = GetTemporaryPrototype();
    if (!prototype || !IsAlive())
        return;
    m_timer += dt;
    // At most one change happens per update. With ActivateTime 1 and TTL 2, a single step of 5
    // seconds only activates the zone; the surplus 4 seconds are dropped and the full TTL still
    // follows.
    if (m_state == TLS_WAITING && m_timer > prototype->GetActivateTime())
        ActivateZone();
    else if (m_state == TLS_ACTIVE && m_timer > prototype->GetTimeToLive())
        Remove();
}

bool TemporaryLocation::ActivateZone()
{
    // Without this reset the waiting time would be counted against TTL.
    m_timer = 0.0f;
    m_state = TLS_ACTIVE;
    SetActive(true);
    return true;
}

void TemporaryLocation::PlayEffect() const
{
    const TemporaryLocationPrototypeInfo* prototype = GetTemporaryPrototype();
    // A prototype without an effect name is valid and plays nothing.
    if (prototype && !prototype->GetEffect().IsEmpty())
        CreateOrientedEffect(prototype->GetEffect(), GetPosition(), GetRotation(), true, 1.0f);
}

void TemporaryLocation::OnObjectEnter(Obj* obj)
{
    // The kind check makes the cast below valid and keeps the kinds' handlers free of null and
    // type tests.
    if (obj && obj->IsKindOf(Vehicle::StaticClass()))
        OnVehicleEnter(static_cast<Vehicle&>(*obj));
}

void TemporaryLocation::OnObjectLeave(Obj* obj)
{
    if (obj && obj->IsKindOf(Vehicle::StaticClass()))
        OnVehicleLeave(static_cast<Vehicle&>(*obj));
}

void TemporaryLocation::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Location::SaveRuntimeToXml(file, runtime);
    // Three decimals keep the timer to the millisecond across a save.
    runtime->SetAttribute("TL", FormatStr("%.3f", m_timer).c_str());
    runtime->SetAttribute("TLState", FormatStr("%d", m_state).c_str());
}

// The zone is on exactly while active: a save without TLState waits again with its timer.
void TemporaryLocation::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Location::LoadRuntimeFromXml(file, runtime);
    ReadFiniteFloat(m_timer, runtime, "TL");
    int state = TLS_WAITING;
    ReadIntAttribute(state, runtime, "TLState");
    // Values outside the enum fall back to waiting, so a TLState of 7 loads as TLS_WAITING.
    m_state = state == TLS_ACTIVE ? TLS_ACTIVE : TLS_WAITING;
    // The constructor left the zone off, so an active one must be switched on again here.
    // ActivateZone would not do, because it would clear the timer just loaded.
    SetActive(m_state == TLS_ACTIVE);
}

void EngineOilLocation::OnVehicleEnter(Vehicle& vehicle)
{
    // A counter rather than a flag lets slicks overlap: a vehicle inside two of them stands at 2,
    // and leaving one still leaves it at 1. The smoke screen and the nails work the same way.
    vehicle.IncOnOilMode();
}

void EngineOilLocation::OnVehicleLeave(Vehicle& vehicle)
{
    vehicle.DecOnOilMode();
}

void SmokeScreenLocation::OnVehicleEnter(Vehicle& vehicle)
{
    vehicle.IncInSmokeScreenMode();
}

void SmokeScreenLocation::OnVehicleLeave(Vehicle& vehicle)
{
    vehicle.DecInSmokeScreenMode();
}

void NailLocation::OnVehicleEnter(Vehicle& vehicle)
{
    vehicle.IncStoppageMode();
}

void NailLocation::OnVehicleLeave(Vehicle& vehicle)
{
    vehicle.DecStoppageMode();
}

}  // namespace ai
