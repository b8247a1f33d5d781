// ObjPrefab: its prototype record, the making of its members and team, and the group's moves.
#include "GameLogic/Objects/Base/ObjPrefab.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjPrefabPrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Placement.h"

namespace ai {

namespace {

constexpr const char* kTeamPrototype = "settlementTeam";
// Classes the prefab treats apart, known by name: the team's class is not built in every game.
constexpr const char* kVehicleClass = "Vehicle";
constexpr const char* kTeamClass = "Team";

}  // namespace

// The constructor needs a prototype record, so prefabs are made by
// ObjPrefabPrototypeInfo::CreateObject and not through this class record.
tkx::Class ObjPrefab::s_class = {"ObjPrefab", sizeof(ObjPrefab), &CannotCreateDirectly,
                                 &SimplePhysicObj::StaticClass};

ObjPrefabPrototypeInfo::ObjPrefabPrototypeInfo()
{
    m_isUpdating = false;
    SetBodyType(BODY_BOX);
}

// A prototype without ObjInfos is valid and makes a prefab with no members. An info without a
// prototype name is logged and dropped, while the rest of the record still loads.
bool ObjPrefabPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    m_objInfos.clear();
    ref_ptr<tkx::cmn::XmlNode> infos = FirstChildElement(file, node, "ObjInfos");
    if (infos->IsNull())
        return true;
    ForEachChildElement(file, infos.get(), "ObjInfo", [&](tkx::cmn::XmlNode* element) {
        ObjInfo info;
        tkx::cmn::ReadXmlString(info.prototype, element, "Prototype");
        if (info.prototype.IsEmpty()) {
            tkx::LogLine(tkx::LOG_ERROR, "Error reading prototype '" + m_name + "': invalid object info");
            return;
        }
        ReadFiniteVector(info.relPos, element, "RelPos");
        ReadRotationAttribute(info.relRot, element, "RelRot");
        tkx::cmn::ReadXmlString(info.modelName, element, "ModelName");
        ReadFloatAttribute(info.scale, element, "Scale");
        m_objInfos.push_back(info);
    });
    return true;
}

int ObjPrefabPrototypeInfo::ResolveParent()
{
    const int parentId = SimplePhysicObjPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    // Infos hold prototype names from loading, and the ids that CreateMember uses are filled in
    // only here. Without a prototype manager every id becomes -1.
    for (ObjInfo& info : m_objInfos)
        info.prototypeId = prototypes ? prototypes->GetPrototypeId(info.prototype) : -1;
    return parentId;
}

Obj* ObjPrefabPrototypeInfo::CreateObject() const
{
    return new ObjPrefab(this);
}

ObjPrefab::ObjPrefab(const ObjPrefabPrototypeInfo* prototype) : SimplePhysicObj(prototype)
{
    Deactivate();
    SuspendCollision(true);
}

ObjPrefab::~ObjPrefab() = default;

const ObjPrefabPrototypeInfo* ObjPrefab::GetPrefabPrototype() const
{
    // The cast holds because the constructor accepts no other kind of prototype.
    return static_cast<const ObjPrefabPrototypeInfo*>(GetPrototypeInfo());
}

void ObjPrefab::Remove()
{
    SimplePhysicObj::Remove();
    // Removal only marks: the sets stay as they are until the container deletes the members.
    for (Obj* member : m_physicMembers)
        member->Remove();
    for (Obj* member : m_otherMembers)
        member->Remove();
    if (m_team)
        m_team->Remove();
}

// Sorts a child by class into the team pointer or one of the two member sets, which the moves and
// Remove rely on later. Members are also kept in the base class's list of children.
bool ObjPrefab::AddChild(Obj* child)
{
    if (!child)
        return Obj::AddChild(child);
    // Tested before the general physical case, since a vehicle is a physical object too and would
    // otherwise become a plain member even when there is a team.
    if (child->IsKindOf(kVehicleClass)) {
        AddVehicleToTeam(child);
        return true;
    }
    child->SetParent(GetId(), false);
    Obj::AddChild(child);
    if (child->IsKindOf(kTeamClass))
        m_team = child;
    else if (child->IsKindOf(PhysicObj::StaticClass()))
        m_physicMembers.insert(child);
    else
        m_otherMembers.insert(child);
    return true;
}

// Picks the place to look by the same class tests as AddChild, so the two must be changed
// together. The parent is cleared only when the child was really held here: a vehicle that already
// belongs to the team keeps its parent.
bool ObjPrefab::RemoveChild(Obj* child)
{
    if (!child)
        return false;
    Obj::RemoveChild(child);
    bool erased = false;
    if (child->IsKindOf(kTeamClass)) {
        erased = child == m_team;
        if (erased)
            m_team = nullptr;
    } else if (child->IsKindOf(PhysicObj::StaticClass())) {
        erased = m_physicMembers.erase(child) != 0;
    } else {
        erased = m_otherMembers.erase(child) != 0;
    }
    if (erased)
        child->SetParent(INVALID_ID, false);
    return erased;
}

void ObjPrefab::AddVehicleToTeam(Obj* vehicle)
{
    if (m_team) {
        m_team->AddChild(vehicle);
        return;
    }
    // Ids are kept, not pointers, so a vehicle deleted while it waits is simply not found later.
    // It also joins the physical members, so it moves with the prefab in the meantime.
    m_pendingVehicles.push_back(vehicle->GetId());
    vehicle->SetParent(GetId(), false);
    Obj::AddChild(vehicle);
    m_physicMembers.insert(vehicle);
}

void ObjPrefab::CreateTeam()
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!prototypes || !theObjects)
        return;
    const CStr name = GetName() + "_Team";
    const ObjId id = theObjects->CreateNewObject(prototypes->GetPrototypeId(CStr(kTeamPrototype)), name.c_str(),
                                                 INVALID_ID, GetBelong());
    if (Obj* team = theObjects->GetEntityByObjId(id))
        AddChild(team);
}

bool ObjPrefab::EnsureTeam()
{
    if (!m_team)
        CreateTeam();
    if (!m_team)
        tkx::LogLine(tkx::LOG_ERROR, "Error: couldn't create team for " + Describe());
    return m_team != nullptr;
}

void ObjPrefab::OnCreate()
{
    // The team comes first so that vehicles created below go straight to it and don't have to wait
    // for Build.
    EnsureTeam();
    const ObjPrefabPrototypeInfo* prototype = GetPrefabPrototype();
    if (!prototype)
        return;
    int number = 1;
    for (const ObjInfo& info : prototype->GetObjInfos())
        CreateMember(number++, info);
}

void ObjPrefab::CreateMember(int number, const ObjInfo& info)
{
    const CStr name = GetName() + "_Child" + CStr(number);
    // Created without a parent, because adoption below has to go through the prefab's own sorting.
    Obj* member = theObjects->GetEntityByObjId(theObjects->CreateNewObject(info.prototypeId, name.c_str(), INVALID_ID, -1));
    if (!member)
        return;
    const bool vehicle = member->IsKindOf(kVehicleClass);
    if (vehicle)
        AddVehicleToTeam(member);
    else
        AddChild(member);
    if (member->IsKindOf(PhysicObj::StaticClass())) {
        auto* physical = static_cast<PhysicObj*>(member);
        const Quaternion rotation = GetRotation();
        // The info's placement is relative to the prefab, so its rotation is applied after the
        // prefab's, and its offset is turned by the prefab's rotation before being added to the
        // position.
        physical->SetRotation(rotation * info.relRot);
        const CVector placed = GetPosition() + rotation.Rotate(info.relPos);
        IPassingVehicle* grounded = vehicle ? AsPassingVehicle(member) : nullptr;
        if (grounded)
            grounded->SetGamePositionOnGround(placed);
        else
            physical->SetPosition(placed);
    }
    // The scale counts only together with a model name: an info without one leaves both the
    // member's model and its scale alone.
    if (info.modelName.IsEmpty())
        return;
    if (member->IsKindOf(DummyObject::StaticClass()))
        static_cast<DummyObject*>(member)->ChangeModel(info.modelName);
    if (member->IsKindOf(SimplePhysicObj::StaticClass()))
        static_cast<SimplePhysicObj*>(member)->SetScale(info.scale, true);
}

// A removed prefab (a barricade that lost its roll is built with the rest of its file) makes no
// team that would outlive it.
void ObjPrefab::Build()
{
    SimplePhysicObj::Build();
    if (GetFlags() & OF_REMOVED)
        return;
    // A team that came back through AddChild is kept, and a new one is made only when there is
    // none. The hand-over needs m_team and so runs only on success.
    if (EnsureTeam())
        HandPendingVehiclesToTeam();
}

void ObjPrefab::HandPendingVehiclesToTeam()
{
    tkx::Vector<ObjId> pending;
    // The list is emptied before the loop, so each waiting vehicle is handed over once and a later
    // Build doesn't meet it again.
    pending.swap(m_pendingVehicles);
    for (const ObjId id : pending) {
        Obj* vehicle = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
        if (!vehicle)
            continue;
        // Has to precede the team's AddChild. It takes the vehicle out of the physical members,
        // where SetPosition would move it a second time, and it clears the parent, which must not
        // happen after the team has taken it.
        RemoveChild(vehicle);
        m_team->AddChild(vehicle);
    }
}

tkx::Vector<PhysicObj*> ObjPrefab::GetTeamVehicles() const
{
    tkx::Vector<PhysicObj*> vehicles;
    // The cast below relies on every class of kind "Vehicle" deriving from PhysicObj.
    if (m_team)
        for (const auto& [id, child] : m_team->GetChildren())
            if (child->IsKindOf(kVehicleClass))
                vehicles.push_back(static_cast<PhysicObj*>(child));
    return vehicles;
}

void ObjPrefab::_SetPosition(const CVector& position)
{
    SimplePhysicObj::_SetPosition(GetGroundPosition(position, false, 0, false));
}

void ObjPrefab::SetPosition(const CVector& position)
{
    const CVector before = GetPosition();
    _SetPosition(position);
    // Measured after the prefab has been put on the terrain, not taken from the request. Going
    // from height 10 to a point at height 50 over terrain at height 12 raises the members by 2,
    // not by 40.
    const CVector displacement = GetPosition() - before;
    for (Obj* member : m_physicMembers) {
        auto* physical = static_cast<PhysicObj*>(member);
        physical->SetPosition(physical->GetPosition() + displacement);
    }
    for (PhysicObj* vehicle : GetTeamVehicles()) {
        vehicle->SetPosition(vehicle->GetPosition() + displacement);
        if (IPassingVehicle* grounded = AsPassingVehicle(vehicle))
            grounded->SetGamePositionOnGround(vehicle->GetPosition());
    }
}

void ObjPrefab::SetRotation(const Quaternion& rotation)
{
    // The turn that leads from the old rotation to the new one, so it must be taken before
    // _SetRotation. From 30 to 90 degrees about one axis it is 60 degrees, and each member turns
    // by that much and keeps its own offset from the prefab.
    const Quaternion change = rotation * GetRotation().GetInverse();
    _SetRotation(rotation);
    const CVector centre = GetPosition();
    auto turn = [&](PhysicObj* physical) {
        // The offset from the prefab is turned, not the world position, so members circle the
        // prefab and keep their distance from it.
        physical->SetPosition(centre + change.Rotate(physical->GetPosition() - centre));
        physical->SetRotation(change * physical->GetRotation());
    };
    for (Obj* member : m_physicMembers)
        turn(static_cast<PhysicObj*>(member));
    for (PhysicObj* vehicle : GetTeamVehicles())
        turn(vehicle);
}

}  // namespace ai
