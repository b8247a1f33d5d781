// The object container's saved form: the generations of its id slots, the top-level objects,
// the full names of the level's object names file, and the save and creation switches.
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/TriggerDefinition.h"
#include "GameLogic/Utils.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// An attribute of a saved slot record read as a number in [0, limit]; false otherwise.
bool ReadBounded(int& value, const XmlNode* node, const char* name, int limit)
{
    const char* text = node->GetAttribute(name);
    if (!text)
        return false;
    // The number is stored before the range test, so value may hold an out-of-range number when
    // the result is false. Use it only after true; limit itself is accepted.
    value = ParseDecimalInt(text);
    return value >= 0 && value <= limit;
}

}  // namespace

void ObjContainer::DenyCreation()
{
    // A count and not a flag, so brackets can nest: two calls here need two of PermitCreation to
    // come back to 0.
    ++m_creationDenyCount;
}

void ObjContainer::PermitCreation()
{
    --m_creationDenyCount;
}

bool ObjContainer::IsSaveAllowed() const
{
    return m_saveAllowed;
}

void ObjContainer::SaveNodeStatesToXml(XmlFile* file, XmlNode* node) const
{
    for (int32_t slot = 0; slot < MAX_OBJECTS; ++slot) {
        const int32_t generation = m_allObjects.GetRecord(slot).m_totalObjects;
        if (generation <= 0)
            continue;
        ref_ptr<XmlNode> state = NewElement(file, "Node");
        state->SetAttribute("Id", FormatStr("%d", slot).c_str());
        state->SetAttribute("TotalObjects", FormatStr("%d", generation).c_str());
        node->AppendChild(state.get());
    }
}

void ObjContainer::LoadNodeStatesFromXml(XmlFile* file, XmlNode* node)
{
    // Slots without a record keep the generation they have. The generation is part of the id of
    // the object in a slot, so this must run before the saved objects are added; changing it under
    // a live object would part the object from its id.
    ForEachChildElement(file, node, "Node", [&](XmlNode* state) {
        int slot = 0;
        int generation = 0;
        // A generation outside the id range of a slot would make negative or overflowing ids.
        if (ReadBounded(slot, state, "Id", MAX_OBJECTS - 1) &&
            ReadBounded(generation, state, "TotalObjects", MAX_OBJ_GENERATION))
            m_allObjects.GetRecord(slot).m_totalObjects = generation;
    });
}

void ObjContainer::SaveToXml(XmlFile* file, XmlNode* node)
{
    if (m_saveMode == SAVE_MODE_SAVED_GAME) {
        ref_ptr<XmlNode> runtime = NewElement(file, "ObjContainerRuntime");
        SaveNodeStatesToXml(file, runtime.get());
        if (runtime->HasContent())
            node->AppendChild(runtime.get());
    }
    // The marks are cleared in a pass of their own, finished before the first object is written,
    // so that clearing cannot wipe a mark set while another object is being saved.
    for (Obj* obj : ObjectsOf<Obj>(m_allObjects))
        obj->m_savedToXml = false;
    for (Obj* obj : ObjectsOf<Obj>(m_allObjects)) {
        if (obj->m_parentId != INVALID_ID || obj->GetParentRepository() || obj->m_passingToAnotherMap)
            continue;
        if (m_saveMode == SAVE_MODE_NO_TRIGGERS && AsTrigger(obj))
            continue;
        ref_ptr<XmlNode> element = NewElement(file, "Object");
        obj->SaveToXml(file, element.get());
        // An object that wrote nothing leaves no empty element behind.
        if (element->HasContent())
            node->AppendChild(element.get());
    }
}

void ObjContainer::LoadObjectNamesFromXML(const CStr& path)
{
    const DataRoot file = ReadDataRoot(path, ParseErrorBrackets::Spaced, "ObjectNames", "ObjectNames");
    if (!file.root)
        return;
    ForEachChildElement(file.document.get(), file.root.get(), "Object", [&](XmlNode* entry) {
        // The strings are fresh for each entry, so nothing carries over from the one before. A
        // name met again takes the latest full name.
        CStr name, fullName;
        tkx::cmn::ReadXmlString(name, entry, "Name");
        tkx::cmn::ReadXmlString(fullName, entry, "FullName");
        m_fullNames[name] = fullName;
    });
}

CStr ObjContainer::GetObjFullName(const CStr& name) const
{
    // Uses find because operator[] would add an empty entry for an unknown name and cannot be
    // called in a const method.
    const auto entry = m_fullNames.find(name);
    return entry == m_fullNames.end() ? CStr() : entry->second;
}

}  // namespace ai
