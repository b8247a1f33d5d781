// A vehicle's cargo: a grid inventory whose usable cells need not form a full rectangle. It keeps
// a cell map of a fixed maximum size (the global properties' IzvratRepository MaxSize) with its
// own width x height area in the middle, at ((max width - width) / 2, (max height - height) / 2);
// the holder blocks whole rectangles of the map (the places of the basket's slots). A cell holds
// -2 when blocked or outside the area, -1 when free, else the index of the item covering it, and
// placement reads the cells instead of scanning the items.
//
// The map agrees with the items after every operation, a failed one included: a resize or a
// rearrangement that does not fit brings the earlier cells back with the earlier layout. SetSize
// forgets the blocked rectangles (the holder blocks them again), Clear keeps them. An item stays
// inside the area. Rectangles given to the cell operations are in map coordinates and clipped to
// the map.
#pragma once
#include "GameLogic/GeomRepository.h"

namespace ai {

// Cell values besides item indices, and the answer of GetCellsValue for a mixed rectangle.
constexpr int32_t CELL_FREE = -1;
constexpr int32_t CELL_BLOCKED = -2;
constexpr int32_t CELLS_MIXED = -3;

class IzvratRepository final : public GeomRepository {
public:
    static constexpr int kDefaultMaxSize = 13;

    // 1 x 1 on a map of the global properties' MaxSize.
    IzvratRepository();
    // Asserts "this class must not be copied" and gives null.
    Object* Clone() const override;

    // The size is clipped to the map; the whole map is blocked but for the new area.
    bool SetSize(int width, int height) override;
    // The cells of the erased items become free and the later items' cells take their new
    // indices; no rearrangement.
    void RemoveEmptyItems() override;
    // Reads the cells under the item's rectangle: its own cells count as free.
    int CanPlaceItemAt(const GeomRepositoryItem& item, int x, int y, int* index) override;
    // A new item's cells take its index; no rearrangement, whatever the sort style.
    bool AddItemAt(GeomRepositoryItem& item, int x, int y) override;
    // Blocked cells stay blocked.
    void Clear(bool keepObjects) override;

    // A new map of that size, then the size clipped to it; a negative size or one of more than
    // 2^22 cells logs an error line and the 13 x 13 default serves.
    void SetMaxSize(int width, int height);
    // Blocks the cells and rearranges with the sort style so that items leave them; when the
    // items do not fit they stay where they were, on their cells. Always true.
    bool BlockCells(const GridRect& rect);
    // CELL_FREE when the rectangle is free but for cells of the item ownIndex (-1 for none), an
    // item's index when it lies wholly in that item's cells, CELL_BLOCKED when wholly blocked,
    // CELLS_MIXED otherwise and for a rectangle outside the map.
    int GetCellsValue(const GridRect& rect, int ownIndex) const;
    void SetCells(int32_t value, const GridRect& rect);
    // Cells holding the protected value keep it.
    void SetCellsExcept(int32_t value, const GridRect& rect, int32_t protectedValue);

    int GetMaxWidth() const { return m_maxWidth; }
    int GetMaxHeight() const { return m_maxHeight; }
    // The area in map coordinates.
    GridRect GetArea() const;
    // CELLS_MIXED outside the map.
    int32_t GetCell(int x, int y) const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The same answer, with the item's size and own place found once and most cells passed over
    // on one read.
    bool FindFreePlace(const GeomRepositoryItem& item, int startRow, int& x, int& y) override;
    // The cells written again from the items; blocked cells stay blocked.
    void OnItemsRestored() override;

private:
    GridRect GetMap() const { return {0, 0, m_maxWidth, m_maxHeight}; }
    // A cell of the map, unchecked.
    size_t CellIndex(int x, int y) const { return size_t(y) * size_t(m_maxWidth) + size_t(x); }
    int32_t CellAt(int x, int y) const { return m_cells[CellIndex(x, y)]; }
    // A rectangle of the repository in map coordinates.
    GridRect ToMap(const GridRect& rect) const;
    // The index of the item whose own place the item is (it lies in this repository), else -1.
    int FindOwnIndex(const GeomRepositoryItem& item) const;
    // CanPlaceItemAt for a rectangle of map cells that lies inside the area.
    int UnitsAt(const GeomRepositoryItem& item, const GridRect& cells, int ownIndex, int* index) const;
    bool AllCellsAre(const GridRect& cells, int32_t value) const;
    void WriteItemCells();

    int32_t m_maxWidth = kDefaultMaxSize;
    int32_t m_maxHeight = kDefaultMaxSize;
    tkx::Vector<int32_t> m_cells;
};

}  // namespace ai
