/*
 * Finds the cheapest route over the map's grid cells, spread over several frames. StartSearch sets
 * the request up, and each Update expands cells from an open list ordered by cost until its
 * milliseconds run out. The search data lives in m_search only while the request is searching. At
 * the end the parent links are turned into points, which Update then smooths. When the end cannot
 * be reached, the points lead to the cell nearest to it, but the result is still PATH_NOT_FOUND.
 */
#include "GameLogic/PathRequest.h"

#include "Core/Log.h"
#include "Core/math/CVector.h"
#include "Core/math/MathUtil.h"
#include "GameLogic/IndexHeap.h"
#include "GameLogic/Map.h"
#include "GameLogic/PathSmoothing.h"
#include "GameLogic/RealTime.h"

#include <algorithm>
#include <new>

namespace ai {

// Shared by all requests; UpdateWithinFrameLimit raises it and compares it with the limit.
int g_PathUpdatesThisFrame = 0;

namespace {

// Marks a cell not reached yet; being the largest value, it loses to any real cost.
constexpr uint32_t kNoRoute = 0xFFFFFFFFu;
constexpr uint8_t kHeapArity = 2;

// Costs are in tenths of a cell side: 14 stands for a diagonal, about 10 times the root of 2.
struct Neighbour {
    int dx, dz;
    uint32_t cost;
};
// The four straight moves, then the four diagonal ones.
constexpr Neighbour kNeighbours[] = {{1, 0, 10}, {0, 1, 10},  {-1, 0, 10},  {0, -1, 10},
                                     {1, 1, 14}, {-1, 1, 14}, {-1, -1, 14}, {1, -1, 14}};
constexpr int kFirstDiagonal = 4;

}  // namespace

// The per-cell data of a running search, one entry per window cell, and its open list.
struct PathRequest::Search : tkx::KernelHeap {
    explicit Search(uint32_t cells)
        : heapPos(cells), cost(cells, kNoRoute), inOpen(cells, 0), parent(cells, -1), steps(cells),
          open(kHeapArity, cells, heapPos.data(), cost.data())
    {
    }

    tkx::Vector<int32_t> heapPos;
    tkx::Vector<uint32_t> cost;
    tkx::Vector<uint8_t> inOpen;
    tkx::Vector<int32_t> parent;
    tkx::Vector<int32_t> steps;
    // Must stay the last member: it is built from the data of heapPos and cost, which have to
    // exist by then and must not be resized afterwards.
    IndexHeap open;
};

PathRequest::PathRequest() = default;

PathRequest::PathRequest(const tkx::Vector<PathPoint>& points) : m_points(points) {}

PathRequest::~PathRequest() = default;

// Ignored while a search is running. The map is kept as a pointer and used by each Update, so it
// must outlive the search.
void PathRequest::StartSearch(Map* map, const PathPoint& start, const PathPoint& end, float radius,
                              uint8_t blockValue)
{
    if (m_searching)
        return;
    m_blockValue = blockValue;
    m_searching = true;
    m_result = PATH_PENDING;
    m_map = map;
    m_start = start;
    m_end = end;
    m_radius = 0;
    m_rectLeft = m_rectTop = m_rectRight = m_rectBottom = 0;
    if (map && map->HasGrid()) {
        const float cellSize = std::min(map->GetCellSizeX(), map->GetCellSizeZ());
        // The radius in whole cells of the shorter side, cut down: 7 with cells of 2 gives 3. The
        // search itself does not use it; it goes to the smoothing.
        m_radius = std::clamp(tkx::TruncateToInt(radius / cellSize), -Map::kMaxCellsPerSide, Map::kMaxCellsPerSide);
        m_rectRight = map->GetWidth();
        m_rectBottom = map->GetHeight();
    }
    BeginSearch();
}

void PathRequest::EndWith(PathResult result)
{
    // Frees the per-cell data. SearchStep may still pass it to BuildRoute, because that argument
    // is worked out before this body runs.
    m_search.reset();
    m_result = result;
    m_searching = false;
}

void PathRequest::BeginSearch()
{
    m_points.clear();
    m_searching = true;
    m_result = PATH_PENDING;
    m_expandedCells = 0;
    m_routeCost = 0;
    if (!m_map || !m_map->HasGrid()) {
        EndWith(PATH_NOT_FOUND);
        return;
    }
    m_startX = m_map->CellX(m_start.x);
    m_startZ = m_map->CellZ(m_start.z);
    m_endX = m_map->CellX(m_end.x);
    m_endZ = m_map->CellZ(m_end.z);
    const auto inWindow = [this](int x, int z) {
        return x >= m_rectLeft && x < m_rectRight && z >= m_rectTop && z < m_rectBottom;
    };
    if (!inWindow(m_startX, m_startZ) || !inWindow(m_endX, m_endZ)) {
        EndWith(PATH_NOT_FOUND);
        return;
    }
    m_search.reset();
    // Within one free cell the route is just the two exact points. Since the search is over before
    // any Update, these points are not smoothed.
    if (m_startX == m_endX && m_startZ == m_endZ && m_map->GetCell(m_startX, m_startZ) < m_blockValue) {
        m_points = {m_start, m_end};
        EndWith(PATH_FOUND);
        return;
    }
    // From here on the start and end count from the window's corner, and m_rectRight and
    // m_rectBottom hold its width and height. Expand, CellCentre and the index arithmetic depend
    // on that.
    m_startX -= m_rectLeft;
    m_endX -= m_rectLeft;
    m_startZ -= m_rectTop;
    m_endZ -= m_rectTop;
    m_rectRight -= m_rectLeft;
    m_rectBottom -= m_rectTop;
    const uint32_t cells = uint32_t(m_rectRight) * uint32_t(m_rectBottom);
    try {
        m_search.reset(new Search(cells));
    } catch (const std::bad_alloc&) {
        tkx::LogF(tkx::LOG_ERROR, "Error: no memory for a path search over %u cells", cells);
        EndWith(PATH_NOT_FOUND);
        return;
    }
    // Cells are numbered row by row: x 5, z 2 in a window 100 wide is 205, and 205 % 100 and 205 /
    // 100 give them back.
    m_current = m_startZ * m_rectRight + m_startX;
    m_bestIndex = m_current;
    const int32_t dx = m_endX - m_startX, dz = m_endZ - m_startZ;
    m_bestDist2 = dx * dx + dz * dz;
    // The start is not pushed on the heap, as SearchStep expands m_current before it takes the
    // next cell. Its cost of 0 cannot be undercut, so it never gets there later either.
    m_search->cost[m_current] = 0;
    m_search->inOpen[m_current] = 1;
    m_search->steps[m_current] = 1;
}

void PathRequest::Update(uint32_t budgetMs)
{
    if (!m_searching)
        return;
    SearchStep(budgetMs);
    if (!m_searching && m_map)
        SmoothPath(*m_map, m_points, m_radius, m_blockValue, true);
}

// When time runs out, m_current is a cell already taken from the heap but not expanded, and the
// next call begins with it.
void PathRequest::SearchStep(uint32_t budgetMs)
{
    Search& search = *m_search;
    const int32_t endIndex = m_endZ * m_rectRight + m_endX;
    const uint32_t startTime = RealTime();
    uint32_t now = startTime;
    bool delivered = true;
    bool endReached = false;
    while (delivered) {
        // The time is read after each cell, so a budget above 0 expands at least one cell per
        // call, while a budget of 0 makes no progress.
        if (now - startTime >= budgetMs)
            return;
        Expand(search, m_current);
        ++m_expandedCells;
        int32_t next = 0;
        delivered = search.open.PopMin(next);
        if (delivered)
            m_current = next;
        // The cell has left the heap, so its heap position must no longer be used by Expand.
        search.inOpen[m_current] = 0;
        const int32_t dx = m_current % m_rectRight - m_endX, dz = m_current / m_rectRight - m_endZ;
        // Nearness is the straight distance to the end, whatever the cost. On a tie the cell found
        // earlier stays.
        if (dx * dx + dz * dz < m_bestDist2) {
            m_bestDist2 = dx * dx + dz * dz;
            m_bestIndex = m_current;
        }
        if (m_current == endIndex) {
            endReached = true;
            break;
        }
        now = RealTime();
    }
    EndWith(BuildRoute(search, endReached));
}

void PathRequest::Expand(Search& search, int32_t cell)
{
    const Map& map = *m_map;
    const uint8_t* cells = map.GetCells();
    const int gridWidth = map.GetWidth();
    const int width = m_rectRight, height = m_rectBottom;
    const int x = cell % width, z = cell / width;
    const int gridX = x + m_rectLeft, gridZ = z + m_rectTop;
    const uint32_t here = search.cost[cell];
    for (int k = 0; k < int(std::size(kNeighbours)); ++k) {
        const Neighbour& move = kNeighbours[k];
        // A diagonal move needs both straight cells beside it free, so that the route does not cut
        // a blocked corner: from (5, 5) to (6, 6) these are (5, 6) and (6, 5).
        if (k >= kFirstDiagonal && (map.GetCell(gridX, gridZ + move.dz) >= m_blockValue ||
                                    map.GetCell(gridX + move.dx, gridZ) >= m_blockValue))
            continue;
        const int nx = x + move.dx, nz = z + move.dz;
        // Must come before the direct read of the cell array below, which checks nothing.
        if (nx < 0 || nx >= width || nz < 0 || nz >= height)
            continue;
        const uint32_t value = cells[size_t(nz + m_rectTop) * size_t(gridWidth) + size_t(nx + m_rectLeft)];
        if (value >= m_blockValue)
            continue;
        const int32_t neighbour = nz * width + nx;
        // The cell's own value adds to the move: from a cell of cost 20, a diagonal step onto
        // value 3 costs 37.
        const uint32_t cost = value + here + move.cost;
        if (cost >= search.cost[neighbour])
            continue;
        search.cost[neighbour] = cost;
        search.parent[neighbour] = cell;
        search.steps[neighbour] = search.steps[cell] + 1;
        // A cell already waiting has become cheaper and can only move towards the top of the heap;
        // pushing it again would enter it twice.
        if (search.inOpen[neighbour]) {
            search.open.SiftUp(neighbour, uint32_t(search.heapPos[neighbour]));
        } else {
            search.inOpen[neighbour] = 1;
            search.open.Push(neighbour);
        }
    }
}

PathPoint PathRequest::CellCentre(int32_t cell) const
{
    const int x = cell % m_rectRight + m_rectLeft, z = cell / m_rectRight + m_rectTop;
    // Half a cell is added to reach the middle: x 5 with cells of 4 gives 22.
    return {(float(x) + 0.5f) * m_map->GetCellSizeX(), (float(z) + 0.5f) * m_map->GetCellSizeZ()};
}

// The route from the start to the best cell, one point per cell centre, the start exact and,
// when the end was reached, the end exact.
PathResult PathRequest::BuildRoute(const Search& search, bool endReached)
{
    m_points.clear();
    // Only a cell without a parent, the start, gives -1 here: nothing nearer to the end was found,
    // and the route stays empty.
    if (search.parent[m_bestIndex] == -1)
        return PATH_NOT_FOUND;
    m_routeCost = search.cost[m_bestIndex];
    // The start counts as step 1, so the steps of the best cell are the number of points. The
    // parent links run backwards, hence the filling from the last point to the first.
    m_points.resize(size_t(search.steps[m_bestIndex]));
    int32_t cell = m_bestIndex;
    for (size_t i = m_points.size(); i-- > 0 && cell != -1; cell = search.parent[cell])
        m_points[i] = CellCentre(cell);
    m_points.front() = m_start;
    if (!endReached)
        return PATH_NOT_FOUND;
    m_points.back() = m_end;
    return PATH_FOUND;
}

// An index past the end leaves x and z as they were.
void PathRequest::GetPoint(uint32_t i, float& x, float& z) const
{
    if (i >= m_points.size())
        return;
    x = m_points[i].x;
    z = m_points[i].z;
}

// Drops the points before the one nearest to the position, which becomes the first. On equal
// distances the earlier point wins, so less of the path is dropped.
void PathRequest::TrimToNearest(float x, float z)
{
    if (m_points.empty())
        return;
    size_t nearest = 0;
    float nearestDistance2 = 0.0f;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const float dx = m_points[i].x - x, dz = m_points[i].z - z;
        const float distance2 = dx * dx + dz * dz;
        if (i == 0 || distance2 < nearestDistance2) {
            nearest = i;
            nearestDistance2 = distance2;
        }
    }
    m_points.erase(m_points.begin(), m_points.begin() + std::ptrdiff_t(nearest));
}

// Fails while a search is running, when the points are not ready. The height of out is never
// written.
bool GetPathPoint(const PathRequest* request, uint32_t i, CVector& out)
{
    if (!request || request->IsSearching())
        return false;
    request->GetPoint(i, out.x, out.z);
    return true;
}

// False means that the request was not advanced and must be tried again. A call that passes the
// limit counts even when the request has no search running.
bool UpdateWithinFrameLimit(PathRequest& request, uint32_t budgetMs)
{
    if (g_PathUpdatesThisFrame > g_MaxPathUpdatesPerFrame)
        return false;
    request.Update(budgetMs);
    ++g_PathUpdatesThisFrame;
    return true;
}

}  // namespace ai
