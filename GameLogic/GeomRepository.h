// A grid inventory: width x height cells holding items (GeomRepositoryItem.h) that never
// overlap. It holds a vehicle's cargo (the shaped kind, IzvratRepository.h) and the ground beside
// it, a chest's contents and the stock of towns and workshops. An object in a repository is out
// of the world: its parent repository names the repository and it is off the update list.
//
// Items keep their insertion order. AddItem merges a stack into stacks of its type with room and
// places the rest first fit, row by row from the top-left; Rearrange packs every item again, in
// the old order (style 0) or grouped by resource type on fresh rows (style 1), and a layout that
// does not fit is undone whole. Removal by index empties the item and leaves it in place until
// the next RemoveEmptyItems, so indices stay stable within one pass over the items.
//
// Every change ends in OnChanged: the empty items go, the owner recomputes its mass and, with
// change events on, application event 66537 carries the repository's serial in its first word
// (FromSerial gives the repository back while it exists). The changes assert the main thread.
// Made by class name or directly; it cannot be copied. Deleting it does not release its objects.
//
// Its holder writes it into an element of its own (GeomRepositoryXml.cpp): one "Item" child per
// object item, the object's own XML sharing the element with its cell; SortStyle is read, never
// written. Scripts add, remove, count and try items by prototype name (AddItems, RemoveItems,
// HasAmountOfItems, CanPlaceItems). A vehicle's ground repository opens the chests near it with
// TakeChestItems and closes them with ReturnItemsToChests (GeomRepositoryTransfers.cpp).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "GameLogic/GeomRepositoryItem.h"

class CVector;

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Chest;
class Obj;

// Application event of a repository with change events whose items changed: its serial in i0.
constexpr int AE_REPOSITORY_CHANGED = 66537;

// Sort styles: items stay where they are placed; items grouped by resource type.
constexpr int SORT_STYLE_NONE = 0;
constexpr int SORT_STYLE_BY_TYPE = 1;

class GeomRepository : public Object {
public:
    using Items = tkx::Vector<GeomRepositoryItem>;

    // 1 x 1.
    GeomRepository();
    // The size when SetSize accepts it, else 1 x 1.
    GeomRepository(int width, int height);
    ~GeomRepository() override;
    GeomRepository(const GeomRepository&) = delete;
    GeomRepository& operator=(const GeomRepository&) = delete;
    // Asserts "this class must not be copied" and gives null.
    Object* Clone() const override;

    // The items packed again into the new size with the sort style; false, with size and items
    // as they were, when they do not fit. A negative size or one of more than 2^22 cells logs an
    // error line and is refused.
    virtual bool SetSize(int width, int height);
    // Erases the invalid items, keeping the order of the rest, and rearranges the rest when the
    // sort style is not 0.
    virtual void RemoveEmptyItems();
    // The units of the item that can go with its top-left at the cell: 0 where it leaves the grid
    // or overlaps another item, the units a stack of its type on exactly that rectangle can take
    // (its index goes to index, else -1), else the item's amount. The item's own place does not
    // block it; an item whose type has no positive size fits nowhere.
    virtual int CanPlaceItemAt(const GeomRepositoryItem& item, int x, int y, int* index);
    // Merges the item into the stack on exactly that rectangle or places a copy there, which
    // then holds the object: the caller's item becomes the empty item. False for an invalid item
    // and where nothing fits.
    virtual bool AddItemAt(GeomRepositoryItem& item, int x, int y);
    // Releases every item (keeping the objects attached when asked) and empties the items and
    // the chest ids.
    virtual void Clear(bool keepObjects);
    // Destroys every item (their objects are removed from the world) and empties the items; the
    // number of items destroyed.
    int DestroyItems();

    // Merges into stacks with room (the units leave the caller's item), then places a copy of
    // the rest first fit from the start row (from row 0 after a merge), which leaves the caller's
    // item as it is. False when no free place takes the rest; a merge may already have happened.
    bool AddItem(GeomRepositoryItem& item, int startRow);
    // AddItem with the sort style held at 0.
    bool AddItemUnsorted(GeomRepositoryItem& item, int startRow);
    // Whether every unit would fit: the stacks with room take what they can, the rest needs a
    // free place. Changes nothing.
    bool CanPlaceItem(const GeomRepositoryItem& item);
    // Styles other than 0 and 1 pack as style 0. True when every item was placed.
    bool Rearrange(int style);
    // Rearranges at once when asked and the new style differs from the old one and is not 0.
    void SetSortStyle(int style, bool rearrangeNow);
    int GetSortStyle() const { return m_sortStyle; }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // Set by every change; nothing here clears it.
    bool IsChanged() const { return m_changed; }
    int GetItemsCount() const { return int(m_items.size()); }
    const Items& GetItems() const { return m_items; }
    // The empty item for an index out of range.
    GeomRepositoryItem GetItem(int index) const;
    // The first item that can take units of the item, -1 when none does or the item is invalid.
    int FindMergeTarget(const GeomRepositoryItem& item) const;
    int FindObject(ObjId object) const;
    // The first item covering the cell, -1 when none.
    int FindItemAtCell(int x, int y) const;
    // The row below every item, 0 when empty, -1 when the items reach the bottom.
    int GetNextFreeRow() const;
    int GetAmountAt(int index) const;
    // 0 for prototype -1.
    int GetAmountOfPrototype(int prototypeId) const;
    int GetAmountOfResourceType(int resourceType) const;
    // No item with units.
    bool IsEmpty() const;

    // The units taken from that item (0 for a bad index); the item stays until RemoveEmptyItems.
    int RemoveAmountAt(int index, int n);
    // The same, then OnChanged.
    int RemoveAmountAtAndNotify(int index, int n);
    // The first item holding the object gives it back to the world.
    bool RemoveObject(ObjId object);
    // One object from each item of the prototype, in item order, until n are taken; -1 takes
    // nothing.
    int RemoveAmountOfPrototype(int prototypeId, int n);
    // From each item of the type as much as is still wanted, in item order, until n are taken.
    int RemoveAmountOfResourceType(int resourceType, int n);

    // Persistence (GeomRepositoryXml.cpp). Loading replaces the items by the element's: an item
    // goes to its stored cell, else (not in a saved game) to the first free place; one that does
    // not fit is logged and its object removed. Items held before are destroyed first.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    // One "Item" child per object item, in item order.
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);

    // By prototype (GeomRepositoryPrototypes.cpp); names resolve through the prototype manager,
    // which logs a name it does not know.
    bool HasItemsOfPrototype(const char* name, int n) const;
    // False, taking nothing, without n of them; the objects taken rejoin the world.
    bool RemoveItemsOfPrototype(const char* name, int n);
    // A trial with real objects of the prototype, taken out and removed again; false at once for
    // a count above the cells of the grid or when an object cannot be made.
    bool CanPlacePrototypeObjects(int prototypeId, int count);
    bool CanPlaceItemsOfPrototype(const char* name, int count);
    // After a passed trial, count new objects from row 0; the first that does not fit is removed
    // from the world and ends it with false (those added before stay).
    bool AddPrototypeObjects(int prototypeId, int count);
    bool AddItemsOfPrototype(const char* name, int count);

    // Transfers (GeomRepositoryTransfers.cpp). The source's object items move here from row 0; with
    // a chest they leave it keeping it as their parent. Those that do not fit go back into the
    // chest or the source. Stacks stay. True when every object moved.
    bool MoveObjectsFrom(GeomRepository* source, Chest* chest);
    // The chest's objects move here and the chest is remembered; its money stays. False without
    // a chest.
    bool TakeChestItems(Chest* chest);
    // Each remembered chest still there takes back its objects, the first also those without a
    // parent; what is left goes into a new "chest" at a free point near the position, or stays
    // when there is none. The chests are forgotten.
    void ReturnItemsToChests(const CVector& position);
    // Every item moves to the target from row 0; those it refuses come back here.
    void MoveAllItemsTo(GeomRepository* target);
    // The objects' masses: a physical object's, a body's (a vehicle part's) own; others weigh 0.
    float GetItemsMass() const;
    int GetItemsValue() const;
    // Each gun's durability lowered by the amount through its hooks (a "dur" modifier, which a
    // part that is not damageable refuses); a compound gun's spread over its sub-guns. The
    // vehicle's cargo takes its share of a hit on the basket this way.
    void DamageGuns(float amount);
    const tkx::Set<ObjId>& GetChestIds() const { return m_chestIds; }

    // The object told about changes, kept by id; null for none.
    void SetOwner(Obj* owner);
    Obj* GetOwner() const;
    void EnableChangeEvents() { m_changeEvents = true; }

    // Unique among the repositories that exist; never 0.
    int32_t GetSerial() const { return m_serial; }
    // Null once the repository of that serial is deleted.
    static GeomRepository* FromSerial(int32_t serial);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // Merges the item into the stack on exactly that rectangle or appends a placed copy and
    // empties the caller's item; the index of the item that took it, -1 when refused.
    int PutItemAt(GeomRepositoryItem& item, int x, int y);
    // The first cell from the start row on, row by row and left to right, at which the item
    // would lie on cells of its own (CanPlaceItemAt gives units without a merge); false when
    // there is none.
    virtual bool FindFreePlace(const GeomRepositoryItem& item, int startRow, int& x, int& y);
    // After every change: RemoveEmptyItems, then NotifyChanged.
    void OnChanged();
    // The changed flag, the owner's mass and the change event.
    void NotifyChanged();
    // The items were put back as they were before a rearrangement that did not fit.
    virtual void OnItemsRestored() {}
    // The size is one SetSize accepts; otherwise an error line naming it.
    static bool IsSizeAllowed(int width, int height);

    Items m_items;

private:
    // The id of the prototype of that name, -1 (logged) when there is none.
    static int PrototypeIdOf(const char* name);
    // The items of the element in document order, each placed or destroyed.
    void LoadItems(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    // Count new objects of the prototype added one by one from row 0, their ids appended; false
    // when one cannot be made or does not fit (that one is removed from the world).
    bool AddNewObjects(int prototypeId, int count, tkx::Vector<ObjId>& added);
    // A new object of the prototype in no repository; null when none can be made.
    static Obj* CreatePrototypeObject(int prototypeId);
    bool IsCountAboveCells(int count) const;

    bool m_changed = false;
    int32_t m_width = 1;
    int32_t m_height = 1;
    // The chests whose objects were taken in, until they are returned.
    tkx::Set<ObjId> m_chestIds;
    ObjId m_owner = INVALID_ID;
    int32_t m_sortStyle = SORT_STYLE_NONE;
    bool m_changeEvents = false;
    int32_t m_serial;
};

}  // namespace ai
