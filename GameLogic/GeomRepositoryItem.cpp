/*
 * Works out cell rectangles and carries one inventory entry from making through merging, placing
 * and releasing. The entry keeps an object's id rather than a pointer and looks the object up at
 * each use, so an object that is gone reads as null. Placing ties the object to the repository and
 * stops its updates; giving it back undoes both, and has to happen before the id is cleared, since
 * the id is the way to the object.
 */
#include "GameLogic/GeomRepositoryItem.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

#include <algorithm>

namespace ai {

// Takes the larger of the near edges and the smaller of the far ones. For {0, 0, 2, 2} and {1, 1,
// 3, 3} the edges are 1 and min(2, 4) = 2 both ways, which gives {1, 1, 1, 1}.
GridRect GridRect::Intersect(const GridRect& other) const
{
    const int64_t left = std::max(x, other.x);
    const int64_t top = std::max(y, other.y);
    const int64_t right = std::min(int64_t(x) + w, int64_t(other.x) + other.w);
    const int64_t bottom = std::min(int64_t(y) + h, int64_t(other.y) + other.h);
    // Equal edges mean that the rectangles only touch, which counts as no common part.
    if (right <= left || bottom <= top)
        return {};
    return {int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top)};
}

GeomRepositoryItem GeomRepositoryItem::MakeObjectItem(ObjId object)
{
    GeomRepositoryItem item;
    item.m_object = object;
    // A new item is of the object kind by default, so the lookup works as soon as the id is set.
    if (const Obj* obj = item.GetObject())
        if (const PrototypeInfo* prototype = obj->GetPrototypeInfo())
            item.m_resourceType = prototype->GetResourceType();
    return item;
}

GeomRepositoryItem GeomRepositoryItem::MakeResourceItem(int resourceType, int amount)
{
    if (amount <= 0)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: amount of resource is invalid: ") + CStr(amount));
    GeomRepositoryItem item;
    item.m_resourceType = resourceType;
    item.m_amount = amount;
    item.m_isObject = 0;
    return item;
}

GridRect GeomRepositoryItem::GetRect() const
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    const ResourceType* type = types ? types->GetResourceType(m_resourceType) : nullptr;
    return type ? GridRect{m_posX, m_posY, type->width, type->height} : GridRect{m_posX, m_posY, 0, 0};
}

bool GeomRepositoryItem::IsSameAs(const GeomRepositoryItem& other) const
{
    if (m_isObject != other.m_isObject || m_repository != other.m_repository || m_posX != other.m_posX ||
        m_posY != other.m_posY)
        return false;
    // The field of the other kind is not compared: amounts do not matter for objects, nor ids for
    // stacks.
    return m_isObject ? m_object == other.m_object
                      : m_resourceType == other.m_resourceType && m_amount == other.m_amount;
}

int GeomRepositoryItem::Merge(GeomRepositoryItem& incoming)
{
    if (m_isObject) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: object items cannot accept other items");
        return 0;
    }
    // A stack of 3 offered 4 units takes min(5 - 3, 4) = 2: this one ends at 5 and the incoming
    // one keeps 2.
    const int moved = CanMerge(incoming);
    if (moved > 0) {
        m_amount += moved;
        incoming.m_amount -= moved;
    }
    return moved;
}

int GeomRepositoryItem::RemoveAmount(int n)
{
    if (n <= 0 || !IsValid())
        return 0;
    if (!m_isObject) {
        const int taken = std::min(n, m_amount);
        m_amount -= taken;
        return taken;
    }
    // The object is found through m_object, so it goes back before the id is cleared. An object
    // counts as one unit whatever n is.
    ReturnObjectToWorld();
    m_object = INVALID_ID;
    return 1;
}

void GeomRepositoryItem::PlaceInto(GeomRepository* repository, int32_t x, int32_t y)
{
    m_repository = repository;
    m_posX = x;
    m_posY = y;
    if (Obj* obj = m_isObject ? GetObject() : nullptr) {
        obj->SetParentRepository(repository);
        obj->RemoveFromUpdateList();
    }
}

void GeomRepositoryItem::Release(bool keepObjects)
{
    if (m_isObject && !keepObjects)
        ReturnObjectToWorld();
    // A stack keeps its type and amount here; just the object id is dropped.
    m_object = INVALID_ID;
}

void GeomRepositoryItem::Destroy()
{
    // Fetched before Release, which clears the id and with it the way to find the object.
    Obj* obj = m_isObject ? GetObject() : nullptr;
    Release(false);
    if (obj)
        obj->Remove();
}

int GeomRepositoryItem::GetPrototypeId() const
{
    const Obj* obj = m_isObject ? GetObject() : nullptr;
    return obj ? obj->GetPrototypeId() : -1;
}

CStr GeomRepositoryItem::GetDescription() const
{
    if (!IsValid())
        return "INVALID ITEM";
    if (!m_isObject) {
        IResourceTypes* types = GetObjServices().resourceTypes;
        return CStr("resource ") + (types ? types->GetResourceName(m_resourceType) : CStr());
    }
    const Obj* obj = GetObject();
    return obj ? obj->Describe() : CStr("Empty");
}

Obj* GeomRepositoryItem::GetObject() const
{
    return m_object != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_object) : nullptr;
}

void GeomRepositoryItem::ReturnObjectToWorld() const
{
    Obj* obj = GetObject();
    if (!obj)
        return;
    // The item and its object must name the same repository, the pair that PlaceInto sets
    // together.
    tkx::Assert(obj->GetParentRepository() == m_repository, "pObj->GetParentRepository() == m_parentRepository");
    obj->SetParentRepository(nullptr);
    obj->AddToUpdateList();
}

}  // namespace ai
