/*
 * Keeps a map of cell values in step with the base class's item list. Two coordinate systems meet
 * here: items and placement calls count from the corner of the usable area, the map from its own
 * corner, and ToMap leads from the first to the second. Cells hold list indices, so whatever
 * shifts items in the list must write the cells again. A resize writes the cells first and puts
 * the old ones back when the base class refuses.
 */
#include "GameLogic/IzvratRepository.h"

#include "Core/Assert.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

#include <algorithm>

namespace ai {

namespace {

// The area of that size in the middle of the map.
GridRect CentredArea(int mapWidth, int mapHeight, int width, int height)
{
    // Odd differences round down: width 4 on a map of 13 gives x = 9 / 2 = 4, and the width comes
    // back as 17 / 2 - 4 = 4.
    const int x = (mapWidth - width) / 2;
    const int y = (mapHeight - height) / 2;
    return {x, y, (mapWidth + width) / 2 - x, (mapHeight + height) / 2 - y};
}

}  // namespace

tkx::Class IzvratRepository::s_class = {"IzvratRepository", sizeof(IzvratRepository),
                                        tkx::CreateInstanceOf<IzvratRepository>, &GeomRepository::StaticClass};

IzvratRepository::IzvratRepository()
{
    const int (&maxSize)[2] = g_GlobalProperties.m_izvratRepositoryMaxSize;
    // This also makes the cell map, which is empty until now.
    SetMaxSize(maxSize[0], maxSize[1]);
}

Object* IzvratRepository::Clone() const
{
    tkx::Assert(false, "!\"this class must not be copied\"");
    return nullptr;
}

void IzvratRepository::SetMaxSize(int width, int height)
{
    if (!IsSizeAllowed(width, height))
        width = height = kDefaultMaxSize;
    const int32_t oldWidth = m_maxWidth;
    const int32_t oldHeight = m_maxHeight;
    // SetSize can only bring back the cells it finds, which by then are those of the new blocked
    // map, so the old map and its dimensions are kept here for a refusal.
    const tkx::Vector<int32_t> oldCells = m_cells;
    m_maxWidth = width;
    m_maxHeight = height;
    m_cells.assign(size_t(width) * size_t(height), CELL_BLOCKED);
    if (SetSize(std::min(GetWidth(), width), std::min(GetHeight(), height)))
        return;
    m_maxWidth = oldWidth;
    m_maxHeight = oldHeight;
    m_cells = oldCells;
}

bool IzvratRepository::SetSize(int width, int height)
{
    if (!IsSizeAllowed(width, height))
        return false;
    // A size that is allowed but larger than the map is clipped, not refused: 20 x 5 on a 13 x 13
    // map becomes 13 x 5, with its area at (0, 4).
    width = std::min(width, m_maxWidth);
    height = std::min(height, m_maxHeight);
    const tkx::Vector<int32_t> before = m_cells;
    std::fill(m_cells.begin(), m_cells.end(), CELL_BLOCKED);
    SetCells(CELL_FREE, CentredArea(m_maxWidth, m_maxHeight, width, height));
    if (GeomRepository::SetSize(width, height))
        return true;
    m_cells = before;
    return false;
}

void IzvratRepository::RemoveEmptyItems()
{
    bool erased = false;
    for (const GeomRepositoryItem& item : m_items)
        if (!item.IsValid()) {
            // The cells must be freed before the erase, while the item's rectangle can still be
            // read.
            SetCells(CELL_FREE, ToMap(item.GetRect()));
            erased = true;
        }
    if (!erased)
        return;
    std::erase_if(m_items, [](const GeomRepositoryItem& item) { return !item.IsValid(); });
    // Erasing shifts the later indices: when item 1 of three goes, item 2 becomes item 1 and its
    // cells must change from 2 to 1.
    WriteItemCells();
}

int IzvratRepository::CanPlaceItemAt(const GeomRepositoryItem& item, int x, int y, int* index)
{
    if (index)
        *index = -1;
    GridRect rect = item.GetRect();
    rect.x = x;
    rect.y = y;
    if (!GridRect{0, 0, GetWidth(), GetHeight()}.Contains(rect))
        return 0;
    return UnitsAt(item, ToMap(rect), FindOwnIndex(item), index);
}

bool IzvratRepository::FindFreePlace(const GeomRepositoryItem& item, int startRow, int& x, int& y)
{
    const GridRect size = item.GetRect();
    // Without this check an empty rectangle would reach UnitsAt, which reads its first cell
    // regardless.
    if (size.IsEmpty())
        return false;
    const GridRect area = GetArea();
    const int own = FindOwnIndex(item);
    const int lastX = GetWidth() - size.w;
    const int lastY = GetHeight() - size.h;
    if (lastX < 0)
        return false;
    for (int cellY = startRow; cellY <= lastY; ++cellY) {
        const int32_t* row = &m_cells[CellIndex(area.x, area.y + cellY)];
        for (int cellX = 0; cellX <= lastX; ++cellX) {
            // Without an own place the item lies on free cells only.
            if (own < 0 && row[cellX] != CELL_FREE)
                continue;
            int index = -1;
            // An index that was set means the item would merge into another one there, which is
            // not a free place.
            if (UnitsAt(item, {area.x + cellX, area.y + cellY, size.w, size.h}, own, &index) > 0 && index < 0) {
                x = cellX;
                y = cellY;
                return true;
            }
        }
    }
    return false;
}

// The lookup goes by the item's repository and position, not by its address.
int IzvratRepository::FindOwnIndex(const GeomRepositoryItem& item) const
{
    return item.m_repository == this ? FindItemAtCell(item.m_posX, item.m_posY) : -1;
}

int IzvratRepository::UnitsAt(const GeomRepositoryItem& item, const GridRect& cells, int ownIndex, int* index) const
{
    int32_t value = CELLS_MIXED;
    if (ownIndex >= 0) {
        value = GetCellsValue(cells, ownIndex);
    } else {
        // Without an own place the cells are all of one value or mixed, and the first cell
        // often decides at once.
        value = CellAt(cells.x, cells.y);
        // The range check must come before the list access, because free and blocked cells hold
        // negative values.
        const bool mergeable = value >= 0 && value < GetItemsCount() && m_items[value].CanMerge(item) > 0;
        if ((value != CELL_FREE && !mergeable) || !AllCellsAre(cells, value))
            return 0;
    }
    if (value == CELL_FREE)
        return item.GetAmount();
    // Blocked and mixed rectangles end here, both being negative. Merging needs the whole
    // rectangle to lie on the cells of one item.
    if (value < 0 || value >= GetItemsCount())
        return 0;
    const int units = m_items[value].CanMerge(item);
    if (units > 0 && index)
        *index = value;
    return units;
}

bool IzvratRepository::AllCellsAre(const GridRect& cells, int32_t value) const
{
    for (int y = cells.y; y < cells.y + cells.h; ++y) {
        const auto row = m_cells.begin() + CellIndex(cells.x, y);
        if (std::find_if(row, row + cells.w, [value](int32_t cell) { return cell != value; }) != row + cells.w)
            return false;
    }
    return true;
}

bool IzvratRepository::AddItemAt(GeomRepositoryItem& item, int x, int y)
{
    const int index = PutItemAt(item, x, y);
    if (index < 0)
        return false;
    // The cells are written before OnChanged, so that whatever it runs finds the map and the items
    // in agreement.
    SetCells(index, ToMap(m_items[index].GetRect()));
    OnChanged();
    return true;
}

void IzvratRepository::Clear(bool keepObjects)
{
    GeomRepository::Clear(keepObjects);
    SetCellsExcept(CELL_FREE, GetMap(), CELL_BLOCKED);
}

bool IzvratRepository::BlockCells(const GridRect& rect)
{
    // The rectangle is in map coordinates: with a 3 x 3 area on a 13 x 13 map, the area's first
    // cell is (5, 5). The cells are blocked before the rearrangement so that its search for places
    // sees them.
    SetCells(CELL_BLOCKED, rect);
    Rearrange(GetSortStyle());
    return true;
}

int IzvratRepository::GetCellsValue(const GridRect& rect, int ownIndex) const
{
    // A rectangle partly outside the map is judged by the part inside.
    const GridRect cells = GetMap().Intersect(rect);
    if (cells.IsEmpty())
        return CELLS_MIXED;
    int32_t result = CellAt(cells.x, cells.y);
    for (int x = cells.x; x < cells.x + cells.w; ++x)
        for (int y = cells.y; y < cells.y + cells.h; ++y) {
            const int32_t value = CellAt(x, y);
            if (value == result)
                continue;
            // Own and free cells together count as free. For item 3 moved one cell to the right,
            // the cells 3 and -1 give CELL_FREE; any other pair of different values is mixed.
            const bool ownOrFree = ownIndex >= 0 && ((result == CELL_FREE && value == ownIndex) ||
                                                     (result == ownIndex && value == CELL_FREE));
            if (!ownOrFree)
                return CELLS_MIXED;
            result = CELL_FREE;
        }
    return result;
}

void IzvratRepository::SetCells(int32_t value, const GridRect& rect)
{
    // The clipping keeps the fill inside the vector, since CellIndex checks nothing.
    const GridRect cells = GetMap().Intersect(rect);
    for (int y = cells.y; y < cells.y + cells.h; ++y)
        std::fill_n(m_cells.begin() + CellIndex(cells.x, y), cells.w, value);
}

void IzvratRepository::SetCellsExcept(int32_t value, const GridRect& rect, int32_t protectedValue)
{
    const GridRect cells = GetMap().Intersect(rect);
    for (int y = cells.y; y < cells.y + cells.h; ++y)
        for (int x = cells.x; x < cells.x + cells.w; ++x) {
            int32_t& cell = m_cells[CellIndex(x, y)];
            if (cell != protectedValue)
                cell = value;
        }
}

// The corner moves with the size: on a map of 13, width 3 starts at 5 and width 5 at 4. Cells
// written for one size are therefore misplaced for another.
GridRect IzvratRepository::GetArea() const
{
    return CentredArea(m_maxWidth, m_maxHeight, GetWidth(), GetHeight());
}

int32_t IzvratRepository::GetCell(int x, int y) const
{
    return GetMap().ContainsCell(x, y) ? CellAt(x, y) : CELLS_MIXED;
}

void IzvratRepository::OnItemsRestored()
{
    // Old indices are wiped first, then the items are written over the map, so an item standing on
    // blocked cells takes them. Cells outside the area stay blocked because they hold the
    // protected value.
    SetCellsExcept(CELL_FREE, GetMap(), CELL_BLOCKED);
    WriteItemCells();
}

GridRect IzvratRepository::ToMap(const GridRect& rect) const
{
    const GridRect area = GetArea();
    return {rect.x + area.x, rect.y + area.y, rect.w, rect.h};
}

void IzvratRepository::WriteItemCells()
{
    for (int i = 0; i < GetItemsCount(); ++i)
        SetCells(i, ToMap(m_items[i].GetRect()));
}

}  // namespace ai
