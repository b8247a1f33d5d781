// A route over the navigation map (Map.h) as a list of ground points {x, z}. A request either
// searches: StartSearch sets it up, and each Update call advances a uniform-cost search over the
// grid's cells for a budget of milliseconds, resuming where the last call stopped, until the end
// cell is taken or nothing more is reachable; the route found is then straightened with lines
// widened by the vehicle's radius. Or it is made from a ready point list (a named external path)
// and never searches. Teams start and drive searches, formations and vehicles follow the points.
//
// The search moves to the eight neighbours of a cell, straight for 10 and diagonally for 14, plus
// the value of the cell entered; a cell at or above the block value is never entered, and a
// diagonal move needs both cells beside it below the block value. An unreachable end gives
// PATH_NOT_FOUND with the route to the reached cell nearest to the end.
//
// The searches advanced per frame are capped: the game logic sets g_PathUpdatesThisFrame to 0 at
// the start of every frame, and UpdateWithinFrameLimit advances a search only while the counter
// is at most g_MaxPathUpdatesPerFrame (so six a frame), counting it. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>
#include <memory>

class CVector;

namespace tkx::cmn {
class XmlNode;
}

namespace ai {

class Map;

enum PathResult : int32_t { PATH_PENDING = 0, PATH_NOT_FOUND = 1, PATH_FOUND = 2 };

struct PathPoint {
    float x = 0.0f;
    float z = 0.0f;
};

extern int g_PathUpdatesThisFrame;
inline constexpr int g_MaxPathUpdatesPerFrame = 5;

class PathRequest : public tkx::KernelHeap {
public:
    PathRequest();
    // Holds a copy of the points; PATH_PENDING, and it never searches.
    explicit PathRequest(const tkx::Vector<PathPoint>& points);
    ~PathRequest();
    PathRequest(const PathRequest&) = delete;
    PathRequest& operator=(const PathRequest&) = delete;

    // A search over the whole grid from the start to the end point; radius is in world units,
    // cells at or above blockValue are never entered. Ignored while searching; a finished
    // request drops its points and searches again. Without a map or its grid: PATH_NOT_FOUND.
    void StartSearch(Map* map, const PathPoint& start, const PathPoint& end, float radius, uint8_t blockValue);
    // Advances the search until budgetMs milliseconds of real time have passed (0 never
    // advances it); the search that ends here is straightened. Nothing when not searching.
    void Update(uint32_t budgetMs);
    bool IsSearching() const { return m_searching; }
    PathResult GetResult() const { return m_result; }
    uint32_t GetNumPoints() const { return uint32_t(m_points.size()); }
    // Point i; nothing past the last.
    void GetPoint(uint32_t i, float& x, float& z) const;
    // Drops the points before the one nearest to (x, z) (the first of equally near ones).
    void TrimToNearest(float x, float z);
    // Figures of the last search, for measurements: the cells it expanded and the cost of the
    // route it built (0 without one).
    uint32_t GetExpandedCells() const { return m_expandedCells; }
    uint32_t GetRouteCost() const { return m_routeCost; }

    // Attributes on the owner's node: "Map" and "InSearching" always; while searching the
    // search's set-up ("Start", "End", "radius", "BV", "RectLeft", "RectTop", "RectRight",
    // "RectBottom"), else "PathPoints" when there are points.
    void SaveToXml(tkx::cmn::XmlNode* node) const;
    // A saved search starts again from scratch on the map given; a saved search that does not
    // fit that map's grid logs an error and ends PATH_NOT_FOUND before anything is allocated.
    // Otherwise the saved points, PATH_PENDING.
    void LoadFromXml(const tkx::cmn::XmlNode* node, Map* map);

private:
    struct Search;

    void BeginSearch();
    void SearchStep(uint32_t budgetMs);
    void Expand(Search& search, int32_t cell);
    PathResult BuildRoute(const Search& search, bool endReached);
    void EndWith(PathResult result);
    bool LoadSearch(const tkx::cmn::XmlNode* node);
    bool IsWindowInGrid() const;
    PathPoint CellCentre(int32_t cell) const;

    tkx::Vector<PathPoint> m_points;
    bool m_searching = false;
    PathResult m_result = PATH_PENDING;
    int32_t m_current = 0;
    Map* m_map = nullptr;
    int32_t m_startX = 0, m_startZ = 0;
    int32_t m_endX = 0, m_endZ = 0;
    // The window's first cell and its exclusive bounds; once the search has begun, right and
    // bottom hold its width and height.
    int32_t m_rectLeft = 0, m_rectTop = 0, m_rectRight = 0, m_rectBottom = 0;
    uint8_t m_blockValue = 255;
    int32_t m_radius = 0;
    std::unique_ptr<Search> m_search;
    int32_t m_bestDist2 = 0;
    int32_t m_bestIndex = 0;
    PathPoint m_start;
    PathPoint m_end;
    uint32_t m_expandedCells = 0;
    uint32_t m_routeCost = 0;
};

// Point i of the request into out's x and z (y stays): false for no request or one still
// searching, true otherwise, also past the last point (out unchanged then).
bool GetPathPoint(const PathRequest* request, uint32_t i, CVector& out);

// Update with the budget while this frame has a path update left; true when it ran.
bool UpdateWithinFrameLimit(PathRequest& request, uint32_t budgetMs);

}  // namespace ai
