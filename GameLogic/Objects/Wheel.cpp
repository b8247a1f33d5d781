/*
 * Joins a wheel body to its vehicle with an ODE hinge-2 joint and carries the vehicle on a spring
 * worked out in code. SetRest supplies the rest pose, and AttachToVehicle builds the joint from
 * the poses both bodies have at that moment. From then on the pre-step callback installed by the
 * constructor finds the vehicle through the parent link and applies equal and opposite forces to
 * the two bodies. Breaking and repairing switch the configuration of the body's model, while the
 * suspension is a separate node with its own skin number. The steering angle, the broken flag and
 * that skin number go through the runtime XML.
 */
#include "GameLogic/Objects/Wheel.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/ThreadChecks.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/OdeVector.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Utils.h"
#include "GameLogic/SkinColorer.h"
#include "Physics/Body.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ode/ode.h>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class Wheel::s_class = {"Wheel", sizeof(Wheel), &CannotCreateDirectly, &SimplePhysicObj::StaticClass};

namespace {

// The joint's own suspension gives way: the wheel's spring carries the vehicle.
constexpr dReal kJointSuspensionCfm = 1000.0;
// With no error correction the joint does not pull the wheel back to its anchor height, so it does
// not compete with ApplySuspension.
constexpr dReal kJointSuspensionErp = 0.0;
// The force limit of the motor on the joint's first axis, the steering one. The wheel's drive uses
// the second axis and gets its limit from SetMotor.
constexpr dReal kSteeringMotorForce = 1000000.0;
constexpr dReal kPi = std::numbers::pi;
// A saved steering angle is at most half a turn either way.
constexpr float kMaxSteeringAngle = std::numbers::pi_v<float>;
constexpr const char* kBrokenEffect = "ET_PS_VEH_PART_BROKEN";

const CVector kUp(0.0f, 1.0f, 0.0f);
// Both axes are in the vehicle's own space and must be rotated by its rotation before use in the
// world.
const CVector kAxle(-1.0f, 0.0f, 0.0f);

}  // namespace

bool WheelPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    // Set after the base has loaded, so it overrides whatever body type the base left. GetRadius
    // relies on it: a shape other than a sphere yields radius 0.
    SetBodyType(BODY_SPHERE);
    tkx::cmn::ReadXmlString(m_suspensionModel, node, "SuspensionModelFile");
    tkx::cmn::ReadXmlString(m_effectType, node, "EffectType");
    tkx::cmn::ReadXmlString(m_blowEffect, node, "BlowEffect");
    return true;
}

void WheelPrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    SimplePhysicObjPrototypeInfo::RefreshFromXml(file, node);
    // Emptied first, so a repeated refresh does not pile up masks; with no colorer the list stays
    // empty.
    m_skinMasks.clear();
    if (ISkinColorer* colorer = GetObjServices().skinColorer)
        colorer->CollectSkinMasks(GetModelItem(m_modelFile), m_skinMasks);
}

Obj* WheelPrototypeInfo::CreateObject() const
{
    return new Wheel(this);
}

Wheel::Wheel(const WheelPrototypeInfo* prototype) : SimplePhysicObj(prototype)
{
    if (gDynamicScene)
        m_effectType = gDynamicScene->RegisterSplashPrefix(prototype->GetEffectType());
    // The callback is a static function that receives only the body; OnPreStep gets the wheel back
    // from the body's data pointer.
    if (const dBodyID body = GetBody())
        phys::BodySetPreStepCallback(body, &Wheel::OnPreStep);
}

Wheel::~Wheel()
{
    // This runs before the base destructor, so the joint is gone before the base part of the wheel
    // is torn down.
    if (m_joint)
        phys::JointDestroy(m_joint);
    ReleaseSurfaceEffect();
}

const WheelPrototypeInfo* Wheel::GetWheelPrototype() const
{
    return static_cast<const WheelPrototypeInfo*>(GetPrototypeInfo());
}

Vehicle* Wheel::GetVehicle() const
{
    Obj* parent = GetParent();
    return parent && parent->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(parent) : nullptr;
}

void Wheel::ReleaseSurfaceEffect()
{
    SceneGraph* graph = GetSceneGraph();
    if (graph && m_surfaceEffect)
        graph->RemoveNode(&m_surfaceEffect);
    m_surfaceEffect = nullptr;
}

void Wheel::PassToAnotherMap()
{
    SimplePhysicObj::PassToAnotherMap();
    // The node pointers are dropped without a removal from the graph, so later calls cannot reach
    // nodes of the map left behind. Suspension skin changes only update the number until
    // CreateSuspensionNode makes a new node.
    m_surfaceEffect = nullptr;
    m_surfaceEffectActive = false;
    m_suspensionNode = nullptr;
}

void Wheel::Remove()
{
    // An attached wheel stays; DetachFromVehicle clears the parent and so makes removal possible.
    if (GetParentId() != INVALID_ID) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: attampt to remove ") + Describe() + ": it's attached to vehicle.");
        return;
    }
    SimplePhysicObj::Remove();
}

void Wheel::Update(float dt, int updateKind)
{
    SimplePhysicObj::Update(dt, updateKind);
    GetPhysicBody()->UpdateFading(dt);
    // The flag lasts for one update. If it is set before update 1, that update keeps the effect
    // and clears the flag; if nothing sets it again, update 2 releases the node.
    if (!m_surfaceEffectActive && m_surfaceEffect)
        ReleaseSurfaceEffect();
    m_surfaceEffectActive = false;
}

void Wheel::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::LoadRuntimeFromXml(file, runtime);
    // Read into a copy, so a bad value leaves the current angle alone. An angle of 3.2 is over the
    // limit of about 3.14 and is logged, NaN fails the comparison too, and an absent attribute
    // passes silently.
    float angle = m_curAngle;
    if (tkx::cmn::ReadXmlFloat(angle, runtime, "CurAngle") && std::fabs(angle) <= kMaxSteeringAngle)
        m_curAngle = angle;
    else if (runtime->GetAttribute("CurAngle"))
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid CurAngle '") + runtime->GetAttribute("CurAngle") + "' of " +
                                         Describe());
    tkx::cmn::ReadXmlBool(m_broken, runtime, "Broken");
    tkx::cmn::ReadXmlInt(m_suspensionSkin, runtime, "SuspensionSkinNumber");
}

void Wheel::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    tkx::cmn::WriteXmlAttrFloat(runtime, "CurAngle", m_curAngle);
    tkx::cmn::WriteXmlAttrInt(runtime, "Broken", m_broken ? 1 : 0);
    if (m_suspensionSkin != 0)
        tkx::cmn::WriteXmlAttrInt(runtime, "SuspensionSkinNumber", m_suspensionSkin);
}

void Wheel::PostBuild()
{
    SimplePhysicObj::PostBuild();
    // The loaded flag alone does not alter the model; Break applies it once the base has finished
    // its own build step.
    if (m_broken)
        Break();
}

CVector Wheel::GetDirection() const
{
    // The inverse takes the rest orientation out first, so a wheel in its rest rotation gives
    // exactly kAxle, and otherwise only the turn away from rest shows.
    return (GetRotation() * m_restRotation.GetInverse()).Rotate(kAxle);
}

int Wheel::GetSuspensionSkinCount() const
{
    return GetNodeSkinCount(m_suspensionNode);
}

void Wheel::ShowSuspensionSkin()
{
    if (m_suspensionNode)
        m_suspensionNode->SetParam(model_node::kSkin, &m_suspensionSkin);
}

void Wheel::SetSkin(int skin)
{
    SimplePhysicObj::SetSkin(skin);
    // The last skin is kept out of reach here and is chosen by SelectLastSkin: with 5 skins the
    // range is 0 to 3. The inner max keeps the upper bound from dropping below 0, which std::clamp
    // does not allow.
    m_suspensionSkin = std::clamp(skin, 0, std::max(0, GetSuspensionSkinCount() - 2));
    ShowSuspensionSkin();
}

void Wheel::ApplySkinColors(const CustomSkinInfo& skin)
{
    const WheelPrototypeInfo* prototype = GetWheelPrototype();
    int row = -1;
    // ApplyCustomSkin reports the skin row through its last argument, which is used only when the
    // call succeeds.
    if (prototype && GetPhysicBody() &&
        SkinColorer::ApplyCustomSkin(GetPhysicBody()->GetNode(), skin, prototype->GetSkinMasks(), row))
        GetPhysicBody()->SetSkin(row, true);
}

void Wheel::SelectLastSkin()
{
    SimplePhysicObj::SelectLastSkin();
    m_suspensionSkin = GetSuspensionSkinCount() - 1;
    ShowSuspensionSkin();
}

void Wheel::SetRest(const CVector& position, const Quaternion& rotation)
{
    // The position is in the vehicle's space: ApplySuspension compares its y with the wheel's
    // height there. The rotation serves GetDirection.
    m_restPosition = position;
    m_restRotation = rotation;
}

bool Wheel::AttachToVehicle(Vehicle* vehicle)
{
    if (!vehicle)
        return false;
    SetParent(vehicle->GetId(), false);
    // Attaching again replaces the earlier joint instead of adding a second one.
    if (m_joint)
        phys::JointDestroy(m_joint);
    m_joint = dJointCreateHinge2(g_World, nullptr);
    // The bodies are attached before the anchor and axes are set, because ODE stores those
    // relative to the attached bodies. Both bodies must already stand in their intended poses,
    // since the anchor is the wheel's current position.
    dJointAttach(m_joint, vehicle->GetBody(), GetBody());
    const Quaternion rotation = vehicle->GetRotation();
    const CVector anchor = GetPosition();
    const CVector steeringAxis = rotation.Rotate(kUp);
    const CVector axle = rotation.Rotate(kAxle);
    const dReal axis1[3] = {steeringAxis.x, steeringAxis.y, steeringAxis.z};
    const dReal axis2[3] = {axle.x, axle.y, axle.z};
    dJointSetHinge2Anchor(m_joint, anchor.x, anchor.y, anchor.z);
    dJointSetHinge2Axes(m_joint, axis1, axis2);
    dJointSetHinge2Param(m_joint, dParamSuspensionCFM, kJointSuspensionCfm);
    dJointSetHinge2Param(m_joint, dParamSuspensionERP, kJointSuspensionErp);
    dJointSetHinge2Param(m_joint, dParamFMax, kSteeringMotorForce);
    // A wheel that steers may turn half a turn either way; for the others both stops are 0, which
    // locks the steering axis.
    const dReal stop = m_steering != 0 ? kPi : 0.0;
    dJointSetHinge2Param(m_joint, dParamLoStop, -stop);
    dJointSetHinge2Param(m_joint, dParamHiStop, stop);
    return true;
}

void Wheel::DetachFromVehicle()
{
    if (m_joint)
        phys::JointDestroy(m_joint);
    // Cleared so that the destructor does not destroy the joint again and SetMotor does nothing.
    m_joint = nullptr;
    SetParent(INVALID_ID, false);
}

void Wheel::SetMotor(float velocity, float maxTorque)
{
    if (!m_joint)
        return;
    // The second axis is the axle. ODE drives it towards this velocity with at most the given
    // torque, so a torque of 0 switches the motor off and lets the wheel roll.
    dJointSetHinge2Param(m_joint, dParamVel2, velocity);
    dJointSetHinge2Param(m_joint, dParamFMax2, maxTorque);
}

void Wheel::Break()
{
    tkx::AssertMainThread();
    // Set before the early returns, so a wheel without a model still counts as broken.
    m_broken = true;
    SimplePhysicBody* body = GetPhysicBody();
    const tkx::AnimatedModel* model = body->GetNode() ? body->GetModelData() : nullptr;
    if (!model)
        return;
    const int count = int(model->ConfigurationCount());
    const int current = body->GetCfg();
    // Each call moves on by one configuration and the last one is final: with 3 configurations the
    // wheel goes 0, 1, 2 and then stays, without a further effect.
    if (count == 1 || current == count - 1)
        return;
    const CVector direction = GetDirection().Normalized();
    // The effect sits half a radius from the centre along the axle direction: 0.25 for a radius of
    // 0.5.
    CreateOrientedEffect(CStr(kBrokenEffect), GetPosition() + direction * (0.5f * GetRadius()),
                         QuaternionFromRows(kUp.Cross(direction), kUp, direction), true, 1.0f);
    body->SetCfg(current + 1);
}

void Wheel::Repair()
{
    tkx::AssertMainThread();
    m_broken = false;
    SimplePhysicBody* body = GetPhysicBody();
    const tkx::AnimatedModel* model = body->GetNode() ? body->GetModelData() : nullptr;
    // Goes straight back to configuration 0, however many steps Break has made.
    if (model && model->ConfigurationCount() > 1)
        body->SetCfg(0);
}

void Wheel::CreateSuspensionNode()
{
    const WheelPrototypeInfo* prototype = GetWheelPrototype();
    if (!prototype || prototype->GetSuspensionModel().IsEmpty())
        return;
    m_suspensionNode = CreateEffect(prototype->GetSuspensionModel(), GetId(), CVector(1.0f, 1.0f, 1.0f), GetId(), false);
    if (!m_suspensionNode)
        return;
    const int32_t frozen = 1;
    m_suspensionNode->SetParam(model_node::kFrozen, &frozen);
    // Shows the skin number that was loaded or chosen before the node existed.
    ShowSuspensionSkin();
}

float Wheel::GetRadius() const
{
    const SimplePhysicBody* body = GetPhysicBody();
    const GeomCollider* collider = body->GetNumGeoms() > 0 ? body->GetCollider(0) : nullptr;
    const Geom* sphere = collider ? collider->GetShape() : nullptr;
    // The class is checked first because dGeomSphereGetRadius accepts only spheres. A body without
    // geoms also gives 0.
    return sphere && dGeomGetClass(sphere->GetGeom()) == dSphereClass ? float(dGeomSphereGetRadius(sphere->GetGeom()))
                                                                       : 0.0f;
}

float Wheel::GetWidth() const
{
    const WheelPrototypeInfo* prototype = GetWheelPrototype();
    // The collision sphere has no width of its own, so it comes from the prototype's size along x.
    return prototype ? prototype->GetSize().x : 0.0f;
}

void Wheel::OnPreStep(dBodyID body)
{
    auto* object = static_cast<Obj*>(phys::BodyGetData(body));
    // The kind is checked before the cast, and a wheel without a vehicle gets no suspension force.
    Wheel* wheel = object && object->IsKindOf(StaticClass()) ? static_cast<Wheel*>(object) : nullptr;
    Vehicle* vehicle = wheel ? wheel->GetVehicle() : nullptr;
    if (vehicle && vehicle->GetVehiclePrototype())
        wheel->ApplySuspension(*vehicle);
}

// Worked example: with a rest height of -0.5, a current height of -0.4 and a range of 0.3, the
// deflection is 0.1. A spring of 20000 gives 2000; closing at 0.5 with a damping of 1000 adds 500.
// The wheel is pushed down and the vehicle up with 2500.
void Wheel::ApplySuspension(Vehicle& vehicle)
{
    const VehicleKeys& keys = vehicle.GetVehiclePrototype()->GetKeys();
    const Quaternion rotation = vehicle.GetRotation();
    const CVector position = GetPosition();
    // Measured in the vehicle's space, so the height stays right when the vehicle leans or lies on
    // a slope. A positive deflection means the wheel is above its rest height.
    const float height = rotation.GetInverse().Rotate(position - vehicle.GetPosition()).y;
    const float range = keys.wheelSuspensionRange;
    const float deflection = std::clamp(height - m_restPosition.y, -range, range);
    const CVector up = rotation.Rotate(kUp);
    // The vehicle's velocity is taken at the wheel's position, including its turning, so only
    // movement between the two is damped. Positive means the wheel is moving up towards the
    // vehicle.
    const float closing = (GetLinearVelocity() - vehicle.GetPointVelocity(position)).Dot(up);
    float spring = keys.wheelSpringCoeffSmall;
    float damping;
    if (closing > 0.0f && deflection > 0.0f) {
        // The stiff spring acts only while the wheel is still moving up past the critical
        // deflection; on the way back the soft one applies, so the strong push is not returned.
        if (deflection > keys.wheelCriticalSuspensionDelta)
            spring = keys.wheelSpringCoeffBig;
        damping = keys.wheelUpDampingCoeff;
    } else if (deflection > 0.0f) {
        damping = keys.wheelDownDampingCoeff;
    } else {
        // A hanging wheel: damped by its own mass over one step; no step, no damping.
        const float step = g_GlobalProperties.m_physicStepTime;
        // Over one step this takes half of the relative speed from the wheel: mass 20 and step
        // 0.01 give 1000, so a speed of 2 meets a force of 2000, which changes it by 1.
        damping = step > 0.0f ? GetMass() / step * 0.5f : 0.0f;
    }
    const CVector force = -up * (deflection * spring) - up * (closing * damping);
    AddForce(force);
    // The opposite force acts at the wheel's position rather than the vehicle's centre, so uneven
    // wheel loads also tilt the vehicle.
    vehicle.AddForceAtPos(-force, position);
}

}  // namespace ai
