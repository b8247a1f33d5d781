// The base object's XML element: attributes, affixes, child objects and the runtime state of a
// saved game; the single-write guard of a save pass and cloning through a document in memory.
#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Utils.h"

#include <cmath>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// SaveToXml leaves the attribute out when the flags equal this value, and loading then leaves the
// flags of the new object alone. The round trip therefore holds only while a fresh object starts
// with exactly these flags.
constexpr uint32_t kDefaultFlags = OF_ACTIVE | OF_IN_CINEMATIC;

// Without a container the answer is level mode, in which SaveToXml writes neither ObjectId nor
// Runtime.
int SaveMode()
{
    return theObjects ? theObjects->GetSaveMode() : SAVE_MODE_LEVEL;
}

// Flags of a file: a number below 0 leaves them.
void ReadFlags(uint32_t& flags, const XmlNode* node)
{
    const char* text = node->GetAttribute("Flags");
    // The number replaces the whole set of flags and is not merged into it: "0" clears every flag,
    // "-1" or a missing attribute changes nothing.
    if (text && ParseDecimalInt(text) >= 0)
        flags = static_cast<uint32_t>(ParseDecimalInt(text));
}

// Files carry the event's name, not its number, so ids may be renumbered between saving and
// loading as long as the names stay. EventId is the way back.
const char* EventName(int eventId)
{
    return theProcessManager ? theProcessManager->GetEventNameById(eventId) : "Unknown";
}

int EventId(const char* name)
{
    return theProcessManager ? theProcessManager->GetEventIdByName(name) : GE_UNKNOWN;
}

// An affix is written as the pair of its name and its resource type's name, because FindAffix
// needs both to get the id back. Ids that no longer resolve to an affix are skipped.
void SaveAffixes(XmlFile* file, XmlNode* element, const tkx::Vector<int32_t>& ids, const char* tag)
{
    const ObjServices& services = GetObjServices();
    if (!services.affixes)
        return;
    for (int32_t id : ids) {
        const IAffix* affix = services.affixes->GetAffix(id);
        if (!affix)
            continue;
        ref_ptr<XmlNode> child = NewElement(file, tag);
        child->SetAttribute("name", affix->GetName());
        const CStr resource =
            services.resourceTypes ? services.resourceTypes->GetResourceName(affix->GetResourceType()) : CStr();
        child->SetAttribute("targetResource", resource.c_str());
        element->AppendChild(child.get());
    }
}

// The id of the affix of that name among those of the resource type of that name; -1 when none.
int FindAffix(const CStr& name, const CStr& resource)
{
    const ObjServices& services = GetObjServices();
    if (!services.affixes)
        return -1;
    const int resourceType = services.resourceTypes ? services.resourceTypes->GetResourceId(resource.c_str()) : -1;
    return services.affixes->FindAffixId(name.c_str(), resourceType);
}

bool IsPrototypeAttribute(const char* name)
{
    // The comparison runs on a lowered copy, so "Prototype" and "PROTOTYPE" both match.
    CStr lowered(name);
    lowered.MakeLower();
    return lowered == "prototype";
}

}  // namespace

// Writes only what loading can't get from the prototype: flags, name, changed properties, affixes,
// then the children by recursion. The id and the Runtime element are added in saved game mode
// alone. Each object may be written once per pass, and ResetSavedFlag has to come before the next
// one.
void Obj::SaveToXml(XmlFile* file, XmlNode* element)
{
    if (m_flags != kDefaultFlags)
        element->SetAttribute("Flags", FormatStr("%u", m_flags).c_str());
    tkx::Assert(theObjects && theObjects->GetEntityByObjId(GetId()) == this,
                "theObjects->GetEntityByObjId( GetId() ) == this");
    if (m_savedToXml) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: ") + Describe() + " is already saved to XML");
        tkx::Assert(false, kCriticalError);
        return;
    }
    // Set before the children are written, so a chain of children that leads back to this object
    // stops at the check above and does not recurse without end.
    m_savedToXml = true;
    const bool savedGame = SaveMode() == SAVE_MODE_SAVED_GAME;
    if (savedGame)
        element->SetAttribute("ObjectId", FormatStr("%d", m_id).c_str());
    if (!GetName().IsEmpty())
        element->SetAttribute("Name", GetName().c_str());
    tkx::Set<int> ids;
    GetPropertyIds(ids);
    for (int id : ids) {
        const int kind = GetPropertyType(id);
        if (kind != PK_SAVED_WHEN_CHANGED && kind != PK_ALWAYS_SAVED)
            continue;
        const tkx::AIParam value = GetPropertyById(id);
        // With a default of 100 and a value of 100, a PK_SAVED_WHEN_CHANGED property is left out
        // while a PK_ALWAYS_SAVED one is still written. A property left out keeps whatever the
        // object created from the prototype has.
        if (kind == PK_SAVED_WHEN_CHANGED && value == GetDefaultPropertyById(id))
            continue;
        const CStr name = GetPropertyName(id);
        if (!name.IsEmpty())
            element->SetAttribute(name.c_str(), value.ToString().c_str());
    }
    if (m_affixesWasApplied != 0)
        element->SetAttribute("AffixesWasApplied", FormatStr("%d", m_affixesWasApplied).c_str());
    SaveAffixes(file, element, m_prefixes, "Prefix");
    SaveAffixes(file, element, m_suffixes, "Suffix");
    for (auto& [id, child] : m_children) {
        // A child on its way to another map is left out, together with everything below it.
        if (child->IsPassingToAnotherMap())
            continue;
        ref_ptr<XmlNode> childElement = NewElement(file, "Object");
        child->SaveToXml(file, childElement.get());
        // A child reached twice leaves an empty element, which would load as no object.
        if (childElement->HasContent())
            element->AppendChild(childElement.get());
    }
    if (savedGame) {
        ref_ptr<XmlNode> runtime = NewElement(file, "Runtime");
        SaveRuntimeToXml(file, runtime.get());
        element->AppendChild(runtime.get());
    }
}

void Obj::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    // The limit fits the three decimals of the format: 0.0004 would be printed as 0.000 and is
    // left out. The absolute value keeps negative timeouts, so -2.5 is written as "-2.500".
    if (std::fabs(m_timeout) > 0.001f)
        runtime->SetAttribute("TimeOut", FormatStr("%.3f", static_cast<double>(m_timeout)).c_str());
    if (m_lastDamageSource != INVALID_ID)
        runtime->SetAttribute("LastDamageSource", FormatStr("%d", m_lastDamageSource).c_str());
    if (!m_eventRecipients.empty()) {
        ref_ptr<XmlNode> recipients = NewElement(file, "EventRecipients");
        for (const EventRecipients& record : m_eventRecipients) {
            if (record.recipients.empty())
                continue;
            ref_ptr<XmlNode> event = NewElement(file, "Event");
            event->SetAttribute("EventId", EventName(record.eventId));
            event->SetAttribute("Objects", JoinIds(record.recipients).c_str());
            recipients->AppendChild(event.get());
        }
        runtime->AppendChild(recipients.get());
    }
    for (const Modifier& modifier : m_modifiers) {
        ref_ptr<XmlNode> element = NewElement(file, "Modifier");
        modifier.SaveToXml(file, element.get());
        runtime->AppendChild(element.get());
    }
}

// Applies an element to an object that exists already, in a fixed order: flags, properties,
// affixes, runtime state, children. What the element doesn't mention mostly stays as creation left
// it, but the affix lists and the applied mark are always replaced.
void Obj::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ReadFlags(m_flags, element);
    ref_ptr<XmlNode> runtime = FirstChildElement(file, element, "Runtime");
    // Read second, so flags in the Runtime element win over those of the object's own element.
    if (!runtime->IsNull())
        ReadFlags(m_flags, runtime.get());
    ref_ptr<tkx::cmn::XmlAttribute> attribute(element->CreateAttributeHandle());
    for (bool found = element->FirstAttribute(attribute.get()); found; found = attribute->Next(attribute.get())) {
        if (IsPrototypeAttribute(attribute->GetName()))
            continue;
        const int id = GetPropertyId(attribute->GetName());
        // The value goes in as text, the form SaveToXml got from ToString. An attribute that names
        // no property gives -1 and is passed over without a message.
        if (id != -1)
            SetPropertyById(id, tkx::AIParam(CStr(attribute->GetValue())));
    }
    // Starts as false, so an element without the attribute marks the affixes as not applied. Only
    // 0 or 1 comes out of loading, whatever number was held before saving.
    bool affixesApplied = false;
    tkx::cmn::ReadXmlBool(affixesApplied, element, "AffixesWasApplied");
    m_affixesWasApplied = affixesApplied ? 1 : 0;
    LoadAffixes(file, element, m_prefixes, "Prefix", "prefix");
    LoadAffixes(file, element, m_suffixes, "Suffix", "suffix");
    if (!runtime->IsNull())
        LoadRuntimeFromXml(file, runtime.get());
    LoadChildren(file, element);
}

void Obj::LoadAffixes(XmlFile* file, XmlNode* element, tkx::Vector<int32_t>& ids, const char* tag, const char* kind)
{
    // The list is replaced, not extended: an element without such children leaves the object with
    // no affixes of this kind.
    ids.clear();
    ForEachChildElement(file, element, tag, [&](XmlNode* child) {
        CStr name, resource;
        tkx::cmn::ReadXmlString(name, child, "name");
        tkx::cmn::ReadXmlString(resource, child, "targetResource");
        const int id = FindAffix(name, resource);
        if (id != -1)
            ids.push_back(id);
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: trying to apply invalid ") + kind + ": name = '" + name +
                                             "', resource = '" + resource + "' to " + Describe());
    });
}

// The loader creates each child and gives back its id, and the object is then looked up in the
// container. Adoption goes through AddChild, so a derived class can sort the child its own way, as
// ObjPrefab does with vehicles and teams. An id that finds no object is skipped.
void Obj::LoadChildren(XmlFile* file, XmlNode* element)
{
    IObjectLoader* loader = GetObjServices().objectLoader;
    ForEachChildElement(file, element, "Object", [&](XmlNode* child) {
        if (!loader) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no object loader for a child object of ") + Describe());
            return;
        }
        const ObjId id = loader->LoadObject(file, child);
        if (Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr)
            AddChild(obj);
    });
}

void Obj::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    ReadFiniteFloat(m_timeout, runtime, "TimeOut");
    ref_ptr<XmlNode> recipients = FirstChildElement(file, runtime, "EventRecipients");
    if (!recipients->IsNull())
        ForEachChildElement(file, recipients.get(), "Event", [&](XmlNode* event) {
            EventRecipients record;
            record.eventId = EventId(event->GetAttribute("EventId"));
            tkx::Vector<CStr> pieces;
            tkx::SplitString(event->GetAttribute("Objects"), pieces, " ,");
            for (const CStr& piece : pieces)
                record.recipients.push_back(ParseDecimalInt(piece.c_str()));
            m_eventRecipients.push_back(record);
        });
    // Modifiers the object already holds are dropped first, otherwise the saved ones would be
    // added on top of them.
    m_modifiers.clear();
    ForEachChildElement(file, runtime, "Modifier", [&](XmlNode* element) {
        Modifier modifier;
        modifier.LoadFromXml(file, element);
        m_modifiers.push_back(modifier);
    });
    // SaveRuntimeToXml leaves out INVALID_ID, so a missing attribute keeps the current source.
    if (const char* source = runtime->GetAttribute("LastDamageSource"))
        m_lastDamageSource = ParseDecimalInt(source);
}

// Opens a new save pass for the object and everything below it. A flag left from an earlier pass
// would make SaveToXml report the object as already saved and write nothing more of it.
void Obj::ResetSavedFlag()
{
    m_savedToXml = false;
    for (auto& [id, child] : m_children)
        child->ResetSavedFlag();
}

// Compares the name, the flags and the properties that are saved when changed. Properties of kind
// PK_ALWAYS_SAVED don't count, nor do affixes, children or runtime state.
bool Obj::IsSameAsPrototype() const
{
    if (!GetName().IsEmpty() || m_flags != kDefaultFlags)
        return false;
    tkx::Set<int> ids;
    GetPropertyIds(ids);
    for (int id : ids)
        if (GetPropertyType(id) == PK_SAVED_WHEN_CHANGED && !(GetPropertyById(id) == GetDefaultPropertyById(id)))
            return false;
    return true;
}

// Saves this object into a document in memory, creates a new object of the same prototype and
// loads the document into it. The container's save mode and this object's name are changed for the
// time of the save and put back afterwards.
Obj* Obj::CloneObject()
{
    if (!theObjects)
        return nullptr;
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = NewElement(document.get(), "hack");
    document->AppendChild(root.get());
    const int saveMode = theObjects->GetSaveMode();
    // Level mode keeps ObjectId and Runtime out of the document, so the clone lives under its own
    // id and does not take over the timeout, modifiers or event recipients.
    theObjects->SetSaveMode(SAVE_MODE_LEVEL);
    ResetSavedFlag();
    const CStr name = GetName();
    // The name is blanked while saving so that the root element carries no Name attribute that
    // could compete with the clone's own. An object named "Truck" gives a clone named
    // "Clone_Truck".
    theObjects->SetObjName(m_id, CStr());
    SaveToXml(document.get(), root.get());
    theObjects->SetObjName(m_id, name);
    const ObjId id = theObjects->CreateObject(m_prototypeId, (CStr("Clone_") + name).c_str(), INVALID_ID);
    Obj* clone = theObjects->GetEntityByObjId(id);
    if (clone) {
        clone->LoadFromXml(document.get(), root.get());
        // Building follows loading, so it sees the loaded properties and children and not the bare
        // prototype values.
        clone->BuildIfNeeded();
        clone->PostBuildIfNeeded();
        for (auto& [childId, child] : clone->m_children) {
            child->BuildIfNeeded();
            child->PostBuildIfNeeded();
        }
    }
    // Also reached when no clone could be created, so the caller's save mode comes back either
    // way.
    theObjects->SetSaveMode(saveMode);
    return clone;
}

}  // namespace ai
