// ComplexPhysicObj as data: the Parts element of the object's element.
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// The part writes its object element into the slot's element.
void AppendPartElement(XmlFile* file, XmlNode* parts, const CStr& slot, const char* present, VehiclePart* part)
{
    ref_ptr<XmlNode> element = NewElement(file, slot.c_str());
    element->SetAttribute("present", present);
    // For an empty slot the element carries only the "present" mark.
    if (part)
        part->SaveToXml(file, element.get());
    parts->AppendChild(element.get());
}

}  // namespace

void ComplexPhysicObj::SaveToXml(XmlFile* file, XmlNode* element)
{
    PhysicObj::SaveToXml(file, element);
    ref_ptr<XmlNode> parts = NewElement(file, "Parts");
    SaveParts(file, parts.get());
    element->AppendChild(parts.get());
}

// Runs over the prototype's default slots first, then over the slots filled beyond them. Outside a
// saved game only what differs from the prototype is written, and LoadParts fills the gaps with
// defaults. Without a prototype the Parts element stays empty.
void ComplexPhysicObj::SaveParts(XmlFile* file, XmlNode* parts)
{
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    if (!prototype)
        return;
    const tkx::Map<CStr, int32_t>& defaults = prototype->GetPartPrototypeIds();
    for (const auto& [slot, id] : defaults) {
        VehiclePart* part = FindPart(slot);
        // An emptied default slot has to be written as "0", or loading would put the default part
        // back. A default part that is still the same as its prototype can be left out.
        if (IsSavedGameMode() || !part || part->GetPrototypeId() != id || !part->IsSameAsPrototype())
            AppendPartElement(file, parts, slot, part ? "1" : "0", part);
    }
    // These slots have no default and count as absent on loading, so they are written in both
    // modes.
    for (const auto& [slot, part] : m_parts)
        if (!defaults.count(slot))
            AppendPartElement(file, parts, slot, "yes", part);
}

void ComplexPhysicObj::LoadFromXml(XmlFile* file, XmlNode* element)
{
    PhysicObj::LoadFromXml(file, element);
    ref_ptr<XmlNode> parts = FirstChildElement(file, element, "Parts");
    // Without a Parts element LoadParts gets null and, outside a saved game, builds the
    // prototype's default set.
    LoadParts(file, parts->IsNull() ? nullptr : parts.get());
    // Placing waits until all slots are filled, because a part's place is worked out through the
    // parts of the slots above it.
    ReattachParts(false);
}

// Every slot of the tree, depth first: a default slot that the element does not mention gets its
// default part (not in a saved game, which lists every part it had); an element of the slot makes
// the part it holds, unless its "present" says no.
void ComplexPhysicObj::LoadParts(XmlFile* file, XmlNode* parts)
{
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    if (!prototype || !theObjects)
        return;
    const tkx::Map<CStr, int32_t>& defaults = prototype->GetPartPrototypeIds();
    for (const CStr& slot : prototype->GetSlotNames()) {
        const auto fallback = defaults.find(slot);
        // The default decides first and the element's "present" can overrule it either way. An
        // element without that attribute in a slot without a default therefore loads nothing.
        bool present = fallback != defaults.end();
        ref_ptr<XmlNode> part = parts ? FirstChildElement(file, parts, slot.c_str()) : ref_ptr<XmlNode>();
        const bool described = part && !part->IsNull();
        if (described)
            tkx::cmn::ReadXmlBool(present, part.get(), "present");
        if (!present)
            continue;
        // Stays invalid for a default slot that a saved game doesn't mention, so the lookup below
        // finds no object and the slot is left empty.
        ObjId id = INVALID_ID;
        if (described) {
            IObjectLoader* loader = GetObjServices().objectLoader;
            id = loader ? loader->LoadObject(file, part.get()) : INVALID_ID;
            // A part that can't be loaded leaves its slot empty; the default part does not stand
            // in for it.
            if (!theObjects->GetEntityByObjId(id)) {
                tkx::LogLine(tkx::LOG_ERROR, CStr("Error: could not read object part from XML, part name = '") + slot + "'");
                continue;
            }
        } else if (!IsSavedGameMode()) {
            // The fallback is a real entry here: without an element, only a default slot counts as
            // present.
            id = theObjects->CreateObjectWithBelong(fallback->second, "", INVALID_ID, -1);
        }
        Obj* created = theObjects->GetEntityByObjId(id);
        if (!created)
            continue;
        // The kind is checked before the static_cast; an object of another kind is logged and
        // never reaches the slot.
        if (!created->IsKindOf(VehiclePart::StaticClass())) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: the part '") + slot + "' isn't a VehiclePart");
            continue;
        }
        auto* vehiclePart = static_cast<VehiclePart*>(created);
        // Outside a saved game the object's skin replaces the part's own; in a saved game the part
        // keeps what it loaded.
        if (!IsSavedGameMode())
            vehiclePart->SetSkin(m_skin, true);
        SetPart(slot, vehiclePart, true);
    }
}

}  // namespace ai
