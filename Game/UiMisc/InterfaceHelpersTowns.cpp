// The towns' trade buildings and prices as the interface shows them.
#include "Game/UiMisc/InterfaceHelpers.h"

#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Bar.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Workshop.h"

namespace {

// The codes are negative and share the return value with the prices, so a caller must test for
// them before using a result as money. kNotTradedHere comes from the buying functions, kNoWorkshop
// from the selling ones, and kBadId from both.
constexpr int kBadId = -1, kNotTradedHere = -3, kNoWorkshop = -2;

// Gives null for a negative id, a missing container or an object that is no town.
ai::Town* TownOf(int townId)
{
    return ai::theObjects && townId >= 0 ? dynamic_cast<ai::Town*>(ai::theObjects->GetEntityByObjId(townId)) : nullptr;
}

ai::Obj* TradedObjectOf(int objectId)
{
    return ai::theObjects && objectId >= 0 ? ai::theObjects->GetEntityByObjId(objectId) : nullptr;
}

// Only the first building of the type is looked at; when that one is no Workshop the result is
// null, even if a later building would do.
ai::Workshop* FirstWorkshopOfType(const ai::Town* town, int type)
{
    if (!town)
        return nullptr;
    const tkx::Vector<ai::Building*> buildings = town->GetBuildingsOfType(type);
    return buildings.empty() ? nullptr : dynamic_cast<ai::Workshop*>(buildings.front());
}

// Unlike FirstWorkshopOfType this walks through all the bars, since the first may differ from the
// wanted one in having a barman.
ai::Bar* FirstBar(const ai::Town* town, bool withBarman)
{
    if (!town)
        return nullptr;
    for (ai::Building* building : town->GetBuildingsOfType(ai::BT_BAR))
        if (auto* bar = dynamic_cast<ai::Bar*>(building); bar && bar->WithBarman() == withBarman)
            return bar;
    return nullptr;
}

}  // namespace

ai::Workshop* GetTownShop(const ai::Town* town) { return FirstWorkshopOfType(town, ai::BT_SHOP); }

ai::Workshop* GetTownWorkshop(const ai::Town* town) { return FirstWorkshopOfType(town, ai::BT_WORKSHOP); }

ai::Bar* GetTownBarWithBarman(const ai::Town* town) { return FirstBar(town, true); }

ai::Bar* GetTownBarWithoutBarman(const ai::Town* town) { return FirstBar(town, false); }

// The repository alone is not enough: it must hold an article for the prototype, and that article
// must be offered at present. A bad town or prototype id ends as false through the chain of nulls.
bool IsArticleOnSale(int townId, int prototypeId)
{
    const ai::Town* town = TownOf(townId);
    ai::Workshop* workshop = town && prototypeId >= 0 ? town->GetRepositoryForPrototype(prototypeId) : nullptr;
    const ai::Article* article = workshop ? workshop->GetArticle(prototypeId) : nullptr;
    return article && article->IsOffered();
}

// The prototype comes first here, while GetTownSellPrice takes the town first. Both are plain
// ints, so swapped arguments compile without complaint.
int GetTownBuyPrice(int prototypeId, int townId)
{
    const ai::Town* town = TownOf(townId);
    if (!town || prototypeId < 0)
        return kBadId;
    ai::Workshop* workshop = town->GetRepositoryForPrototype(prototypeId);
    // Buying needs the article to be on offer, whereas GetTownSellPrice asks only for a
    // repository. The same goods can therefore have a sell price and still give kNotTradedHere
    // here.
    if (!workshop || !IsArticleOnSale(townId, prototypeId))
        return kNotTradedHere;
    return workshop->GetArticleBuyPrice(prototypeId);
}

int GetTownSellPrice(int townId, int prototypeId)
{
    const ai::Town* town = TownOf(townId);
    if (!town || prototypeId < 0)
        return kBadId;
    ai::Workshop* workshop = town->GetRepositoryForPrototype(prototypeId);
    return workshop ? workshop->GetArticleSellPrice(prototypeId) : kNoWorkshop;
}

// The price is asked for this particular object, not for its prototype, and no check is made that
// an article is on offer.
int GetTownObjectBuyPrice(int townId, int objectId)
{
    const ai::Town* town = TownOf(townId);
    const ai::Obj* object = TradedObjectOf(objectId);
    if (!town || !object)
        return kBadId;
    ai::Workshop* workshop = town->GetRepositoryForObject(object);
    return workshop ? workshop->GetBuyPrice(object) : kNotTradedHere;
}

int GetTownObjectSellPrice(int townId, int objectId)
{
    const ai::Town* town = TownOf(townId);
    const ai::Obj* object = TradedObjectOf(objectId);
    if (!town || !object)
        return kBadId;
    ai::Workshop* workshop = town->GetRepositoryForObject(object);
    return workshop ? workshop->GetSellPrice(object) : kNoWorkshop;
}

bool GetTownGoodsPrices(const ai::Town* town, TownGoodsPrices& prices)
{
    // Cleared before the checks, so a false result leaves an empty table and not the prices of the
    // town shown before.
    prices.clear();
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    ai::IResourceTypes* resources = ai::GetObjServices().resourceTypes;
    // The town must have a shop, though the prices themselves come from whichever repository
    // handles each prototype.
    if (!town || !GetTownShop(town) || !prototypes || !resources)
        return false;
    tkx::Vector<int32_t> ids;
    prototypes->GetPrototypeIdsByResourceType(resources->GetResourceId("GOODS"), ids);
    // Each pair holds the buy price first and the sell price second. Goods the town doesn't trade
    // are entered too, with the negative codes in place of prices.
    for (int id : ids)
        prices.emplace(id, std::make_pair(GetTownBuyPrice(id, town->GetId()), GetTownSellPrice(town->GetId(), id)));
    return true;
}
