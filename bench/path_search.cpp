// The navigation map's path search (GameLogic/PathRequest.h) against an A* baseline written here,
// in one run. Grids of 64, 256 and 512 cells a side (cells of 16 units), four maps each: open
// ground, 25 % random blocks, walls with gaps, and a cost field of 0 to 60 with walls of 250 and
// more; every map has a closed pocket, the end of every tenth pair. 200 seeded start and end
// pairs per map, searched with block value 250 and radius 10 as teams search.
//
// Timed: StartSearch and one Update without a budget (the search and its straightening). The
// baseline is A* with the octile heuristic times 10 on the same neighbour table, blocking test,
// corner rule and cost (cell value + 10 or 14), its open list a binary heap with decrease-key.
// Printed per map: median and 95th percentile of the times and of the cells expanded, the bytes
// the search allocates (its per-cell arrays), and the straightening alone (SmoothPath over the
// baseline's cell route). Every pair both find must cost the same: a difference prints FAIL and
// the exit code is 1. Then six searches across the 512 grids run at once, 2 ms each a frame
// under the frame cap: the frames until all six end and the largest overrun of a slice.
//
//   build/bench/path_search           the figures
//   build/bench/path_search --show    one route over the demo level's grid as text
//                                     (data/maps/demo/passmap.raw below $SKIDRAIL_SOURCE_DIR)
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Core/stringtkx.h"
#include "GameLogic/IndexHeap.h"
#include "GameLogic/Map.h"
#include "GameLogic/PathRequest.h"
#include "GameLogic/PathSmoothing.h"
#include "support/KernelAllocationCount.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kCellSize = 16.0f;
constexpr uint8_t kBlockValue = 250;
constexpr float kRadius = 10.0f;
constexpr int kPairs = 200;
constexpr uint32_t kUnlimited = UINT32_MAX;

double Microseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

struct Grid {
    int side = 0;
    std::vector<uint8_t> cells;
    uint8_t At(int x, int z) const
    {
        return x < 0 || z < 0 || x >= side || z >= side ? 255 : cells[size_t(z) * size_t(side) + size_t(x)];
    }
    void Set(int x, int z, uint8_t value) { cells[size_t(z) * size_t(side) + size_t(x)] = value; }
};

// The map of the grid, read from a file as the level start reads its pass map.
class GridMap {
public:
    explicit GridMap(const Grid& grid)
    {
        const std::string path = (std::filesystem::temp_directory_path() / "skidrail-path-search.raw").string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(grid.cells.data()),
                                                    std::streamsize(grid.cells.size()));
        const float extent = float(grid.side) * kCellSize;
        map.Create(kCellSize, kCellSize, extent, extent);
        map.Load(CStr(path.c_str()));
        std::filesystem::remove(path);
    }
    ai::Map map;
};

// A ring of 255 around one open cell: the end of every tenth pair.
void AddPocket(Grid& grid, int& pocketX, int& pocketZ)
{
    pocketX = grid.side * 3 / 4;
    pocketZ = grid.side / 4;
    for (int z = pocketZ - 1; z <= pocketZ + 1; ++z)
        for (int x = pocketX - 1; x <= pocketX + 1; ++x)
            grid.Set(x, z, 255);
    grid.Set(pocketX, pocketZ, 0);
}

// Walls every eighth of the side across z, each with three gaps of two cells.
void AddWalls(Grid& grid, uint8_t lowest)
{
    for (int x = grid.side / 8; x < grid.side; x += grid.side / 8) {
        for (int z = 0; z < grid.side; ++z)
            grid.Set(x, z, uint8_t(lowest + tkx::RandomBelow(256 - lowest)));
        for (int gap = 0; gap < 3; ++gap) {
            const int z = tkx::RandomBelow(grid.side - 1);
            grid.Set(x, z, 0);
            grid.Set(x, z + 1, 0);
        }
    }
}

struct MapKind {
    const char* name;
    std::function<void(Grid&)> fill;
};

const MapKind kMapKinds[] = {
    {"open", [](Grid&) {}},
    {"random 25%",
     [](Grid& grid) {
         for (uint8_t& cell : grid.cells)
             cell = tkx::RandomBelow(100) < 25 ? 255 : 0;
     }},
    {"walls, gaps", [](Grid& grid) { AddWalls(grid, 255); }},
    {"cost 0-60",
     [](Grid& grid) {
         for (uint8_t& cell : grid.cells)
             cell = uint8_t(tkx::RandomBelow(61));
         AddWalls(grid, 250);
     }},
};

struct Pair {
    int startX, startZ, endX, endZ;
};

std::vector<Pair> MakePairs(const Grid& grid, int pocketX, int pocketZ)
{
    const auto openCell = [&](int& x, int& z) {
        do {
            x = tkx::RandomBelow(grid.side);
            z = tkx::RandomBelow(grid.side);
        } while (grid.At(x, z) >= kBlockValue || (x == pocketX && z == pocketZ));
    };
    std::vector<Pair> pairs(kPairs);
    for (int i = 0; i < kPairs; ++i) {
        Pair& pair = pairs[size_t(i)];
        openCell(pair.startX, pair.startZ);
        if (i % 10 == 9) {
            pair.endX = pocketX;
            pair.endZ = pocketZ;
        } else {
            do
                openCell(pair.endX, pair.endZ);
            while (pair.endX == pair.startX && pair.endZ == pair.startZ);
        }
    }
    return pairs;
}

ai::PathPoint Centre(int x, int z)
{
    return {(float(x) + 0.5f) * kCellSize, (float(z) + 0.5f) * kCellSize};
}

// The baseline: A* with the octile distance times 10, which no route undercuts.
struct AStarResult {
    bool found = false;
    uint32_t cost = 0;
    uint32_t expanded = 0;
    std::vector<int32_t> route;  // cells from the start to the end
};

struct Move {
    int dx, dz;
    uint32_t cost;
};
constexpr Move kMoves[] = {{1, 0, 10}, {0, 1, 10}, {-1, 0, 10}, {0, -1, 10},
                           {1, 1, 14}, {-1, 1, 14}, {-1, -1, 14}, {1, -1, 14}};

AStarResult AStar(const Grid& grid, const Pair& pair)
{
    const int side = grid.side;
    const size_t n = size_t(side) * size_t(side);
    std::vector<uint32_t> g(n, UINT32_MAX), f(n);
    std::vector<int32_t> parent(n, -1), heapPos(n);
    std::vector<uint8_t> closed(n, 0), open(n, 0);
    ai::IndexHeap heap(2, uint32_t(n), heapPos.data(), f.data());
    AStarResult result;
    const auto heuristic = [&](int x, int z) {
        const uint32_t dx = uint32_t(std::abs(x - pair.endX)), dz = uint32_t(std::abs(z - pair.endZ));
        return 10 * std::max(dx, dz) + 4 * std::min(dx, dz);
    };
    const int32_t start = pair.startZ * side + pair.startX, end = pair.endZ * side + pair.endX;
    g[size_t(start)] = 0;
    f[size_t(start)] = heuristic(pair.startX, pair.startZ);
    heap.Push(start);
    open[size_t(start)] = 1;
    for (int32_t cell = 0; heap.PopMin(cell);) {
        open[size_t(cell)] = 0;
        closed[size_t(cell)] = 1;
        if (cell == end) {
            result.found = true;
            break;
        }
        ++result.expanded;
        const int x = cell % side, z = cell / side;
        for (int k = 0; k < 8; ++k) {
            const Move& move = kMoves[k];
            if (k >= 4 && (grid.At(x, z + move.dz) >= kBlockValue || grid.At(x + move.dx, z) >= kBlockValue))
                continue;
            const int nx = x + move.dx, nz = z + move.dz;
            const uint8_t value = grid.At(nx, nz);
            if (value >= kBlockValue)
                continue;
            const int32_t next = nz * side + nx;
            const uint32_t cost = g[size_t(cell)] + value + move.cost;
            if (closed[size_t(next)] || cost >= g[size_t(next)])
                continue;
            g[size_t(next)] = cost;
            f[size_t(next)] = cost + heuristic(nx, nz);
            parent[size_t(next)] = cell;
            if (open[size_t(next)]) {
                heap.SiftUp(next, uint32_t(heapPos[size_t(next)]));
            } else {
                open[size_t(next)] = 1;
                heap.Push(next);
            }
        }
    }
    if (result.found) {
        result.cost = g[size_t(end)];
        for (int32_t cell = end; cell != -1; cell = parent[size_t(cell)])
            result.route.push_back(cell);
        std::reverse(result.route.begin(), result.route.end());
    }
    return result;
}

template <class T> T Percentile(std::vector<T> values, int percent)
{
    if (values.empty())
        return T();
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * size_t(percent) / 100)];
}

struct Figures {
    std::vector<double> requestUs, aStarUs, smoothUs;
    std::vector<uint32_t> requestCells, aStarCells;
    size_t bytes = 0;
    int found = 0, mismatches = 0;
};

Figures Measure(const Grid& grid, ai::Map& map, const std::vector<Pair>& pairs)
{
    Figures figures;
    for (const Pair& pair : pairs) {
        ai::PathRequest request;
        const Clock::time_point begin = Clock::now();
        {
            const testsupport::KernelAllocationCount allocations;
            const size_t before = allocations.Bytes();
            request.StartSearch(&map, Centre(pair.startX, pair.startZ), Centre(pair.endX, pair.endZ), kRadius,
                                kBlockValue);
            figures.bytes = std::max(figures.bytes, allocations.Bytes() - before);
        }
        request.Update(kUnlimited);
        figures.requestUs.push_back(Microseconds(begin, Clock::now()));
        figures.requestCells.push_back(request.GetExpandedCells());

        const Clock::time_point aStarBegin = Clock::now();
        const AStarResult baseline = AStar(grid, pair);
        figures.aStarUs.push_back(Microseconds(aStarBegin, Clock::now()));
        figures.aStarCells.push_back(baseline.expanded);

        const bool found = request.GetResult() == ai::PATH_FOUND;
        if (found != baseline.found || (found && request.GetRouteCost() != baseline.cost)) {
            ++figures.mismatches;
            std::printf("FAIL: pair (%d,%d)-(%d,%d): request %s cost %u, A* %s cost %u\n", pair.startX, pair.startZ,
                        pair.endX, pair.endZ, found ? "found" : "none", request.GetRouteCost(),
                        baseline.found ? "found" : "none", baseline.cost);
        }
        if (!found || !baseline.found)
            continue;
        ++figures.found;
        tkx::Vector<ai::PathPoint> route;
        for (const int32_t cell : baseline.route)
            route.push_back(Centre(cell % grid.side, cell / grid.side));
        const Clock::time_point smoothBegin = Clock::now();
        ai::SmoothPath(map, route, int(kRadius / kCellSize), kBlockValue, true);
        figures.smoothUs.push_back(Microseconds(smoothBegin, Clock::now()));
    }
    return figures;
}

// Six long searches at once, 2 ms each a frame, the frame's counter reset as the game logic does.
void MeasureSlices(const char* name, ai::Map& map, int side)
{
    const int last = side - 2;
    const Pair pairs[] = {{1, 1, last, last},   {last, 1, 1, last},     {1, last, last, 1},
                          {last, last, 1, 1},   {1, side / 2, last, side / 2}, {side / 2, 1, side / 2, last}};
    std::vector<std::unique_ptr<ai::PathRequest>> requests;
    for (const Pair& pair : pairs) {
        requests.push_back(std::make_unique<ai::PathRequest>());
        requests.back()->StartSearch(&map, Centre(pair.startX, pair.startZ), Centre(pair.endX, pair.endZ), kRadius,
                                     kBlockValue);
    }
    int frames = 0;
    double overrunUs = 0.0, sliceUs = 0.0;
    const auto searching = [&] {
        return std::any_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsSearching(); });
    };
    while (searching()) {
        ++frames;
        ai::g_PathUpdatesThisFrame = 0;
        for (auto& request : requests) {
            if (!request->IsSearching())
                continue;
            const Clock::time_point begin = Clock::now();
            ai::UpdateWithinFrameLimit(*request, 2);
            const double us = Microseconds(begin, Clock::now());
            sliceUs = std::max(sliceUs, us);
            overrunUs = std::max(overrunUs, us - 2000.0);
        }
    }
    std::printf("  %-12s %4d frames, longest slice %7.0f us, largest overrun %6.0f us\n", name, frames, sliceUs,
                overrunUs);
}

int RunFigures()
{
    int mismatches = 0;
    std::printf("%-5s %-12s %5s | %-17s %-17s | %-15s %-15s | %-18s | %-15s\n", "grid", "map", "found",
                "request us 50/95", "A* us 50/95", "cells request", "cells A*", "search bytes", "straighten us");
    std::vector<std::pair<const char*, std::unique_ptr<GridMap>>> largest;
    for (const int side : {64, 256, 512}) {
        for (const MapKind& kind : kMapKinds) {
            tkx::SRand(unsigned(side) * 7u + unsigned(&kind - kMapKinds));
            Grid grid{side, std::vector<uint8_t>(size_t(side) * size_t(side), 0)};
            kind.fill(grid);
            int pocketX = 0, pocketZ = 0;
            AddPocket(grid, pocketX, pocketZ);
            auto map = std::make_unique<GridMap>(grid);
            const Figures f = Measure(grid, map->map, MakePairs(grid, pocketX, pocketZ));
            mismatches += f.mismatches;
            std::printf("%-5d %-12s %5d | %7.0f %9.0f | %7.0f %9.0f | %7u %7u | %7u %7u | %9zu %5.1f B | %6.1f %8.1f\n",
                        side, kind.name, f.found, Percentile(f.requestUs, 50), Percentile(f.requestUs, 95),
                        Percentile(f.aStarUs, 50), Percentile(f.aStarUs, 95), Percentile(f.requestCells, 50),
                        Percentile(f.requestCells, 95), Percentile(f.aStarCells, 50), Percentile(f.aStarCells, 95),
                        f.bytes, double(f.bytes) / double(side * side), Percentile(f.smoothUs, 50),
                        Percentile(f.smoothUs, 95));
            if (side == 512)
                largest.emplace_back(kind.name, std::move(map));
        }
    }
    std::printf("time-sliced, 512 x 512, six searches corner to corner and across, 2 ms a frame:\n");
    for (auto& [name, map] : largest)
        MeasureSlices(name, map->map, 512);
    std::printf(mismatches == 0 ? "every route found by both costs the same\n" : "FAIL: %d pairs differ\n",
                mismatches);
    return mismatches == 0 ? 0 : 1;
}

// One route across the demo grid: north at the top, '#' 255, 'o' 40, '+' other values, '*' the
// cells under the straightened route's lines, S and E its ends.
int Show()
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    const std::string path = std::string(source ? source : ".") + "/data/maps/demo/passmap.raw";
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "path_search: %s not found (set SKIDRAIL_SOURCE_DIR)\n", path.c_str());
        return 1;
    }
    ai::Map map;
    map.Create(kCellSize, kCellSize, 512.0f, 512.0f);
    map.Load(CStr(path.c_str()));
    const ai::PathPoint start{100.0f, 100.0f}, end{420.0f, 100.0f};
    ai::PathRequest request;
    request.StartSearch(&map, start, end, kRadius, kBlockValue);
    request.Update(kUnlimited);
    const int side = map.GetWidth();
    std::vector<std::string> rows(size_t(side), std::string(size_t(side), '.'));
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            const int value = map.GetCell(x, z);
            rows[size_t(z)][size_t(x)] = value == 255 ? '#' : value == 40 ? 'o' : value == 0 ? '.' : '+';
        }
    std::vector<ai::PathPoint> points(request.GetNumPoints());
    for (uint32_t i = 0; i < request.GetNumPoints(); ++i)
        request.GetPoint(i, points[i].x, points[i].z);
    // The cells under the straight lines between the points, sampled every quarter cell.
    for (size_t i = 1; i < points.size(); ++i) {
        const float dx = points[i].x - points[i - 1].x, dz = points[i].z - points[i - 1].z;
        const int samples = 1 + int(4.0f * std::max(std::abs(dx), std::abs(dz)) / kCellSize);
        for (int k = 0; k <= samples; ++k) {
            const float t = float(k) / float(samples);
            const int x = map.CellX(points[i - 1].x + t * dx), z = map.CellZ(points[i - 1].z + t * dz);
            rows[size_t(z)][size_t(x)] = '*';
        }
    }
    rows[size_t(map.CellZ(start.z))][size_t(map.CellX(start.x))] = 'S';
    rows[size_t(map.CellZ(end.z))][size_t(map.CellX(end.x))] = 'E';
    const char* results[] = {"pending", "not found", "found"};
    std::printf("demo grid %d x %d, cells of %.0f; route (%.0f, %.0f) -> (%.0f, %.0f): %s, %u points, cost %u, "
                "%u cells expanded\n",
                side, map.GetHeight(), kCellSize, start.x, start.z, end.x, end.z, results[request.GetResult()],
                request.GetNumPoints(), request.GetRouteCost(), request.GetExpandedCells());
    for (const ai::PathPoint& point : points)
        std::printf("  (%.1f, %.1f)\n", point.x, point.z);
    for (int z = side - 1; z >= 0; --z)
        std::printf("%2d %s\n", z, rows[size_t(z)].c_str());
    return request.GetResult() == ai::PATH_FOUND ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--show") == 0)
        return Show();
    if (argc != 1) {
        std::fprintf(stderr, "usage: path_search [--show]\n");
        return 2;
    }
    return RunFigures();
}
