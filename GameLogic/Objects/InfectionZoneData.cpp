// InfectionZone as data: the prototype record, the properties 81 to 85, the polygon and drop-out
// points of the level file and the saved time-out.
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/math/MathUtil.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogic/Objects/InfectionZonePrototypeInfo.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

enum : int {
    PROP_BLIND_TEAM_TIME = 81,
    PROP_CRITICAL_TEAM_TIME = 82,
    PROP_TEAM_PROTOTYPE_NAME = 83,
    PROP_MIN_TEAM_SCHWARTZ = 84,
    PROP_MAX_TEAM_SCHWARTZ = 85,
};

// What the object model compares a zone's strengths against.
constexpr int kDefaultMinTeamSchwartz = 1000;
// These are not a new zone's starting values, which are 0 and 1000000; a zone whose strengths were
// never set therefore differs from its defaults.
constexpr int kDefaultMaxTeamSchwartz = 2000;
constexpr char kPathSeparators[] = "(), ;\t";

PropertyRegistry& InfectionZonePropertyRegistry()
{
    static PropertyRegistry registry(&Obj::GetObjPropertyRegistry());
    return registry;
}

// A finite value within the int range, else false.
bool ToStrength(const tkx::AIParam& value, int& strength)
{
    const float number = value.AsFloat();
    // The range is checked before the conversion, because turning a float beyond the int range
    // into an int is undefined. 2147483520 is the largest float below 2^31 and is itself refused.
    // On false the old strength stays.
    if (!std::isfinite(number) || std::fabs(number) >= 2147483520.0f)
        return false;
    strength = tkx::TruncateToInt(number);
    return true;
}

// The file's y is the world's z, as the polygon test and the drop-out choice use it.
GroundPoint ReadPoint(const XmlNode* point)
{
    GroundPoint at;
    ReadFiniteFloat(at.x, point, "x");
    ReadFiniteFloat(at.y, point, "y");
    return at;
}

// Calls read for every "Point" element of the element's first child of that name; false without
// that child.
template <class Read> bool ForEachPoint(XmlFile* file, XmlNode* element, const char* name, Read read)
{
    ref_ptr<XmlNode> list = FirstChildElement(file, element, name);
    // A missing child shows as a node that is not an element, which is why the type is tested. An
    // element without points still returns true, and LoadFromXml relies on that difference.
    if (!list->IsType(tkx::cmn::XML_ELEMENT))
        return false;
    ref_ptr<XmlNode> point(file->CreateNode(tkx::cmn::XML_EMPTY));
    // The one node serves as cursor and is moved on to the next sibling, so read has to copy what
    // it needs and must not keep the pointer.
    for (bool found = list->FirstChild(point.get(), "Point"); found; found = point->NextSibling(point.get(), "Point"))
        if (point->IsType(tkx::cmn::XML_ELEMENT))
            read(point.get());
    return true;
}

// Three decimals are written, so 12.34567 is saved as 12.346.
ref_ptr<XmlNode> PointElement(XmlFile* file, GroundPoint at)
{
    ref_ptr<XmlNode> point = NewElement(file, "Point");
    point->SetAttribute("x", tkx::FormatFixed(at.x, 3).c_str());
    point->SetAttribute("y", tkx::FormatFixed(at.y, 3).c_str());
    return point;
}

}  // namespace

bool InfectionZonePrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFiniteFloat(m_criticalTeamTime, node, "CriticalTeamTime");
    ReadFiniteFloat(m_blindTeamTime, node, "BlindTeamTime");
    return true;
}

Obj* InfectionZonePrototypeInfo::CreateObject() const
{
    return new InfectionZone(this);
}

// Each id registered here needs its case in SetPropertyById, GetPropertyByIndex and
// GetDefaultPropertyByIndex; without one the call would go on to Obj, which does not have the
// zone's members.
void InfectionZone::RegisterProperties()
{
    PropertyRegistry& registry = InfectionZonePropertyRegistry();
    registry.Register("BlindTeamTime", PROP_BLIND_TEAM_TIME, PK_SAVED_WHEN_CHANGED);
    registry.Register("CriticalTeamTime", PROP_CRITICAL_TEAM_TIME, PK_SAVED_WHEN_CHANGED);
    registry.Register("InfectionTeamPrototypeName", PROP_TEAM_PROTOTYPE_NAME, PK_SAVED_WHEN_CHANGED);
    registry.Register("MinTeamSchwartz", PROP_MIN_TEAM_SCHWARTZ, PK_SAVED_WHEN_CHANGED);
    registry.Register("MaxTeamSchwartz", PROP_MAX_TEAM_SCHWARTZ, PK_SAVED_WHEN_CHANGED);
}

// The zone's own registry is asked first and Obj only for an id it does not know; the lookups of
// single ids and names below follow the same order.
int InfectionZone::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    return InfectionZonePropertyRegistry().FindKind(id, kind) ? kind : Obj::GetPropertyType(id);
}

void InfectionZone::GetPropertyNames(tkx::Set<CStr>& names) const
{
    InfectionZonePropertyRegistry().AddNames(names);
    Obj::GetPropertyNames(names);
}

void InfectionZone::GetPropertyIds(tkx::Set<int>& ids) const
{
    InfectionZonePropertyRegistry().AddIds(ids);
    Obj::GetPropertyIds(ids);
}

int InfectionZone::GetPropertyId(const char* name) const
{
    const int id = InfectionZonePropertyRegistry().FindId(name);
    return id != -1 ? id : Obj::GetPropertyId(name);
}

CStr InfectionZone::GetPropertyName(int id) const
{
    CStr name;
    return InfectionZonePropertyRegistry().FindName(id, name) ? name : Obj::GetPropertyName(id);
}

bool InfectionZone::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_BLIND_TEAM_TIME:
    case PROP_CRITICAL_TEAM_TIME: {
        // A new time reaches the team at the next fill, when Generate passes the limits on; a band
        // already out keeps its old ones. A time that is not finite is refused and the old one
        // stays.
        const float time = value.AsFloat();
        if (!std::isfinite(time))
            return false;
        (id == PROP_BLIND_TEAM_TIME ? m_blindTeamTime : m_criticalTeamTime) = time;
        return true;
    }
    case PROP_TEAM_PROTOTYPE_NAME:
        // Generate reads the name only while the zone has no team, so a change does not replace a
        // team that exists.
        m_teamPrototypeName = value.AsString();
        return true;
    case PROP_MIN_TEAM_SCHWARTZ:
        // Minimum and maximum are not compared with each other here; Generate copes with a minimum
        // above the maximum.
        return ToStrength(value, m_minTeamSchwartz);
    case PROP_MAX_TEAM_SCHWARTZ:
        return ToStrength(value, m_maxTeamSchwartz);
    default:
        return Obj::SetPropertyById(id, value);
    }
}

bool InfectionZone::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_BLIND_TEAM_TIME:
        value = tkx::AIParam(m_blindTeamTime);
        return true;
    case PROP_CRITICAL_TEAM_TIME:
        value = tkx::AIParam(m_criticalTeamTime);
        return true;
    case PROP_TEAM_PROTOTYPE_NAME:
        value = tkx::AIParam(m_teamPrototypeName);
        return true;
    case PROP_MIN_TEAM_SCHWARTZ:
        value = tkx::AIParam(m_minTeamSchwartz);
        return true;
    case PROP_MAX_TEAM_SCHWARTZ:
        value = tkx::AIParam(m_maxTeamSchwartz);
        return true;
    default:
        return Obj::GetPropertyByIndex(id, value);
    }
}

// The times default to the prototype's, which the constructor also starts from, so a zone's time
// differs only after it was changed.
bool InfectionZone::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_BLIND_TEAM_TIME:
        value = tkx::AIParam(Prototype().GetBlindTeamTime());
        return true;
    case PROP_CRITICAL_TEAM_TIME:
        value = tkx::AIParam(Prototype().GetCriticalTeamTime());
        return true;
    case PROP_TEAM_PROTOTYPE_NAME:
        value = tkx::AIParam(CStr());
        return true;
    case PROP_MIN_TEAM_SCHWARTZ:
        value = tkx::AIParam(kDefaultMinTeamSchwartz);
        return true;
    case PROP_MAX_TEAM_SCHWARTZ:
        value = tkx::AIParam(kDefaultMaxTeamSchwartz);
        return true;
    default:
        return Obj::GetDefaultPropertyByIndex(id, value);
    }
}

void InfectionZone::LoadFromXml(XmlFile* file, XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    // Points are gathered apart and taken over only if their element exists. A missing Polygon or
    // DropOut leaves the current list, an empty one clears it.
    tkx::Vector<GroundPoint> polygon;
    if (ForEachPoint(file, element, "Polygon", [&](const XmlNode* point) { polygon.push_back(ReadPoint(point)); }))
        m_polygon = polygon;
    tkx::Vector<DropOutPoint> dropOuts;
    int unnamed = 0;
    const bool listed = ForEachPoint(file, element, "DropOut", [&](const XmlNode* node) {
        DropOutPoint point;
        point.at = ReadPoint(node);
        tkx::cmn::ReadXmlString(point.name, node, "name");
        // Only unnamed points advance the counter: in a list of A, unnamed, B, unnamed the two
        // become Point0 and Point1. SaveToXml writes these names out like given ones.
        if (point.name.IsEmpty())
            point.name = CStr("Point") + FormatStr("%d", unnamed++);
        CStr paths;
        tkx::cmn::ReadXmlString(paths, node, "Paths");
        tkx::SplitString(paths.c_str(), point.paths, kPathSeparators);
        dropOuts.push_back(point);
    });
    if (listed)
        m_dropOuts = dropOuts;
    // A zone without points still loads, but RadarScan then finds no place and Generate returns
    // without making vehicles.
    if (m_dropOuts.empty())
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: ") + Describe() + " has no drop out points");
}

void InfectionZone::SaveToXml(XmlFile* file, XmlNode* element)
{
    Obj::SaveToXml(file, element);
    // Both elements are written even with no points in them, so loading the result clears a list
    // instead of keeping an older one.
    ref_ptr<XmlNode> polygon = NewElement(file, "Polygon");
    for (const GroundPoint& at : m_polygon)
        polygon->AppendChild(PointElement(file, at).get());
    element->AppendChild(polygon.get());
    ref_ptr<XmlNode> dropOut = NewElement(file, "DropOut");
    for (const DropOutPoint& point : m_dropOuts) {
        ref_ptr<XmlNode> saved = PointElement(file, point.at);
        saved->SetAttribute("name", point.name.c_str());
        saved->SetAttribute("Paths", tkx::JoinStrings(point.paths).c_str());
        dropOut->AppendChild(saved.get());
    }
    element->AppendChild(dropOut.get());
}

void InfectionZone::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    // Time-out and clock are saved as a pair, since only the two together tell how much of the
    // wait is left: 120 and 45 leave 75.
    runtime->SetAttribute("CurrentDropOutTimeOut", tkx::FormatFixed(m_currentDropOutTimeOut, 3).c_str());
    runtime->SetAttribute("DropOutTime", tkx::FormatFixed(m_dropOutTime, 3).c_str());
}

void InfectionZone::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    ReadFiniteFloat(m_currentDropOutTimeOut, runtime, "CurrentDropOutTimeOut");
    ReadFiniteFloat(m_dropOutTime, runtime, "DropOutTime");
}

}  // namespace ai
