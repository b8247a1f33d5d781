// The parts a workshop can mount on the player's vehicle, and the vehicle's properties as they
// are without its gadgets.
#include "Game/UiMisc/InterfaceHelpers.h"

#include "Core/AIParam.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/Objects/GadgetModification.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Workshop.h"

namespace {

// The workshop's repositories: its goods, guns and gadgets, cabins and baskets, vehicles.
constexpr int kRepositoryTypes = 4;

ai::Obj* GadgetHelperObject(int id)
{
    return ai::theObjects && id >= 0 ? ai::theObjects->GetEntityByObjId(id) : nullptr;
}

}  // namespace

// Appends to ids without clearing it, and leaves it as it was when the resource is not
// VEHICLE_PART or a type below it, or when either id names no object of the needed class.
void GetMountablePartsInWorkshop(int resourceId, int workshopId, int vehicleId, std::vector<int>& ids)
{
    ai::IResourceTypes* resources = ai::GetObjServices().resourceTypes;
    const auto* workshop = dynamic_cast<const ai::Workshop*>(GadgetHelperObject(workshopId));
    if (!resources || !resources->IsKindOf(resourceId, resources->GetResourceId("VEHICLE_PART")) || !workshop ||
        !dynamic_cast<const ai::Vehicle*>(GadgetHelperObject(vehicleId)))
        return;
    // Items are first gathered from the repositories by resource type. CanMountOnVehicle then
    // keeps those that a slot of this vehicle can take, looking both objects up again by id.
    std::vector<int> candidates;
    for (int type = 0; type < kRepositoryTypes; ++type)
        if (const ai::GeomRepository* repository = workshop->GetRepository(type))
            CollectRepositoryItemsOfResource(*repository, resourceId, candidates);
    for (int id : candidates)
        if (CanMountOnVehicle(vehicleId, id))
            ids.push_back(id);
}

// Undoes the gadgets' effect by subtracting each modification from the current value. Without a
// vehicle the current value is returned unchanged. When the result is false, value is not written.
bool GetPropertyWithoutGadgets(int propertyId, ai::Obj* object, ai::Vehicle* vehicle, float& value)
{
    tkx::AIParam current, initial;
    if (!object || !object->GetPropertyByIndex(propertyId, current) ||
        !object->GetDefaultPropertyByIndex(propertyId, initial) || current.GetType() != tkx::AIPARAM_FLOAT ||
        initial.GetType() != tkx::AIPARAM_FLOAT)
        return false;
    value = current.AsFloat();
    if (!vehicle)
        return true;
    for (const auto& [slot, gadget] : vehicle->GetGadgets()) {
        const auto* prototype = gadget ? dynamic_cast<const ai::GadgetPrototypeInfo*>(gadget->GetPrototypeInfo()) : nullptr;
        if (!prototype)
            continue;
        // A percentage is a fraction of the default value, not of the current one, so the order of
        // the gadgets does not matter. With a default of 100 and a current value of 130, a percent
        // modification of 0.2 and a plain one of 10 give 130 - 20 - 10 = 100.
        for (const ai::GadgetModification& modification : prototype->GetModifications())
            if (ModificationApplies(propertyId, object, modification))
                value -= modification.m_mode == ai::GadgetModification::MODE_PERCENT
                             ? modification.m_value * initial.AsFloat()
                             : modification.m_value;
    }
    return true;
}

bool GetVehiclePropertyWithoutGadgets(int propertyId, ai::Vehicle* vehicle, float& value)
{
    std::vector<ai::Obj*> carriers;
    GetPropertyCarriers(propertyId, vehicle, carriers);
    value = 0;
    // Tells a real sum of 0 from a property that no carrier could supply; value is 0 in both
    // cases.
    bool found = false;
    for (ai::Obj* carrier : carriers) {
        float part = 0;
        if (GetPropertyWithoutGadgets(propertyId, carrier, vehicle, part)) {
            value += part;
            found = true;
        }
    }
    return found;
}
