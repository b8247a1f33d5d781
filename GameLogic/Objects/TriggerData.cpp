// Trigger as data: the variables and the run-time state in the live-world file and saved games;
// the events and the script come back from the triggers file.
#include "Core/stringtkx.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Trigger.h"

#include <cstdlib>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// The index into this table is the TriggerState value, so the order must follow the enum.
// SaveToXml looks the name up by state and LoadFromXml turns a matching name back into its index:
// state 2 is written as "TS_OFF" and read back as 2.
const char* const kTriggerStateNames[] = {"TS_EVENTWAIT", "TS_ACTION", "TS_OFF"};

constexpr int kBelongPropertyId = 0;

// The registry is a function-local static, so it is built on first use and does not depend on the
// order in which static objects of other sources are initialised.
PropertyRegistry& TriggerPropertyRegistry()
{
    static PropertyRegistry registry(&Obj::GetObjPropertyRegistry());
    return registry;
}

// Ids 12 and 7 become "12 7", the form that the number loop in LoadFromXml splits again.
CStr JoinTriggeredIds(const tkx::Vector<ObjId>& ids)
{
    CStr text;
    for (ObjId id : ids) {
        if (!text.IsEmpty())
            text += " ";
        text += FormatStr("%d", id);
    }
    return text;
}

}  // namespace

void Trigger::RegisterProperties()
{
    TriggerPropertyRegistry().Register("Belong", kBelongPropertyId, PK_NEVER_SAVED);
}

int Trigger::GetPropertyType(int id) const
{
    // The starting value never stands for an unknown id: when FindKind fails, Obj's answer is
    // returned instead.
    int kind = PK_SAVED_WHEN_CHANGED;
    return TriggerPropertyRegistry().FindKind(id, kind) ? kind : Obj::GetPropertyType(id);
}

void Trigger::GetPropertyNames(tkx::Set<CStr>& names) const
{
    TriggerPropertyRegistry().AddNames(names);
    Obj::GetPropertyNames(names);
}

void Trigger::GetPropertyIds(tkx::Set<int>& ids) const
{
    TriggerPropertyRegistry().AddIds(ids);
    Obj::GetPropertyIds(ids);
}

int Trigger::GetPropertyId(const char* name) const
{
    const int id = TriggerPropertyRegistry().FindId(name);
    // -1 from the trigger's own table means not found, and only then is Obj asked; a name
    // registered here therefore hides the same name in Obj.
    return id != -1 ? id : Obj::GetPropertyId(name);
}

CStr Trigger::GetPropertyName(int id) const
{
    CStr name;
    return TriggerPropertyRegistry().FindName(id, name) ? name : Obj::GetPropertyName(id);
}

void Trigger::SaveToXml(XmlFile* file, XmlNode* element)
{
    Obj::SaveToXml(file, element);
    for (const auto& [name, value] : m_variables) {
        ref_ptr<XmlNode> variable = NewElement(file, "Variable");
        variable->SetAttribute("name", name.c_str());
        value.SaveToXml(file, variable.get());
        element->AppendChild(variable.get());
    }
    // The range test keeps the state from indexing outside the three names.
    const bool knownState = m_state >= TS_EVENTWAIT && m_state <= TS_OFF;
    element->SetAttribute("State", knownState ? kTriggerStateNames[m_state] : "");
    element->SetAttribute("Count", FormatStr("%d", m_count).c_str());
    // Three decimals are kept, so a pause of 0.0004 comes back as 0.
    element->SetAttribute("Pause", FormatStr("%.3f", double(m_pause)).c_str());
    element->SetAttribute("FlyPath", m_flyPath.c_str());
    element->SetAttribute("IdForCinema", FormatStr("%d", m_idForCinema).c_str());
    element->SetAttribute("FramesToPass", FormatStr("%u", m_framesToPass).c_str());
    // An empty list writes no attribute. LoadFromXml clears the list before reading, so a missing
    // attribute means no ids rather than the old ones.
    if (!m_triggeredObjectIds.empty())
        element->SetAttribute("ObjectIDs", JoinTriggeredIds(m_triggeredObjectIds).c_str());
    element->SetAttribute("CallEventId", FormatStr("%d", m_callEventId).c_str());
    element->SetAttribute("CallObjName", m_callObjName.c_str());
    element->SetAttribute("CallObjId", FormatStr("%d", m_callObjId).c_str());
}

void Trigger::LoadFromXml(XmlFile* file, XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    // The map is not cleared first: a saved variable overwrites one of the same name, and the
    // others stay. An element without a usable name is skipped.
    ForEachChildElement(file, element, "Variable", [&](XmlNode* variable) {
        CStr name;
        if (!tkx::cmn::ReadXmlString(name, variable, "name") || name.IsEmpty())
            return;
        tkx::AIParam value;
        value.LoadFromXml(file, variable);
        m_variables[name] = value;
    });
    CStr state;
    tkx::cmn::ReadXmlString(state, element, "State");
    // The flag is set only when the text matches a known name; otherwise m_state keeps its value.
    // It tells a state that came from this element from a default, which is what LoadDefinition
    // has to know before it takes the "active" attribute.
    m_stateLoaded = false;
    for (int index = TS_EVENTWAIT; index <= TS_OFF; ++index)
        if (state == kTriggerStateNames[index]) {
            m_state = index;
            m_stateLoaded = true;
        }
    ReadIntAttribute(m_count, element, "Count");
    float pause = m_pause;
    if (ReadFloatAttribute(pause, element, "Pause"))
        m_pause = pause;
    tkx::cmn::ReadXmlString(m_flyPath, element, "FlyPath");
    ReadIntAttribute(m_idForCinema, element, "IdForCinema");
    ReadCountAttribute(m_framesToPass, element, "FramesToPass");
    CStr ids;
    m_triggeredObjectIds.clear();
    if (tkx::cmn::ReadXmlString(ids, element, "ObjectIDs")) {
        const char* text = ids.c_str();
        // strtol skips the leading blanks and moves end past the number. When it converts nothing,
        // end stays at text and the loop must stop, or it would never advance: "12 7 x" gives 12
        // and 7 and ends at the x.
        while (text && *text) {
            char* end = nullptr;
            const long id = std::strtol(text, &end, 10);
            if (end == text)
                break;
            // The range is tested before the cast because, where long has 64 bits, 4294967297
            // would otherwise narrow to 1, the id of another object.
            if (id != INVALID_ID && id >= INT32_MIN && id <= INT32_MAX)
                m_triggeredObjectIds.push_back(static_cast<ObjId>(id));
            text = end;
        }
    }
    ReadIntAttribute(m_callEventId, element, "CallEventId");
    tkx::cmn::ReadXmlString(m_callObjName, element, "CallObjName");
    ReadIntAttribute(m_callObjId, element, "CallObjId");
}

void Trigger::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("CanUpdate", m_canUpdate ? "1" : "0");
}

void Trigger::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    // Without the attribute the flag ends up false, whatever it was before the load.
    m_canUpdate = false;
    tkx::cmn::ReadXmlBool(m_canUpdate, runtime, "CanUpdate");
}

}  // namespace ai
