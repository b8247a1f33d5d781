/*
 * Keeps items on a grid of cells without overlap and tells the owner and event listeners when they
 * change. CanPlaceItemAt judges one cell, FindFreePlace scans with it, PutItemAt commits the item,
 * and AddItemAt adds sorting and notification on top. Rearrange empties the grid and feeds copies
 * back through that same path, restoring a snapshot when one does not fit. Removals only empty an
 * item; OnChanged must follow to erase it. Sorting is itself triggered from OnChanged, so the sort
 * style is held at 0 while items are being repacked.
 */
#include "GameLogic/GeomRepository.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/ThreadChecks.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/GeomRepositoryScriptMethods.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"

#include <algorithm>
#include <climits>

namespace ai {

namespace {

// Keeps a grid's scans bounded whatever size data asks for.
constexpr int64_t kMaxCells = int64_t(1) << 22;

tkx::Map<int32_t, GeomRepository*>& Serials()
{
    // Built on first use, so a repository constructed during static initialisation already finds
    // the map.
    static tkx::Map<int32_t, GeomRepository*> serials;
    return serials;
}

// The next serial no repository holds, from 1 up and round again after INT32_MAX.
int32_t TakeSerial(GeomRepository* repository)
{
    static int32_t next = 0;
    tkx::Map<int32_t, GeomRepository*>& serials = Serials();
    // After a wrap, low serials may still belong to long-lived repositories, so taken ones are
    // skipped. The count starts again at 1, which keeps 0 unused.
    do
        next = next == INT32_MAX ? 1 : next + 1;
    while (serials.count(next));
    serials.emplace(next, repository);
    return next;
}

}  // namespace

tkx::Class GeomRepository::s_class = {"GeomRepository", sizeof(GeomRepository),
                                      tkx::CreateInstanceOf<GeomRepository>, &Object::StaticClass, -1,
                                      g_geomRepositoryScriptMethods};

GeomRepository::GeomRepository() : m_serial(TakeSerial(this)) {}

GeomRepository::GeomRepository(int width, int height) : GeomRepository()
{
    // A refused size leaves the 1 x 1 grid that the delegated constructor set up.
    GeomRepository::SetSize(width, height);
}

GeomRepository::~GeomRepository()
{
    Serials().erase(m_serial);
}

Object* GeomRepository::Clone() const
{
    tkx::Assert(false, "!\"this class must not be copied\"");
    return nullptr;
}

GeomRepository* GeomRepository::FromSerial(int32_t serial)
{
    const auto found = Serials().find(serial);
    return found == Serials().end() ? nullptr : found->second;
}

bool GeomRepository::IsSizeAllowed(int width, int height)
{
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. 2048 x
    // 2048 is exactly the limit and is accepted; a zero side is accepted too.
    if (width >= 0 && height >= 0 && int64_t(width) * height <= kMaxCells)
        return true;
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid repository size ") + CStr(width) + " x " + CStr(height));
    return false;
}

bool GeomRepository::SetSize(int width, int height)
{
    if (!IsSizeAllowed(width, height))
        return false;
    const int32_t oldWidth = m_width;
    const int32_t oldHeight = m_height;
    // The new size has to be in place before Rearrange, because the placement tests read it. When
    // packing fails, Rearrange has put the items back and only the size is left to restore here.
    m_width = width;
    m_height = height;
    if (Rearrange(m_sortStyle))
        return true;
    m_width = oldWidth;
    m_height = oldHeight;
    return false;
}

void GeomRepository::RemoveEmptyItems()
{
    std::erase_if(m_items, [](const GeomRepositoryItem& item) { return !item.IsValid(); });
    // This does not recurse without end: Rearrange clears the grid first, so the nested call finds
    // no items, and then adds them with the sort style held at 0.
    if (!m_items.empty() && m_sortStyle != SORT_STYLE_NONE)
        Rearrange(m_sortStyle);
}

int GeomRepository::CanPlaceItemAt(const GeomRepositoryItem& item, int x, int y, int* index)
{
    if (index)
        *index = -1;
    GridRect rect = item.GetRect();
    rect.x = x;
    rect.y = y;
    if (!GridRect{0, 0, m_width, m_height}.Contains(rect))
        return 0;
    for (int i = 0; i < GetItemsCount(); ++i) {
        const GeomRepositoryItem& other = m_items[i];
        const GridRect otherRect = other.GetRect();
        if (!otherRect.Overlaps(rect))
            continue;
        // Items never overlap, so one that covers exactly this rectangle is the only one that
        // matters and its answer is final. This is also the only case that reports an index, which
        // is how callers tell a merge from a free place.
        if (otherRect == rect) {
            const int units = other.CanMerge(item);
            if (units > 0 && index)
                *index = i;
            return units;
        }
        if (!other.IsSameAs(item))
            return 0;
    }
    return item.GetAmount();
}

int GeomRepository::PutItemAt(GeomRepositoryItem& item, int x, int y)
{
    if (!item.IsValid())
        return -1;
    int index = -1;
    if (CanPlaceItemAt(item, x, y, &index) <= 0)
        return -1;
    // A merge may take only part of the units; what is left stays in the caller's item.
    if (index >= 0) {
        m_items[index].Merge(item);
        return index;
    }
    m_items.push_back(item);
    // The stored copy is the one placed, and the caller's item is then reset so that two items do
    // not hold the same object. No notification happens here; that is left to the caller.
    m_items.back().PlaceInto(this, x, y);
    item.Reset();
    return GetItemsCount() - 1;
}

bool GeomRepository::AddItemAt(GeomRepositoryItem& item, int x, int y)
{
    if (PutItemAt(item, x, y) < 0)
        return false;
    if (m_sortStyle != SORT_STYLE_NONE)
        Rearrange(m_sortStyle);
    OnChanged();
    return true;
}

void GeomRepository::Clear(bool keepObjects)
{
    for (GeomRepositoryItem& item : m_items)
        item.Release(keepObjects);
    m_items.clear();
    m_chestIds.clear();
    OnChanged();
}

int GeomRepository::DestroyItems()
{
    const int count = GetItemsCount();
    for (GeomRepositoryItem& item : m_items)
        item.Destroy();
    Clear(false);
    return count;
}

bool GeomRepository::AddItem(GeomRepositoryItem& item, int startRow)
{
    if (startRow < 0)
        return false;
    // OnChanged may erase or repack items, so the target index is looked up again on each pass.
    // With 10 units and stacks that have room for 4 and 3, the item goes 10, 6, 3, and the last 3
    // need a free place.
    for (int target = FindMergeTarget(item); target >= 0; target = FindMergeTarget(item)) {
        if (m_items[target].Merge(item) > 0)
            OnChanged();
        if (item.GetAmount() <= 0)
            return true;
        startRow = 0;
    }
    // No stack has room left: AddItemAt succeeds exactly at the free places.
    int x = 0;
    int y = 0;
    // AddItemAt resets the item it is given, so it gets a copy and the caller's item keeps its
    // contents.
    GeomRepositoryItem copy = item;
    return FindFreePlace(item, startRow, x, y) && AddItemAt(copy, x, y);
}

bool GeomRepository::AddItemUnsorted(GeomRepositoryItem& item, int startRow)
{
    const int32_t style = m_sortStyle;
    // With the style at 0, the OnChanged calls inside AddItem cannot start another rearrangement.
    // Putting the style back afterwards does not repack anything.
    m_sortStyle = SORT_STYLE_NONE;
    const bool added = AddItem(item, startRow);
    m_sortStyle = style;
    return added;
}

bool GeomRepository::CanPlaceItem(const GeomRepositoryItem& item)
{
    if (!item.IsValid())
        return false;
    int merged = 0;
    for (const GeomRepositoryItem& other : m_items) {
        merged += other.CanMerge(item);
        if (merged >= item.GetAmount())
            return true;
    }
    // The rest goes whole onto free cells; the room of the stacks was counted once above.
    GeomRepositoryItem rest = item;
    rest.m_amount = item.GetAmount() - merged;
    int x = 0;
    int y = 0;
    return FindFreePlace(rest, 0, x, y);
}

bool GeomRepository::FindFreePlace(const GeomRepositoryItem& item, int startRow, int& x, int& y)
{
    const GridRect size = item.GetRect();
    if (size.IsEmpty())
        return false;
    // The bounds keep the item inside the grid: a 2-high item in 4 rows is tried at rows 0 to 2.
    // An item larger than the grid gets no pass at all.
    for (int cellY = startRow; cellY <= m_height - size.h; ++cellY)
        for (int cellX = 0; cellX <= m_width - size.w; ++cellX) {
            int index = -1;
            // Positive units with an index mean room in a stack, not free cells, so such a place
            // is passed over.
            if (CanPlaceItemAt(item, cellX, cellY, &index) > 0 && index < 0) {
                x = cellX;
                y = cellY;
                return true;
            }
        }
    return false;
}

bool GeomRepository::Rearrange(int style)
{
    if (m_items.empty())
        return true;
    // Kept untouched, old places included, for the way back; the second copy is the one that gets
    // consumed.
    const Items before = m_items;
    Items copies = before;
    // A new layout keeps the chests the items came from.
    const tkx::Set<ObjId> chests = m_chestIds;
    // Clear also forgets the chest ids, hence the saved set. The objects stay attached because the
    // same items come straight back.
    Clear(true);
    m_chestIds = chests;
    // A copy keeps no old place: a stale place would let an item skip a newly placed one as
    // its own and overlap it.
    for (GeomRepositoryItem& copy : copies) {
        copy.m_posX = -1;
        copy.m_posY = -1;
    }
    bool placed = true;
    if (style == SORT_STYLE_BY_TYPE) {
        // The stable sort keeps the old order within a type.
        std::stable_sort(copies.begin(), copies.end(), [](const GeomRepositoryItem& a, const GeomRepositoryItem& b) {
            return a.m_resourceType < b.m_resourceType;
        });
        int startRow = 0;
        for (size_t i = 0; placed && i < copies.size(); ++i) {
            // Each type starts below everything placed so far, and its later items reuse that
            // start row to fill gaps. When no row is left the start row is -1, which AddItem
            // refuses, so the whole layout is undone.
            if (i == 0 || copies[i].m_resourceType != copies[i - 1].m_resourceType)
                startRow = GetNextFreeRow();
            placed = AddItemUnsorted(copies[i], startRow);
        }
    } else {
        for (size_t i = 0; placed && i < copies.size(); ++i)
            placed = AddItemUnsorted(copies[i], 0);
    }
    if (placed)
        return true;
    m_items = before;
    OnItemsRestored();
    // NotifyChanged and not OnChanged: the latter would rearrange a sorted grid again, fail again
    // and never end.
    NotifyChanged();
    return false;
}

void GeomRepository::SetSortStyle(int style, bool rearrangeNow)
{
    const int32_t previous = m_sortStyle;
    m_sortStyle = style;
    // Without rearrangeNow a nonzero style still takes effect at the next change, through
    // RemoveEmptyItems. Changing to 0 leaves the layout as it is.
    if (rearrangeNow && style != previous && style != SORT_STYLE_NONE)
        Rearrange(style);
}

GeomRepositoryItem GeomRepository::GetItem(int index) const
{
    return index >= 0 && index < GetItemsCount() ? m_items[index] : GeomRepositoryItem();
}

int GeomRepository::FindMergeTarget(const GeomRepositoryItem& item) const
{
    if (!item.IsValid())
        return -1;
    for (int i = 0; i < GetItemsCount(); ++i)
        if (m_items[i].CanMerge(item) > 0)
            return i;
    return -1;
}

int GeomRepository::FindObject(ObjId object) const
{
    // Without this test, an item whose object id is INVALID_ID would count as a match.
    if (object == INVALID_ID)
        return -1;
    for (int i = 0; i < GetItemsCount(); ++i)
        if (m_items[i].m_isObject && m_items[i].m_object == object)
            return i;
    return -1;
}

int GeomRepository::FindItemAtCell(int x, int y) const
{
    for (int i = 0; i < GetItemsCount(); ++i)
        if (m_items[i].GetRect().ContainsCell(x, y))
            return i;
    return -1;
}

int GeomRepository::GetNextFreeRow() const
{
    int64_t row = 0;
    for (const GeomRepositoryItem& item : m_items) {
        const GridRect rect = item.GetRect();
        row = std::max(row, int64_t(rect.y) + rect.h);
    }
    // An item at row 1 that is 2 high gives row 3, which is valid in a grid of 4 rows and -1 in
    // one of 3.
    return row < m_height ? int(row) : -1;
}

int GeomRepository::GetAmountAt(int index) const
{
    return GetItem(index).GetAmount();
}

int GeomRepository::GetAmountOfPrototype(int prototypeId) const
{
    if (prototypeId == -1)
        return 0;
    int amount = 0;
    for (const GeomRepositoryItem& item : m_items)
        if (item.m_isObject && item.GetPrototypeId() == prototypeId)
            amount += item.GetAmount();
    return amount;
}

int GeomRepository::GetAmountOfResourceType(int resourceType) const
{
    int amount = 0;
    for (const GeomRepositoryItem& item : m_items)
        if (item.m_resourceType == resourceType)
            amount += item.GetAmount();
    return amount;
}

bool GeomRepository::IsEmpty() const
{
    // Tests units and not the item count, since emptied items can still be in the list until the
    // next RemoveEmptyItems.
    return std::none_of(m_items.begin(), m_items.end(), [](const GeomRepositoryItem& item) { return item.GetAmount() > 0; });
}

int GeomRepository::RemoveAmountAt(int index, int n)
{
    tkx::AssertMainThread();
    // Does not notify, so the caller has to call OnChanged once its pass is over. A bad index,
    // such as the -1 of a failed search, takes nothing.
    return index >= 0 && index < GetItemsCount() ? m_items[index].RemoveAmount(n) : 0;
}

int GeomRepository::RemoveAmountAtAndNotify(int index, int n)
{
    const int taken = RemoveAmountAt(index, n);
    OnChanged();
    return taken;
}

bool GeomRepository::RemoveObject(ObjId object)
{
    const int taken = RemoveAmountAt(FindObject(object), 1);
    if (taken > 0)
        OnChanged();
    return taken > 0;
}

int GeomRepository::RemoveAmountOfPrototype(int prototypeId, int n)
{
    if (prototypeId == -1)
        return 0;
    int taken = 0;
    // One unit per item. Nothing is erased during the loop, so no item is skipped, and a single
    // OnChanged follows.
    for (int i = 0; i < GetItemsCount() && taken < n; ++i)
        if (m_items[i].m_isObject && m_items[i].GetPrototypeId() == prototypeId)
            taken += RemoveAmountAt(i, 1);
    if (taken > 0)
        OnChanged();
    return taken;
}

int GeomRepository::RemoveAmountOfResourceType(int resourceType, int n)
{
    int taken = 0;
    for (int i = 0; i < GetItemsCount() && taken < n; ++i)
        if (m_items[i].m_resourceType == resourceType)
            taken += RemoveAmountAt(i, n - taken);
    if (taken > 0)
        OnChanged();
    return taken;
}

void GeomRepository::SetOwner(Obj* owner)
{
    // The id is stored and looked up afresh on each GetOwner call, so no pointer to the owner is
    // kept here.
    m_owner = owner ? owner->GetId() : INVALID_ID;
}

Obj* GeomRepository::GetOwner() const
{
    return m_owner != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_owner) : nullptr;
}

void GeomRepository::OnChanged()
{
    tkx::AssertMainThread();
    // Empty items go first, so the last notification describes the final contents. In a sorted
    // grid this step repacks, and each step of the repacking notifies too: the owner can be called
    // while the grid is only partly filled.
    RemoveEmptyItems();
    NotifyChanged();
}

void GeomRepository::NotifyChanged()
{
    m_changed = true;
    if (IRepositoryOwner* owner = AsRepositoryOwner(GetOwner()))
        owner->UpdateMass();
    // The event carries the serial and not a pointer, so a receiver that handles it after the
    // repository is deleted gets null from FromSerial.
    if (m_changeEvents && tkx::APP0)
        tkx::APP0->PostEvent(AE_REPOSITORY_CHANGED, m_serial);
}

}  // namespace ai
