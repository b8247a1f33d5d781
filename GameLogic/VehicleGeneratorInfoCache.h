// The vehicles generator's price lists (Objects/VehiclesGenerator.h). For every root vehicle
// prototype (of the resource type "VEHICLE" or a kind of it, Abstract, without a parent) the cache
// holds the cabins and baskets that fit its "CABIN" and "BASKET" slots and the names of its gun
// slots; for every kind of "GUN" the gun prototypes of that kind. Each list is sorted by price,
// equal prices in prototype order; parts whose prototype says CanBeUsedInAutogenerating "false"
// are in no list. The game logic makes the one cache in Init, builds it after the first level's
// prototypes (Init, which builds once; prototypes read later are not added) and deletes it in
// Done; generators reach it through GetVehicleGeneratorInfoCache. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "GameLogic/LevelManagers.h"

#include <cstdint>

namespace ai {

class IResourceTypes;
class PrototypeManager;

struct PriceListItem {
    int32_t prototypeId = -1;
    uint32_t price = 0;
};

class PriceList {
public:
    void Add(int32_t prototypeId, uint32_t price) { m_items.push_back({prototypeId, price}); }
    // Ascending by price; equal prices keep their order.
    void Sort();
    // The dearest item whose price is below the budget, the cheapest when none is; -1 when empty.
    int32_t PickBestAffordable(float budget) const;
    // One of the four dearest items whose price is below the budget, uniformly, the cheapest
    // standing in when none is; -1 when empty.
    int32_t PickRandomAffordable(float budget) const;

    const tkx::Vector<PriceListItem>& GetItems() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }

private:
    tkx::Vector<PriceListItem> m_items;
};

struct VehiclePartsEntry {
    PriceList cabins;
    PriceList baskets;
    // In the order of the prototype's slot names.
    tkx::Vector<CStr> gunSlots;
};

class VehicleGeneratorInfoCache final : public IGeneratorInfoCache, public tkx::KernelHeap {
public:
    // The lists from the current prototypes and resource types, the first time only.
    void Init() override;
    bool IsBuilt() const { return m_built; }

    // Null when the prototype is not a root vehicle prototype.
    const VehiclePartsEntry* FindVehicleEntry(int prototypeId) const;
    // Null when the resource type is not a kind of "GUN".
    const PriceList* FindGunList(int resourceType) const;

private:
    void BuildVehicleEntries(const PrototypeManager& prototypes, IResourceTypes& types);
    void BuildGunLists(const PrototypeManager& prototypes, IResourceTypes& types);

    bool m_built = false;
    tkx::Map<int32_t, VehiclePartsEntry> m_vehicles;
    tkx::Map<int32_t, PriceList> m_gunLists;
};

// The game logic's cache; null while there is none.
VehicleGeneratorInfoCache* GetVehicleGeneratorInfoCache();
void SetVehicleGeneratorInfoCache(VehicleGeneratorInfoCache* cache);

}  // namespace ai
