// ComplexPhysicObj: the parts in their slots, the lookups and the operations handed on to the
// parts.
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjScriptMethods.h"

#include "Core/Assert.h"
#include "Core/Crc.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlNode.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/PartKinds.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

namespace ai {

tkx::Class ComplexPhysicObj::s_class = {"ComplexPhysicObj", sizeof(ComplexPhysicObj), &CannotCreateDirectly,
                                        &PhysicObj::StaticClass, -1, g_complexPhysicObjScriptMethods};

namespace {

// Gives null both for a null object and for one of another class, so callers need a single test.
// The kind check is what makes the static_cast valid.
VehiclePart* AsPart(Obj* obj)
{
    return obj && obj->IsKindOf(VehiclePart::StaticClass()) ? static_cast<VehiclePart*>(obj) : nullptr;
}

}  // namespace

ComplexPhysicObj::ComplexPhysicObj(const ComplexPhysicObjPrototypeInfo* prototype) : PhysicObj(prototype) {}

ComplexPhysicObj::~ComplexPhysicObj() = default;

// The cast rests on the constructor, which accepts no other kind of record. The callers in this
// file still test the result for null.
const ComplexPhysicObjPrototypeInfo* ComplexPhysicObj::GetComplexPrototype() const
{
    return static_cast<const ComplexPhysicObjPrototypeInfo*>(GetPrototypeInfo());
}

uint16_t ComplexPhysicObj::SlotNameHash(const CStr& slot)
{
    // With 16 bits two slot names can share a hash; both lookups by hash then take the first match
    // in their own order.
    return uint16_t(tkx::Crc16(0xFFFF, slot.c_str(), size_t(slot.Length())));
}

void ComplexPhysicObj::OnCreate()
{
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    if (!prototype || !theObjects)
        return;
    // Each part is created without a parent and with belong -1; SetPart makes it this object's
    // afterwards.
    for (const auto& [slot, id] : prototype->GetPartPrototypeIds()) {
        Obj* created = theObjects->GetEntityByObjId(theObjects->CreateNewObject(id, "", INVALID_ID, -1));
        VehiclePart* part = AsPart(created);
        if (!part) {
            // An object of another class would stay in the world with no owner.
            if (created)
                created->Remove();
            const PrototypeInfo* partPrototype = GetPrototypeManager()->GetPrototypeInfo(id);
            const CStr tail = partPrototype ? CStr(", part prototype name = '") + partPrototype->GetName() + "'"
                                            : CStr(", part prototype is NULL");
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: couldn't create part for ") + Describe() + " part name = " +
                                             slot + FormatStr(", part prototype id = %d", id) + tail);
            // If execution continues past the assert, SetPart receives null below and simply
            // leaves the slot empty.
            tkx::Assert(false, kCriticalError);
        }
        SetPart(slot, part, true);
    }
    // Placing waits until all slots are filled, because a part's pose is built from the load
    // points of the parts above it. This also places everything once instead of once per part.
    ReattachParts(false);
    UpdatePartNodes(true);
}

void ComplexPhysicObj::SetPart(const CStr& slot, VehiclePart* part, bool noReattach)
{
    if (part) {
        // The check only warns: the part is attached in either case. Callers that must refuse,
        // such as SetNewPart, ask CanPartBeAttached themselves.
        if (!noReattach && !CanPartBeAttached(slot))
            tkx::LogLine(tkx::LOG_INFO, CStr("Warning: attaching a physic object part that can't be attached. Object "
                                             "desc: ") + Describe() + ", part name = '" + slot + "'");
        // The old part is detached without placing the rest again, since the new part is about to
        // change the layout anyway.
        if (FindPart(slot))
            SetPart(slot, nullptr, true);
        part->SetPartName(slot);
        part->SetOwner(this);
        m_parts[slot] = part;
        // The slot entry and the owner are set before the parent changes, so the part is already
        // findable here when SetParent runs.
        part->SetParent(GetId(), true);
        // The part follows the object's update state: an inactive object must not hold a part that
        // goes on updating by itself.
        if (GetFlags() & OF_ACTIVE)
            part->AddToUpdateList();
        else
            part->RemoveFromUpdateList();
    } else {
        DetachPart(slot);
    }
    if (!noReattach)
        ReattachParts(false);
    // The highlight is applied again so that it covers the node of a part that has just been
    // attached.
    if (IsHighlighted())
        SetHighlight(GetHighlightColor(), GetHighlightWidth());
}

void ComplexPhysicObj::DetachPart(const CStr& slot)
{
    const auto entry = m_parts.find(slot);
    if (entry == m_parts.end())
        return;
    // The pointer is copied out because erasing the entry invalidates the iterator.
    // OnDetachedFromOwner runs before that, while the part still has its owner and its slot.
    VehiclePart* part = entry->second;
    part->OnDetachedFromOwner();
    m_parts.erase(entry);
    // The slot is empty already: leaving this parent tells it nothing more.
    part->SetParent(INVALID_ID, false);
    part->RemoveFromUpdateList();
    part->SetOwner(nullptr);
}

// The hash is matched against the prototype's slot names, not the parts held, so an empty slot can
// be filled too. An unknown hash changes nothing.
void ComplexPhysicObj::SetPartByNameHash(uint16_t hash, VehiclePart* part, bool noReattach)
{
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    if (!prototype)
        return;
    for (const CStr& slot : prototype->GetSlotNames())
        if (SlotNameHash(slot) == hash) {
            SetPart(slot, part, noReattach);
            return;
        }
}

VehiclePart* ComplexPhysicObj::FindPart(const CStr& slot) const
{
    const auto entry = m_parts.find(slot);
    return entry == m_parts.end() ? nullptr : entry->second;
}

VehiclePart* ComplexPhysicObj::GetPartByName(const CStr& name) const
{
    if (name.IsEmpty())
        return nullptr;
    // A top-level slot wins over a sub-part of the same name; compound parts are searched only
    // when no slot matches.
    if (VehiclePart* part = FindPart(name))
        return part;
    for (const auto& [slot, part] : m_parts)
        if (const auto* compound = dynamic_cast<const ICompoundPart*>(part)) {
            const auto entry = compound->GetSubParts().find(name);
            if (entry != compound->GetSubParts().end())
                return entry->second.part;
        }
    return nullptr;
}

// Only slots that hold a part are searched, so an empty slot gives null just as an unknown hash
// does. Sub-parts are not considered.
VehiclePart* ComplexPhysicObj::GetPartByNameHash(uint16_t hash) const
{
    for (const auto& [slot, part] : m_parts)
        if (SlotNameHash(slot) == hash)
            return part;
    return nullptr;
}

void ComplexPhysicObj::GetPartNames(tkx::Vector<CStr>& names) const
{
    // Names left in the list from an earlier use are dropped; the map then yields the slots in its
    // key order.
    names.clear();
    for (const auto& [slot, part] : m_parts)
        names.push_back(slot);
}

bool ComplexPhysicObj::CanPartBeAttached(const CStr& slot) const
{
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    const ComplexPhysicObjPartDescription* description =
        prototype ? prototype->GetMainPartDescription()->FindByName(slot) : nullptr;
    if (!description)
        return false;
    // The walk checks one link at a time up to the root. For a slot C below B below A, the part in
    // B must offer C's load points, then the part in A must offer B's. What C itself holds is not
    // looked at, and a slot with nothing above it passes at once.
    for (const ComplexPhysicObjPartDescription* above = description->GetParentDescription(); above;
         description = above, above = above->GetParentDescription()) {
        const VehiclePart* holder = FindPart(above->GetName());
        const VehiclePartPrototypeInfo* offered = holder ? holder->GetPartPrototype() : nullptr;
        if (!offered)
            return false;
        // Every load point named by the lower slot must be offered, so one missing name fails the
        // whole chain.
        for (const CStr& loadPoint : description->GetLpNames())
            if (!offered->GetLoadPoints().count(loadPoint))
                return false;
    }
    return true;
}

VehiclePart* ComplexPhysicObj::TakeOffPart(const CStr& slot)
{
    VehiclePart* part = GetPartByName(slot);
    if (!part)
        return nullptr;
    // GetPartByName also finds sub-parts, while FindPart sees only top-level slots; a difference
    // between them means that the part belongs to a compound part.
    if (FindPart(slot) != part) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: the sub-part '") + slot + "' of a compound part can't be taken off " +
                                        Describe());
        return nullptr;
    }
    // The other parts are placed again without it. The part returned stays in the world without an
    // owner, so the caller has to attach or remove it.
    SetPart(slot, nullptr, false);
    return part;
}

bool ComplexPhysicObj::SetNewPart(const CStr& slot, const CStr& prototypeName)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int id = prototypes ? prototypes->FindPrototypeId(prototypeName) : -1;
    // All of this is tested before anything is created, so a refusal leaves the object and the
    // world as they were.
    if (!CanPartBeAttached(slot) || id == -1 || !theObjects)
        return false;
    // The new part gets this object's belong at creation, because SetPart does not pass it on.
    Obj* created = theObjects->GetEntityByObjId(theObjects->CreateNewObject(id, "", INVALID_ID, GetBelong()));
    VehiclePart* part = AsPart(created);
    if (!part) {
        // An object of another class has no slot to go to and is removed again, and the old part
        // has not been touched yet.
        if (created)
            created->Remove();
        return false;
    }
    if (VehiclePart* old = GetPartByName(slot))
        old->Remove();
    // If removing the old part has not emptied the slot, SetPart detaches it before putting in the
    // new one.
    SetPart(slot, part, false);
    return true;
}

void ComplexPhysicObj::RemovePart(Obj* part)
{
    VehiclePart* vehiclePart = AsPart(part);
    // The part must name this object as its parent and must really be in the slot it names.
    // DetachPart erases the slot before it changes the parent, so a call arriving from there fails
    // the FindPart test and does not detach a second time.
    if (vehiclePart && part->GetParentId() == GetId() && FindPart(vehiclePart->GetPartName()) == vehiclePart)
        SetPart(vehiclePart->GetPartName(), nullptr, false);
}

bool ComplexPhysicObj::AddChild(Obj* child)
{
    const bool added = PhysicObj::AddChild(child);
    if (AsPart(child)) {
        tkx::Assert(false, "0");
        child->SetParent(GetId(), false);
    }
    return added;
}

bool ComplexPhysicObj::RemoveChild(Obj* child)
{
    PhysicObj::RemoveChild(child);
    // The assert concerns only a part that still has this object as its parent; one whose parent
    // has already changed passes quietly.
    if (AsPart(child) && child->GetParentId() == GetId())
        tkx::Assert(false, "0");
    // The result is false for every child, whatever the base call returned.
    return false;
}

void ComplexPhysicObj::PassToAnotherMap()
{
    PhysicObj::PassToAnotherMap();
    for (const auto& [slot, part] : m_parts)
        part->PassToAnotherMap();
}

void ComplexPhysicObj::Remove()
{
    PhysicObj::Remove();
    // The parts are objects of the container in their own right, so each has to be removed along
    // with the object that holds it.
    for (const auto& [slot, part] : m_parts)
        part->Remove();
}

// Only the parts held at this moment receive the value; one attached later keeps the belong it was
// created with.
void ComplexPhysicObj::SetBelong(int belong)
{
    PhysicObj::SetBelong(belong);
    for (const auto& [slot, part] : m_parts)
        part->SetBelong(belong);
}

void ComplexPhysicObj::SetLogo(int logo)
{
    PhysicObj::SetLogo(logo);
    for (const auto& [slot, part] : m_parts)
        part->SetLogo(logo);
}

// Parts attached after this call are brought into line by SetPart, which looks at the object's
// active flag.
void ComplexPhysicObj::AddToUpdateList()
{
    PhysicObj::AddToUpdateList();
    for (const auto& [slot, part] : m_parts)
        part->AddToUpdateList();
}

void ComplexPhysicObj::RemoveFromUpdateList()
{
    PhysicObj::RemoveFromUpdateList();
    for (const auto& [slot, part] : m_parts)
        part->RemoveFromUpdateList();
}

void ComplexPhysicObj::ResetSavedFlag()
{
    PhysicObj::ResetSavedFlag();
    for (const auto& [slot, part] : m_parts)
        part->ResetSavedFlag();
}

void ComplexPhysicObj::PostBuild()
{
    PhysicObj::PostBuild();
    // The parts are finished before they are placed, since placing reads the load points of their
    // models and derives the mass and bounds from them.
    for (const auto& [slot, part] : m_parts)
        part->PostBuildIfNeeded();
    ReattachParts(false);
    if (IsHighlighted())
        SetHighlight(GetHighlightColor(), GetHighlightWidth());
}

int ComplexPhysicObj::GetSchwarzScaled(const PriceCoeffProvider* provider) const
{
    // Only the parts count: nothing is added for the object itself, and without parts the result
    // is 0.
    int sum = 0;
    for (const auto& [slot, part] : m_parts)
        sum += part->GetSchwarzScaled(provider);
    return sum;
}

Obj* ComplexPhysicObj::CloneObject()
{
    Obj* clone = PhysicObj::CloneObject();
    // The clone may be null or of another class, so both are ruled out before its parts are
    // reached. Each part is built first and post-built second.
    if (clone && clone->IsKindOf(StaticClass()))
        for (const auto& [slot, part] : static_cast<ComplexPhysicObj*>(clone)->m_parts) {
            part->BuildIfNeeded();
            part->PostBuildIfNeeded();
        }
    return clone;
}

void ComplexPhysicObj::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    if (!m_parts.empty()) {
        // The first part in slot order speaks for the whole object. Without parts, or when that
        // part has no node, drawing goes on.
        const SgAnimatedModelNode* node = m_parts.begin()->second->GetNode();
        if (node && !WasRenderedThisFrame(*node))
            return;
    }
    PhysicObj::DrawDebugGeoms(draw);
    if (IsOwnSpaceSwitchedOff())
        return;
    for (const auto& [slot, part] : m_parts)
        part->DrawDebugGeoms(draw);
}

void ComplexPhysicObj::SuspendCollision(bool permanently)
{
    PhysicObj::SuspendCollision(permanently);
    // When the object has no space of its own, the geoms have to be switched off part by part;
    // ResumeCollision mirrors this.
    if (!OwnsSpace())
        for (const auto& [slot, part] : m_parts)
            part->DisableGeoms();
}

void ComplexPhysicObj::ResumeCollision(bool permanently)
{
    PhysicObj::ResumeCollision(permanently);
    if (!OwnsSpace())
        for (const auto& [slot, part] : m_parts)
            part->EnableGeoms();
}

// The parts go before the base call, the reverse of SetBelong and its like, so PhysicObj's step
// finds their geoms already in the new space.
void ComplexPhysicObj::SetSpace(dSpaceID space)
{
    for (const auto& [slot, part] : m_parts)
        part->SetSpace(space);
    PhysicObj::SetSpace(space);
}

// The answer comes from the parts and not from m_skin: skins 0, 2 and 1 give 2.
int ComplexPhysicObj::GetSkin() const
{
    int skin = 0;
    for (const auto& [slot, part] : m_parts)
        skin = std::max(skin, part->GetSkin());
    return skin;
}

void ComplexPhysicObj::SetSkin(int skin)
{
    m_skin = skin;
    for (const auto& [slot, part] : m_parts)
        part->SetSkin(skin, false);
}

void ComplexPhysicObj::SelectLastSkin()
{
    for (const auto& [slot, part] : m_parts)
        part->SetLastSkin();
}

bool ComplexPhysicObj::IsVisible() const
{
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    // A node last marked in frame 41 counts in frame 42 but no longer in 43. One such part is
    // enough, and parts without a node are passed over.
    for (const auto& [slot, part] : m_parts)
        if (const SgAnimatedModelNode* node = part->GetNode(); node && node->GetPreviousVisibleFrame() + 1 == frame)
            return true;
    return false;
}

void ComplexPhysicObj::ShowContour(uint32_t color, float width)
{
    // Without a scene graph there is no contour to set, and the call does nothing.
    if (SceneGraph* graph = GetSceneGraph())
        for (const auto& [slot, part] : m_parts)
            graph->SetNodeHighlight(part->GetNode(), color, width);
}

void ComplexPhysicObj::HideContour()
{
    if (SceneGraph* graph = GetSceneGraph())
        for (const auto& [slot, part] : m_parts)
            graph->ClearNodeHighlight(part->GetNode());
}

void ComplexPhysicObj::WritePhysicInfo(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const
{
    PhysicObj::WritePhysicInfo(file, element);
    for (const auto& [slot, part] : m_parts) {
        // The reference held here keeps the new element alive while it is appended and the part
        // writes into it.
        ref_ptr<tkx::cmn::XmlNode> child = NewElement(file, "Part");
        element->AppendChild(child.get());
        part->WritePhysicInfo(file, child.get());
    }
}

int ComplexPhysicObj::GetPartsPrototypePrice() const
{
    int price = 0;
    // The prices come from the prototypes, so the state of the individual part plays no role. The
    // price of the object's own prototype is not included.
    for (const auto& [slot, part] : m_parts)
        if (const PrototypeInfo* prototype = part->GetPrototypeInfo())
            price += prototype->GetPrice();
    return price;
}

void ComplexPhysicObj::SetTransparency(float alpha)
{
    for (const auto& [slot, part] : m_parts)
        part->SetNodeAlpha(alpha);
}

// The list is not cleared here, unlike in GetPartNames, so a caller that wants only this object's
// shapes passes an empty one.
void ComplexPhysicObj::CollectGeomIds(tkx::Vector<Geom*>& shapes) const
{
    for (const auto& [slot, part] : m_parts)
        part->CollectShapes(shapes);
}

bool ComplexPhysicObj::IsFakeObject() const
{
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    // An object without a prototype record counts as not fake.
    return prototype && prototype->IsFakeObject();
}

}  // namespace ai
