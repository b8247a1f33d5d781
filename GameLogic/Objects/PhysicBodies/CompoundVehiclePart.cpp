/*
 * Creates, loads, saves and drives a vehicle part that consists of other parts. The prototype
 * reads a map of part ids to prototype names and later resolves the names to ids; OnCreate or
 * LoadFromXml then makes the sub-parts from that map and registers them through AddSubPart. From
 * there most operations run on the part itself and then on each sub-part, while mass and
 * durability are computed from the sub-parts alone. The sub-parts belong to the object container,
 * so this class holds plain pointers and never deletes them.
 */
#include "GameLogic/Objects/PhysicBodies/CompoundVehiclePart.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Utils.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class CompoundVehiclePart::s_class = {"CompoundVehiclePart", sizeof(CompoundVehiclePart), &CannotCreateDirectly,
                                           &VehiclePart::StaticClass};

namespace {

// Asked both when loading and when saving: in a saved game a missing description means a missing
// sub-part, elsewhere it means the prototype's default.
bool IsSavedGame()
{
    return theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME;
}

}  // namespace

bool CompoundVehiclePartPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!VehiclePartPrototypeInfo::LoadFromXml(file, node))
        return false;
    m_parts.clear();
    // A prototype without a node is still accepted, with no sub-parts.
    if (!node) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: Parts description is missing for prototype '") + m_name + "'");
        return true;
    }
    int32_t index = 0;
    ForEachChildElement(file, node, "Part", [&](XmlNode* part) {
        CStr id;
        PartEntry entry;
        tkx::cmn::ReadXmlString(id, part, "id");
        tkx::cmn::ReadXmlString(entry.prototypeName, part, "Prototype");
        // The map is keyed by id, so the place in the file is kept in the entry. Repeated ids use
        // up numbers too: a, b, a leaves b with 1 and a with 2.
        entry.index = index++;
        m_parts[id] = entry;
    });
    return true;
}

int CompoundVehiclePartPrototypeInfo::ResolveParent()
{
    const int parentId = VehiclePartPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    // Names become ids here, not in LoadFromXml, and OnCreate and LoadSubPart create from these
    // ids, so this must run before any object is made.
    for (auto& [id, entry] : m_parts)
        entry.prototypeId = prototypes ? prototypes->GetPrototypeId(entry.prototypeName) : -1;
    return parentId;
}

CompoundVehiclePart::CompoundVehiclePart(const CompoundVehiclePartPrototypeInfo* prototype) : VehiclePart(prototype)
{
}

CompoundVehiclePart::~CompoundVehiclePart()
{
    // The sub-parts can outlive this object, and without this they would keep a pointer to a
    // destroyed compound parent.
    for (const auto& [id, sub] : m_subParts) {
        sub.part->SetOwner(nullptr);
        sub.part->SetCompoundParent(nullptr);
    }
    m_subParts.clear();
}

// Null when the prototype is of another kind; the callers here test for that.
const CompoundVehiclePartPrototypeInfo* CompoundVehiclePart::GetCompoundPrototype() const
{
    return dynamic_cast<const CompoundVehiclePartPrototypeInfo*>(GetPrototypeInfo());
}

void CompoundVehiclePart::PassToAnotherMap()
{
    VehiclePart::PassToAnotherMap();
    for (const auto& [id, sub] : m_subParts)
        sub.part->PassToAnotherMap();
}

void CompoundVehiclePart::Remove()
{
    VehiclePart::Remove();
    for (const auto& [id, sub] : m_subParts)
        sub.part->Remove();
}

// The sub-part list is left alone: a child becomes a sub-part only through AddSubPart, which needs
// an id and an index.
bool CompoundVehiclePart::AddChild(Obj* child)
{
    child->SetParent(GetId(), false);
    return true;
}

// The cast is unchecked, so callers first test IsKindOf for VehiclePart. An id already in the list
// has its entry replaced.
void CompoundVehiclePart::AddSubPart(const CStr& id, Obj* object, int index)
{
    auto* part = static_cast<VehiclePart*>(object);
    part->SetCompoundParent(this);
    m_subParts[id] = SubPart{part, index};
}

void CompoundVehiclePart::OnCreate()
{
    // Calls the Obj version directly, so VehiclePart's own OnCreate, if it has one, does not run;
    // loading and saving below also go straight to Obj.
    Obj::OnCreate();
    const CompoundVehiclePartPrototypeInfo* prototype = GetCompoundPrototype();
    if (!prototype || !theObjects)
        return;
    for (const auto& [id, entry] : prototype->GetParts()) {
        Obj* object = theObjects->GetEntityByObjId(theObjects->CreateNewObject(entry.prototypeId, "", GetId(), -1));
        if (object && object->IsKindOf(VehiclePart::StaticClass())) {
            AddSubPart(id, object, entry.index);
            if (tkx::APP0)
                tkx::APP0->PostEvent(AE_VEHICLE_PART_SET, GetId(), 0, 0, 0, id);
            continue;
        }
        const PrototypeManager* prototypes = GetPrototypeManager();
        const PrototypeInfo* part = prototypes ? prototypes->GetPrototypeInfo(entry.prototypeId) : nullptr;
        // A failed sub-part is reported and left out, and the loop goes on with the others if the
        // assert returns.
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: couldn't create part for ") + GetDescriptionText() + " part name = " + id +
                                         FormatStr(", part prototype id = %d", int(entry.prototypeId)) +
                                         (part ? CStr(", part prototype name = '") + part->GetName() + "'"
                                               : CStr(", part prototype is NULL")));
        tkx::Assert(false, "0");
    }
    // Runs after the creation loop, so the nodes are updated once the whole set of sub-parts is
    // registered.
    for (const auto& [id, sub] : m_subParts) {
        sub.part->UpdateNodeTransform();
        if (SgAnimatedModelNode* node = sub.part->GetNode())
            node->Update(false, true);
    }
}

void CompoundVehiclePart::LoadFromXml(XmlFile* file, XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    const CompoundVehiclePartPrototypeInfo* prototype = GetCompoundPrototype();
    if (!prototype || !theObjects)
        return;
    ref_ptr<XmlNode> parts = FirstChildElement(file, element, "Parts");
    // The loop follows the prototype's ids, so an element with an id unknown to the prototype is
    // ignored. A missing "Parts" element is passed on as null, and each sub-part then counts as
    // not described.
    for (const auto& [id, entry] : prototype->GetParts())
        LoadSubPart(file, parts->IsNull() ? nullptr : parts.get(), id, entry);
}

// Three outcomes: an element marked as not present, or no element in a saved game, leaves the
// sub-part out; an element that is present is loaded from its contents; no element outside a saved
// game creates the sub-part from the prototype.
void CompoundVehiclePart::LoadSubPart(XmlFile* file, XmlNode* parts, const CStr& id,
                                      const CompoundVehiclePartPrototypeInfo::PartEntry& entry)
{
    ref_ptr<XmlNode> node = parts ? FirstChildElement(file, parts, id.c_str()) : ref_ptr<XmlNode>();
    const bool described = node && !node->IsNull();
    bool present = true;
    if (described)
        tkx::cmn::ReadXmlBool(present, node.get(), "present");
    if (!present || (!described && IsSavedGame()))
        return;
    ObjId objectId = INVALID_ID;
    if (described) {
        IObjectLoader* loader = GetObjServices().objectLoader;
        objectId = loader ? loader->LoadObject(file, node.get()) : INVALID_ID;
        // Covers both a missing loader and a failed load, as either leaves an id with no object
        // behind it.
        if (!theObjects->GetEntityByObjId(objectId)) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: could not read object part from XML, part name = '") + id + "'");
            return;
        }
    } else {
        objectId = theObjects->CreateObjectWithBelong(entry.prototypeId, "", GetId(), 0);
    }
    Obj* object = theObjects->GetEntityByObjId(objectId);
    if (!object || !object->IsKindOf(VehiclePart::StaticClass())) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: the part '") + id + "' isn't a VehiclePart");
        return;
    }
    AddChild(object);
    AddSubPart(id, object, entry.index);
}

void CompoundVehiclePart::SaveToXml(XmlFile* file, XmlNode* element)
{
    Obj::SaveToXml(file, element);
    ref_ptr<XmlNode> parts = NewElement(file, "Parts");
    const CompoundVehiclePartPrototypeInfo* prototype = GetCompoundPrototype();
    // Without a compound prototype the loop runs over an empty map, and an empty "Parts" element
    // is still written.
    for (const auto& [id, entry] : prototype ? prototype->GetParts() : CompoundVehiclePartPrototypeInfo::Parts()) {
        const auto sub = m_subParts.find(id);
        VehiclePart* part = sub != m_subParts.end() ? sub->second.part : nullptr;
        // Outside a saved game an unchanged sub-part is skipped, because LoadSubPart recreates it
        // from the prototype. A missing one must still be written with "no", or loading would
        // bring it back.
        if (!IsSavedGame() && part && part->GetPrototypeId() == entry.prototypeId && part->IsSameAsPrototype())
            continue;
        // The part id serves as the element name, so ids must be valid XML names; LoadSubPart
        // searches by the same name.
        ref_ptr<XmlNode> node = NewElement(file, id.c_str());
        node->SetAttribute("present", part ? "yes" : "no");
        if (part) {
            part->SaveToXml(file, node.get());
            node->SetAttribute("CompoundVehiclePartIndex", FormatStr("%d", int(entry.index)).c_str());
        }
        parts->AppendChild(node.get());
    }
    element->AppendChild(parts.get());
}

void CompoundVehiclePart::SetBelong(int belong)
{
    VehiclePart::SetBelong(belong);
    for (const auto& [id, sub] : m_subParts)
        sub.part->SetBelong(belong);
}

void CompoundVehiclePart::SetLogo(int logo)
{
    VehiclePart::SetLogo(logo);
    for (const auto& [id, sub] : m_subParts)
        sub.part->SetLogo(logo);
}

void CompoundVehiclePart::AddToUpdateList()
{
    VehiclePart::AddToUpdateList();
    for (const auto& [id, sub] : m_subParts)
        sub.part->AddToUpdateList();
}

void CompoundVehiclePart::RemoveFromUpdateList()
{
    VehiclePart::RemoveFromUpdateList();
    for (const auto& [id, sub] : m_subParts)
        sub.part->RemoveFromUpdateList();
}

int CompoundVehiclePart::GetSchwarzScaled(const PriceCoeffProvider* provider) const
{
    // The ratio uses the sums over the sub-parts, so damage to any one of them lowers it.
    const float ratio = GetDurabilityRatio(GetTotalDurability(), GetTotalMaxDurability());
    return RoundToPositiveInt(GetPriceCoeff(provider) * ratio * GetPriceValue().Get());
}

void CompoundVehiclePart::ResetSavedFlag()
{
    VehiclePart::ResetSavedFlag();
    for (const auto& [id, sub] : m_subParts)
        sub.part->ResetSavedFlag();
}

// Unlike PostBuild, this does not call the VehiclePart version.
void CompoundVehiclePart::Build()
{
    for (const auto& [id, sub] : m_subParts)
        sub.part->BuildIfNeeded();
}

void CompoundVehiclePart::PostBuild()
{
    VehiclePart::PostBuild();
    for (const auto& [id, sub] : m_subParts)
        sub.part->PostBuildIfNeeded();
}

void CompoundVehiclePart::SetSpace(dSpaceID space)
{
    VehiclePart::SetSpace(space);
    for (const auto& [id, sub] : m_subParts)
        sub.part->SetSpace(space);
}

// Replaces the part's own mass instead of adding to it, so the result is 0 without sub-parts.
float CompoundVehiclePart::GetMass() const
{
    float mass = 0.0f;
    for (const auto& [id, sub] : m_subParts)
        mass += sub.part->GetMass();
    return mass;
}

void CompoundVehiclePart::SetOwner(PhysicObj* owner)
{
    // Must be read before the base call, which sets the owner and would make the comparison always
    // equal.
    const bool changed = owner != GetOwner();
    VehiclePart::SetOwner(owner);
    if (!changed)
        return;
    for (const auto& [id, sub] : m_subParts)
        sub.part->SetOwner(owner);
}

float CompoundVehiclePart::GetTotalDurability() const
{
    float durability = 0.0f;
    for (const auto& [id, sub] : m_subParts)
        durability += sub.part->GetDurability().GetValue();
    return durability;
}

float CompoundVehiclePart::GetTotalMaxDurability() const
{
    float durability = 0.0f;
    for (const auto& [id, sub] : m_subParts)
        durability += sub.part->GetDurability().GetMax();
    return durability;
}

int CompoundVehiclePart::GetIntTotalDurability() const
{
    // The small addition makes up for float sums that land just under a whole number: 99.9995
    // gives 100, while 99.5 is still cut to 99.
    return int(GetTotalDurability() + 0.001f);
}

int CompoundVehiclePart::GetIntTotalMaxDurability() const
{
    // Rounds to nearest, unlike the current total: 99.5 gives 100 here.
    return int(std::lround(GetTotalMaxDurability()));
}

void CompoundVehiclePart::SetTotalDurability(float durability)
{
    // An empty list would divide by zero, and an infinite or NaN total would spread to every
    // sub-part.
    if (m_subParts.empty() || !std::isfinite(durability))
        return;
    // The split is even, whatever each sub-part's maximum or present value: 300 over three
    // sub-parts sets 100 on each.
    const float share = durability / float(m_subParts.size());
    for (const auto& [id, sub] : m_subParts)
        sub.part->GetDurability().Value().Set(share);
}

void CompoundVehiclePart::AdvanceDurability(float dt)
{
    for (const auto& [id, sub] : m_subParts)
        sub.part->GetDurability().Advance(dt);
}

// The rate is not divided as the total is: with three sub-parts, a rate of 2 sets 2 on each.
// AdvanceDurability is what then moves the sub-parts' durability on by the time step.
void CompoundVehiclePart::SetDurabilityRate(float rate)
{
    for (const auto& [id, sub] : m_subParts)
        sub.part->GetDurability().Rate().Set(rate);
}

}  // namespace ai
