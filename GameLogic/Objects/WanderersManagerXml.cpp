// WanderersManager as data: the waypoint network, the routes, the vagabond prototypes, the teams'
// legs and the spawn timer, read with their checks and written back.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/WanderersManager.h"
#include "GameLogic/PathRequest.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// Turns the manager's XML into index-linked tables and back. Waypoints are read first, because
// paths, routes and team states refer to them by their position in m_wayPoints; stored paths
// precede team states, whose points are rebuilt from them. Saving goes the other way: indexes
// become names again, and a team's points are left out since its two end indexes suffice.
// ConfigurationError logs and asserts without giving its callers a result, so the entries at fault
// are stored all the same and the spawn methods test for them later.
constexpr const char* kWaypointSeparators = "(), ;\t";

// "x y" as "%f %f" reads it; 0 0 when absent or not finite.
CVector2 ReadWaypointCoord(const XmlNode* node)
{
    CVector2 coord{0.0f, 0.0f};
    const char* text = node->GetAttribute("Coord");
    if (!text)
        return coord;
    tkx::Vector<CStr> pieces;
    // Split at blanks and tabs alone, unlike the name lists: "10,20" is one piece and leaves y at
    // 0. The axes are read independently, so "12.5 abc" gives 12.5 and 0; pieces after the second
    // are ignored.
    tkx::SplitString(text, pieces, " \t");
    float x = 0.0f, y = 0.0f;
    if (pieces.size() > 0 && tkx::ReadLeadingFloat(pieces[0].c_str(), x) == tkx::NumberStatus::Read)
        coord.x = x;
    if (pieces.size() > 1 && tkx::ReadLeadingFloat(pieces[1].c_str(), y) == tkx::NumberStatus::Read)
        coord.y = y;
    return coord;
}

// The form ReadWaypointCoord takes apart: 1.5 and 20 become "1.500000 20.000000".
CStr FormatWaypointCoord(float x, float y)
{
    return tkx::FormatFixed(x, 6) + " " + tkx::FormatFixed(y, 6);
}

// An absent attribute gives an empty list, so callers can loop over the result without a test.
tkx::Vector<CStr> ReadWaypointNames(const XmlNode* node, const char* name)
{
    tkx::Vector<CStr> names;
    if (const char* text = node->GetAttribute(name))
        tkx::SplitString(text, names, kWaypointSeparators);
    return names;
}

// Null before the game logic exists or when it has no external paths; LoadPredefinedPaths then
// treats each path as empty.
const IExternalPaths* WanderersExternalPaths()
{
    return g_GameLogic ? ManagerAs<IExternalPaths>(g_GameLogic->GetExternalPaths()) : nullptr;
}

void AppendWandererNode(XmlNode* parent, ref_ptr<XmlNode>& child)
{
    parent->AppendChild(child.get());
}

}  // namespace

// The message is logged before the assert, so it is on record even if the assert halts the
// program.
void WanderersManager::ConfigurationError(const CStr& message) const
{
    tkx::LogLine(tkx::LOG_ERROR, message);
    tkx::Assert(false, kCriticalError);
}

// The index is the size before the push, so the map, the transition list and the vector agree: the
// third waypoint gets 2. Pushing first would put both references one too high. A repeated name
// makes the map point to the later waypoint, while the earlier one keeps its place and index.
void WanderersManager::AddWayPoint(const WayPoint& point)
{
    m_wayPointIndices[point.name] = int32_t(m_wayPoints.size());
    if (point.transition)
        m_transitions.push_back(int32_t(m_wayPoints.size()));
    m_wayPoints.push_back(point);
}

void WanderersManager::LoadFromXml(XmlFile* file, XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    const CStr description = Describe();
    if (GetName().IsEmpty())
        ConfigurationError("Error: name of " + description + " is empty");
    if (!ReadIntAttribute(m_teamCount, element, "TeamCount")) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: TeamCount is missing for " + description);
        // With 0 teams wanted, UpdateSpawnTimer finds the count reached at once and the clock does
        // not start.
        m_teamCount = 0;
    }
    ReadFloatAttribute(m_rebornTimeout, element, "RebornTimeout");
    ref_ptr<XmlNode> predefined = FirstChildElement(file, element, "PredefinedPaths");
    // A missing child shows in the node's type, not as null. The two layouts exclude each other:
    // with "PredefinedPaths" present, "Points" and "Paths" are not read.
    if (predefined->IsType(tkx::cmn::XML_ELEMENT)) {
        LoadPredefinedPaths(file, predefined.get());
    } else {
        LoadWayPoints(file, element);
        LoadPrecisePaths(file, element);
    }
    // From here on the order matters: LoadCaravans needs the waypoint names and the external-path
    // flag, LoadWanderers needs waypoints and stored paths, and the check needs all the lists
    // filled.
    LoadCaravans(file, element);
    LoadVagabonds(file, element);
    LoadWanderers(file, element);
    CheckConfiguration();
}

// A path of fewer than two points gives no waypoints.
void WanderersManager::LoadPredefinedPaths(XmlFile* file, XmlNode* element)
{
    // Set before any path is read, as LoadCaravans, the save methods and StartSteering go by it
    // even if no path turns out usable.
    m_usesExternalPaths = true;
    const IExternalPaths* paths = WanderersExternalPaths();
    bool any = false;
    ForEachChildElement(file, element, "PredefinedPath", [&](XmlNode* node) {
        any = true;
        CStr name;
        tkx::cmn::ReadXmlString(name, node, "Name");
        tkx::Assert(!name.IsEmpty(), "!pathName.empty()");
        // Static, so that the reference below has an empty list to refer to when there is no path
        // source.
        static const tkx::Vector<PathPoint> kNoPoints;
        const tkx::Vector<PathPoint>& path = paths ? paths->GetPath(name) : kNoPoints;
        tkx::Assert(path.size() > 1, "path.size() > 1");
        if (path.size() < 2)
            return;
        // A path "North" gives waypoint "North" at its first point and "North1", a transition, at
        // its last. Starts thus sit at even indexes and ends at the odd ones after them, which
        // SaveWayPoints relies on. The path's z becomes the waypoint's y, and its height is
        // dropped.
        AddWayPoint({false, path.front().x, path.front().z, INVALID_ID, name});
        AddWayPoint({true, path.back().x, path.back().z, INVALID_ID, name + "1"});
    });
    if (!any)
        ConfigurationError("Error: no predefined paths for " + Describe());
}

void WanderersManager::LoadWayPoints(XmlFile* file, XmlNode* element)
{
    ref_ptr<XmlNode> points = FirstChildElement(file, element, "Points");
    if (points->IsType(tkx::cmn::XML_ELEMENT))
        ForEachChildElement(file, points.get(), "Point", [&](XmlNode* node) {
            WayPoint point;
            tkx::cmn::ReadXmlString(point.name, node, "Name");
            tkx::Assert(!point.name.IsEmpty(), "!wayPointName.empty()");
            // The duplicate is reported but still added, and its name then leads to the later
            // waypoint.
            if (GetWayPointIndex(point.name) != -1)
                ConfigurationError("Error: duplicate waypoint name: '" + point.name + "' for " + Describe());
            const CVector2 coord = ReadWaypointCoord(node);
            point.x = coord.x;
            point.y = coord.y;
            tkx::cmn::ReadXmlBool(point.transition, node, "Transition");
            // Written in saved games only. Build keeps the location this id leads to and makes a
            // new one if it leads to none.
            ReadIntAttribute(point.locationId, node, "LocationId");
            AddWayPoint(point);
        });
    if (m_wayPoints.empty())
        ConfigurationError("Error: no waypoints for " + Describe());
}

void WanderersManager::LoadPrecisePaths(XmlFile* file, XmlNode* element)
{
    ref_ptr<XmlNode> paths = FirstChildElement(file, element, "Paths");
    if (!paths->IsType(tkx::cmn::XML_ELEMENT))
        return;
    ForEachChildElement(file, paths.get(), "Path", [&](XmlNode* node) {
        CStr begin, end;
        tkx::cmn::ReadXmlString(begin, node, "Begin");
        tkx::cmn::ReadXmlString(end, node, "End");
        tkx::Vector<CVector2> points;
        ForEachChildElement(file, node, "Point", [&](XmlNode* point) { points.push_back(ReadWaypointCoord(point)); });
        // Reported and then stored empty, which BuildPrecisePath treats like a path that is not
        // there.
        if (points.empty())
            ConfigurationError("Error: precise path has no points in " + Describe());
        // The pair is ordered: A to B and B to A are two entries, and one of them is enough for
        // travel both ways. An unknown name gives -1 in the key.
        const std::pair<int32_t, int32_t> key{GetWayPointIndex(begin), GetWayPointIndex(end)};
        if (m_precisePaths.count(key))
            ConfigurationError("Error: duplicate path from '" + begin + "' to '" + end + "' for " + Describe());
        // A duplicate replaces the points of the earlier path.
        m_precisePaths[key] = std::move(points);
    });
}

void WanderersManager::LoadCaravans(XmlFile* file, XmlNode* element)
{
    ref_ptr<XmlNode> caravans = FirstChildElement(file, element, "Caravans");
    if (!caravans->IsType(tkx::cmn::XML_ELEMENT))
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    ForEachChildElement(file, caravans.get(), "Caravan", [&](XmlNode* node) {
        // The entry is added before its checks, so its position follows the order of the elements
        // even when one is faulty; caravanInfoIndex in a saved team state depends on that. The
        // reference holds because nothing else is added to m_caravans while it is in use.
        CaravanInfo& info = m_caravans.emplace_back();
        tkx::cmn::ReadXmlString(info.prototypeName, node, "Prototype");
        info.prototypeId = prototypes ? prototypes->FindPrototypeId(info.prototypeName) : -1;
        if (info.prototypeId == -1)
            ConfigurationError("Error: invalid caravan prototype: '" + info.prototypeName + "' for " + Describe());
        tkx::Vector<CStr> names = ReadWaypointNames(node, "Locations");
        if (m_usesExternalPaths) {
            tkx::Assert(names.size() == 1, "wayPointNames.size() == 1");
            // The XML names just the path. "North" becomes the route "North", "North1", from the
            // start waypoint to the end one that LoadPredefinedPaths made.
            if (!names.empty())
                names.push_back(names.front() + "1");
        }
        for (const CStr& name : names) {
            const int index = GetWayPointIndex(name);
            tkx::Assert(index != -1, "index != -1");
            // An unknown name is kept as -1 and not skipped, which would silently shorten the
            // route; SpawnCaravan refuses a route that contains it.
            info.wayPointIndices.push_back(index);
        }
        if (info.wayPointIndices.size() < 2)
            ConfigurationError("Error: not enough points for caravan in " + Describe());
    });
}

void WanderersManager::LoadVagabonds(XmlFile* file, XmlNode* element)
{
    ref_ptr<XmlNode> vagabonds = FirstChildElement(file, element, "Vagabonds");
    if (!vagabonds->IsType(tkx::cmn::XML_ELEMENT))
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    // A "Vagabonds" element replaces the list; without one the method has returned and the list
    // stays as it was.
    m_vagabondPrototypeIds.clear();
    for (const CStr& name : ReadWaypointNames(vagabonds.get(), "Prototypes")) {
        // An unknown prototype stays in the list as -1. It still takes its share of the draws in
        // SpawnRandomWanderer, and SpawnVagabond turns it down.
        m_vagabondPrototypeIds.push_back(prototypes ? prototypes->FindPrototypeId(name) : -1);
        if (m_vagabondPrototypeIds.back() == -1)
            ConfigurationError("Error: invalid vagabond prototype: '" + name + " in " + Describe());
    }
}

void WanderersManager::LoadWanderers(XmlFile* file, XmlNode* element)
{
    ref_ptr<XmlNode> wanderers = FirstChildElement(file, element, "Wanderers");
    if (!wanderers->IsType(tkx::cmn::XML_ELEMENT))
        return;
    if (const char* waiting = wanderers->GetAttribute("WaitingVagabonds"))
        for (const int32_t id : SplitIds(waiting))
            m_waitingVagabonds.push_back(id);
    ForEachChildElement(file, wanderers.get(), "TeamState", [&](XmlNode* node) {
        int team = INVALID_ID;
        if (!ReadIntAttribute(team, node, "TeamId"))
            return;
        WandererState& state = m_wandererStates[team];
        // Clears what an earlier element with the same TeamId left, so the last one counts and
        // attributes missing from it do not keep the earlier values.
        state = WandererState();
        ReadIntAttribute(state.wayPointIndex, node, "WayPointIndex");
        ReadIntAttribute(state.precisePathIndex, node, "PrecisePathIndex");
        ReadIntAttribute(state.caravanInfoIndex, node, "CaravanInfoIndex");
        ReadIntAttribute(state.precisePathBegin, node, "PrecisePathBegin");
        ReadIntAttribute(state.precisePathEnd, node, "PrecisePathEnd");
        ReadFloatAttribute(state.timeout, node, "Timeout");
        // The saved PrecisePathIndex is a position in this list, so the list has to come out as it
        // was at the time of saving. That works because the same waypoints and stored paths are
        // loaded before it.
        BuildPrecisePath(state, state.precisePathBegin, state.precisePathEnd);
    });
}

void WanderersManager::CheckConfiguration() const
{
    // SpawnVagabond draws its start from the transitions and returns at once without any, so such
    // prototypes could not appear.
    if (m_transitions.empty() && !m_vagabondPrototypeIds.empty())
        ConfigurationError("Error: " + Describe() + " has vagabonds but no transitions");
    if (m_caravans.empty() && m_vagabondPrototypeIds.empty())
        ConfigurationError("Error: " + Describe() + " has no caravans and no vagabonds");
}

void WanderersManager::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    ReadFloatAttribute(m_timeBeforeReborn, runtime, "TimeBeforeReborn");
}

void WanderersManager::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("TimeBeforeReborn", tkx::FormatFixed(m_timeBeforeReborn, 3).c_str());
}

void WanderersManager::SaveToXml(XmlFile* file, XmlNode* element)
{
    Obj::SaveToXml(file, element);
    element->SetAttribute("TeamCount", CStr(int(m_teamCount)).c_str());
    element->SetAttribute("RebornTimeout", tkx::FormatFixed(m_rebornTimeout, 3).c_str());
    SaveWayPoints(file, element);
    SaveCaravans(file, element);
    if (!m_vagabondPrototypeIds.empty()) {
        const PrototypeManager* prototypes = GetPrototypeManager();
        CStr names;
        for (const int32_t id : m_vagabondPrototypeIds)
            names += (names.IsEmpty() ? "" : " ") + (prototypes ? prototypes->GetPrototypeName(id) : CStr("Unknown"));
        ref_ptr<XmlNode> vagabonds = NewElement(file, "Vagabonds");
        vagabonds->SetAttribute("Prototypes", names.c_str());
        AppendWandererNode(element, vagabonds);
    }
    SaveWanderers(file, element);
}

void WanderersManager::SaveWayPoints(XmlFile* file, XmlNode* element) const
{
    if (m_usesExternalPaths) {
        tkx::Assert(m_wayPoints.size() % 2 == 0, "m_wayPoints.size() % 2 == 0");
        ref_ptr<XmlNode> paths = NewElement(file, "PredefinedPaths");
        // Steps over the end waypoints: of four, those at 0 and 2 are written, and loading adds
        // the "1" names and the coordinates again from the paths.
        for (size_t i = 0; i < m_wayPoints.size(); i += 2) {
            ref_ptr<XmlNode> path = NewElement(file, "PredefinedPath");
            path->SetAttribute("Name", m_wayPoints[i].name.c_str());
            AppendWandererNode(paths.get(), path);
        }
        AppendWandererNode(element, paths);
        return;
    }
    // Location ids name objects of one running game, so they are written only where those objects
    // are saved along with the manager.
    const bool savedGame = theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME;
    ref_ptr<XmlNode> points = NewElement(file, "Points");
    for (const WayPoint& point : m_wayPoints) {
        ref_ptr<XmlNode> node = NewElement(file, "Point");
        node->SetAttribute("Name", point.name.c_str());
        node->SetAttribute("Coord", FormatWaypointCoord(point.x, point.y).c_str());
        node->SetAttribute("Transition", point.transition ? "true" : "false");
        if (savedGame)
            node->SetAttribute("LocationId", CStr(int(point.locationId)).c_str());
        AppendWandererNode(points.get(), node);
    }
    AppendWandererNode(element, points);
    if (m_precisePaths.empty())
        return;
    ref_ptr<XmlNode> paths = NewElement(file, "Paths");
    for (const auto& [key, coords] : m_precisePaths) {
        ref_ptr<XmlNode> path = NewElement(file, "Path");
        // A key of -1 is written as an empty name.
        path->SetAttribute("Begin", WayPointName(key.first).c_str());
        path->SetAttribute("End", WayPointName(key.second).c_str());
        for (const CVector2& coord : coords) {
            ref_ptr<XmlNode> point = NewElement(file, "Point");
            point->SetAttribute("Coord", FormatWaypointCoord(coord.x, coord.y).c_str());
            AppendWandererNode(path.get(), point);
        }
        AppendWandererNode(paths.get(), path);
    }
    AppendWandererNode(element, paths);
}

// In external-path mode a route is its path's two waypoints, written as the path's name.
void WanderersManager::SaveCaravans(XmlFile* file, XmlNode* element) const
{
    if (m_caravans.empty())
        return;
    ref_ptr<XmlNode> caravans = NewElement(file, "Caravans");
    for (const CaravanInfo& info : m_caravans) {
        if (m_usesExternalPaths)
            tkx::Assert(info.wayPointIndices.size() % 2 == 0, "it->m_wayPointIndices.size() % 2 == 0");
        CStr names;
        // By twos in external-path mode, so the route {2, 3} is written as the one name at 2;
        // otherwise by ones, so {0, 2, 1} gives three names in travel order.
        for (size_t i = 0; i < info.wayPointIndices.size(); i += m_usesExternalPaths ? 2 : 1)
            names += (names.IsEmpty() ? "" : " ") + WayPointName(info.wayPointIndices[i]);
        ref_ptr<XmlNode> caravan = NewElement(file, "Caravan");
        // The name kept from loading, so an entry whose prototype was not found is written back
        // unchanged.
        caravan->SetAttribute("Prototype", info.prototypeName.c_str());
        caravan->SetAttribute("Locations", names.c_str());
        AppendWandererNode(caravans.get(), caravan);
    }
    AppendWandererNode(element, caravans);
}

void WanderersManager::SaveWanderers(XmlFile* file, XmlNode* element) const
{
    // Without states the waiting list is not written either. Nothing is lost by that, since
    // ReleaseWaitingVagabond drops waiting ids that have no state.
    if (m_wandererStates.empty())
        return;
    ref_ptr<XmlNode> wanderers = NewElement(file, "Wanderers");
    if (!m_waitingVagabonds.empty())
        wanderers->SetAttribute("WaitingVagabonds", JoinIds(m_waitingVagabonds).c_str());
    // The points themselves are not written; LoadWanderers rebuilds them from the begin and end
    // indexes. The timeout is kept to three decimals, so a pause goes on after loading where it
    // stood.
    for (const auto& [team, state] : m_wandererStates) {
        ref_ptr<XmlNode> node = NewElement(file, "TeamState");
        node->SetAttribute("TeamId", CStr(int(team)).c_str());
        node->SetAttribute("WayPointIndex", CStr(int(state.wayPointIndex)).c_str());
        node->SetAttribute("PrecisePathIndex", CStr(int(state.precisePathIndex)).c_str());
        node->SetAttribute("CaravanInfoIndex", CStr(int(state.caravanInfoIndex)).c_str());
        node->SetAttribute("PrecisePathBegin", CStr(int(state.precisePathBegin)).c_str());
        node->SetAttribute("PrecisePathEnd", CStr(int(state.precisePathEnd)).c_str());
        node->SetAttribute("Timeout", tkx::FormatFixed(state.timeout, 3).c_str());
        AppendWandererNode(wanderers.get(), node);
    }
    AppendWandererNode(element, wanderers);
}

}  // namespace ai
