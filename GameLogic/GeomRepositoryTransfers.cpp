// Grid inventories between one another and the chests in the world, and the totals vehicles read
// of their contents.
#include "GameLogic/GeomRepository.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/Objects/PhysicBodies/CompoundVehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Placement.h"

namespace ai {

namespace {

// The prototype of the chests that keep what a vehicle leaves behind, and the room it needs.
constexpr const char* kLeftBehindChest = "chest";
constexpr float kLeftBehindChestRadius = 1.0f;

Obj* ObjectById(ObjId id)
{
    return theObjects && id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
}

Chest* AsChest(Obj* obj)
{
    return obj && obj->IsKindOf(Chest::StaticClass()) ? static_cast<Chest*>(obj) : nullptr;
}

}  // namespace

// Moves objects and leaves stacks where they are. A chest given by the caller takes part in the
// removal and the return of its objects; without one the source is changed directly. False means
// that there was no source or that some object was refused.
bool GeomRepository::MoveObjectsFrom(GeomRepository* source, Chest* chest)
{
    if (!source)
        return false;
    tkx::Vector<ObjId> refused;
    for (int i = 0; i < source->GetItemsCount(); ++i) {
        // A copy, since the source's own entry is changed by the removal before the item is added
        // here.
        GeomRepositoryItem item = source->GetItem(i);
        Obj* obj = item.m_isObject ? ObjectById(item.GetObjectId()) : nullptr;
        if (!obj)
            continue;
        // The object leaves its old holder before it is added here, so it is not held by both at
        // once.
        const bool taken = chest ? chest->RemoveFromRepository(obj) : source->RemoveAmountAt(i, 1) > 0;
        if (taken && !AddItem(item, 0))
            refused.push_back(obj->GetId());
    }
    // Emptied entries are dropped after the loop; dropping them inside it would shift the entries
    // that i has yet to reach.
    source->RemoveEmptyItems();
    // Refused objects go back where they came from, once the loop over the source has ended, so
    // that it does not meet them again.
    for (const ObjId id : refused) {
        Obj* obj = ObjectById(id);
        if (chest) {
            chest->AddChild(obj);
        } else {
            GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(id);
            source->AddItem(item, 0);
        }
    }
    return refused.empty();
}

bool GeomRepository::TakeChestItems(Chest* chest)
{
    if (!chest)
        return false;
    // The result is not used: a chest counts as taken even when some of its objects did not fit
    // and stayed with it. Its id is kept for ReturnItemsToChests.
    MoveObjectsFrom(chest->GetRepository(), chest);
    m_chestIds.insert(chest->GetId());
    return true;
}

// Offers the contents to the chests they were taken from first, then puts what is left into a new
// chest near the position. Ids of chests that no longer exist are skipped.
void GeomRepository::ReturnItemsToChests(const CVector& position)
{
    for (const ObjId id : m_chestIds)
        if (Chest* chest = AsChest(ObjectById(id)))
            chest->ReclaimItems(this, true);
    CVector free;
    // A new chest is made just when items remain and a free place was found; otherwise the
    // remaining items stay here.
    if (GetItemsCount() > 0 && FindFreePosition(position, 0, kLeftBehindChestRadius, free, false)) {
        Obj* obj = CreatePrototypeObject(PrototypeIdOf(kLeftBehindChest));
        if (Chest* chest = AsChest(obj)) {
            chest->SetPosition(free);
            chest->ReclaimItems(this, true);
        } else if (obj) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: prototype '") + kLeftBehindChest + "' makes no chest: " +
                                             obj->Describe());
            obj->Remove();
        }
    }
    m_chestIds.clear();
}

// Moves stacks as well as objects; what the target refuses comes back here.
void GeomRepository::MoveAllItemsTo(GeomRepository* target)
{
    if (!target)
        return;
    Items refused;
    for (int i = 0; i < GetItemsCount(); ++i) {
        GeomRepositoryItem item = m_items[i];
        if (!item.IsValid())
            continue;
        // The whole amount is taken out, while the local copy still carries it to the target.
        RemoveAmountAt(i, item.GetAmount());
        if (!target->AddItem(item, 0))
            refused.push_back(item);
    }
    RemoveEmptyItems();
    // Put back after the loop and the clearing of empty entries, so the loop does not try them
    // twice and their old cells are free again.
    for (GeomRepositoryItem& item : refused)
        AddItem(item, 0);
    OnChanged();
}

// Sums objects alone: stacks add nothing, and neither does a missing object, because a
// dynamic_cast of null gives null.
float GeomRepository::GetItemsMass() const
{
    float mass = 0.0f;
    for (const GeomRepositoryItem& item : m_items) {
        const Obj* obj = item.m_isObject ? ObjectById(item.GetObjectId()) : nullptr;
        if (const auto* physic = dynamic_cast<const PhysicObj*>(obj))
            mass += physic->GetMass();
        else if (const auto* body = dynamic_cast<const PhysicBody*>(obj))
            mass += body->GetMass();
    }
    return mass;
}

int GeomRepository::GetItemsValue() const
{
    int value = 0;
    for (const GeomRepositoryItem& item : m_items)
        if (const Obj* obj = item.m_isObject ? ObjectById(item.GetObjectId()) : nullptr)
            value += obj->GetSchwarz();
    return value;
}

// A plain gun loses durability through a subtracting modifier on "dur", a compound gun through its
// total durability. Other objects and stacks are left as they are.
void GeomRepository::DamageGuns(float amount)
{
    Modifier loss;
    loss.Init("dur", MO_SUB, tkx::AIParam(amount));
    for (const GeomRepositoryItem& item : m_items) {
        Obj* obj = item.m_isObject ? ObjectById(item.GetObjectId()) : nullptr;
        if (!obj)
            continue;
        if (obj->IsKindOf("Gun"))
            obj->ApplyModifier(loss);
        else if (auto* compound = obj->IsKindOf("CompoundGun") ? dynamic_cast<CompoundVehiclePart*>(obj) : nullptr)
            compound->SetTotalDurability(compound->GetTotalDurability() - amount);
    }
}

}  // namespace ai
