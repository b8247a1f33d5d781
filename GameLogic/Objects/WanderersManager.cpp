// WanderersManager: spawning, the visibility test, the legs and the steering of the teams.
#include "GameLogic/Objects/WanderersManager.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/CaravanTeam.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/VagabondTeam.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace ai {

// Runs the teams on two clocks and a handful of events. Update counts up towards the next spawn
// and counts down the pauses of waiting vagabonds. A spawn creates the team, builds its first leg
// and files a state under the team's id in m_wandererStates, which the event handlers then look up
// by sender. When a vehicle enters the location at the end of its team's leg, the manager queues a
// target-reached event to itself carrying that location, and this parameter separates the end of a
// leg from a mere path point. A death event drops the state, which makes room for another spawn.
tkx::Class WanderersManager::s_class = {"WanderersManager", sizeof(WanderersManager), &CannotCreateDirectly,
                                        &Obj::StaticClass};

namespace {

// 1/128, so a visibility cell is 128 units wide and the 64 x 64 grid spans 0 to 8192 on both axes.
constexpr float kCellScale = 0.0078125f;
constexpr int kGridCells = 64;
// How near the first or last point of a stored path must lie to a waypoint to stand for it;
// farther off, BuildPrecisePath adds the waypoint itself.
constexpr float kSamePoint = 1.0f;
constexpr float kLocationRadius = 30.0f;
constexpr float kLeastPause = 30.0f, kPauseSpread = 90.0f;

// Null without a container, for INVALID_ID or when the lookup finds nothing. Callers put the
// result through dynamic_cast, which passes null on, so one test afterwards covers both a missing
// object and one of the wrong class.
Obj* WandererObject(ObjId id)
{
    return theObjects && id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
}

float WaypointDistance(const CVector2& a, const CVector2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

Obj* WanderersManagerPrototypeInfo::CreateObject() const
{
    return new WanderersManager(this);
}

Object* WanderersManager::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

// IsKindOf also admits classes derived from the two teams; a null class is refused.
bool WanderersManager::CanAddChild(const tkx::Class* cl) const
{
    return cl && (cl->IsKindOf(VagabondTeam::StaticClass()) || cl->IsKindOf(CaravanTeam::StaticClass()));
}

// Belong and parent are set on any non-null child, whatever the base call answered. Both spawn
// methods call this before the team's Spawn, so the team already has its belong and parent when
// Spawn runs.
bool WanderersManager::AddChild(Obj* child)
{
    const bool added = Obj::AddChild(child);
    if (child) {
        child->SetBelong(GetBelong());
        child->SetParent(GetId(), false);
    }
    return added;
}

int WanderersManager::GetWayPointIndex(const CStr& name) const
{
    const auto found = m_wayPointIndices.find(name);
    return found == m_wayPointIndices.end() ? -1 : found->second;
}

// Looks up the exact direction only; trying the opposite one is left to BuildPrecisePath. The
// pointer leads into m_precisePaths and holds as long as that entry does.
const tkx::Vector<CVector2>* WanderersManager::FindPrecisePath(int begin, int end) const
{
    const auto found = m_precisePaths.find({begin, end});
    return found == m_precisePaths.end() ? nullptr : &found->second;
}

void WanderersManager::Build()
{
    if (!theObjects || theObjects->GetSaveMode() == SAVE_MODE_NO_TRIGGERS)
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototype = prototypes ? prototypes->GetPrototypeIdByName("location") : -1;
    int k = 1;
    for (WayPoint& point : m_wayPoints) {
        // A waypoint whose id already leads to a Location, as one read from a saved game may,
        // keeps it; a second one would take over locationId. k does not advance here, so the names
        // count the locations created and not the waypoints.
        if (dynamic_cast<Location*>(WandererObject(point.locationId)))
            continue;
        const CStr name = GetName() + "_Location_" + CStr(k++);
        auto* location =
            dynamic_cast<Location*>(WandererObject(theObjects->CreateNewObject(prototype, name.c_str(), INVALID_ID, -1)));
        if (!location)
            continue;
        // Waypoints are flat: their y is the world's z, and the height is given as 0. The same
        // conversion returns wherever a team is spawned or sent.
        location->SetPosition(CVector(point.x, 0.0f, point.y));
        location->SetRadius(kLocationRadius);
        point.locationId = location->GetId();
        // The enter events of this location are what end legs: without the subscription
        // OnObjectEntersLocation would not hear of arrivals, and a team would stop at the last
        // point of its leg.
        QueueSubscription(GE_SUBSCRIBE, GetId(), point.locationId, GE_OBJECT_ENTERS_LOCATION);
    }
}

void WanderersManager::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    UpdateSpawnTimer(dt);
    ReleaseWaitingVagabond(dt);
}

// The clock runs only while a team is lacking and is held at 0 otherwise, so a place freed by a
// death waits the full timeout. With a timeout of 10 and dt 0.5, twenty updates bring the clock to
// 10 and the twenty-first spawns.
void WanderersManager::UpdateSpawnTimer(float dt)
{
    if (int(m_wandererStates.size()) >= m_teamCount) {
        m_timeBeforeReborn = 0.0f;
        return;
    }
    if (m_rebornTimeout > m_timeBeforeReborn) {
        m_timeBeforeReborn += dt;
        return;
    }
    SpawnRandomWanderer();
    // Restarted even if the attempt gave no team, for instance because the start was in view; the
    // next attempt comes a full timeout later.
    m_timeBeforeReborn = 0.0f;
}

// At most one per update; an entry without a state is dropped.
void WanderersManager::ReleaseWaitingVagabond(float dt)
{
    for (auto it = m_waitingVagabonds.begin(); it != m_waitingVagabonds.end();) {
        const auto state = m_wandererStates.find(*it);
        tkx::Assert(state != m_wandererStates.end(), "m_wandererStates.find( *it ) != m_wandererStates.end()");
        if (state == m_wandererStates.end()) {
            it = m_waitingVagabonds.erase(it);
            continue;
        }
        // The pause was drawn in OnVagabondLegEnd. Since the method returns after one release,
        // entries behind the released one lose no time in that update.
        state->second.timeout -= dt;
        if (state->second.timeout < 0.0f) {
            // The leg was already built when the pause began. Point 0 is the waypoint where the
            // vagabond stands, so it heads for point 1.
            state->second.precisePathIndex = 1;
            SendToCurrentPoint(state->first, state->second);
            m_waitingVagabonds.erase(it);
            return;
        }
        ++it;
    }
}

void WanderersManager::SpawnRandomWanderer()
{
    const size_t caravans = m_caravans.size();
    const size_t choices = caravans + m_vagabondPrototypeIds.size();
    if (choices == 0)
        return;
    // One draw over both lists laid end to end. With 2 caravans and 3 vagabond prototypes, r runs
    // from 0 to 4: 0 and 1 are caravan indexes, and 2 to 4 become vagabond indexes 0 to 2. The
    // empty case has to be gone by now, as the modulo would divide by zero.
    const size_t r = size_t(tkx::Rand()) % choices;
    if (r < caravans)
        SpawnCaravan(int(r));
    else
        SpawnVagabond(int(r - caravans));
}

bool WanderersManager::IsVisible(const WayPoint& point) const
{
    const SceneGraph* graph = GetSceneGraph();
    // The comparisons are negated so that a NaN coordinate fails them too. Without a scene graph
    // every point counts as hidden, and spawning goes on.
    if (!graph || !(point.x >= 0.0f) || !(point.y >= 0.0f))
        return false;
    const float column = point.x * kCellScale, row = point.y * kCellScale;
    // Tested as floats, before the conversion to int, which is undefined for values out of range.
    // x = 300 gives 2.34 and column 2; x = 8192 gives 64 and lies off the grid.
    if (!(column < float(kGridCells)) || !(row < float(kGridCells)))
        return false;
    return (graph->GetCellVisibility(int(column), int(row)) & landscapestates::kViewBit) != 0;
}

// A route of unknown waypoints or prototype is skipped.
void WanderersManager::SpawnCaravan(int index)
{
    if (index < 0 || size_t(index) >= m_caravans.size() || !theObjects)
        return;
    const CaravanInfo& info = m_caravans[size_t(index)];
    const auto known = [&](int32_t w) { return w >= 0 && size_t(w) < m_wayPoints.size(); };
    // Two waypoints are the least, since the first leg below reads entries 0 and 1. Indexes of -1,
    // which LoadCaravans stores for unknown names, are caught here.
    if (info.wayPointIndices.size() < 2 || !std::all_of(info.wayPointIndices.begin(), info.wayPointIndices.end(), known))
        return;
    const int start = info.wayPointIndices[0];
    // Asked before anything is created, so a refused spawn leaves no object behind.
    if (IsVisible(m_wayPoints[size_t(start)]))
        return;
    tkx::Assert(info.prototypeId != INVALID_ID, "protoId != INVALID_ID");
    if (info.prototypeId == INVALID_ID)
        return;
    auto* caravan = dynamic_cast<CaravanTeam*>(WandererObject(theObjects->CreateNewObject(info.prototypeId, "", INVALID_ID, -1)));
    if (!caravan)
        return;
    AddChild(caravan);
    const WayPoint& from = m_wayPoints[size_t(start)];
    caravan->Spawn(CVector(from.x, 0.0f, from.y));
    WandererState state;
    BuildPrecisePath(state, start, info.wayPointIndices[1]);
    state.caravanInfoIndex = index;
    StartSteering(*caravan, std::move(state), start, "Spawning caravan: ");
}

// Without transitions, or with a single waypoint, no vagabond comes.
void WanderersManager::SpawnVagabond(int index)
{
    tkx::Assert(index >= 0 && size_t(index) < m_vagabondPrototypeIds.size(), "( uint )index < m_vagabondPrototypeIds.size()");
    if (index < 0 || size_t(index) >= m_vagabondPrototypeIds.size() || m_transitions.empty() || !theObjects)
        return;
    // Vagabonds start at a transition waypoint, while the target may be any other waypoint,
    // transition or not.
    const int start = m_transitions[size_t(tkx::Rand()) % m_transitions.size()];
    if (start < 0 || size_t(start) >= m_wayPoints.size())
        return;
    int target = -1;
    // Redraws until the target differs from the start. This ends because there are at least two
    // waypoints; with one, target stays -1.
    if (m_wayPoints.size() > 1)
        do
            target = tkx::Rand() % int(m_wayPoints.size());
        while (target == start);
    if (target == -1) {
        if (!m_noTargetLogged)
            tkx::LogLine(tkx::LOG_ERROR, "Error: no target waypoint for a vagabond in " + Describe());
        m_noTargetLogged = true;
        return;
    }
    if (IsVisible(m_wayPoints[size_t(start)]))
        return;
    const int prototype = m_vagabondPrototypeIds[size_t(index)];
    tkx::Assert(prototype != INVALID_ID, "protoId != INVALID_ID");
    if (prototype == INVALID_ID)
        return;
    auto* vagabond = dynamic_cast<VagabondTeam*>(WandererObject(theObjects->CreateNewObject(prototype, "", INVALID_ID, -1)));
    if (!vagabond)
        return;
    AddChild(vagabond);
    const WayPoint& from = m_wayPoints[size_t(start)];
    vagabond->Spawn(CVector(from.x, 0.0f, from.y));
    WandererState state;
    BuildPrecisePath(state, start, target);
    StartSteering(*vagabond, std::move(state), start, "Spawning vagabond: ");
}

// The team is the manager's child, so its arrivals and its death reach the manager as its parent.
void WanderersManager::StartSteering(Obj& team, WandererState state, int startWayPoint, const char* what)
{
    // Entry 0 of the route and point 0 of the leg are where the team has just been put, so both
    // counters begin at 1.
    state.wayPointIndex = 1;
    state.precisePathIndex = 1;
    state.timeout = 0.0f;
    if (m_usesExternalPaths) {
        // In this mode the start waypoint bears the name of its path (see LoadPredefinedPaths), so
        // its name is enough to set the team going, and no single points are sent.
        if (auto* moving = dynamic_cast<Team*>(&team))
            moving->SetExternalPathByName(m_wayPoints[size_t(startWayPoint)].name);
    } else {
        // Must come before the move below, which takes the points out of the local state.
        SendToCurrentPoint(team.GetId(), state);
    }
    m_wandererStates[team.GetId()] = std::move(state);
    tkx::LogLine(tkx::LOG_INFO, CStr(what) + Describe() + " spawns " + team.Describe());
}

// Leaves a leg that begins at or near a and ends at or near b. For a = (0,0), b = (100,0) and a
// stored path (10,0), (100,0.5), the start is 10 away and gets inserted, the end is 0.5 away and
// stays: three points. With no stored path the result is just a and b; if these coincide, a single
// point. The counters and the timeout are left to the caller.
void WanderersManager::BuildPrecisePath(WandererState& state, int a, int b) const
{
    tkx::Vector<CVector2> points;
    const tkx::Vector<CVector2>* stored = FindPrecisePath(a, b);
    // A stored path without points counts as absent, so the opposite direction gets its turn.
    if (stored && !stored->empty()) {
        points = *stored;
    } else if (const tkx::Vector<CVector2>* reverse = FindPrecisePath(b, a)) {
        points.assign(reverse->rbegin(), reverse->rend());
    }
    const auto at = [&](int w) {
        // An index outside the list stands for the origin, which lets a loaded state with ends of
        // -1 pass through.
        return w >= 0 && size_t(w) < m_wayPoints.size() ? CVector2{m_wayPoints[size_t(w)].x, m_wayPoints[size_t(w)].y}
                                                         : CVector2{0.0f, 0.0f};
    };
    const CVector2 begin = at(a), end = at(b);
    // The empty test has to come first, as front() needs an element; after this step the list has
    // one, and back() below is valid.
    if (points.empty() || WaypointDistance(begin, points.front()) > kSamePoint)
        points.insert(points.begin(), begin);
    if (WaypointDistance(points.back(), end) > kSamePoint)
        points.push_back(end);
    state.precisePathBegin = a;
    state.precisePathEnd = b;
    state.points = std::move(points);
}

// A leg of a single point sends the team to that point.
void WanderersManager::SendToCurrentPoint(ObjId team, const WandererState& state) const
{
    auto* moving = dynamic_cast<Team*>(WandererObject(team));
    if (!moving || state.points.empty())
        return;
    // Clamped to the list: with three points, index -1 gives 0 and index 5 gives 2.
    const size_t index = std::min(size_t(std::max(state.precisePathIndex, 0)), state.points.size() - 1);
    moving->SetDestination(CVector(state.points[index].x, 0.0f, state.points[index].y));
}

CStr WanderersManager::WayPointName(int index) const
{
    return index >= 0 && size_t(index) < m_wayPoints.size() ? m_wayPoints[size_t(index)].name : CStr();
}

int WanderersManager::DrawOtherWayPoint(int other) const
{
    const int count = int(m_wayPoints.size());
    if (count < 2)
        return -1;
    // The loop ends because at least two waypoints exist. If other is -1 or otherwise out of
    // range, the first draw stands.
    int b = tkx::RandomInt(0, count - 1);
    while (b == other)
        b = tkx::Rand() % count;
    return b;
}

// The base class sees each event first, but for the four kinds handled here the answer is true
// whatever it returned.
bool WanderersManager::ProcessEvent(const GameEvent& event)
{
    const bool handled = Obj::ProcessEvent(event);
    switch (event.m_eventId) {
    case GE_OBJECT_ENTERS_LOCATION: OnObjectEntersLocation(event); return true;
    case GE_OBJECT_DIE: OnTeamDie(event); return true;
    case GE_LOST_GUARDS_NEED_DIRECTION: OnLostGuardsNeedDirection(event); return true;
    case GE_TARGET_REACHED: OnTargetReached(event); return true;
    default: return handled;
    }
}

void WanderersManager::OnObjectEntersLocation(const GameEvent& event)
{
    const auto* vehicle = dynamic_cast<Vehicle*>(WandererObject(event.m_param1.AsInt()));
    // The location reports a vehicle, while states are kept per team, so the vehicle's parent is
    // looked up. One vehicle is enough to bring the whole team to its target.
    const Obj* team = vehicle ? vehicle->GetParent() : nullptr;
    const auto state = team ? m_wandererStates.find(team->GetId()) : m_wandererStates.end();
    if (state == m_wandererStates.end())
        return;
    // Locations passed on the way are ignored; only the one at the end of the current leg counts.
    const int end = state->second.precisePathEnd;
    if (end < 0 || size_t(end) >= m_wayPoints.size() || m_wayPoints[size_t(end)].locationId != event.m_sender)
        return;
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent reached;
    reached.m_eventId = GE_TARGET_REACHED;
    reached.m_recipient = GetId();
    reached.m_sender = team->GetId();
    // Setting the parameter makes the event mean the end of the leg; OnTargetReached takes an
    // undefined one for an intermediate point.
    reached.m_param1.SetId(event.m_sender);
    queue->AddEvent(reached);
}

void WanderersManager::OnTargetReached(const GameEvent& event)
{
    const auto found = m_wandererStates.find(event.m_sender);
    if (found == m_wandererStates.end()) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: unknown team reached target in " + Describe());
        return;
    }
    WandererState& state = found->second;
    // Counts for both kinds of arrival. On a leg of three points the index goes from 1 to 2 and
    // the team is sent on; then it becomes 3, nothing is sent, and the leg waits for the
    // location's event.
    ++state.precisePathIndex;
    if (event.m_param1.IsUndefined()) {
        if (size_t(state.precisePathIndex) < state.points.size())
            SendToCurrentPoint(found->first, state);
        return;
    }
    Obj* team = WandererObject(found->first);
    if (!team)
        return;
    if (team->IsKindOf(CaravanTeam::StaticClass()))
        OnCaravanLegEnd(*team, state);
    else if (team->IsKindOf(VagabondTeam::StaticClass()))
        OnVagabondLegEnd(*team, state);
}

void WanderersManager::OnCaravanLegEnd(Obj& caravan, WandererState& state)
{
    const tkx::Vector<int32_t>* route = state.caravanInfoIndex >= 0 && size_t(state.caravanInfoIndex) < m_caravans.size()
                                            ? &m_caravans[size_t(state.caravanInfoIndex)].wayPointIndices
                                            : nullptr;
    // For a route {4, 7, 2} the first leg is 4 to 7. At its end the index becomes 2 and the leg 7
    // to 2 follows; at the end of that it is 3, the size of the route, and the caravan has no
    // further leg.
    ++state.wayPointIndex;
    if (!route || size_t(state.wayPointIndex) >= route->size()) {
        // The cast holds because OnTargetReached has checked the class before calling.
        static_cast<CaravanTeam&>(caravan).SetWaitingForPlayerToMoveout();
        return;
    }
    // The old end becomes the new start. It is passed by value, so BuildPrecisePath may overwrite
    // the field.
    BuildPrecisePath(state, state.precisePathEnd, (*route)[size_t(state.wayPointIndex)]);
    state.precisePathIndex = 1;
    SendToCurrentPoint(caravan.GetId(), state);
    tkx::LogLine(tkx::LOG_INFO, Describe() + " sends " + caravan.Describe() + " on from '" +
                                    WayPointName(state.precisePathBegin) + "' to '" +
                                    WayPointName(state.precisePathEnd) + "'");
}

// A vagabond at a way out, or with no other waypoint to go to, leaves the level.
void WanderersManager::OnVagabondLegEnd(Obj& vagabond, WandererState& state)
{
    const int end = state.precisePathEnd;
    const int next = DrawOtherWayPoint(end);
    if ((end >= 0 && size_t(end) < m_wayPoints.size() && m_wayPoints[size_t(end)].transition) || next == -1) {
        vagabond.Remove();
        return;
    }
    // The next leg is built at once, but no destination is sent: ReleaseWaitingVagabond does that
    // when the timeout has run below 0.
    BuildPrecisePath(state, end, next);
    state.timeout = tkx::RandomInRange(kLeastPause, kLeastPause + kPauseSpread);
    m_waitingVagabonds.push_back(vagabond.GetId());
}

void WanderersManager::OnLostGuardsNeedDirection(const GameEvent& event)
{
    const auto found = m_wandererStates.find(event.m_sender);
    if (found == m_wandererStates.end()) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: unknown guard needs direction in " + Describe());
        return;
    }
    WandererState& state = found->second;
    // A team with points still ahead is left alone. Past the end, say index 3 of three points, the
    // index goes back to 2 and the last point is sent again.
    if (size_t(state.precisePathIndex) < state.points.size() || state.points.empty())
        return;
    state.precisePathIndex = int(state.points.size()) - 1;
    SendToCurrentPoint(found->first, state);
}

void WanderersManager::OnTeamDie(const GameEvent& event)
{
    if (m_wandererStates.erase(event.m_sender) == 0)
        return;
    // A dead vagabond may have been waiting; an id left in the list would trip the assert in
    // ReleaseWaitingVagabond.
    m_waitingVagabonds.erase(std::remove(m_waitingVagabonds.begin(), m_waitingVagabonds.end(), event.m_sender),
                             m_waitingVagabonds.end());
}

}  // namespace ai
