/*
 * Turns the external paths into a graph of shared points and walks it at random to make a route
 * for a bot. Build fills the graph by merging path points that lie close together and linking
 * neighbours along each path. BuildBotPath then starts at any position, joins the graph nearby and
 * follows links, avoiding a sharp turn back where it can. Links are indices into the graph, so
 * they stay valid while it grows but not after it is rebuilt.
 */
#include "GameLogic/BotPathCache.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "GameLogic/ExternalPaths.h"

#include <cmath>

namespace ai {

tkx::Class BotPathCache::s_class = {"BotPathCache", sizeof(BotPathCache), tkx::CreateInstanceOf<BotPathCache>,
                                    &Object::StaticClass};

namespace {

// Applied to x and z separately, so points 0.09 apart on both axes still count as the same.
constexpr float kSamePointTolerance = 0.1f;
constexpr int kReservedPointsPerPath = 5;
// Below this dot product of the two unit directions a step turns back.
constexpr float kTurnBackDot = -0.8f;
constexpr float kZeroLengthSq = 1e-5f;
constexpr float kFarAway = 1e30f;

bool IsSamePoint(PathPoint a, PathPoint b)
{
    return std::fabs(a.x - b.x) <= kSamePointTolerance && std::fabs(a.z - b.z) <= kSamePointTolerance;
}

bool IsNearStart(PathPoint point, PathPoint start)
{
    return std::fabs(point.x - start.x) < kSamePointTolerance && std::fabs(point.z - start.z) < kSamePointTolerance;
}

// The first graph point that is the same as the position, -1 when none is.
int FindPoint(const BotPathGraph& graph, PathPoint position)
{
    for (int i = 0; i < static_cast<int>(graph.size()); ++i)
        if (IsSamePoint(graph[i].position, position))
            return i;
    return -1;
}

// A merged point keeps the position of the first point found there, which is how separate paths
// come to cross or join.
int FindOrAddPoint(BotPathGraph& graph, PathPoint position)
{
    const int found = FindPoint(graph, position);
    if (found >= 0)
        return found;
    BotPathPoint point;
    point.position = position;
    graph.push_back(point);
    return static_cast<int>(graph.size()) - 1;
}

PathPoint Unit(PathPoint v)
{
    // A vector too short to have a direction gives zero. Its dot product with anything is 0, which
    // never counts as turning back.
    const float lengthSq = v.x * v.x + v.z * v.z;
    if (lengthSq <= kZeroLengthSq)
        return {};
    const float length = std::sqrt(lengthSq);
    return {v.x / length, v.z / length};
}

float Dot(PathPoint a, PathPoint b)
{
    return a.x * b.x + a.z * b.z;
}

PathPoint Minus(PathPoint a, PathPoint b)
{
    return {a.x - b.x, a.z - b.z};
}

// The first point of a walk from start: every linked graph point near it, else the nearest
// linked one (index 0 when none is linked).
BotPathPoint MakeStartPoint(const BotPathGraph& graph, PathPoint start)
{
    BotPathPoint point;
    point.position = start;
    // Points without links are passed over, such as the end of a one-way path, since a walk that
    // joined there would stop at once.
    for (int i = 0; i < static_cast<int>(graph.size()) && point.m_numNextIds < BotPathPoint::MAX_NEXT_POINTS; ++i)
        if (graph[i].m_numNextIds > 0 && IsNearStart(graph[i].position, start))
            point.nextIds[point.m_numNextIds++] = i;
    if (point.m_numNextIds > 0 || graph.empty())
        return point;
    int nearest = 0;
    float nearestSq = kFarAway;
    for (int i = 0; i < static_cast<int>(graph.size()); ++i) {
        if (graph[i].m_numNextIds == 0)
            continue;
        const PathPoint d = Minus(graph[i].position, start);
        const float distanceSq = Dot(d, d);
        if (distanceSq < nearestSq) {
            nearestSq = distanceSq;
            nearest = i;
        }
    }
    point.nextIds[point.m_numNextIds++] = nearest;
    return point;
}

}  // namespace

void BotPathPoint::AddNext(int index)
{
    // A link beyond the capacity of nextIds is dropped.
    if (!tkx::Assert(m_numNextIds < MAX_NEXT_POINTS, "m_numNextIds < MAX_NEXT_POINTS"))
        return;
    nextIds[m_numNextIds++] = index;
}

void BuildBotPathGraph(const ExternalPaths& paths, BotPathGraph& graph)
{
    tkx::Vector<CStr> names;
    paths.GetPathNames(names);
    graph.clear();
    // This is only a first guess at the capacity; longer paths make the graph grow.
    graph.reserve(names.size() * kReservedPointsPerPath);

    struct KeptPath {
        tkx::Vector<int> points;
        bool oneWay = false;
    };
    tkx::Vector<KeptPath> kept;
    for (const CStr& name : names) {
        const tkx::Vector<PathPoint>& points = paths.GetPath(name);
        // Skipped before its point is added, so a path without a segment leaves no isolated point
        // in the graph.
        if (points.size() < 2)
            continue;
        KeptPath path;
        path.oneWay = paths.IsPathOneWay(name);
        for (const PathPoint& point : points)
            path.points.push_back(FindOrAddPoint(graph, point));
        kept.push_back(std::move(path));
    }
    for (const KeptPath& path : kept) {
        // A two-way path A, B, C links A to B, B to A, B to C and C to B; a one-way path links
        // only A to B and B to C.
        for (size_t i = 0; i + 1 < path.points.size(); ++i) {
            const int a = path.points[i];
            const int b = path.points[i + 1];
            if (!path.oneWay)
                graph[b].AddNext(a);
            graph[a].AddNext(b);
        }
    }
}

void BuildBotPath(const BotPathGraph& graph, PathPoint start, PathPoint direction, int count,
                  tkx::Vector<PathPoint>& out)
{
    out.clear();
    if (count <= 0)
        return;
    // The start point lives outside the graph and no graph point links to it. In an empty graph it
    // has no links, so the route is the start position alone.
    const BotPathPoint startPoint = MakeStartPoint(graph, start);
    const BotPathPoint* current = &startPoint;
    PathPoint previousDirection = direction;
    for (int step = 0; step < count; ++step) {
        // The start position counts towards count: with 3 the route is the start and at most two
        // graph points.
        out.push_back(current->position);
        const int nextCount = current->m_numNextIds;
        if (nextCount == 0)
            return;
        int index = tkx::RandomBelow(nextCount);
        const PathPoint& chosen = graph[current->nextIds[index]].position;
        // A dot product below -0.8 is a turn of more than about 143 degrees. The neighbouring link
        // is then taken untested: of three links, 0 becomes 1, 1 becomes 2 and 2 becomes 1. With a
        // single link, turning back is allowed, so a bot can leave a dead end.
        if (nextCount >= 2 && Dot(Unit(previousDirection), Unit(Minus(chosen, current->position))) < kTurnBackDot)
            index = index < nextCount - 1 ? index + 1 : index - 1;
        const BotPathPoint& next = graph[current->nextIds[index]];
        previousDirection = Minus(next.position, current->position);
        current = &next;
    }
}

void BotPathCache::Build(Object* externalPaths)
{
    // Cleared first, so a null object or one of another class leaves an empty graph and not the
    // previous one.
    m_graph.clear();
    if (const ExternalPaths* paths = dynamic_cast<const ExternalPaths*>(externalPaths))
        BuildBotPathGraph(*paths, m_graph);
}

}  // namespace ai
