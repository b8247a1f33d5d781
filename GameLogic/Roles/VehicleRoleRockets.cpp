/*
 * Runs the rocket role as a small state machine over the squared distance to the target. The base
 * update moves the vehicle and calls Fire, and only then does Update call Advance, so a change of
 * state affects firing from the next frame on. m_mayStop means that a cycle of lock-on and volleys
 * is running, and m_canFire that a volley has started; two countdowns time them.
 */
#include "GameLogic/Roles/VehicleRoleRockets.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Roles/SimpleChaseTactics.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class VehicleRoleRockets::s_class = {"VehicleRoleRockets", sizeof(VehicleRoleRockets), &CannotCreateDirectly,
                                          &VehicleRoleSimpleMotion::StaticClass};

bool VehicleRoleRocketsPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!VehicleRolePrototypeInfo::LoadFromXml(file, node))
        return false;
    if (!node || node->IsNull())
        return true;
    ReadFloatAttribute(maxRadiusToStop, node, "MaxRadiusToStop");
    ReadFloatAttribute(minRadiusToStop, node, "MinRadiusToStop");
    ReadFloatAttribute(maxRadiusToStartMoving, node, "MaxRadiusToStartMoving");
    ReadFloatAttribute(minRadiusToStartMoving, node, "MinRadiusToStartMoving");
    ReadFloatAttribute(timeForLockUp, node, "TimeForLockUp");
    ReadFloatAttribute(timeToKeepFire, node, "TimeToKeepFire");
    return true;
}

Obj* VehicleRoleRocketsPrototypeInfo::CreateObject() const
{
    return new VehicleRoleRockets(this);
}

VehicleRoleRockets::VehicleRoleRockets(const VehicleRoleRocketsPrototypeInfo* prototype)
    : VehicleRoleSimpleMotion(prototype)
{
}

std::unique_ptr<ChaseTactics> VehicleRoleRockets::CreateChaseTactics(ObjId chaserId)
{
    const auto& prototype = KindRecordOf<VehicleRoleRocketsPrototypeInfo>(GetRolePrototype());
    return std::make_unique<ChaseTacticsBand>(GetTargetId(), chaserId, prototype.minRadiusToStop,
                                              prototype.maxRadiusToStop);
}

bool VehicleRoleRockets::Update(float dt)
{
    if (!VehicleRoleSimpleMotion::Update(dt))
        return false;
    Vehicle* vehicle = GetVehicle();
    Obj* target = GetTarget();
    // Without a vehicle or a physical target there is no distance to judge, so the timers stand
    // still while the role itself goes on.
    if (!vehicle || !target || !target->IsKindOf(PhysicObj::StaticClass()))
        return true;
    CVector centre;
    CVector targetCentre;
    vehicle->GetMassCenter(centre);
    static_cast<const PhysicObj*>(target)->GetMassCenter(targetCentre);
    Advance((centre - targetCentre).LengthSq(), dt);
    return true;
}

void VehicleRoleRockets::Advance(float distanceSq, float dt)
{
    const auto& prototype = KindRecordOf<VehicleRoleRocketsPrototypeInfo>(GetRolePrototype());
    // Squares are compared with squares, which saves a root. With start limits of 10 and 40 and a
    // stop band of 20 to 30, a distance of 25 gives 625: within 100 to 1600, so no need to move,
    // and within 400 to 900, so the vehicle can stop.
    const bool mustMove = distanceSq < prototype.minRadiusToStartMoving * prototype.minRadiusToStartMoving ||
                          distanceSq > prototype.maxRadiusToStartMoving * prototype.maxRadiusToStartMoving;
    const bool canStop = prototype.minRadiusToStop * prototype.minRadiusToStop < distanceSq &&
                         distanceSq < prototype.maxRadiusToStop * prototype.maxRadiusToStop;
    if (mustMove) {
        if (m_mustMove)
            return;
        // A running lock-on is finished first, and m_mustMove stays clear meanwhile. Once the
        // countdown is used up, the next step outside the limits ends the cycle, and a volley in
        // progress is cut off.
        if (m_mayStop && m_timeBeforeFire > 0.0f) {
            m_timeBeforeFire -= dt;
            return;
        }
        m_mayStop = false;
        m_mustMove = true;
        return;
    }
    m_mustMove = false;
    if (m_mayStop) {
        // With a lock-on of 3 and steps of 1, three steps bring the countdown to 0 and the fourth
        // starts the volley, which loses 1 of its own time in that same step.
        if (m_timeBeforeFire > 0.0f) {
            m_timeBeforeFire -= dt;
        } else if (!m_canFire) {
            m_canFire = true;
            m_timeToKeepFire = prototype.timeToKeepFire;
        }
        if (m_canFire) {
            if (m_timeToKeepFire > 0.0f) {
                m_timeToKeepFire -= dt;
            } else {
                // The end of a volley takes a step of its own with m_canFire off. m_timeBeforeFire
                // is still used up, so inside the band the next step starts another volley.
                m_canFire = false;
                m_mayStop = canStop;
            }
        }
    } else if (canStop) {
        // Only the stop band starts a lock-on; between the band and the start limits no new cycle
        // begins.
        m_mayStop = true;
        m_canFire = false;
        m_timeBeforeFire = prototype.timeForLockUp;
    }
}

void VehicleRoleRockets::Fire(Vehicle* vehicle, float dt)
{
    vehicle->FireInBursts(m_canFire && !m_mustMove, dt, GetTarget());
}

void VehicleRoleRockets::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    VehicleRoleSimpleMotion::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("MayStop", m_mayStop ? "1" : "0");
    runtime->SetAttribute("MustMove", m_mustMove ? "1" : "0");
    runtime->SetAttribute("CanFire", m_canFire ? "1" : "0");
    // Three decimals are kept, so 2.34567 is saved as 2.346.
    runtime->SetAttribute("TimeBeforeFire", FormatStr("%.3f", double(m_timeBeforeFire)).c_str());
    runtime->SetAttribute("TimeToKeepFire", FormatStr("%.3f", double(m_timeToKeepFire)).c_str());
}

void VehicleRoleRockets::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    VehicleRoleSimpleMotion::LoadRuntimeFromXml(file, runtime);
    if (!runtime || runtime->IsNull())
        return;
    tkx::cmn::ReadXmlBool(m_mayStop, runtime, "MayStop");
    tkx::cmn::ReadXmlBool(m_mustMove, runtime, "MustMove");
    tkx::cmn::ReadXmlBool(m_canFire, runtime, "CanFire");
    ReadFloatAttribute(m_timeBeforeFire, runtime, "TimeBeforeFire");
    ReadFloatAttribute(m_timeToKeepFire, runtime, "TimeToKeepFire");
}

}  // namespace ai
