// A Workshop is a town's trading house: a building (Building.h) that holds the objects on offer
// in up to four grid inventories, one per repository type ("Goods", "CabinsAndBaskets",
// "Vehicles", "GunsAndGadgets"), and the town's articles (Article.h), one per prototype id. A
// "Shop" building sells wares, gadgets and guns; a "Workshop" building cabins, baskets and
// vehicles. Both are objects of this class.
//
// The town stocks it once (AddArticle, EnsureArticle, FillGunsAndGadgets and
// ApplyGeneratorToRepository); from then on Update lets the article stocks drift every frame.
// Prices: an object whose prototype has an article trades at the article's prices (a sale times
// the durability left); one without is bought at its scaled value (guns times the local player's
// "WeaponCost" perk) and sold at half of it. Object values are scaled by the town's coefficient
// through the workshop's price coefficient provider; a workshop whose parent is no town prices
// with 1. The trade operations change the repositories and the stocks; they move no money: the
// caller takes or pays the price it asked for.
//
// As data (WorkshopData.cpp): the level data hold one child element per repository, named by its
// type; the saved game adds the articles and "OriginalObjectsInRepository", the ids of the
// objects the repositories held when the level was read. Leaving the level drops every other
// object (RemoveNonInitialObjects), so a return shows the level's own stock. Scripts reach the
// repositories by "GetRepositoryByType" and "GetRepositoryByTypename".
#pragma once
#include "Core/ref_ptr.h"
#include "GameLogic/Objects/Article.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Building.h"

#include <memory>

namespace ai {

class GeomRepository;
class Workshop;

enum RepositoryType : int {
    RT_GOODS,
    RT_CABINS_AND_BASKETS,
    RT_VEHICLES,
    RT_GUNS_AND_GADGETS,
    RT_INVALID,
};

class WorkshopPrototypeInfo : public BuildingPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

// The price modifier of the workshop's scaled prices: its town's coefficient of the object.
class WorkshopPriceCoefficientProvider : public PriceCoeffProvider {
public:
    explicit WorkshopPriceCoefficientProvider(const Workshop* workshop) : m_workshop(workshop) {}
    virtual ~WorkshopPriceCoefficientProvider() = default;
    float GetPriceCoeff(const Obj* obj) const override;

private:
    const Workshop* m_workshop;
};

class Workshop : public Building {
public:
    using Repositories = tkx::Map<int, ref_ptr<GeomRepository>>;
    using Articles = tkx::Map<int32_t, Article>;

    explicit Workshop(const WorkshopPrototypeInfo* prototype);
    ~Workshop() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    // Building's, then the drift of every article in ascending prototype id.
    void Update(float dt, int updateKind) override;

    // Persistence (WorkshopData.cpp).
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Lookups.
    GeomRepository* GetRepository(int type) const;
    GeomRepository* GetRepositoryByTypeName(const char* name) const;
    // 0 to 3, or RT_INVALID after the info line "Invalid workshop repository type name: '…'".
    static int GetRepositoryType(const char* name);
    // Empty outside 0 to 3.
    static CStr GetRepositoryTypeName(int type);
    // "GUN" and "GADGET" kinds go to GunsAndGadgets, "GOODS" to Goods, "VEHICLE_PART" to
    // CabinsAndBaskets, "VEHICLE" to Vehicles; RT_INVALID for the rest.
    static int GetRepositoryTypeForResource(int resourceType);
    const Articles& GetArticles() const { return m_articles; }
    Article* GetArticle(int prototypeId);
    bool HasArticle(int prototypeId) const { return m_articles.count(prototypeId) != 0; }
    // 0 without an article.
    uint32_t GetArticleAmount(int prototypeId) const;
    // In ascending prototype id.
    void CollectArticles(tkx::Vector<Article>& articles) const;
    const tkx::Vector<int32_t>& GetInitialObjectIds() const { return m_initialObjectIds; }

    // Stocking by the town.
    // A copy of the article, unless one of its prototype exists (that one stays).
    void AddArticle(const Article& article);
    // A default article of the prototype when it has none.
    void EnsureArticle(int prototypeId);
    // The repository objects generator of that prototype fills GunsAndGadgets up to the count.
    void FillGunsAndGadgets(int generatorPrototypeId, uint32_t desiredCount);
    // The affix generator of that prototype on every object of the resource type in the
    // repository of that type.
    void ApplyGeneratorToRepository(int type, int generatorPrototypeId, uint32_t maxAffixes, int resourceType);

    // Prices (WorkshopPrices.cpp).
    float GetPriceCoefficient(const Obj* obj) const;
    // The article's prices, made first when the prototype has none.
    int GetArticleBuyPrice(int prototypeId);
    int GetArticleSellPrice(int prototypeId);
    // What the player pays for the object, and gets for it.
    int GetBuyPrice(const Obj* obj);
    int GetSellPrice(const Obj* obj);
    int GetPriceWithoutArticle(const Obj* obj) const;
    int GetHalfScaledPrice(const Obj* obj) const;
    // -1 for no object.
    int GetObjectArticleBuyPrice(const Obj* obj);
    int GetObjectArticleSellPrice(const Obj* obj);
    // The missing durability of the part (or of every part of a vehicle) times its repair
    // coefficient, the town's coefficient and the local player's "RepairCost" perk.
    int GetRepairPrice(const Obj* obj) const;
    // One unit of the local player's vehicle's health; -1 without a player or vehicle.
    float GetHealthUnitPrice() const;
    const PriceCoeffProvider* GetPriceCoefficientProvider() const { return m_priceCoefficientProvider.get(); }

    // Trade (WorkshopTrade.cpp); each gives whether it was done.
    // The player takes the object: a unit of its article, or the object out of its repository.
    bool BuyObject(Obj* obj);
    // The player hands the object over: a unit onto its article, or the object into its
    // repository.
    bool SellObject(Obj* obj);
    bool AddObject(Obj* obj);
    // Counts the unit in the level's "Wares" statistic, found or not.
    bool RemoveObject(Obj* obj);
    // False, changing nothing, with fewer units in stock than asked.
    bool TakeArticleUnits(int prototypeId, uint32_t count);
    bool AddArticleUnit(ObjId objectId);
    // Removes from the world every object of the repositories that the level data did not hold,
    // then forgets the initial ids (so a second call removes everything).
    void RemoveNonInitialObjects();
    // RemoveNonInitialObjects of an object that is a workshop: the level's hook as the player
    // leaves it.
    static void DiscardGoods(Obj* workshop);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // An empty repository of the ground repository size.
    static ref_ptr<GeomRepository> NewRepository();
    void RebuildInitialObjectIds();
    // The statistic "Wares" + the level's name of this level gains the count.
    static void CountWares(int count);

    Repositories m_repositories;
    Articles m_articles;
    std::unique_ptr<WorkshopPriceCoefficientProvider> m_priceCoefficientProvider;
    tkx::Vector<int32_t> m_initialObjectIds;
};

}  // namespace ai
