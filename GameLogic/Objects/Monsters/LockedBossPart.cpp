// LockedBossPart: the durability lock, the break-off at the least durability and the saved flag.
#include "GameLogic/Objects/Monsters/LockedBossPart.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"

namespace ai {

namespace {

// Breaks a part off its owner when its durability falls to the minimum and carries one flag
// through saved games; the change, load and save handlers run the vehicle part's own first.
constexpr float kBreakOffSpeed = 10.0f;

}  // namespace

bool LockedBossPart::CanChangeDurability(const Modifier*, float*)
{
    return !m_isDamageable;
}

void LockedBossPart::OnDurabilityChanged(float oldValue)
{
    VehiclePart::OnDurabilityChanged(oldValue);
    // A part that is no longer alive is left alone, and so is one still above its minimum.
    if (!IsAlive() || GetDurability().GetValue() != GetDurability().GetMin())
        return;
    PhysicObj* owner = GetOwner();
    if (!owner || !owner->IsKindOf(ComplexPhysicObj::StaticClass()))
        return;
    auto* complex = static_cast<ComplexPhysicObj*>(owner);
    // The order matters: parts that hung from this one become orphans only once it is gone.
    complex->BreakOffPart(this, kBreakOffSpeed, true);
    complex->RemoveOrphanParts(kBreakOffSpeed);
}

void LockedBossPart::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    VehiclePart::LoadRuntimeFromXml(file, runtime);
    tkx::cmn::ReadXmlBool(m_isDamageable, runtime, "IsDamageable");
}

void LockedBossPart::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    VehiclePart::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("IsDamageable", m_isDamageable ? "1" : "0");
}

}  // namespace ai
