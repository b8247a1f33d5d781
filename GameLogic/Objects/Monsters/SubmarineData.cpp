// Submarine as data: the properties PlacePosition and PortPosition, the element's entry path and
// next map, the script methods InitPosition and StartMotionToPort, and the debug lines.
#include "Core/AIParam.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Monsters/Submarine.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Connects a submarine's two position properties, its XML element, its script calls and its debug
// drawing to the object's fields. Property calls try the submarine's own ids or registry first and
// hand whatever they do not know to DummyObject, so inherited properties keep working. Loading and
// saving run the base part first and then use the same element and attribute names, which must
// stay in step. The script functions only fetch the object and forward to its methods.
constexpr int PROP_PLACE_POSITION = 86;
constexpr int PROP_PORT_POSITION = 87;
constexpr uint32_t kSailLineColour = 0xFFFFFFFFu;
constexpr uint32_t kLoadPointColour = 0xFF00FF00u;
constexpr float kLoadPointCrossHalfSize = 2.0f;

// The registry is built on the first call, with DummyObject's registry fetched at that moment as
// its parent, so neither depends on the order in which static objects of different source files
// are constructed.
PropertyRegistry& SubmarinePropertyRegistry()
{
    static PropertyRegistry registry(&DummyObject::GetDummyObjectPropertyRegistry());
    return registry;
}

int InitPosition(ScriptContext& context)
{
    static_cast<Submarine*>(context.GetObject(0, "Submarine"))->InitPosition();
    return 1;
}

int StartMotionToPort(ScriptContext& context)
{
    static_cast<Submarine*>(context.GetObject(0, "Submarine"))->SetMotionState(SUBMARINE_SAILING);
    return 1;
}

// The class record receives only a pointer to this table and no count, so the row of nulls marks
// the end. New methods go above it.
const ScriptMethod kSubmarineScriptMethods[] = {
    {"InitPosition", SCRIPT_METHOD_CONTEXT, {InitPosition}, 0, "void", "", "Puts the submarine to its place"},
    {"StartMotionToPort", SCRIPT_METHOD_CONTEXT, {StartMotionToPort}, 0, "void", "",
     "Starts the submarine's voyage to the port"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace

tkx::Class Submarine::s_class = {"Submarine", sizeof(Submarine), &CannotCreateDirectly, &DummyObject::StaticClass,
                                 -1, kSubmarineScriptMethods};

void Submarine::RegisterProperties()
{
    SubmarinePropertyRegistry().Register("PlacePosition", PROP_PLACE_POSITION, PK_SAVED_WHEN_CHANGED);
    SubmarinePropertyRegistry().Register("PortPosition", PROP_PORT_POSITION, PK_SAVED_WHEN_CHANGED);
}

void Submarine::GetPropertyNames(tkx::Set<CStr>& names) const
{
    SubmarinePropertyRegistry().AddNames(names);
    DummyObject::GetPropertyNames(names);
}

void Submarine::GetPropertyIds(tkx::Set<int>& ids) const
{
    SubmarinePropertyRegistry().AddIds(ids);
    DummyObject::GetPropertyIds(ids);
}

int Submarine::GetPropertyId(const char* name) const
{
    // The value -1 means the registry did not find the name; only then is the base asked.
    const int id = SubmarinePropertyRegistry().FindId(name);
    return id != -1 ? id : DummyObject::GetPropertyId(name);
}

CStr Submarine::GetPropertyName(int id) const
{
    CStr name;
    return SubmarinePropertyRegistry().FindName(id, name) ? name : DummyObject::GetPropertyName(id);
}

bool Submarine::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_PLACE_POSITION: m_placePosition = value.AsVector(); return true;
    case PROP_PORT_POSITION: m_portPosition = value.AsVector(); return true;
    default: return DummyObject::SetPropertyById(id, value);
    }
}

bool Submarine::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_PLACE_POSITION: value.SetVector(m_placePosition); return true;
    case PROP_PORT_POSITION: value.SetVector(m_portPosition); return true;
    default: return DummyObject::GetPropertyByIndex(id, value);
    }
}

bool Submarine::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    // Both positions default to the origin. A further property needs its id here, in the two
    // switches above and in RegisterProperties; an id left out of one of them falls through to
    // DummyObject there.
    if (id != PROP_PLACE_POSITION && id != PROP_PORT_POSITION)
        return DummyObject::GetDefaultPropertyByIndex(id, value);
    value.SetVector(CVector(0.0f, 0.0f, 0.0f));
    return true;
}

void Submarine::LoadFromXml(XmlFile* file, XmlNode* element)
{
    DummyObject::LoadFromXml(file, element);
    ref_ptr<XmlNode> path = FirstChildElement(file, element, "EntryPath");
    // A missing child comes back as a reference whose node is null, hence IsNull() on the result.
    // Without an EntryPath element the path keeps what it held.
    if (!path->IsNull())
        m_entryPath.LoadFromXml(GetName(), file, path.get());
    tkx::cmn::ReadXmlString(m_nextMap, element, "NextMap");
    tkx::cmn::ReadXmlString(m_nextMapLocation, element, "NextMapLocation");
    ReadIntAttribute(m_nextMapAngle, element, "NextMapAngle");
}

void Submarine::SaveToXml(XmlFile* file, XmlNode* element)
{
    DummyObject::SaveToXml(file, element);
    ref_ptr<XmlNode> path = NewElement(file, "EntryPath");
    m_entryPath.SaveToXml(file, path.get());
    element->AppendChild(path.get());
    element->SetAttribute("NextMap", m_nextMap.c_str());
    element->SetAttribute("NextMapLocation", m_nextMapLocation.c_str());
    // An angle of -1 means none and writes no attribute, while 0 is a real angle and is written.
    // The path element above is appended in either case.
    if (m_nextMapAngle != -1)
        element->SetAttribute("NextMapAngle", FormatStr("%d", m_nextMapAngle).c_str());
}

void Submarine::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    DummyObject::DrawDebugGeoms(draw);
    m_entryPath.DrawDebug();
    // The two legs share the berth as their common point: place to berth, then berth to port.
    AddDebugLine(m_placePosition, m_berthPosition, kSailLineColour);
    AddDebugLine(m_berthPosition, m_portPosition, kSailLineColour);
    AddDebugAxisCross(PlatformLoadPoint(), kLoadPointCrossHalfSize, kLoadPointColour);
}

}  // namespace ai
