// Grid inventories by prototype: counting, removing, trying and adding objects of a prototype, as
// scripts and the generators ask by name.
#include "GameLogic/GeomRepository.h"

#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

namespace ai {

// Gives -1 when there is no prototype manager; CanPlacePrototypeObjects refuses that id.
int GeomRepository::PrototypeIdOf(const char* name)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    return prototypes ? prototypes->GetPrototypeId(CStr(name)) : -1;
}

bool GeomRepository::HasItemsOfPrototype(const char* name, int n) const
{
    return GetAmountOfPrototype(PrototypeIdOf(name)) >= n;
}

bool GeomRepository::RemoveItemsOfPrototype(const char* name, int n)
{
    const int prototypeId = PrototypeIdOf(name);
    // Counted first, so that a shortage removes nothing instead of taking a part of n.
    if (GetAmountOfPrototype(prototypeId) < n)
        return false;
    return RemoveAmountOfPrototype(prototypeId, n) == n;
}

// A cheap upper bound: a 10 x 8 grid has 80 cells, so 81 objects cannot fit, while 80 or fewer
// still need a real trial. The product is taken in 64 bits to keep large grids from overflowing.
bool GeomRepository::IsCountAboveCells(int count) const
{
    // Every object covers a cell at least.
    return int64_t(count) > int64_t(GetWidth()) * GetHeight();
}

Obj* GeomRepository::CreatePrototypeObject(int prototypeId)
{
    const ObjId id = theObjects ? theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1) : INVALID_ID;
    return id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
}

// Stops at the first object that cannot be made or placed. Those placed before it stay in the
// repository, with their ids in added for a caller that wants to undo them.
bool GeomRepository::AddNewObjects(int prototypeId, int count, tkx::Vector<ObjId>& added)
{
    for (int i = 0; i < count; ++i) {
        Obj* obj = CreatePrototypeObject(prototypeId);
        if (!obj)
            return false;
        GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(obj->GetId());
        if (!AddItem(item, 0)) {
            // Made for this repository, it has no other place.
            obj->Remove();
            return false;
        }
        added.push_back(obj->GetId());
    }
    return true;
}

// Tries by really making and adding the objects, then takes all of them out again, so the
// repository changes during the call and objects are created even for a question.
bool GeomRepository::CanPlacePrototypeObjects(int prototypeId, int count)
{
    if (prototypeId == -1 || IsCountAboveCells(count))
        return false;
    tkx::Vector<ObjId> added;
    const bool allPlaced = AddNewObjects(prototypeId, count, added);
    for (const ObjId id : added) {
        // Each object leaves the repository before it is removed from the world, so that no item
        // is left holding its id.
        RemoveObject(id);
        if (Obj* obj = theObjects->GetEntityByObjId(id))
            obj->Remove();
    }
    return allPlaced;
}

bool GeomRepository::CanPlaceItemsOfPrototype(const char* name, int count)
{
    return CanPlacePrototypeObjects(PrototypeIdOf(name), count);
}

bool GeomRepository::AddPrototypeObjects(int prototypeId, int count)
{
    tkx::Vector<ObjId> added;
    // The trial comes first, so a count that does not fit is refused before anything is added for
    // good. A count of 0 or less with a known prototype adds nothing and answers true.
    return CanPlacePrototypeObjects(prototypeId, count) && AddNewObjects(prototypeId, count, added);
}

bool GeomRepository::AddItemsOfPrototype(const char* name, int count)
{
    return AddPrototypeObjects(PrototypeIdOf(name), count);
}

}  // namespace ai
