/*
 * Holds what the role kinds share: the ids of vehicle, target and team, the check made each frame,
 * firing, subscribing to events and saving. Objects are looked up by id on each use, so a role
 * never holds a pointer to something that may have gone. Derived kinds run Update first and act
 * only when it returns true.
 */
#include "GameLogic/Roles/VehicleRole.h"

#include "Core/Assert.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class VehicleRole::s_class = {"VehicleRole", sizeof(VehicleRole), &CannotCreateDirectly, &Obj::StaticClass};

namespace {

// Gives null for the invalid id and also while there is no object container, so callers need only
// one test.
Obj* ObjectById(ObjId id)
{
    return id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

// Present, neither dead nor removed, and in no repository.
bool IsInPlay(const Obj* obj)
{
    return obj && obj->IsAlive();
}

}  // namespace

VehicleRole::VehicleRole(const VehicleRolePrototypeInfo* prototype) : Obj(prototype) {}

VehicleRole::~VehicleRole() = default;

Object* VehicleRole::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const PrototypeInfo* VehicleRole::GetPrototypeInfo() const
{
    return GetRolePrototype();
}

const VehicleRolePrototypeInfo* VehicleRole::GetRolePrototype() const
{
    // The prototype id is an index into the manager's table, hence the range check. The cast gives
    // null if the record there belongs to something other than a role.
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int id = GetPrototypeId();
    if (!prototypes || id < 0 || id >= prototypes->GetCount())
        return nullptr;
    return dynamic_cast<const VehicleRolePrototypeInfo*>(prototypes->GetPrototypeInfo(id));
}

Vehicle* VehicleRole::GetVehicle() const
{
    // The kind is checked before the static cast, because an id alone does not tell what object it
    // leads to.
    Obj* obj = ObjectById(m_vehicleId);
    return obj && obj->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(obj) : nullptr;
}

Obj* VehicleRole::GetTarget()
{
    return ObjectById(m_targetId);
}

Obj* VehicleRole::GetTargetTeam()
{
    return ObjectById(m_targetTeamId);
}

void VehicleRole::SetTarget(Obj* target)
{
    // A null target clears the id, and GetTarget then gives null as well.
    m_targetId = target ? target->GetId() : INVALID_ID;
}

void VehicleRole::SetTargetTeam(Obj* team)
{
    m_targetTeamId = team ? team->GetId() : INVALID_ID;
}

bool VehicleRole::Update(float)
{
    Vehicle* vehicle = GetVehicle();
    // The vehicle is tested first because the code below calls it without another check.
    if (!IsInPlay(vehicle))
        return false;
    const Obj* target = GetTarget();
    if (IsInPlay(target) && target->IsEnemy(vehicle))
        return true;
    // Both statuses are cleared on each frame in which the target fails the test, not only on the
    // first.
    vehicle->SetMoveStatus(0);
    vehicle->SetAttackStatus(0);
    return false;
}

void VehicleRole::Fire(Vehicle* vehicle, float dt)
{
    // The vehicle must not be null here, while the target may be and is passed on as it is.
    vehicle->FireInBursts(true, dt, GetTarget());
}

void VehicleRole::PostSubscription(ObjId publisher, int eventId) const
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent event;
    event.m_eventId = GE_SUBSCRIBE;
    event.m_recipient = publisher;
    // The role names itself as the sender, and the event it wants travels in the first parameter.
    // Without an event queue the request is dropped silently.
    event.m_sender = GetId();
    event.m_frameDelay = 0;
    event.m_param1 = tkx::AIParam(eventId);
    queue->AddEvent(event);
}

void VehicleRole::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("VehicleId", FormatStr("%d", int(m_vehicleId)).c_str());
    runtime->SetAttribute("TargetPhysicObj", FormatStr("%d", int(m_targetId)).c_str());
    runtime->SetAttribute("TargetTeam", FormatStr("%d", int(m_targetTeamId)).c_str());
}

void VehicleRole::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    if (!runtime || runtime->IsNull())
        return;
    // An attribute that is absent leaves its field unchanged. Only numbers are restored here, so
    // the objects they refer to may be loaded later than the role.
    for (auto [field, key] : {std::pair{&m_vehicleId, "VehicleId"}, std::pair{&m_targetId, "TargetPhysicObj"},
                              std::pair{&m_targetTeamId, "TargetTeam"}}) {
        int value = *field;
        if (ReadIntAttribute(value, runtime, key))
            *field = value;
    }
}

}  // namespace ai
