// Boss04 as data: its record, the load points of its model, its object and runtime elements and
// the script method NextState.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/Boss04.h"
#include "GameLogic/Objects/Monsters/Boss04Part.h"
#include "GameLogic/Objects/Monsters/Boss04PrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Fills the boss's record in three passes that depend on each other: LoadFromXml keeps names,
// ResolveParent turns the prototype names into ids, and RefreshFromXml finds the load points in
// the model of the "MAIN" part. Absent or unusable attributes mostly leave the present value in
// place. The boss itself is saved in two elements, its path names in one and its state in the
// other, and loading makes new stations only when none came back as children.
constexpr const char* kBoss04ListSeparators = "(), ;\t";

int NextState(ScriptContext& context)
{
    static_cast<Boss04*>(context.GetObject(0, "Boss04"))->NextState();
    return 1;
}

// The row of nulls ends the table, which is handed over without a count.
const ScriptMethod kBoss04ScriptMethods[] = {
    {"NextState", SCRIPT_METHOD_CONTEXT, {NextState}, 0, "void", "", "Switches boss to next state of life"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// A missing attribute gives an empty list, so callers need no null test of their own.
tkx::Vector<CStr> SplitNames(const char* text)
{
    tkx::Vector<CStr> names;
    if (text)
        tkx::SplitString(text, names, kBoss04ListSeparators);
    return names;
}

// Two finite bounds in either order; otherwise the range stays.
void ReadRange(tkx::Range& range, const XmlNode* node, const char* name)
{
    const tkx::Vector<CStr> bounds = SplitNames(node->GetAttribute(name));
    float low = 0.0f, high = 0.0f;
    // Both bounds are parsed before the range is written, so a bad second number cannot leave it
    // half changed. "10;20" gives 10 to 20.
    if (bounds.size() == 2 && tkx::ReadLeadingFloat(bounds[0].c_str(), low) == tkx::NumberStatus::Read &&
        tkx::ReadLeadingFloat(bounds[1].c_str(), high) == tkx::NumberStatus::Read)
        range = {low, high};
}

}  // namespace

tkx::Class Boss04::s_class = {"Boss04", sizeof(Boss04), &CannotCreateDirectly, &ComplexPhysicObj::StaticClass, -1,
                              kBoss04ScriptMethods};

bool Boss04PrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!ComplexPhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    if (const char* name = node->GetAttribute("StationPrototype"))
        m_stationPrototypeName = CStr(name);
    if (const char* name = node->GetAttribute("DronePrototype"))
        m_dronePrototypeName = CStr(name);
    ReadRange(m_timeBetweenDrones, node, "TimeBetweenDrones");
    // Read into a copy so that a negative number never reaches the record. Zero is accepted and
    // means that the timer launches no drones.
    int maxDrones = m_maxDrones;
    if (ReadIntAttribute(maxDrones, node, "MaxDrones") && maxDrones >= 0)
        m_maxDrones = maxDrones;
    if (node->GetAttribute("DroneSpawningLps"))
        m_droneSpawningLpNames = SplitNames(node->GetAttribute("DroneSpawningLps"));
    // Without this element the bindings stay as they are; with it they are replaced as a whole.
    ref_ptr<XmlNode> bindings = FirstChildElement(file, node, "StationToPartBindings");
    if (bindings->IsNull())
        return true;
    m_stationToPartBindings.clear();
    ForEachChildElement(file, bindings.get(), "Station", [&](XmlNode* station) {
        int id = -1;
        ReadIntAttribute(id, station, "id");
        // The id is only checked, and the order in the file decides the index. With ids 0 and 2
        // the second entry asserts but is still stored at index 1. A missing id stays -1 and
        // asserts as well.
        tkx::Assert(id == int(m_stationToPartBindings.size()), "id == i");
        m_stationToPartBindings.push_back(SplitNames(station->GetAttribute("Parts")));
    });
    return true;
}

// An empty name or a missing manager gives -1. The ids are worked out afresh on each call.
int Boss04PrototypeInfo::ResolveParent()
{
    const int parent = ComplexPhysicObjPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_stationPrototypeId = prototypes && !m_stationPrototypeName.IsEmpty() ? prototypes->GetPrototypeId(m_stationPrototypeName) : -1;
    m_dronePrototypeId = prototypes && !m_dronePrototypeName.IsEmpty() ? prototypes->GetPrototypeId(m_dronePrototypeName) : -1;
    return parent;
}

void Boss04PrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    ComplexPhysicObjPrototypeInfo::RefreshFromXml(file, node);
    // Load points are appended below, so a second pass over a filled list would enter each of them
    // twice.
    if (!m_droneSpawningLps.empty())
        return;
    const auto slot = GetPartPrototypeIds().find(CStr("MAIN"));
    if (!tkx::Assert(slot != GetPartPrototypeIds().end(), "iter != m_partPrototypeIds.end()"))
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* part = prototypes ? prototypes->GetPrototypeInfo(slot->second) : nullptr;
    // The class test must pass before the cast to Boss04PartPrototypeInfo below, which reads the
    // model's name.
    if (!tkx::Assert(part && part->GetClass() && part->GetClass()->IsKindOf(Boss04Part::StaticClass()),
                     "IS_PROTOTYPE_OF( pi, Boss04Part )"))
        return;
    const CStr& modelName = static_cast<const Boss04PartPrototypeInfo*>(part)->GetModelFile();
    const tkx::AnimatedModel* model = GetItemModel(GetModelItem(modelName));
    if (!model)
        return;
    // A name that the model lacks is logged and left out, so the list holds only valid node
    // indices but may be shorter than the names, or empty.
    for (const CStr& name : m_droneSpawningLpNames) {
        const int index = model->GetNodeIndexByName(name.c_str());
        if (index >= 0)
            m_droneSpawningLps.push_back(index);
        else
            tkx::LogLine(tkx::LOG_ERROR,
                         CStr("Error: LoadPoint not found! Model = '") + modelName + "', lp = " + name);
    }
}

Obj* Boss04PrototypeInfo::CreateObject() const
{
    return new Boss04(this);
}

void Boss04::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ComplexPhysicObj::LoadFromXml(file, element);
    // An empty attribute does not clear the names already held.
    if (const char* names = element->GetAttribute("PathNamesForDrones"); names && *names)
        m_pathNamesForDrones = SplitNames(names);
    // Saved stations are expected to be back in the list after the base class's load, so new ones
    // are made only for a boss that has none. The test for a dead boss works only if the state has
    // been read by this point.
    if (m_bossState != BOSS04_DEAD && m_stations.empty())
        CreateStations(true);
}

// Joins the names with spaces, which SplitNames takes as a separator on loading. A name that
// contains a space, comma, semicolon, tab or parenthesis would therefore come back in pieces.
void Boss04::SaveToXml(XmlFile* file, XmlNode* element)
{
    ComplexPhysicObj::SaveToXml(file, element);
    CStr names;
    for (const CStr& name : m_pathNamesForDrones) {
        if (!names.IsEmpty())
            names += CStr(" ");
        names += name;
    }
    element->SetAttribute("PathNamesForDrones", names.c_str());
}

void Boss04::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::LoadRuntimeFromXml(file, runtime);
    int state = m_bossState;
    // Values outside 0 to 2 are ignored. The state is written directly and not through SetState,
    // so loading a dead boss does not kill it again and loading a fighting one does not restart
    // the drone timer here.
    if (ReadIntAttribute(state, runtime, "Boss04State") && state >= BOSS04_DORMANT && state <= BOSS04_DEAD)
        m_bossState = state;
}

void Boss04::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("Boss04State", FormatStr("%d", m_bossState).c_str());
}

}  // namespace ai
