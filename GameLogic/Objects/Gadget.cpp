// Gadget: its prototype record, the modifications put on vehicles, parts and guns, and the
// property SlotNum.
#include "GameLogic/Objects/Gadget.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

#include <cstring>

namespace ai {

namespace {

// Loads gadget prototypes from XML and puts their modifications on vehicles, parts and guns or
// takes them back. LoadFromXml fills the prototype's list; a Gadget only forwards to its
// prototype, which changes the vehicle first and then its named parts, and hands firing-type
// modifications to ApplyToGuns. Every change ends in ApplyLogged. Nothing records whether a gadget
// is applied, so callers must pair one apply with one take-back. The gadget's own state is its
// slot number, served by the property methods, which pass other ids on to Obj.
constexpr int kSlotNumId = 42;
constexpr int kNoSlot = -1;

PropertyRegistry& GadgetPropertyRegistry()
{
    // Built on the first call, so it does not depend on the order in which static objects of
    // different source files are initialised.
    static PropertyRegistry registry(&Obj::GetObjPropertyRegistry());
    return registry;
}

}  // namespace

tkx::Class Gadget::s_class = {"Gadget", sizeof(Gadget), &CannotCreateDirectly, &Obj::StaticClass};

GadgetPrototypeInfo::GadgetPrototypeInfo()
{
    m_isUpdating = false;
}

bool GadgetPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    // The base goes first; if it refuses, no modification is read.
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::Vector<CStr> texts;
    tkx::SplitString(node->GetAttribute("Modifications"), texts, ";");
    // strspn counts the leading separator characters, so a piece " " gives 1 == 1 and an empty
    // piece 0 == 0, and both are skipped. Without this test a trailing ";" could reach Parse,
    // which asserts and logs an error for it.
    for (const CStr& text : texts) {
        // A piece of separators only is an empty modification, not a broken one.
        if (std::strspn(text.c_str(), tkx::kListSeparators) == size_t(text.Length()))
            continue;
        GadgetModification modification;
        // A text that fails costs only itself; the prototype still loads with the others.
        if (GadgetModification::Parse(text, *this, modification))
            m_modifications.push_back(modification);
    }
    if (const char* model = node->GetAttribute("ModelFile"))
        m_modelFile = model;
    ReadIntAttribute(m_skinNum, node, "SkinNum");
    return true;
}

Obj* GadgetPrototypeInfo::CreateObject() const
{
    return new Gadget(this);
}

// The object must not be null, because the failure line calls its Describe; the callers test for
// null first. Apply logs the cause itself, and this line adds which gadget it was.
bool GadgetPrototypeInfo::ApplyLogged(const GadgetModification& modification, Obj* obj, bool apply) const
{
    if (modification.Apply(obj, apply))
        return true;
    tkx::LogLine(tkx::LOG_ERROR, "Error: could not apply gadget '" + m_name + "' to " + obj->Describe());
    return false;
}

bool GadgetPrototypeInfo::ApplyToVehicle(Obj* vehicle, bool apply) const
{
    if (!vehicle)
        return false;
    // The first failure returns before any part is reached. Modifications already made by this
    // call stay on the object.
    for (const GadgetModification& modification : m_modifications)
        if (modification.m_targetKind == GadgetModification::TARGET_VEHICLE && !ApplyLogged(modification, vehicle, apply))
            return false;
    // Only a ComplexPhysicObj has named parts; for another object the work ends here with true.
    if (const auto* complex = dynamic_cast<const ComplexPhysicObj*>(vehicle)) {
        tkx::Vector<CStr> names;
        complex->GetPartNames(names);
        // The result is dropped on purpose of the loop: one part's failure neither stops the other
        // parts nor changes the value returned. A name without a part gives null, which
        // ApplyToPart turns away.
        for (const CStr& name : names)
            ApplyToPart(complex->GetPartByName(name), apply);
    }
    return true;
}

// True means "applied or not concerned", so ApplyToPart goes on with the next modification; false
// means only that a change failed.
bool GadgetPrototypeInfo::ApplyToGuns(const GadgetModification& modification, Obj* part, bool apply) const
{
    if (part->IsKindOf(Gun::StaticClass())) {
        const GunPrototypeInfo* prototype = static_cast<const Gun*>(part)->GetGunPrototype();
        return !prototype || prototype->GetFiringType() != modification.m_firingType ||
               ApplyLogged(modification, part, apply);
    }
    if (!part->IsKindOf(CompoundGun::StaticClass()))
        return true;
    const auto* prototype = static_cast<const CompoundGunPrototypeInfo*>(part->GetPrototypeInfo());
    // The compound gun's own firing type decides for all its sub-guns; their types are not looked
    // at.
    if (!prototype || prototype->GetFiringType() != modification.m_firingType)
        return true;
    // Sub-part entries can be empty and are passed over. The first failing sub-gun ends the loop,
    // with the earlier ones already changed.
    for (const auto& [name, sub] : static_cast<const CompoundGun*>(part)->GetSubParts())
        if (sub.part && !ApplyLogged(modification, sub.part, apply))
            return false;
    return true;
}

bool GadgetPrototypeInfo::ApplyToPart(Obj* part, bool apply) const
{
    // A missing part and a part without a prototype both give false with no log line.
    const PrototypeInfo* prototype = part ? part->GetPrototypeInfo() : nullptr;
    if (!prototype)
        return false;
    IResourceTypes* types = GetObjServices().resourceTypes;
    const int resourceType = prototype->GetResourceType();
    for (const GadgetModification& modification : m_modifications) {
        // Stays true for modifications that do not concern this part, vehicle ones included, so
        // they do not stop the loop.
        bool applied = true;
        if (modification.m_targetKind == GadgetModification::TARGET_RESOURCE_TYPE) {
            // Without the resource type service these modifications are skipped and count as
            // applied.
            if (types && types->IsKindOf(resourceType, modification.m_resourceType))
                applied = ApplyLogged(modification, part, apply);
        } else if (modification.m_targetKind == GadgetModification::TARGET_FIRING_TYPE) {
            applied = ApplyToGuns(modification, part, apply);
        }
        if (!applied)
            return false;
    }
    return true;
}

Gadget::Gadget(const GadgetPrototypeInfo* prototype) : Obj(prototype) {}

Object* Gadget::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const GadgetPrototypeInfo* Gadget::GetGadgetPrototype() const
{
    // Null both without a prototype and for one of another type, so callers test the result.
    return dynamic_cast<const GadgetPrototypeInfo*>(GetPrototypeInfo());
}

bool Gadget::ApplyToVehicle(Obj* vehicle, bool apply)
{
    const GadgetPrototypeInfo* prototype = GetGadgetPrototype();
    return prototype && prototype->ApplyToVehicle(vehicle, apply);
}

// The interface returns nothing, so a failure shows only in the log.
void Gadget::ApplyToPart(Obj* part, bool apply)
{
    if (const GadgetPrototypeInfo* prototype = GetGadgetPrototype())
        prototype->ApplyToPart(part, apply);
}

int Gadget::GetGadgetResourceType() const
{
    const PrototypeInfo* prototype = GetPrototypeInfo();
    return prototype ? prototype->GetResourceType() : -1;
}

void Gadget::RegisterProperties()
{
    // Lookup by name depends on this registration; setting and reading by id do not, since they
    // compare with kSlotNumId directly.
    GadgetPropertyRegistry().Register("SlotNum", kSlotNumId, PK_SAVED_WHEN_CHANGED);
}

int Gadget::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    return GadgetPropertyRegistry().FindKind(id, kind) ? kind : Obj::GetPropertyType(id);
}

void Gadget::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GadgetPropertyRegistry().AddNames(names);
    Obj::GetPropertyNames(names);
}

void Gadget::GetPropertyIds(tkx::Set<int>& ids) const
{
    GadgetPropertyRegistry().AddIds(ids);
    Obj::GetPropertyIds(ids);
}

int Gadget::GetPropertyId(const char* name) const
{
    const int id = GadgetPropertyRegistry().FindId(name);
    // The value -1 means "not in this registry" and sends the search on to Obj.
    return id != -1 ? id : Obj::GetPropertyId(name);
}

CStr Gadget::GetPropertyName(int id) const
{
    CStr name;
    return GadgetPropertyRegistry().FindName(id, name) ? name : Obj::GetPropertyName(id);
}

bool Gadget::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id != kSlotNumId)
        return Obj::SetPropertyById(id, value);
    // Stored without a range check; the caller has to pass a valid slot or -1.
    m_slotNum = value.AsInt();
    return true;
}

bool Gadget::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    // The parameter is a property id, the same one SetPropertyById takes, not a position in a
    // list.
    if (id != kSlotNumId)
        return Obj::GetPropertyByIndex(id, value);
    value.SetId(m_slotNum);
    return true;
}

bool Gadget::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != kSlotNumId)
        return Obj::GetDefaultPropertyByIndex(id, value);
    // Equals the initial m_slotNum, so a gadget that was never given a slot matches its default.
    value.SetId(kNoSlot);
    return true;
}

}  // namespace ai
