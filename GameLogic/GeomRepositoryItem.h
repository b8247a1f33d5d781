// One item of a grid inventory (GeomRepository.h) and the rectangles of cells items cover. An
// item is either one game object or a stack of 1 to 5 units of a resource type; it covers a
// rectangle of its type's size in cells, never rotated, from its top-left cell (PosX, PosY). The
// record is a value, copied freely: placing it into a repository takes its object off the world
// (the object's parent repository is set, it leaves the update list), releasing it gives the
// object back.
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <algorithm>
#include <cstdint>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class GeomRepository;
class Obj;

// The most units merging puts into one stack.
constexpr int kMaxStackAmount = 5;

// A rectangle of cells {x, y, w, h}; empty unless w and h are above 0. Computed in 64 bits, so
// sizes from data never overflow.
struct GridRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    bool operator==(const GridRect&) const = default;
    bool IsEmpty() const { return w <= 0 || h <= 0; }
    // The common cells; an empty rectangle when there are none.
    GridRect Intersect(const GridRect& other) const;
    // A common part of non-zero width and height: rectangles that only touch do not overlap.
    bool Overlaps(const GridRect& other) const { return !Intersect(other).IsEmpty(); }
    // Whether the rectangle is not empty and lies wholly inside this one.
    bool Contains(const GridRect& other) const { return !other.IsEmpty() && Intersect(other) == other; }
    bool ContainsCell(int32_t cellX, int32_t cellY) const { return Contains({cellX, cellY, 1, 1}); }
};

struct GeomRepositoryItem {
    // Its resource type is that of the object's prototype, -1 when the object does not exist.
    static GeomRepositoryItem MakeObjectItem(ObjId object);
    // An amount of 0 or less logs "Error: amount of resource is invalid: " with the amount; the
    // stack is made and is invalid.
    static GeomRepositoryItem MakeResourceItem(int resourceType, int amount);

    bool operator==(const GeomRepositoryItem&) const = default;
    // The empty item {-1, -1, 0, 1, null, -1, -1}.
    void Reset() { *this = GeomRepositoryItem(); }
    // An object item holding an object, or a stack of a type with units.
    bool IsValid() const { return m_isObject ? m_object != INVALID_ID : m_resourceType != -1 && m_amount > 0; }
    // 0 for an invalid item, 1 for an object item, the units of a stack.
    int GetAmount() const { return IsValid() ? (m_isObject ? 1 : m_amount) : 0; }
    // An object item holding an object, or a stack of 5 units or more.
    bool IsFull() const { return m_isObject ? m_object != INVALID_ID : m_amount >= kMaxStackAmount; }
    // The rectangle at the item's place; 0 x 0 when its type is not registered.
    GridRect GetRect() const;
    // The same kind, repository and place, and the same object or the same type and amount.
    bool IsSameAs(const GeomRepositoryItem& other) const;

    // Units of the incoming item this stack can take: 0 for the item itself, a full stack, an
    // object item, or a different kind or type. Placement asks it at every cell it tries.
    int CanMerge(const GeomRepositoryItem& incoming) const
    {
        if (m_isObject || incoming.m_isObject || m_resourceType != incoming.m_resourceType || IsFull() ||
            IsSameAs(incoming))
            return 0;
        return std::max(0, std::min(kMaxStackAmount - m_amount, incoming.GetAmount()));
    }
    // Moves those units from the incoming item here; an object item logs "Error: object items
    // cannot accept other items" and takes none.
    int Merge(GeomRepositoryItem& incoming);
    // Takes up to n units (n of 0 or less takes none); an object item gives its object back to
    // the world. Main thread only.
    int RemoveAmount(int n);
    // Into the repository at the cell; an object item's object leaves the world.
    void PlaceInto(GeomRepository* repository, int32_t x, int32_t y);
    // Drops the object; unless it is kept in the repository, the object goes back to the world.
    void Release(bool keepObjects);
    // Release, then the object is removed from the world.
    void Destroy();

    ObjId GetObjectId() const { return m_object; }
    // -1 for a stack and for a missing object.
    int GetPrototypeId() const;
    // "INVALID ITEM", the object's description ("Empty" when it is missing) or "resource " and
    // the type's name.
    CStr GetDescription() const;

    // An "Item" element (GeomRepositoryXml.cpp): PosX and PosY ("%d", -1 or absent for no cell)
    // and either the object's own XML, which the installed object loader makes the object from,
    // or a stack's ResourceType (by name) and Amount ("%u"). An element that is neither is logged
    // and leaves the item empty.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    // False, with the container's objects dumped to the log, an error line and an assertion,
    // when the object no longer exists.
    bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;

    int32_t m_resourceType = -1;
    ObjId m_object = INVALID_ID;
    int32_t m_amount = 0;
    int32_t m_isObject = 1;
    // The repository the item lies in; null for a loose item.
    GeomRepository* m_repository = nullptr;
    int32_t m_posX = -1;
    int32_t m_posY = -1;

private:
    Obj* GetObject() const;
    // The object leaves the item's repository and rejoins the update list.
    void ReturnObjectToWorld() const;
};

}  // namespace ai
