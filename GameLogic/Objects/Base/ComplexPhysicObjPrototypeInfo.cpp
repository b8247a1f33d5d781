/*
 * Builds prototype records from XML and creates objects whose free slots get random parts.
 * LoadFromXml gathers the default parts by prototype name and ResolveParent turns the names into
 * ids, so GetPrice and CreateRandomObject depend on both having run. FillRandomParts walks the
 * part tree and passes over a slot that has an entry in m_partPrototypeIds, leaving defaults to
 * the object itself. The tree also supplies the slot names and the resource type from which a
 * random part is drawn.
 */
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/GunResourceIds.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// The tree exists from the start because CollectSlotNames and FillRandomParts dereference it
// without a null test. The global time-out replaces the header's 0.5 and is read at construction,
// so a later change of the global does not reach this record.
ComplexPhysicObjPrototypeInfo::ComplexPhysicObjPrototypeInfo()
    : m_mainPartDescription(new ComplexPhysicObjPartDescription()),
      m_timeOutForReAimGuns(g_GlobalProperties.m_timeOutForReAimGuns)
{
}

ComplexPhysicObjPrototypeInfo::~ComplexPhysicObjPrototypeInfo() = default;

// A field added to the class must be added here too, or derived prototypes silently keep its
// default instead of the parent's value. The ids and slot names copied here are provisional, since
// ResolveParent rebuilds both.
void ComplexPhysicObjPrototypeInfo::CopyComplexFields(const ComplexPhysicObjPrototypeInfo& parent)
{
    PhysicObjPrototypeInfo::operator=(parent);
    m_mainPartDescription = parent.m_mainPartDescription;
    m_partPrototypeNames = parent.m_partPrototypeNames;
    m_partPrototypeIds = parent.m_partPrototypeIds;
    m_slotNames = parent.m_slotNames;
    m_massSize = parent.m_massSize;
    m_massTranslation = parent.m_massTranslation;
    m_appendixScale = parent.m_appendixScale;
    m_fakeObject = parent.m_fakeObject;
    m_timeOutForReAimGuns = parent.m_timeOutForReAimGuns;
    m_throwRagdollOnCriticalDeath = parent.m_throwRagdollOnCriticalDeath;
    m_massShape = parent.m_massShape;
}

bool ComplexPhysicObjPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    // A refusal returns before anything below is touched, so the tree and the part names stay as
    // they were.
    if (!PhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    ref_ptr<XmlNode> description = FirstChildElement(file, node, "MainPartDescription");
    if (!description->IsNull()) {
        // A tree of its own: the root may be shared with the parent prototype.
        m_mainPartDescription = new ComplexPhysicObjPartDescription();
        m_mainPartDescription->LoadFromXml(file, description.get());
    } else if (m_parentName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: parts description missing for prototype '") + m_name + "'");
    }
    ReadPartPrototypeNames(file, node);
    using tkx::cmn::ReadXmlBool;
    ReadFiniteVector(m_massSize, node, "MassSize");
    ReadFiniteVector(m_massTranslation, node, "MassTranslation");
    ReadFloatAttribute(m_appendixScale, node, "AppendixScale");
    ReadFloatAttribute(m_timeOutForReAimGuns, node, "TimeOutForReAimGuns");
    ReadXmlBool(m_throwRagdollOnCriticalDeath, node, "ThrowRagdollOnCriticalDeath");
    ReadXmlBool(m_fakeObject, node, "FakeObject");
    ReadIntAttribute(m_massShape, node, "MassShape");
    return true;
}

// The element's parts win over those inherited from a parent prototype, which stay for the
// slots the element does not name.
void ComplexPhysicObjPrototypeInfo::ReadPartPrototypeNames(XmlFile* file, XmlNode* node)
{
    // The element's parts go into a fresh map and the inherited ones are added afterwards. Without
    // a Parts element the map starts empty and ends up as the inherited set unchanged.
    tkx::Map<CStr, CStr> names;
    ref_ptr<XmlNode> parts = FirstChildElement(file, node, "Parts");
    if (parts->IsNull())
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: Parts description is missing for prototype '") + m_name + "'");
    else
        ForEachChildElement(file, parts.get(), "Part", [&](XmlNode* part) {
            CStr slot, prototype;
            tkx::cmn::ReadXmlString(slot, part, "id");
            tkx::cmn::ReadXmlString(prototype, part, "Prototype");
            // Assignment through the index lets the last of several Part children with the same id
            // win.
            names[slot] = prototype;
        });
    // Map insert leaves existing keys alone, which gives the element precedence. With own parts
    // {A: x} and inherited {A: y, B: z} the result is {A: x, B: z}.
    names.insert(m_partPrototypeNames.begin(), m_partPrototypeNames.end());
    m_partPrototypeNames.swap(names);
}

int ComplexPhysicObjPrototypeInfo::ResolveParent()
{
    const int parentId = PhysicObjPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    // Cleared first so that ids copied from a parent cannot outlive the names they came from.
    m_partPrototypeIds.clear();
    for (const auto& [slot, name] : m_partPrototypeNames) {
        // With no prototype manager each name resolves to -1 and takes the error path below.
        const int id = prototypes ? prototypes->GetPrototypeId(name) : -1;
        // The entry is stored even when the id is -1. The slot then still counts as having a
        // default, and FillRandomParts puts no random part there.
        m_partPrototypeIds[slot] = id;
        if (id == -1) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid part prototype name: '") + name + "' for part '" + slot +
                                             "' of " + GetDescription());
            tkx::Assert(false, kCriticalError);
        }
    }
    m_slotNames.clear();
    CollectSlotNames(m_slotNames);
    return parentId;
}

void ComplexPhysicObjPrototypeInfo::CollectSlotNames(tkx::Vector<CStr>& names) const
{
    m_mainPartDescription->CollectNames(names);
}

// Works from the ids, not the names, so it is meaningful after ResolveParent. A part whose record
// is not found adds nothing, and without a prototype manager the price is 0.
int ComplexPhysicObjPrototypeInfo::GetPrice() const
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    int price = 0;
    for (const auto& [slot, id] : m_partPrototypeIds)
        if (const PrototypeInfo* part = prototypes ? prototypes->GetPrototypeInfo(id) : nullptr)
            price += part->GetPrice();
    return price;
}

ComplexPhysicObj* ComplexPhysicObjPrototypeInfo::CreateRandomObject(bool withGuns) const
{
    if (!theObjects)
        return nullptr;
    Obj* created = theObjects->GetEntityByObjId(theObjects->CreateNewObject(m_id, "", INVALID_ID, -1));
    if (!created || !created->IsKindOf(ComplexPhysicObj::StaticClass()))
        return nullptr;
    auto* object = static_cast<ComplexPhysicObj*>(created);
    // Parts go on before the skin and the build, so that both are applied to an object that
    // already has them.
    FillRandomParts(*object, withGuns);
    object->SetRandomSkin();
    object->BuildIfNeeded();
    return object;
}

namespace {

// Candidate floor(r (n - 1) / 32767 + 0.5) of n, r a draw of 0..32767.
size_t RandomCandidate(size_t count)
{
    // The result stays within 0..n-1. For n = 5 a draw of 0 gives 0, 16383 gives floor(2.49994) =
    // 2 and 32767 gives floor(4.5) = 4. The count must be at least 1, because count - 1 is
    // unsigned and would wrap at 0; the caller tests for an empty list.
    return size_t(std::floor(double(tkx::Rand()) * double(count - 1) / 32767.0 + 0.5));
}

// A new part of the prototype in the slot; an object of another class goes again.
void AttachRandomPart(ComplexPhysicObj& object, const CStr& slot, int prototypeId)
{
    Obj* part = theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1));
    if (!part)
        return;
    if (part->IsKindOf(VehiclePart::StaticClass())) {
        object.SetPart(slot, static_cast<VehiclePart*>(part), false);
        return;
    }
    // The prototype's name is fetched for the message while the object is still in place, before
    // Remove.
    const PrototypeInfo* prototype = part->GetPrototypeInfo();
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: prototype '") + (prototype ? prototype->GetName() : CStr()) +
                                     "' is not prototype of VehiclePart");
    part->Remove();
}

}  // namespace

// Depth first by a stack of descriptions whose children are visited in order; a slot is filled
// after its parent's, so that its load points can be asked.
void ComplexPhysicObjPrototypeInfo::FillRandomParts(ComplexPhysicObj& object, bool withGuns) const
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int gun = GetGunResourceId();
    tkx::Vector<const ComplexPhysicObjPartDescription*> stack;
    stack.push_back(m_mainPartDescription.get());
    while (!stack.empty()) {
        const ComplexPhysicObjPartDescription* description = stack.back();
        stack.pop_back();
        // The root description is not a slot itself; filling begins with its children.
        for (const ComplexPhysicObjPartDescription* child = description->GetFirstChildDescription(); child;
             child = child->GetNextSiblingDescription()) {
            const CStr& slot = child->GetName();
            // A slot refused here, because it has a default or cannot be attached, still has its
            // children visited through the push below.
            if (!m_partPrototypeIds.count(slot) && object.CanPartBeAttached(slot)) {
                const int type = child->GetPartResourceType();
                // The continue also skips the push at the end of the loop, which is what keeps
                // everything below a gun slot empty.
                if (!withGuns && types && types->IsKindOf(type, gun))
                    continue;
                tkx::Vector<int32_t> candidates;
                if (prototypes)
                    prototypes->GetPrototypeIdsByResourceType(type, candidates);
                if (candidates.empty())
                    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no candidates for resource '") +
                                                     (types ? types->GetResourceName(type) : CStr()));
                else
                    AttachRandomPart(object, slot, candidates[RandomCandidate(candidates.size())]);
            }
            // All siblings are handled before any of their children, and the child pushed last is
            // expanded first. For a root with A (child A1) and B (child B1) the order is A, B, B1,
            // A1.
            if (child->GetFirstChild())
                stack.push_back(child);
        }
    }
}

}  // namespace ai
