// Interface helpers: vehicle parts, slots and the rows of trade lists that need no town, prices,
// the relation to the player and the status mappings of quest rows.
#include "Game/UiMisc/InterfaceHelpers.h"

#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/GeomRepositoryItem.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PartSlotNames.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/Objects/GadgetModification.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>

namespace {

constexpr const char* kVehicleToSell = "VehicleToSell";
// Returned by GetRelationToPlayer when the object or the player's vehicle does not exist.
constexpr int kNoRelation = 5;

// Negative ids mean "no object" throughout these helpers, so they give null without a lookup, as
// does a missing object container.
ai::Obj* ObjectOf(int id)
{
    return ai::theObjects && id >= 0 ? ai::theObjects->GetEntityByObjId(id) : nullptr;
}

ai::IResourceTypes* Resources()
{
    return ai::GetObjServices().resourceTypes;
}

// Whether the type is the named one or below it.
bool DerivesFrom(int resourceType, const char* ancestor)
{
    ai::IResourceTypes* resources = Resources();
    return resources && resources->IsKindOf(resourceType, resources->GetResourceId(ancestor));
}

int ResourceTypeOf(const ai::Obj& object)
{
    const ai::PrototypeInfo* prototype = object.GetPrototypeInfo();
    return prototype ? prototype->GetResourceType() : -1;
}

// Every slot of the object's part tree with the resource type of its parts.
template <class Visit> void ForEachSlot(const ai::ComplexPhysicObj& object, Visit visit)
{
    // The slots come from the prototype's description, not from the mounted parts, so occupied and
    // empty ones are both visited. Visitors that need free slots must test that themselves.
    const ai::ComplexPhysicObjPrototypeInfo* prototype = object.GetComplexPrototype();
    const ai::ComplexPhysicObjPartDescription* root = prototype ? prototype->GetMainPartDescription() : nullptr;
    if (!root)
        return;
    tkx::Vector<CStr> names;
    root->CollectNames(names);
    for (const CStr& name : names)
        if (const ai::ComplexPhysicObjPartDescription* slot = root->FindByName(name))
            visit(name, slot->GetPartResourceType());
}

// The list is cleared before the vehicle is checked, so a bad id leaves it empty. A null ancestor
// accepts slots of every type; otherwise the slot's own part type must be the ancestor or lie
// below it.
void FreeSlots(int vehicleId, std::vector<CStr>& slots, const char* ancestor)
{
    slots.clear();
    const auto* vehicle = dynamic_cast<const ai::Vehicle*>(ObjectOf(vehicleId));
    if (!vehicle)
        return;
    ForEachSlot(*vehicle, [&](const CStr& slot, int resourceType) {
        if (vehicle->CanPartBeAttached(slot) && (!ancestor || DerivesFrom(resourceType, ancestor)))
            slots.push_back(slot);
    });
}

// Halves round away from zero and the result is at least 1: 5 gives 3, and 0 gives 1.
int HalfPrice(int price)
{
    return std::max(1, int(std::lround(0.5 * price)));
}

}  // namespace

// Appends without clearing, so that GetMountablePartsInWorkshop can gather several repositories
// into one list. Items whose object no longer exists are skipped.
void CollectRepositoryItemsOfResource(const ai::GeomRepository& repository, int resourceId, std::vector<int>& ids)
{
    ai::IResourceTypes* resources = Resources();
    for (const ai::GeomRepositoryItem& item : repository.GetItems()) {
        const ai::Obj* object = ObjectOf(item.GetObjectId());
        if (object && resources && resources->IsKindOf(ResourceTypeOf(*object), resourceId))
            ids.push_back(item.GetObjectId());
    }
}

// True when at least one slot both accepts a part now and has a type that covers the object's
// type.
bool CanMountOnVehicle(int vehicleId, int objectId)
{
    const auto* vehicle = dynamic_cast<const ai::Vehicle*>(ObjectOf(vehicleId));
    const ai::Obj* object = ObjectOf(objectId);
    ai::IResourceTypes* resources = Resources();
    if (!vehicle || !object || !resources)
        return false;
    const int objectType = ResourceTypeOf(*object);
    bool mountable = false;
    ForEachSlot(*vehicle, [&](const CStr& slot, int resourceType) {
        // The object's type must be the slot's type or below it, not the reverse. Once a slot has
        // matched, the short circuit skips the tests for the remaining slots, as ForEachSlot has
        // no early exit.
        mountable = mountable || (vehicle->CanPartBeAttached(slot) && resources->IsKindOf(objectType, resourceType));
    });
    return mountable;
}

void GetFreeVehicleSlots(int vehicleId, std::vector<CStr>& slots)
{
    FreeSlots(vehicleId, slots, nullptr);
}

void GetFreeVehicleGunSlots(int vehicleId, std::vector<CStr>& slots)
{
    FreeSlots(vehicleId, slots, "GUN");
}

// Gadgets and vehicle parts follow different rules. A gadget needs the vehicle's cabin to have a
// slot count above 0 for its resource type; a part needs a slot that CanMountOnVehicle accepts.
// Any other object, or none, gives false.
bool CanUseOnVehicle(int vehicleId, int objectId)
{
    const ai::Obj* object = ObjectOf(objectId);
    if (const auto* gadget = dynamic_cast<const ai::Gadget*>(object)) {
        const auto* vehicle = dynamic_cast<const ai::Vehicle*>(ObjectOf(vehicleId));
        ai::IResourceTypes* resources = Resources();
        return vehicle && resources &&
               vehicle->GetCabinGadgetSlotCount(resources->GetResourceName(gadget->GetGadgetResourceType()).c_str()) > 0;
    }
    return dynamic_cast<const ai::VehiclePart*>(object) && CanMountOnVehicle(vehicleId, objectId);
}

void RemoveAllPartsButChassis(ai::Vehicle* vehicle)
{
    if (!vehicle)
        return;
    // The loop walks its own list of names instead of the vehicle's parts, because TakeOffPart
    // changes those while it runs.
    tkx::Vector<CStr> slots;
    vehicle->GetPartNames(slots);
    for (const CStr& slot : slots) {
        if (slot == ai::kSlotChassis)
            continue;
        // Taking a part off only separates it from the vehicle; the part object itself must then
        // be removed too. A slot that yields no part is skipped.
        if (ai::VehiclePart* part = vehicle->TakeOffPart(slot))
            part->Remove();
    }
}

SgNode* GetObjectSceneNode(int objectId)
{
    ai::Obj* object = ObjectOf(objectId);
    // An object made of parts is represented by the node of the first entry in its part container;
    // a plain body gives its own node. The result is null when there are no parts or the first
    // entry is null.
    if (const auto* complex = dynamic_cast<const ai::ComplexPhysicObj*>(object)) {
        const ai::ComplexPhysicObj::Parts& parts = complex->GetParts();
        return parts.empty() || !parts.begin()->second ? nullptr : parts.begin()->second->GetNode();
    }
    const auto* body = dynamic_cast<const ai::PhysicBody*>(object);
    return body ? body->GetNode() : nullptr;
}

ai::Vehicle* CreateVehicleToSell(int prototypeId)
{
    if (prototypeId == -1 || !ai::theObjects)
        return nullptr;
    // Creation returns an id, so the object is fetched again through the container and cast; an id
    // that leads to no Vehicle gives null.
    const ai::ObjId id = ai::theObjects->CreateNewObject(prototypeId, kVehicleToSell, ai::INVALID_ID, -1);
    return dynamic_cast<ai::Vehicle*>(ObjectOf(id));
}

bool RemoveVehicle(int vehicleId)
{
    // An id of -1 means there is nothing to remove and counts as success, while any other id that
    // is not a vehicle reports false.
    if (vehicleId == -1)
        return true;
    auto* vehicle = dynamic_cast<ai::Vehicle*>(ObjectOf(vehicleId));
    if (!vehicle)
        return false;
    vehicle->Remove();
    return true;
}

CStr GetCabinOrBasketSlot(int resourceId)
{
    // The slot names also serve as resource type names here, so one constant is both the ancestor
    // tested and the slot returned. Other resources give an empty string.
    if (DerivesFrom(resourceId, ai::kSlotCabin))
        return ai::kSlotCabin;
    if (DerivesFrom(resourceId, ai::kSlotBasket))
        return ai::kSlotBasket;
    return CStr();
}

// Takes a slot name, not a resource id: the name is first turned into the id of the part resource,
// which is then tested against GUN.
bool IsGunResource(const CStr& slot)
{
    ai::IResourceTypes* resources = Resources();
    return resources && DerivesFrom(resources->GetPartResourceId(slot.c_str()), "GUN");
}

bool IsBossResource(const ai::Obj* object)
{
    return object && DerivesFrom(ResourceTypeOf(*object), "BOSS");
}

// Decides whether a gadget's modification affects this property of this object. The object itself
// resolves the property name, so one it does not map to propertyId never matches.
bool ModificationApplies(int propertyId, const ai::Obj* object, const ai::GadgetModification& modification)
{
    if (!object || object->GetPropertyId(modification.m_propertyName.c_str()) != propertyId)
        return false;
    switch (modification.m_targetKind) {
    case ai::GadgetModification::TARGET_VEHICLE:
        return dynamic_cast<const ai::Vehicle*>(object) != nullptr;
    case ai::GadgetModification::TARGET_RESOURCE_TYPE: {
        ai::IResourceTypes* resources = Resources();
        // A modification for a resource type also reaches the types below it.
        return resources && resources->IsKindOf(ResourceTypeOf(*object), modification.m_resourceType);
    }
    case ai::GadgetModification::TARGET_FIRING_TYPE: {
        const auto* part = dynamic_cast<const ai::VehiclePart*>(object);
        // The class test is needed because GunGetFiringType gives FT_UNKNOWN for other parts,
        // which would match a modification that holds that same value.
        const bool gun = dynamic_cast<const ai::Gun*>(object) || dynamic_cast<const ai::CompoundGun*>(object);
        return gun && GunGetFiringType(part) == modification.m_firingType;
    }
    default:
        return false;
    }
}

// Lists the objects whose values make up a vehicle property, replacing the previous contents.
// GetVehiclePropertyWithoutGadgets adds up their values, so each carrier listed here enters the
// sum.
void GetPropertyCarriers(int propertyId, ai::Vehicle* vehicle, std::vector<ai::Obj*>& carriers)
{
    carriers.clear();
    if (!vehicle)
        return;
    // Vehicles may lack a chassis, cabin or basket, so null carriers are left out.
    const auto add = [&carriers](ai::Obj* carrier) {
        if (carrier)
            carriers.push_back(carrier);
    };
    switch (propertyId) {
    case 10: case 11: case 27: case 28:
        add(vehicle->GetChassis());
        break;
    // Both parts contribute: a cabin value of 30 and a basket value of 20 count as 50, and with
    // only one mounted its value stands alone.
    case 20: case 21:
        add(vehicle->GetCabin());
        add(vehicle->GetBasket());
        break;
    case 23: case 24: case 26:
        add(vehicle->GetCabin());
        break;
    case 13:
        add(vehicle);
        break;
    // An unlisted property has no carriers, which makes GetVehiclePropertyWithoutGadgets return
    // false.
    default:
        break;
    }
}

int GetObjectPrice(int objectId)
{
    const ai::Obj* object = ObjectOf(objectId);
    // An object that does not exist is priced -1, which tells it apart from one that costs 0.
    return object ? object->GetSchwarzScaled(nullptr) : -1;
}

int GetPrototypePrice(int prototypeId)
{
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    const ai::PrototypeInfo* prototype =
        prototypes && prototypeId >= 0 ? prototypes->GetPrototypeInfo(prototypeId) : nullptr;
    return prototype ? prototype->GetPrice() : -1;
}

int GetObjectHalfPrice(int objectId)
{
    // The floor in HalfPrice also applies to the -1 of a missing object, so the result is never
    // below 1.
    return HalfPrice(GetObjectPrice(objectId));
}

int GetPrototypeHalfPrice(int prototypeId)
{
    return HalfPrice(GetPrototypePrice(prototypeId));
}

int GetRelationToPlayer(int objectId)
{
    const ai::Obj* object = ObjectOf(objectId);
    const ai::Vehicle* vehicle = GetPlayerVehicle();
    // The relation is taken between the two belong values, with the object's first and the
    // player's second.
    return object && vehicle ? ai::GetRelationBetween(object->GetBelong(), vehicle->GetBelong()) : kNoRelation;
}

int MapQuestCompleteStatus(int state)
{
    // States 0 and 1 keep their number and everything else, negative values included, becomes 2.
    return state == 0 || state == 1 ? state : 2;
}

int MapQuestLogStatus(int state)
{
    // State 1 becomes 0, states 2 to 4 become 1, and the rest, such as 0 or 5, become 2.
    if (state == 1)
        return 0;
    return state >= 2 && state <= 4 ? 1 : 2;
}

int MapDynamicQuestState(int state)
{
    // States 1, 2 and 3 shift down to 0, 1 and 2; anything else, 0 included, shares the last
    // value, 3.
    return state >= 1 && state <= 3 ? state - 1 : 3;
}
