// TurboAccelerationPusher and its connected kind: the records, the booster's turbo, the jumper's
// jolt, the node actions and the shared charge.
#include "GameLogic/Objects/Guns/TurboAccelerationPusher.h"

#include "Core/xml/XmlRead.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Guns/TurboAccelerationPusherPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"

namespace ai {

tkx::Class TurboAccelerationPusher::s_class = {"TurboAccelerationPusher", sizeof(TurboAccelerationPusher),
                                               &CannotCreateDirectly, &Gun::StaticClass};
tkx::Class ConnectedTurboAccelerationPusher::s_class = {"ConnectedTurboAccelerationPusher",
                                                        sizeof(ConnectedTurboAccelerationPusher), &CannotCreateDirectly,
                                                        &TurboAccelerationPusher::StaticClass};

namespace {

// The running part of a booster's animation. The pusher never asks for it by number; the model
// reaches it as the follow-up of kWorkAction.
constexpr int kMove2 = 3;

}  // namespace

bool TurboAccelerationPusherPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GunPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFiniteFloat(m_accelerationValue, node, "AccelerationValue");
    ReadFiniteFloat(m_accelerationTime, node, "AccelerationTime");
    tkx::cmn::ReadXmlString(m_useEffect, node, "UseEffect");
    tkx::cmn::ReadXmlString(m_workPostEffect, node, "WorkPostEffect");
    ReadIntAttribute(m_tapType, node, "TapType");
    return true;
}

void TurboAccelerationPusherPrototypeInfo::RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    GunPrototypeInfo::RefreshFromXml(file, node);
    // The follow-up actions are set on the item model that belongs to the record's model file, not
    // on the node of one pusher. Without a model there is nothing to set up.
    tkx::AnimatedModel* model = GetItemModel(GetModelItem(GetModelFile()));
    if (!model)
        return;
    if (m_tapType == TAP_JUMPER) {
        model->SetNextAction(TurboAccelerationPusher::kWorkAction, TurboAccelerationPusher::kRestAction);
    } else if (m_tapType == TAP_BOOSTER) {
        model->SetNextAction(TurboAccelerationPusher::kWorkAction, kMove2);
        // An action that follows itself loops, so the booster keeps moving until
        // PlayAction(kStopAction) breaks in. A turbo may last any time without the animation
        // having to match it.
        model->SetNextAction(kMove2, kMove2);
        model->SetNextAction(TurboAccelerationPusher::kStopAction, TurboAccelerationPusher::kRestAction);
    }
}

Obj* TurboAccelerationPusherPrototypeInfo::CreateObject() const
{
    return new TurboAccelerationPusher(this);
}

bool ConnectedTurboAccelerationPusherPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!TurboAccelerationPusherPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadCountAttribute(m_energyPerLaunch, node, "EnergyPerLaunch");
    return true;
}

Obj* ConnectedTurboAccelerationPusherPrototypeInfo::CreateObject() const
{
    return new ConnectedTurboAccelerationPusher(this);
}

TurboAccelerationPusher::TurboAccelerationPusher(const TurboAccelerationPusherPrototypeInfo* prototype)
    : Gun(prototype)
{
}

const TurboAccelerationPusherPrototypeInfo* TurboAccelerationPusher::GetTurboPrototype() const
{
    // The cast relies on the constructors, which take this record or one derived from it.
    return static_cast<const TurboAccelerationPusherPrototypeInfo*>(GetPrototypeInfo());
}

// The requested action is ignored and m_pendingAction is played instead, where -1 means that
// nothing is prepared. PlayAction(2) stores 2 and calls here, which clears the field and passes 2
// to the gun; a later call from elsewhere with 0 finds -1 and changes nothing.
void TurboAccelerationPusher::SetNodeAction(int, bool force)
{
    if (m_pendingAction == -1)
        return;
    const int action = m_pendingAction;
    // Cleared before the gun's method runs, so that a nested request cannot play the same action
    // again.
    m_pendingAction = -1;
    Gun::SetNodeAction(action, force);
}

// The one way to change the node's action: the field has to be filled before the call, or
// SetNodeAction would drop the request.
void TurboAccelerationPusher::PlayAction(int action)
{
    m_pendingAction = action;
    SetNodeAction(action, true);
}

void TurboAccelerationPusher::Fire()
{
    // Counted before the checks, so the shot uses charge even when no vehicle carries the gun.
    CountShot();
    const TurboAccelerationPusherPrototypeInfo* prototype = GetTurboPrototype();
    Vehicle* vehicle = GetCarryingVehicle();
    if (!prototype || !vehicle)
        return;
    if (prototype->GetTapType() == TAP_JUMPER)
        Jump(*vehicle, *prototype);
    else if (prototype->GetTapType() == TAP_BOOSTER)
        Boost(*vehicle, *prototype);
}

void TurboAccelerationPusher::Jump(Vehicle& vehicle, const TurboAccelerationPusherPrototypeInfo& prototype)
{
    // An impulse divided by the mass is the change of speed, so multiplying by the mass makes the
    // jump equal for light and heavy vehicles. With a value of 5 and a mass of 1200 the impulse is
    // 6000, which adds 5 to the upward speed.
    vehicle.AddImpulse(CVector(0.0f, 1.0f, 0.0f) * (prototype.GetAccelerationValue() * vehicle.GetMass()));
    if (!prototype.GetUseEffect().IsEmpty()) {
        const CVector ground = GetGroundPosition(vehicle.GetPosition(), true, 0, false);
        // The effect starts slightly above the ground point and is not turned, since (0, 0, 0, 1)
        // is the identity rotation; the tilt of the vehicle does not reach it.
        CreateOrientedEffect(prototype.GetUseEffect(), ground + CVector(0.0f, kGroundEffectLift, 0.0f),
                             Quaternion(0.0f, 0.0f, 0.0f, 1.0f), true, 1.0f);
    }
    // A jumper's animation starts here at each shot, because SetFiring and Update leave every kind
    // but the booster alone.
    PlayAction(kWorkAction);
}

void TurboAccelerationPusher::Boost(Vehicle& vehicle, const TurboAccelerationPusherPrototypeInfo& prototype)
{
    // The time is set, not added to: with an AccelerationTime of 3, a shot that comes with 2 still
    // left puts it back to 3, not 5. The turbo is set up before the effect, so a missing chassis
    // or effect name costs only the visuals.
    vehicle.SetTurboThrottleTime(prototype.GetAccelerationTime());
    vehicle.SetTurboThrottleValue(prototype.GetAccelerationValue());
    // An empty name leaves the vehicle's post effect setting untouched.
    if (!prototype.GetWorkPostEffect().IsEmpty())
        vehicle.SetTurboThrottlePostEffect(prototype.GetWorkPostEffect());
    Chassis* chassis = vehicle.GetChassis();
    if (!chassis || prototype.GetUseEffect().IsEmpty())
        return;
    SgNode* effect = CreateEffect(prototype.GetUseEffect(), 0, CVector(1.0f, 1.0f, 1.0f), GetId(), false);
    if (!effect)
        return;
    SceneGraph* graph = GetSceneGraph();
    SgNode* chassisNode = chassis->GetNode();
    // The effect already exists at this point and has no node to hang on, so it is taken out of
    // the scene again.
    if (!chassisNode) {
        if (graph)
            graph->RemoveNode(&effect);
        return;
    }
    // Played once on the chassis: the scene deletes it when it has ended.
    if (graph)
        graph->RemoveIfFree(effect);
    chassisNode->AddChild(effect);
}

bool TurboAccelerationPusher::SetFiring(bool on)
{
    // The gun's own trigger logic runs first, and its answer is returned unchanged for each tap
    // type; the rest only adds the booster's animation and the early end of its turbo.
    const bool shot = Gun::SetFiring(on);
    const TurboAccelerationPusherPrototypeInfo* prototype = GetTurboPrototype();
    if (!prototype || prototype->GetTapType() != TAP_BOOSTER)
        return shot;
    Vehicle* vehicle = GetCarryingVehicle();
    if (on) {
        // A press that brings no shot, for instance with the gun not ready, must not start the
        // working animation.
        if (shot)
            PlayAction(kWorkAction);
    } else if (vehicle && vehicle->GetTurboThrottleTime() > 0.0f) {
        // Only a turbo that is still running is cut off, so letting go after it has run out does
        // not play the stop action a second time.
        vehicle->SetTurboThrottleTime(0.0f);
        PlayAction(kStopAction);
    }
    return shot;
}

// Covers the turbo that runs out by itself, while SetFiring covers the one ended by the trigger.
// Both finish with kStopAction.
void TurboAccelerationPusher::Update(float dt, int updateKind)
{
    Gun::Update(dt, updateKind);
    const TurboAccelerationPusherPrototypeInfo* prototype = GetTurboPrototype();
    if (!prototype || prototype->GetTapType() != TAP_BOOSTER)
        return;
    const int action = GetNodeAction();
    // At rest or already stopping there is nothing to end. Without this return the stop action
    // would be forced afresh at each update once the time is zero, and would never get to its end.
    if (action == kRestAction || action == kStopAction)
        return;
    const Vehicle* vehicle = GetCarryingVehicle();
    if (vehicle && vehicle->GetTurboThrottleTime() <= 0.0f)
        PlayAction(kStopAction);
}

ConnectedTurboAccelerationPusher::ConnectedTurboAccelerationPusher(
    const ConnectedTurboAccelerationPusherPrototypeInfo* prototype)
    : TurboAccelerationPusher(prototype)
{
}

unsigned ConnectedTurboAccelerationPusher::GetShellsPerShot() const
{
    const auto* prototype = static_cast<const ConnectedTurboAccelerationPusherPrototypeInfo*>(GetPrototypeInfo());
    // Without a record a shot costs one unit, the same as the record's default.
    return prototype ? prototype->GetEnergyPerLaunch() : 1;
}

void ConnectedTurboAccelerationPusher::Fire()
{
    // The shot comes first, so that the charge copied below is the one left after it: from 10
    // units with an EnergyPerLaunch of 3, the linked gun is set to 7. The copy goes one way, so
    // the linked gun's own shots come back here only if it links to this gun in turn.
    TurboAccelerationPusher::Fire();
    if (m_linkedGunId == INVALID_ID || !theObjects)
        return;
    Obj* linked = theObjects->GetEntityByObjId(m_linkedGunId);
    // The link is an id looked up at each shot, so a linked object that has gone is skipped and no
    // pointer is kept to it.
    if (linked && linked->IsKindOf(Gun::StaticClass()))
        static_cast<Gun*>(linked)->SetShellsInCurrentCharge(GetShellsInCurrentCharge());
}

void ConnectedTurboAccelerationPusher::SetLinkedGun(ObjId id)
{
    // Only existence is tested here; whether the object is a gun is decided in Fire. Passing an id
    // that no object has undoes the link.
    m_linkedGunId = theObjects && theObjects->GetEntityByObjId(id) ? id : INVALID_ID;
}

void ConnectedTurboAccelerationPusher::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    TurboAccelerationPusher::SaveRuntimeToXml(file, runtime);
    // No attribute is written for an unlinked gun, and loading without one keeps the link as it
    // is.
    if (m_linkedGunId != INVALID_ID)
        runtime->SetAttribute("LinkedGunId", FormatStr("%d", m_linkedGunId).c_str());
}

void ConnectedTurboAccelerationPusher::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    TurboAccelerationPusher::LoadRuntimeFromXml(file, runtime);
    int id = m_linkedGunId;
    // The id is stored without the lookup of SetLinkedGun, so the linked gun need not be loaded
    // yet; Fire resolves it when it is needed.
    if (ReadIntAttribute(id, runtime, "LinkedGunId"))
        m_linkedGunId = id;
}

}  // namespace ai
