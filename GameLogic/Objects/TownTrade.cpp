// Town: its price coefficients, the one-time stocking of its buildings, which building trades
// what, and the shop's adjustments to the local player's perks.
#include "Core/Random.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/TownPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Objects/Workshop.h"
#include "GameLogic/Perks/PerkProps.h"
#include "platform/Truncate.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

// What the shop trades. TraderOf tests this table before the workshop's, so a class matching both
// would go to the shop.
const tkx::Class* const kShopClasses[] = {Ware::StaticClass(), Gadget::StaticClass(), Gun::StaticClass(),
                                          CompoundGun::StaticClass()};
const tkx::Class* const kWorkshopClasses[] = {Cabin::StaticClass(), Basket::StaticClass(), Vehicle::StaticClass(),
                                              Chassis::StaticClass()};

// The array is taken by reference with its length of four, so a table that grows or shrinks won't
// compile until this is changed too.
template <typename IsKind>
bool IsAnyOf(const tkx::Class* const (&classes)[4], IsKind isKind)
{
    return std::any_of(std::begin(classes), std::end(classes), isKind);
}

// The shop for the shop's classes, the workshop for the workshop's, by the kind test of a
// prototype or an object.
template <typename IsKind>
Workshop* TraderOf(const Town& town, IsKind isKind)
{
    // The first matching table decides: if the town has no shop, the cast of null gives null and
    // the workshop is not tried instead.
    if (IsAnyOf(kShopClasses, isKind))
        return dynamic_cast<Workshop*>(town.GetShop());
    if (IsAnyOf(kWorkshopClasses, isKind))
        return dynamic_cast<Workshop*>(town.GetWorkshop());
    return nullptr;
}

// Null without a service, without a player, or if the object is no Player; the callers then use
// neutral values.
const PerkValues* LocalPlayerPerks()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    auto* player = dynamic_cast<Player*>(services.localPlayer ? services.localPlayer() : nullptr);
    return player ? &player->GetPerks().GetValues() : nullptr;
}

// Returns -1 if there is no resource table, a value IsOfResource treats as matching nothing.
int ResourceId(const char* name)
{
    IResourceTypes* resources = GetObjServices().resourceTypes;
    return resources ? resources->GetResourceId(name) : -1;
}

bool IsOfResource(const Obj* obj, int ancestor)
{
    IResourceTypes* resources = GetObjServices().resourceTypes;
    const PrototypeInfo* prototype = obj->GetPrototypeInfo();
    return resources && prototype && ancestor != -1 && resources->IsKindOf(prototype->GetResourceType(), ancestor);
}

}  // namespace

// Gives each listed resource a price factor drawn evenly from its coefficient plus or minus the
// dispersion in percent. A coefficient of 2 with dispersion 10 gives 0.9 * 2 = 1.8 at the lowest
// draw and about 1.1 * 2 = 2.2 at the highest.
void Town::RollResourceCoeffs()
{
    // Cleared before the prototype check, so a town without a prototype prices everything at 1.
    m_resourceCoeffs.clear();
    const TownPrototypeInfo* prototype = GetTownPrototype();
    if (!prototype)
        return;
    for (const auto& [id, range] : prototype->GetResourceCoeffs()) {
        const float spread = range.dispersion * 0.01f;
        const float draw = float(tkx::Rand()) * 3.0518509e-05f;
        m_resourceCoeffs[id] = (draw * ((1.0f + spread) - (1.0f - spread)) + (1.0f - spread)) * range.coeff;
    }
}

// The factor for the object's resource type, or 1 where nothing applies. The first entry that is
// the type or an ancestor of it wins, so with both a type and its ancestor listed the order of
// m_resourceCoeffs decides.
float Town::GetResourceCoeff(const Obj* obj) const
{
    if (!obj)
        return 1.0f;
    const PrototypeInfo* prototype = obj->GetPrototypeInfo();
    IResourceTypes* resources = GetObjServices().resourceTypes;
    if (!prototype || !resources)
        return 1.0f;
    for (const auto& [id, coeff] : m_resourceCoeffs) {
        if (resources->IsKindOf(prototype->GetResourceType(), id))
            return coeff;
    }
    return 1.0f;
}

// Stocks the buildings once, in steps that build on each other: the prototype's articles, then all
// goods, then the price factors, then generated guns and affixes.
void Town::InitializeWorkshops()
{
    if (!m_shouldInitializeWorkshops)
        return;
    // Dropped before the work, so a town without a prototype is not tried again either.
    m_shouldInitializeWorkshops = false;
    const TownPrototypeInfo* prototype = GetTownPrototype();
    if (!prototype)
        return;
    // An article goes to the building that trades its class; one that no building of this town
    // trades is passed over.
    for (const Article& article : prototype->GetArticles()) {
        if (Workshop* building = GetRepositoryForPrototype(article.GetPrototypeId()))
            building->AddArticle(article);
    }
    // Covers goods that the town's prototype doesn't list, after the listed articles have been
    // added.
    if (const PrototypeManager* prototypes = GetPrototypeManager()) {
        tkx::Vector<int32_t> goods;
        prototypes->GetPrototypeIdsByResourceType(ResourceId("GOODS"), goods);
        for (int32_t id : goods) {
            if (Workshop* building = GetRepositoryForPrototype(id))
                building->EnsureArticle(id);
        }
    }
    // Takes in all shops and workshops, while the articles above went only to the first building
    // of each type.
    tkx::Vector<Building*> buildings = GetBuildingsOfType(BT_SHOP);
    for (Building* building : GetBuildingsOfType(BT_WORKSHOP))
        buildings.push_back(building);
    RollResourceCoeffs();
    for (Building* building : buildings) {
        auto* workshop = dynamic_cast<Workshop*>(building);
        if (!workshop)
            continue;
        // An id of -1 means that the prototype names no generator, and the step is skipped. The
        // guns are filled in before the gun affixes are applied to the same repository.
        if (prototype->GetGunGenerator() != -1)
            workshop->FillGunsAndGadgets(prototype->GetGunGenerator(), prototype->GetDesiredGunsInWorkshop());
        if (prototype->GetGunAffixGenerator() != -1)
            workshop->ApplyGeneratorToRepository(RT_GUNS_AND_GADGETS, prototype->GetGunAffixGenerator(),
                                                 prototype->GetGunAffixesCount(), ResourceId("GUN"));
        if (prototype->GetCabinsAndBasketsAffixGenerator() != -1)
            workshop->ApplyGeneratorToRepository(RT_CABINS_AND_BASKETS, prototype->GetCabinsAndBasketsAffixGenerator(),
                                                 prototype->GetCabinsAndBasketsAffixesCount(),
                                                 ResourceId("VEHICLE_PART"));
    }
}

// Finds the trading building from a prototype alone, before any object exists; null for an unknown
// id or a class that isn't traded.
Workshop* Town::GetRepositoryForPrototype(int prototypeId) const
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(prototypeId) : nullptr;
    if (!prototype)
        return nullptr;
    return TraderOf(*this, [prototype](const tkx::Class* cl) { return prototype->IsKindOf(cl); });
}

// The same choice as GetRepositoryForPrototype, but by the class of a living object.
Workshop* Town::GetRepositoryForObject(const Obj* obj) const
{
    if (!obj)
        return nullptr;
    return TraderOf(*this, [obj](const tkx::Class* cl) { return obj->IsKindOf(cl); });
}

// Keeps the order of m_buildings, on which GetShop and GetWorkshop rely when they take the first
// entry.
tkx::Vector<Building*> Town::GetBuildingsOfType(int type) const
{
    tkx::Vector<Building*> buildings;
    for (Building* building : m_buildings) {
        if (building->GetBuildingType() == type)
            buildings.push_back(building);
    }
    return buildings;
}

Building* Town::GetShop() const
{
    const tkx::Vector<Building*> shops = GetBuildingsOfType(BT_SHOP);
    return shops.empty() ? nullptr : shops.front();
}

Building* Town::GetWorkshop() const
{
    const tkx::Vector<Building*> workshops = GetBuildingsOfType(BT_WORKSHOP);
    return workshops.empty() ? nullptr : workshops.front();
}

// Removes weapon or car gadgets from the repository until their numbers fit the ratio of the
// player's perks. Only the kind that is over its share is cut; nothing is ever added.
void Town::BalanceGadgets(GeomRepository* repository)
{
    if (!repository)
        return;
    const int weaponGadgets = ResourceId("GADGET_WEAPON");
    const int carGadgets = ResourceId("GADGET_COMMON");
    const PerkValues* perks = LocalPlayerPerks();
    float ratio = perks ? perks->weaponToCarGadgetsRatio : 1.0f;
    // NaN or infinity would spoil the counts below; 1 leaves the stock as it is.
    if (!std::isfinite(ratio))
        ratio = 1.0f;
    // Ids are collected first, as removing items during the walk by index could skip some. Items
    // that are neither kind of gadget are left alone.
    tkx::Vector<ObjId> weapons;
    tkx::Vector<ObjId> cars;
    for (int i = 0; i < repository->GetItemsCount(); ++i) {
        const ObjId id = repository->GetItem(i).GetObjectId();
        const Obj* obj = theObjects && id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
        if (!obj)
            continue;
        if (IsOfResource(obj, weaponGadgets))
            weapons.push_back(obj->GetId());
        else if (IsOfResource(obj, carGadgets))
            cars.push_back(obj->GetId());
    }
    tkx::Vector<ObjId>* cut = nullptr;
    int keep = 0;
    // Ratios from 0.99 to 1.01 count as even and cut nothing.
    if (ratio < 0.99f) {
        cut = &weapons;
        // With 10 car gadgets and a ratio of 0.5, 5 weapon gadgets stay. The added 0.001 keeps a
        // product such as 2.9999 from being cut to 2, and at least one gadget stays.
        keep = std::max(1, platform::TruncateToInt(double(cars.size()) * ratio + 0.001));
    } else if (ratio > 1.01f) {
        cut = &cars;
        // The reverse case: with 6 weapon gadgets and a ratio of 2, 3 car gadgets stay.
        keep = std::max(1, platform::TruncateToInt(double(weapons.size()) * (1.0 / ratio) + 0.001));
    }
    if (!cut)
        return;
    // Zero or negative if there are no more than wanted, and then the loop doesn't run.
    const int count = int(cut->size()) - keep;
    for (int i = 0; i < count; ++i) {
        Obj* obj = theObjects ? theObjects->GetEntityByObjId((*cut)[i]) : nullptr;
        // The object leaves the repository before it is removed itself, so the repository isn't
        // left holding a removed object.
        repository->RemoveObject((*cut)[i]);
        if (obj)
            obj->Remove();
    }
}

// Withdraws up to decreaseGoods of the shop's exported articles from the offer, but leaves at
// least one.
void Town::DecreaseGoods(Workshop* shop)
{
    if (!shop)
        return;
    const PerkValues* perks = LocalPlayerPerks();
    const int decrease = perks ? perks->decreaseGoods : 0;
    if (decrease < 1)
        return;
    tkx::Vector<int32_t> ids;
    for (const auto& [id, article] : shop->GetArticles())
        ids.push_back(id);
    // Every article first returns to its export state, so repeated calls start from the full offer
    // and the decrease doesn't add up.
    int exported = 0;
    for (int32_t id : ids) {
        Article* article = shop->GetArticle(id);
        article->SetOffered(article->GetExport());
        exported += article->GetExport() ? 1 : 0;
    }
    if (exported < 2)
        return;
    // With 5 exported articles and a decrease of 10, 4 are withdrawn and 1 stays.
    int left = std::min(exported - 1, decrease);
    // Goes from the last article towards the front and stops short of the first. Two exported
    // articles mean at least two ids, so the size minus one can't wrap around.
    for (size_t i = ids.size() - 1; i > 0 && left > 0; --i) {
        Article* article = shop->GetArticle(ids[i]);
        if (article->IsOffered()) {
            article->SetOffered(false);
            --left;
        }
    }
}

}  // namespace ai
