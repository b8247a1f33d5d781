/*
 * Builds price-sorted lists of vehicle parts and guns once, then serves them by lookup and budget
 * picks. Init walks the prototypes: BuildVehicleEntries files cabins, baskets and gun slots under
 * the vehicle's prototype id, and BuildGunLists files guns under their resource type. Both filter
 * and sort through MakePriceList, and the picks in PriceList depend on that ascending order. The
 * pointers handed out by the Find methods point into the cache's own maps, so they last no longer
 * than the cache.
 */
#include "GameLogic/VehicleGeneratorInfoCache.h"

#include "Core/Random.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

#include <algorithm>

namespace ai {

namespace {

// Not owned here: SetVehicleGeneratorInfoCache only swaps the pointer and deletes nothing, so
// whoever made the cache must set null when deleting it.
VehicleGeneratorInfoCache* g_cache = nullptr;

constexpr const char* kCabinSlot = "CABIN";
constexpr const char* kBasketSlot = "BASKET";
// The picks at random choose among this many of the dearest affordable items.
constexpr int kRandomPickWidth = 4;

bool UsableInGeneration(const PrototypeInfo* prototype)
{
    // The cast gives null for a null prototype as well as for one that is no vehicle part, so both
    // are refused. MakePriceList relies on this before it reads the price.
    const auto* part = dynamic_cast<const VehiclePartPrototypeInfo*>(prototype);
    return part && part->CanBeUsedInAutogenerating();
}

PriceList MakePriceList(const PrototypeManager& prototypes, const tkx::Vector<int32_t>& ids)
{
    PriceList list;
    for (int32_t id : ids) {
        const PrototypeInfo* prototype = prototypes.GetPrototypeInfo(id);
        // Prices are kept unsigned, so a negative one is raised to 0 first; converted directly, -1
        // would become the dearest item of the list.
        if (UsableInGeneration(prototype))
            list.Add(id, uint32_t(std::max(prototype->GetPrice(), 0)));
    }
    list.Sort();
    return list;
}

PriceList CollectSlotPriceList(const PrototypeManager& prototypes, const ComplexPhysicObjPartDescription* root,
                               const char* slot)
{
    // A vehicle without a main part or without this slot simply gets an empty list, for which the
    // picks return -1.
    const ComplexPhysicObjPartDescription* description = root ? root->FindByName(CStr(slot)) : nullptr;
    if (!description)
        return {};
    tkx::Vector<int32_t> ids;
    prototypes.GetPrototypeIdsByResourceType(description->GetPartResourceType(), ids);
    return MakePriceList(prototypes, ids);
}

bool IsRootVehicle(const PrototypeInfo* prototype)
{
    return prototype && prototype->IsAbstract() && prototype->GetParentId() == -1;
}

}  // namespace

void PriceList::Sort()
{
    // The stable sort keeps items of equal price in the order they were added, which makes the
    // choice among them repeatable.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const PriceListItem& a, const PriceListItem& b) { return a.price < b.price; });
}

int32_t PriceList::PickBestAffordable(float budget) const
{
    if (m_items.empty())
        return -1;
    size_t affordable = 0;
    // The comparison is strict: with prices 100, 200 and 300, a budget of 200 stops at the second
    // item and picks the one for 100. The scan may stop at the first item too dear only because
    // the list is sorted.
    while (affordable < m_items.size() && budget > float(m_items[affordable].price))
        ++affordable;
    return m_items[affordable > 0 ? affordable - 1 : 0].prototypeId;
}

int32_t PriceList::PickRandomAffordable(float budget) const
{
    if (m_items.empty())
        return -1;
    // The cheapest item always counts as affordable.
    int end = 1;
    while (end < int(m_items.size()) && budget > float(m_items[size_t(end)].price))
        ++end;
    // The window is the last four affordable items, or fewer near the start. With prices 10, 20,
    // 30, 40, 50, 60 and a budget of 55, end is 5 and first is 1, so the pick falls on 20 to 50.
    // As end is at least 1, the window is never empty and the modulo never divides by zero.
    const int first = std::max(end - kRandomPickWidth, 0);
    return m_items[size_t(first + tkx::Rand() % (end - first))].prototypeId;
}

void VehicleGeneratorInfoCache::Init()
{
    if (m_built)
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    IResourceTypes* types = GetObjServices().resourceTypes;
    if (prototypes && types) {
        BuildVehicleEntries(*prototypes, *types);
        BuildGunLists(*prototypes, *types);
    }
    // Set even when the prototypes or resource types were absent: the lists then stay empty and
    // later calls do nothing, so Init must run after both exist.
    m_built = true;
}

void VehicleGeneratorInfoCache::BuildVehicleEntries(const PrototypeManager& prototypes, IResourceTypes& types)
{
    tkx::Vector<int32_t> vehicles;
    prototypes.GetPrototypeIdsByResourceType(types.GetResourceId("VEHICLE"), vehicles);
    const int gunType = types.GetResourceId("GUN");
    for (int32_t id : vehicles) {
        const auto* vehicle = dynamic_cast<const ComplexPhysicObjPrototypeInfo*>(prototypes.GetPrototypeInfo(id));
        // A failed cast leaves a null vehicle, which IsRootVehicle rejects before anything reads
        // it.
        if (!IsRootVehicle(vehicle) || m_vehicles.count(id))
            continue;
        const ComplexPhysicObjPartDescription* root = vehicle->GetMainPartDescription();
        VehiclePartsEntry entry;
        entry.cabins = CollectSlotPriceList(prototypes, root, kCabinSlot);
        entry.baskets = CollectSlotPriceList(prototypes, root, kBasketSlot);
        for (const CStr& slot : vehicle->GetSlotNames()) {
            const ComplexPhysicObjPartDescription* description = root ? root->FindByName(slot) : nullptr;
            // A slot without a description gets -1, and a type with no registered resource type is
            // skipped before IsKindOf is asked.
            const int type = description ? description->GetPartResourceType() : -1;
            if (types.GetResourceType(type) && types.IsKindOf(type, gunType))
                entry.gunSlots.push_back(slot);
        }
        m_vehicles.emplace(id, std::move(entry));
    }
}

void VehicleGeneratorInfoCache::BuildGunLists(const PrototypeManager& prototypes, IResourceTypes& types)
{
    tkx::Vector<int32_t> gunTypes;
    types.GetKindsOf(types.GetResourceId("GUN"), gunTypes);
    tkx::Vector<int32_t> ids;
    for (int32_t type : gunTypes) {
        prototypes.GetPrototypeIdsByResourceType(type, ids);
        // A kind without usable guns still gets an entry, so FindGunList returns an empty list for
        // it, not null.
        m_gunLists.emplace(type, MakePriceList(prototypes, ids));
    }
}

const VehiclePartsEntry* VehicleGeneratorInfoCache::FindVehicleEntry(int prototypeId) const
{
    const auto entry = m_vehicles.find(prototypeId);
    return entry == m_vehicles.end() ? nullptr : &entry->second;
}

const PriceList* VehicleGeneratorInfoCache::FindGunList(int resourceType) const
{
    const auto entry = m_gunLists.find(resourceType);
    return entry == m_gunLists.end() ? nullptr : &entry->second;
}

VehicleGeneratorInfoCache* GetVehicleGeneratorInfoCache()
{
    return g_cache;
}

void SetVehicleGeneratorInfoCache(VehicleGeneratorInfoCache* cache)
{
    g_cache = cache;
}

}  // namespace ai
