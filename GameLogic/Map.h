// The navigation map of the running level: a byte grid of square cells laid over the ground plane
// from the world origin, one byte per cell saying how hard the cell is to drive through (0 open,
// larger harder). The level ships it ready as its pass-map file (level key PASSMAP), read raw at
// the level start; the game logic makes it by class name, sets it up over the level, makes it
// current (g_CurrentMap) and deletes it at the level end. The path search (PathRequest.h) walks
// it; the line and square tests serve the path straightening and the free-place search
// (Placement.h); the live world's debug view draws it.
//
// Every read outside the grid gives 255. The tests here call a cell blocked when its value is
// above their threshold; the path search calls it blocked at or above its own. A map without a
// grid (before Create, or after Create refused its sizes) reads 255 everywhere. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "GameLogic/LevelManagers.h"
#include "platform/Truncate.h"

#include <cstdint>

namespace ai {

class Map;

// The current level's map, or null outside a level.
extern Map* g_CurrentMap;

class Map final : public Object, public INavigationMap, public INavigationCells {
public:
    // The most cells on a side: the largest level (64 blocks of 128) at cells of one unit.
    static constexpr int kMaxCellsPerSide = 8192;

    Map() = default;
    // A current map that goes leaves no current map behind.
    ~Map() override;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // A new grid of zeros, int(extent / cell size) cells along each axis. Sizes that are not
    // positive and finite, or a grid of no cells or more than kMaxCellsPerSide on a side, log an
    // error and leave the map without a grid.
    void Create(float cellSizeX, float cellSizeZ, float extentX, float extentZ);
    // Every cell 0; without a grid an error line and nothing else.
    void Reset() override;
    // The first width x height bytes of the file, row z = 0 first; a shorter file leaves the rest
    // as it was. A file that does not open changes nothing and logs nothing.
    void Load(const CStr& path);
    // Frees the grid.
    void Clear() override;
    static void SetCurrent(Map* map);

    bool HasGrid() const { return !m_cells.empty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    float GetCellSizeX() const override { return m_cellSizeX; }
    float GetCellSizeZ() const { return m_cellSizeZ; }
    // The cell's value; 255 outside the grid.
    int GetCell(int x, int z) const override;
    // The cell under the world point: GetCell(CellX(worldX), CellZ(worldZ)).
    int GetCellAtPos(float worldX, float worldZ) const;
    // The column or row of a world coordinate, truncated toward zero (with a grid).
    int CellX(float worldX) const { return platform::TruncateToInt(worldX / m_cellSizeX); }
    int CellZ(float worldZ) const { return platform::TruncateToInt(worldZ / m_cellSizeZ); }
    // The grid's bytes, row by row (none without a grid).
    const uint8_t* GetCells() const { return m_cells.data(); }

    // Whether a cell above the threshold lies on the 4-connected walk between the two cells.
    bool IsLineBlocked(int x0, int z0, int x1, int z1, uint8_t threshold) const;
    // The walk shifted by +offset in x; with an offset, also by -offset in x and by +offset and
    // -offset in z: blocked when one of them is.
    bool IsThickLineBlocked(int x0, int z0, int x1, int z1, int offset, uint8_t threshold) const;
    // Whether a cell above the threshold lies in the square of int(radius / smaller cell size)
    // cells on each side of the cell under the point.
    bool IsSquareBlocked(float worldX, float worldZ, float radius, uint8_t threshold) const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // The game logic's names of the operations above.
    void SetUp(float cellSizeX, float cellSizeZ, float extentX, float extentZ) override
    {
        Create(cellSizeX, cellSizeZ, extentX, extentZ);
    }
    void MakeCurrent(bool current) override { SetCurrent(current ? this : nullptr); }
    void LoadFromFile(const CStr& path) override { Load(path); }
    float GetCellSizeY() const override { return m_cellSizeZ; }
    int GetColumns() const override { return m_width; }
    int GetRows() const override { return m_height; }

    bool IsInside(int x, int z) const { return x >= 0 && x < m_width && z >= 0 && z < m_height; }
    bool IsWalkBlocked(int x0, int z0, int x1, int z1, uint8_t threshold) const;

    float m_cellSizeX = 0.0f;
    float m_cellSizeZ = 0.0f;
    float m_extentX = 0.0f;
    float m_extentZ = 0.0f;
    int32_t m_width = 0;
    int32_t m_height = 0;
    tkx::Vector<uint8_t> m_cells;
};

}  // namespace ai
