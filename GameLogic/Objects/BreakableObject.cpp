// BreakableObject: construction, the state machine with its debris, joint, effects and blast wave,
// the light children and the placement on the ground.
#include "GameLogic/Objects/BreakableObject.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/math/CMatrix.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/CompositeObj.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/BreakableObjectPrototypeInfo.h"
#include "GameLogic/Objects/BreakableObjectScriptMethods.h"
#include "GameLogic/Objects/LightObj.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/RopeObj.h"
#include "GameLogic/Placement.h"
#include "Physics/Body.h"
#include "Physics/Collide.h"

#include <ode/ode.h>

#include <algorithm>
#include <cmath>

namespace ai {

tkx::Class BreakableObject::s_class = {"BreakableObject", sizeof(BreakableObject), &CannotCreateDirectly,
                                       &SimplePhysicObj::StaticClass, -1, g_breakableObjectScriptMethods};

namespace {

// A destroyed object's own effect disappears this long after it started.
constexpr int kDestroyEffectLifeMs = 500;
// Farther than this from the terrain, a placed object is reported.
constexpr float kMostGroundDistance = 0.5f;
// Squared limits, compared with LengthSq: 0.01 is a speed of 0.1, and the 0.2 below is a turning
// speed of about 0.45.
constexpr float kRestLinearSpeedSq = 0.01f;
constexpr float kRestAngularSpeedSq = 0.2f;
constexpr float kJointStopErp = 0.9f;

// Without a dynamic scene the kind is 0.
uint16_t VehicleHitKind(const CStr& name)
{
    return gDynamicScene ? uint16_t(gDynamicScene->RegisterVehicleHitKind(name)) : 0;
}

// The translation sits in the fourth row, so in a product of poses the left one applies first;
// SetRotation relies on this order.
CMatrix PoseMatrix(const CVector& position, const Quaternion& rotation)
{
    CMatrix pose = rotation.ToMatrix();
    pose.m41 = position.x;
    pose.m42 = position.y;
    pose.m43 = position.z;
    return pose;
}

LightObj* AsLight(Obj* child)
{
    return child && child->IsKindOf(LightObj::StaticClass()) ? static_cast<LightObj*>(child) : nullptr;
}

}  // namespace

CVector BreakableObject::GroundUnder(const CVector& point)
{
    // The object's own collision is suspended during the search so that its own geoms are not
    // taken for the ground. It is resumed only if it was on before, so an object without collision
    // stays that way.
    const bool colliding = (GetState() & PS_COLLISION_ON) != 0;
    if (colliding)
        SuspendCollision(true);
    const CVector ground = GetGroundPosition(point, true, 0, false);
    if (colliding)
        ResumeCollision(true);
    return ground;
}

// The prototype is read without a check and must not be null. These settings are copied into the
// object, while models, effects and the blast wave are looked up in the prototype when needed.
BreakableObject::BreakableObject(const BreakableObjectPrototypeInfo* prototype)
    : SimplePhysicObj(prototype),
      m_destroyable(prototype->IsDestroyable()),
      m_criticalHitEnergy(prototype->GetCriticalHitEnergy()),
      m_accumulatesHitEnergy(prototype->AccumulatesHitEnergy()),
      m_triggersOnVehicle(prototype->TriggersOnVehicle()),
      m_effectTypeId(VehicleHitKind(prototype->GetEffectType())),
      m_destroyEffectTypeId(VehicleHitKind(prototype->GetDestroyEffectType()))
{
    Deactivate();
    // The geoms stay masked until Break releases an object that is not destroyable.
    MaskTransformGeoms();
}

BreakableObject::~BreakableObject()
{
    DestroyFixJoint();
}

const BreakableObjectPrototypeInfo* BreakableObject::GetBreakablePrototype() const
{
    return static_cast<const BreakableObjectPrototypeInfo*>(GetPrototypeInfo());
}

bool BreakableObject::GivesBonus() const
{
    return GetBreakablePrototype()->GivesBonus();
}

bool BreakableObject::HasBlastWave() const
{
    return GetBreakablePrototype()->GetBlastWavePrototypeId() != -1;
}

void BreakableObject::SetState(int state)
{
    // While a change is waiting, further ones are dropped, so the first request of a collision
    // pass wins: broken followed by destroyed in the same pass ends as broken.
    if (state == m_state || !m_canChangeState || m_stateChangePending)
        return;
    // Changing state removes objects and creates joints, which must not happen in the middle of a
    // collision pass; the request is kept and carried out by ApplyPendingChanges.
    if (phys::InCollisionPass()) {
        m_stateChangePending = true;
        m_pendingState = state;
        if (theObjects)
            theObjects->AddToPendingList(this);
        return;
    }
    // Stored before the work starts, so a request for the same state arising from Break or Destroy
    // returns at once.
    m_state = state;
    if (state == BS_BROKEN)
        Break();
    else if (state == BS_DESTROYED)
        Destroy();
}

void BreakableObject::ApplyPendingChanges()
{
    SimplePhysicObj::ApplyPendingChanges();
    if (!m_stateChangePending)
        return;
    // Has to be cleared first, because SetState refuses everything while a change is pending.
    m_stateChangePending = false;
    SetState(m_pendingState);
}

void BreakableObject::Break()
{
    if (m_destroyable) {
        // The object is removed first, yet its pose, ropes and children are used below, so Remove
        // must not free it at once. The same holds in Destroy.
        Remove();
        LeaveDebris(GetBreakablePrototype()->GetBrokenModel());
    } else {
        const GeomDescriptions& boxes = GetDescriptions();
        // An object that is not destroyable topples instead of leaving debris. Its pivot lies
        // above the ground by half the wider horizontal side: a first box of size (1, 4, 2) puts
        // it 1 unit up.
        const float half = boxes.empty() ? 0.0f : 0.5f * std::max(boxes.front().size.x, boxes.front().size.z);
        CreateFixJoint(GroundUnder(GetPosition()) + CVector(0.0f, half, 0.0f));
        QueueActivate();
        UnmaskTransformGeoms();
        SetDeadTimer(g_GlobalProperties.m_lifeTimeAfterDestroy, g_GlobalProperties.m_timeToCollideWithNpcVehicles,
                     false);
        StartBodyFading(this);
    }
    PlayBreakEffect();
    // Here ropes are told to keep tied, in Destroy they are not.
    ReleaseRopes(true);
    RemoveLightChildren();
}

void BreakableObject::Destroy()
{
    // Sent before the removal, while the object is still in its place.
    SendEvent(GE_BREAKABLE_BROKEN, 0.0f, tkx::AIParam(), tkx::AIParam());
    Remove();
    if (m_destroyable) {
        LeaveDebris(GetBreakablePrototype()->GetDestroyedModel());
        PlayBreakEffect();
        SpawnBlastWave();
    } else if (SgNode* effect = CreateOrientedEffect(m_destroyEffectName, GetEffectPoint(), GetRotation(), true, 1.0f)) {
        SceneGraph* graph = GetSceneGraph();
        // The effect is handed to the scene graph with an end time on the kernel's clock: started
        // at 12000 ms, it goes at 12500 ms.
        if (graph && tkx::g_Kernel->GetTimer())
            graph->AddTimedNode(effect, int(tkx::g_Kernel->GetTimer()->GetTime()) + kDestroyEffectLifeMs);
    }
    ReleaseRopes(false);
    RemoveLightChildren();
}

void BreakableObject::LeaveDebris(const CStr& model)
{
    Obj* debris = CreateBrokenModel(this, model, nullptr);
    // The cast also copes with no debris at all. Only composite debris takes on the blow, and only
    // if an impact was recorded.
    auto* composite = dynamic_cast<CompositeObj*>(debris);
    if (composite && m_hasImpact)
        composite->ApplyBlowImpulse(m_impactPoint, m_impactForce);
}

void BreakableObject::PlayBreakEffect() const
{
    const CStr& effect = GetBreakablePrototype()->GetBreakEffect();
    if (!effect.IsEmpty())
        CreateOrientedEffect(effect, GetEffectPoint(), GetRotation(), true, 1.0f);
}

void BreakableObject::CreateFixJoint(const CVector& anchor)
{
    // A second call keeps the existing joint, and destroyable objects get none.
    if (m_destroyable || m_fixJoint || !GetBody() || !g_World)
        return;
    m_fixJoint = dJointCreateUniversal(g_World, nullptr);
    // With no second body the joint ties the object to the fixed world. ODE stores anchor and axes
    // relative to the attached bodies, so attaching has to come before setting them.
    dJointAttach(m_fixJoint, GetBody(), nullptr);
    dJointSetUniversalAnchor(m_fixJoint, anchor.x, anchor.y, anchor.z);
    // With the axes along x and z the object can tip over to any side but cannot spin about the
    // vertical.
    dJointSetUniversalAxis1(m_fixJoint, 1.0, 0.0, 0.0);
    dJointSetUniversalAxis2(m_fixJoint, 0.0, 0.0, 1.0);
    for (int parameter : {dParamBounce, dParamStopCFM, dParamStopERP, dParamCFM}) {
        const dReal value = parameter == dParamStopERP ? kJointStopErp : 0.0;
        dJointSetUniversalParam(m_fixJoint, parameter, value);
        // Adding dParamGroup addresses the same parameter of the second axis, so both axes behave
        // alike.
        dJointSetUniversalParam(m_fixJoint, parameter + dParamGroup, value);
    }
}

void BreakableObject::DestroyFixJoint()
{
    if (!m_fixJoint)
        return;
    phys::JointDestroy(m_fixJoint);
    // Clearing the pointer makes later calls harmless and lets a new joint be created.
    m_fixJoint = nullptr;
}

void BreakableObject::CheckRest()
{
    if (!IsEnabled())
        return;
    // Both speeds must be below their limits. A slow object at 0.05 that still turns at 0.5 goes
    // on, since 0.25 is over 0.2. Once at rest, the body is put to sleep and no longer needs its
    // pivot.
    if (GetLinearVelocity().LengthSq() >= kRestLinearSpeedSq || GetAngularVelocity().LengthSq() >= kRestAngularSpeedSq)
        return;
    DeactivateBody();
    DestroyFixJoint();
}

Obj* BreakableObject::SpawnBlastWave()
{
    const int prototypeId = GetBreakablePrototype()->GetBlastWavePrototypeId();
    if (prototypeId == -1 || !theObjects)
        return nullptr;
    Obj* wave = theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1));
    if (!wave)
        return nullptr;
    if (wave->IsKindOf(PhysicObj::StaticClass()))
        static_cast<PhysicObj*>(wave)->SetPosition(GetPosition());
    // The wave learns which object set it off and takes over its side through SetBelong.
    if (auto* blastWave = dynamic_cast<IBlastWave*>(wave))
        blastWave->SetSourceId(GetId());
    wave->SetBelong(GetBelong());
    return wave;
}

void BreakableObject::ReleaseRopes(bool keepTied)
{
    for (ObjId id : m_ropeIds) {
        // The ids may outlive their objects; an id that finds nothing is passed over by both
        // casts. Ropes break, other jointed objects reattach their extra joint.
        Obj* tied = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
        if (tied && tied->IsKindOf(RopeObj::StaticClass()))
            static_cast<RopeObj*>(tied)->Break(GetId(), keepTied);
        else if (auto* jointed = dynamic_cast<JointedObj*>(tied))
            jointed->ReattachExtraJoint(GetId());
    }
    // Emptied so that a later release does not touch the same ropes again.
    m_ropeIds.clear();
}

void BreakableObject::RemoveLightChildren()
{
    // A copy is walked because removing a light can change the list of children.
    const Children children = GetChildren();
    for (const auto& [id, child] : children)
        if (AsLight(child))
            child->Remove();
}

bool BreakableObject::CanAddChild(const tkx::Class* cl) const
{
    return SimplePhysicObj::CanAddChild(cl) || (cl && cl->IsKindOf(LightObj::StaticClass()));
}

bool BreakableObject::AddChild(Obj* child)
{
    if (!SimplePhysicObj::AddChild(child))
        return false;
    // The base adds the child first; only a light that was accepted gets this object as its
    // parent. RemoveChild mirrors this order.
    if (AsLight(child))
        child->SetParent(GetId(), false);
    return true;
}

bool BreakableObject::RemoveChild(Obj* child)
{
    if (!SimplePhysicObj::RemoveChild(child))
        return false;
    if (AsLight(child))
        child->SetParent(INVALID_ID, false);
    return true;
}

CVector BreakableObject::GetEffectPoint() const
{
    const GeomDescriptions& boxes = GetDescriptions();
    const CVector offset = boxes.empty() ? CVector(0.0f, 0.0f, 0.0f) : boxes.front().position;
    // The first box's offset is turned with the object, so the point stays at that box even when
    // the object has tipped over. Without boxes it is the object's position.
    return GetPosition() + GetRotation().Rotate(offset);
}

void BreakableObject::UpdateBodyMass()
{
    SimplePhysicObj::UpdateBodyMass();
    const GeomDescriptions& boxes = GetDescriptions();
    // Half the first box's height, so a box 4 high moves the mass 2 up.
    if (!boxes.empty())
        SetMassOffset(CVector(0.0f, 0.5f * boxes.front().size.y, 0.0f));
}

void BreakableObject::_SetPosition(const CVector& position)
{
    CVector placed = position;
    // Only an object at rest is put on the ground; once enabled, physics decides its height. The
    // lost height is remembered: asked for y 12.5 over ground at 10, the object stands at 10 and
    // the offset is 2.5.
    if (!IsEnabled() && m_positioningOnGround) {
        placed = GroundUnder(position);
        m_groundOffset = position.y - placed.y;
    }
    SimplePhysicObj::_SetPosition(placed);
}

void BreakableObject::SetPositioningOnGround(bool onGround)
{
    // The flag has to change before the move, or _SetPosition would put the object on the ground
    // again. In the example above, 10 plus 2.5 restores 12.5.
    m_positioningOnGround = onGround;
    if (!onGround)
        _SetPosition(GetPosition() + CVector(0.0f, m_groundOffset, 0.0f));
}

void BreakableObject::SetPosition(const CVector& position)
{
    const CVector old = GetPosition();
    _SetPosition(position);
    const CVector placed = GetPosition();
    // Only reported; the object stays where it was placed.
    if (std::fabs(placed.y - GetGroundPosition(placed, false, 0, false).y) > kMostGroundDistance)
        tkx::LogLine(tkx::LOG_INFO, "### obj is sucking!!! " + GetName());
    for (const auto& [id, child] : GetChildren())
        if (LightObj* light = AsLight(child))
            light->SetPosition(light->GetPosition() + placed - old);
}

void BreakableObject::SetRotation(const Quaternion& rotation)
{
    // The old pose has to be taken before the base turns the object, as it is lost afterwards.
    const CMatrix oldInverse = PoseMatrix(GetPosition(), GetRotation()).AffineInverse();
    SimplePhysicObj::SetRotation(rotation);
    const CMatrix now = PoseMatrix(GetPosition(), GetRotation());
    for (const auto& [id, child] : GetChildren()) {
        LightObj* light = AsLight(child);
        if (!light)
            continue;
        // The old inverse turns the light's pose into one relative to the object, and the new pose
        // carries it back into the world. For an object at (10, 0, 0) with a light at (12, 0, 0),
        // the relative place is (2, 0, 0); after a half turn about the vertical it is (-2, 0, 0),
        // so the light ends at (8, 0, 0).
        const CMatrix carried =
            CMatrix::Multiply(CMatrix::Multiply(PoseMatrix(light->GetPosition(), light->GetRotation()), oldInverse), now);
        Quaternion turned;
        turned.FromMatrix(carried);
        light->SetPosition(CVector(carried.m41, carried.m42, carried.m43));
        light->SetRotation(turned);
    }
}

}  // namespace ai
