// Appendix: its record, the looping animation, the ramming coefficient and the saved multiplier.
#include "GameLogic/Objects/Guns/Appendix.h"

#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Guns/AppendixPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

// Loads the records of spikes and rams and runs them as gun parts that affect their vehicle by
// being mounted. Two hooks from the owner set and reset the ramming coefficient, both through
// RammingVehicle, which decides whether this part and owner count. The animation is a one-shot
// hand-over: PostBuild stores an action in m_pendingAction and SetNodeAction uses it up. The thorn
// multiplier is the appendix's own saved value.
tkx::Class Appendix::s_class = {"Appendix", sizeof(Appendix), &CannotCreateDirectly, &Gun::StaticClass};

namespace {

constexpr float kNeutralRamming = 1.0f;
constexpr float kPercent = 0.01f;

}  // namespace

bool AppendixPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GunPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFiniteFloat(m_thornForce, node, "ThornForce");
    ReadIntAttribute(m_appendixType, node, "AppendixType");
    tkx::cmn::ReadXmlString(m_collisionEffectName, node, "CollisionEffectName");
    return true;
}

void AppendixPrototypeInfo::RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    GunPrototypeInfo::RefreshFromXml(file, node);
    // An action that names itself as its successor repeats without end. A missing model is
    // skipped.
    if (tkx::AnimatedModel* model = GetItemModel(GetModelItem(GetModelFile())))
        model->SetNextAction(Appendix::kLoopAction, Appendix::kLoopAction);
}

Obj* AppendixPrototypeInfo::CreateObject() const
{
    return new Appendix(this);
}

Appendix::Appendix(const AppendixPrototypeInfo* prototype) : Gun(prototype) {}

const AppendixPrototypeInfo* Appendix::GetAppendixPrototype() const
{
    // The unchecked cast rests on the constructor, which takes only an AppendixPrototypeInfo.
    return static_cast<const AppendixPrototypeInfo*>(GetPrototypeInfo());
}

const CStr& Appendix::GetCollisionEffectName() const
{
    // Static because the method returns a reference, which must outlive the call when there is no
    // prototype.
    static const CStr kNone;
    const AppendixPrototypeInfo* prototype = GetAppendixPrototype();
    return prototype ? prototype->GetCollisionEffectName() : kNone;
}

void Appendix::PostBuild()
{
    // Runs before an action is pending, so on a newly made appendix a SetNodeAction call from
    // within it is dropped.
    Gun::PostBuild();
    m_pendingAction = kLoopAction;
    SetNodeAction(kLoopAction, true);
}

// The requested action is ignored; what plays is the pending one, and with none pending the call
// does nothing.
void Appendix::SetNodeAction(int, bool force)
{
    if (m_pendingAction == -1)
        return;
    const int action = m_pendingAction;
    // Cleared before the call, so a nested request returns at once instead of playing the action
    // again.
    m_pendingAction = -1;
    Gun::SetNodeAction(action, force);
}

// A result other than null also guarantees a prototype, which OnOwnerPartsPlaced uses without
// testing it again.
Vehicle* Appendix::RammingVehicle() const
{
    const AppendixPrototypeInfo* prototype = GetAppendixPrototype();
    PhysicObj* owner = GetOwner();
    if (!prototype || prototype->GetAppendixType() != AppendixPrototypeInfo::kRammingSpikes || !owner ||
        !owner->IsKindOf(Vehicle::StaticClass()))
        return nullptr;
    return static_cast<Vehicle*>(owner);
}

void Appendix::OnOwnerPartsPlaced()
{
    Gun::OnOwnerPartsPlaced();
    if (Vehicle* vehicle = RammingVehicle())
        vehicle->SetRammingCoeff(kNeutralRamming +
                                 m_thornMultiplier * GetAppendixPrototype()->GetThornForce() * kPercent);
}

void Appendix::OnDetachedFromOwner()
{
    Gun::OnDetachedFromOwner();
    // The owner is read after the gun's step, so the reset happens only if GetOwner still names
    // the vehicle at this point.
    if (Vehicle* vehicle = RammingVehicle())
        vehicle->SetRammingCoeff(kNeutralRamming);
}

// The object's keys alone: the part's and the gun's state is not kept.
void Appendix::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    // Three decimals are kept: 1.23456 is saved as 1.235.
    runtime->SetAttribute("ThornMultiplier", FormatStr("%.3f", m_thornMultiplier).c_str());
}

void Appendix::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    // Mirrors the save by calling Obj and bypassing Gun; the two must change together.
    Obj::LoadRuntimeFromXml(file, runtime);
    // Sets the field only; the vehicle's coefficient is computed from it in OnOwnerPartsPlaced.
    ReadFiniteFloat(m_thornMultiplier, runtime, "ThornMultiplier");
}

}  // namespace ai
