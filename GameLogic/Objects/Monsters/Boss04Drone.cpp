// Boss04Drone: its record, the flight along its own path, the turn to the player, the attack,
// the death, the damage and the saved state.
#include "GameLogic/Objects/Monsters/Boss04Drone.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Monsters/Boss04DronePrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossFlyPath.h"
#include "GameLogic/Objects/Monsters/BossPartDamage.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

#include <cmath>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

constexpr const char* kDroneMainSlot = "MAIN";
constexpr float kDroneAimTolerance = 0.02f;
// Added under the square root in TurnToPlayer so the divisor stays above zero: with drone and
// vehicle at the same point the length is about 0.000345 and the direction comes out as a zero
// vector, not a NaN.
constexpr float kDroneDirectionEpsilon = 1.1920929e-7f;

int SetCustomControl(ScriptContext& context)
{
    static_cast<Boss04Drone*>(context.GetObject(0, "Boss04Drone"))->SetCustomControl(context.GetBool(1));
    return 1;
}

// The row of nulls closes the table, so a new method goes above it.
const ScriptMethod kBoss04DroneScriptMethods[] = {
    {"SetCustomControl", SCRIPT_METHOD_CONTEXT, {SetCustomControl}, 0, "void", "bool customControl",
     "Sets custom control on drone"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// Null when no live player vehicle exists or when it is not a PhysicObj; Update then skips the
// turn but still calls the gun helpers with the null target.
const PhysicObj* DronePlayerVehicle()
{
    Obj* vehicle = GetLivePlayerVehicle();
    return vehicle && vehicle->IsKindOf(PhysicObj::StaticClass()) ? static_cast<const PhysicObj*>(vehicle) : nullptr;
}

}  // namespace

tkx::Class Boss04Drone::s_class = {"Boss04Drone", sizeof(Boss04Drone), &CannotCreateDirectly,
                                   &ComplexPhysicObj::StaticClass, -1, kBoss04DroneScriptMethods};

bool Boss04DronePrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!ComplexPhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFiniteFloat(m_maxLinearVelocity, node, "MaxLinearVelocity");
    return true;
}

Obj* Boss04DronePrototypeInfo::CreateObject() const
{
    return new Boss04Drone(this);
}

Boss04Drone::Boss04Drone(const Boss04DronePrototypeInfo* prototype) : ComplexPhysicObj(prototype) {}

// Asserts and returns null, so a caller must not count on getting a copy.
Object* Boss04Drone::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const Boss04DronePrototypeInfo* Boss04Drone::GetDronePrototype() const
{
    // The cast holds because the constructor takes no other kind of prototype.
    return static_cast<const Boss04DronePrototypeInfo*>(GetPrototypeInfo());
}

// Restarts even when the name is unchanged, so calling it again sends the drone into the path anew
// from its present position.
void Boss04Drone::SetFlyPath(const CStr& name)
{
    m_flyPathName = name;
    RestartFlyPath();
}

void Boss04Drone::RestartFlyPath()
{
    const Boss04DronePrototypeInfo* prototype = GetDronePrototype();
    m_currentFlyPath = MakeOwnFlyPath(m_flyPathName, GetPosition(), GetRotation(),
                                      prototype ? prototype->GetMaxLinearVelocity() : 0.0f);
    m_currentFlyTime = 0.0f;
}

void Boss04Drone::PostBuild()
{
    ComplexPhysicObj::PostBuild();
    SetGravity(false);
}

// The order of the tests matters: the "MAIN" check comes before the custom control check, so a
// drone steered by a script still dies when that part is worn out. Flying precedes turning because
// the direction to the player is taken from the position just set.
void Boss04Drone::Update(float dt, int updateKind)
{
    ComplexPhysicObj::Update(dt, updateKind);
    if (!IsAlive())
        return;
    VehiclePart* main = FindPart(kDroneMainSlot);
    if (!tkx::Assert(main != nullptr, "theGun"))
        return;
    if (main->GetDurability().GetValue() == main->GetDurability().GetMin()) {
        Die(*main);
        return;
    }
    if (m_customControl)
        return;
    FlyAlongPath(dt);
    const PhysicObj* vehicle = DronePlayerVehicle();
    if (vehicle)
        TurnToPlayer(*vehicle);
    if (IGunHelpers* guns = GetObjServices().gunHelpers)
        guns->AttackTarget(this, true, dt, const_cast<PhysicObj*>(vehicle), kDroneAimTolerance);
}

// The skin changes while "MAIN" is still attached, so the part that breaks off shows it too.
// Removal comes last, and Update returns straight after this call.
void Boss04Drone::Die(VehiclePart& main)
{
    SelectLastSkin();
    BreakOffPart(&main, 0.0f, true);
    Remove();
}

void Boss04Drone::FlyAlongPath(float dt)
{
    // Cleared at each call, before the path test, so a drone without a path is also kept from
    // drifting on leftover velocity.
    SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
    SetAngularVelocity(CVector(0.0f, 0.0f, 0.0f));
    if (!m_currentFlyPath)
        return;
    // The outputs start from the present pose. Just the position is used afterwards: the path's
    // rotation and zoom are dropped, since the facing comes from TurnToPlayer.
    CVector position = GetPosition();
    Quaternion rotation = GetRotation();
    float zoom = 1.0f;
    m_currentFlyPath->Evaluate(m_currentFlyTime, position, rotation, zoom);
    SetPosition(position);
    // Time advances after the placement, so a restarted path is first evaluated at time 0. Time
    // past the end is not carried over: with a full time of 5.0, going from 4.99 by 0.03 gives
    // 5.02, and the restart sets 0, not 0.02.
    m_currentFlyTime += dt;
    if (m_currentFlyTime >= m_currentFlyPath->m_fullTime)
        RestartFlyPath();
}

void Boss04Drone::TurnToPlayer(const PhysicObj& vehicle)
{
    const CVector d = vehicle.GetPosition() - GetPosition();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + kDroneDirectionEpsilon);
    SetDirection(d / length);
}

void Boss04Drone::TakeDamage(const DamageInfo& damage)
{
    // Recorded before the part lookup, so a hit that matches no part still updates the last damage
    // source.
    SetLastDamageSource(damage.source);
    VehiclePart* part = FindDamagedPart(*this, damage);
    if (!part)
        return;
    SubtractPartDurability(*part, damage);
    if (IsEnabled() && damage.damageType != DT_WATER)
        ShowPartHit(*part, damage);
}

void Boss04Drone::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("FlyPathName", m_flyPathName.c_str());
    WriteFloatAttribute(runtime, "CurrentFlyTime", m_currentFlyTime);
    runtime->SetAttribute("CustomControl", m_customControl ? "1" : "0");
    // The absence of the child element is how a drone without a path is stored; loading then
    // leaves the path member as it is.
    if (!m_currentFlyPath)
        return;
    ref_ptr<XmlNode> path = NewElement(file, "CurrentFlyPath");
    m_currentFlyPath->WriteToXmlNode(file, path.get());
    runtime->AppendChild(path.get());
}

void Boss04Drone::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::LoadRuntimeFromXml(file, runtime);
    // Assigned directly and not through SetFlyPath, which would build a fresh path from the
    // present position and reset the time along it. The saved time and the saved path copy are
    // read below instead.
    if (const char* name = runtime->GetAttribute("FlyPathName"))
        m_flyPathName = CStr(name);
    ReadFiniteFloat(m_currentFlyTime, runtime, "CurrentFlyTime");
    tkx::cmn::ReadXmlBool(m_customControl, runtime, "CustomControl");
    ref_ptr<XmlNode> path = FirstChildElement(file, runtime, "CurrentFlyPath");
    if (path->IsNull())
        return;
    // Read into a local first, so that a broken element is logged and leaves the current path
    // untouched.
    CameraPath loaded;
    if (loaded.ReadFromXmlNode(file, path.get()))
        m_currentFlyPath = loaded;
    else
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: broken CurrentFlyPath of ") + Describe());
}

}  // namespace ai
