// Workshop: construction, the repository and article lookups, the town's stocking, the drift and
// the removal of what the level data did not hold.
#include "GameLogic/Objects/Workshop.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/AffixGenerator.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/RepositoryObjectsGenerator.h"
#include "GameLogic/Objects/WorkshopScriptMethods.h"

#include <algorithm>
#include <cstring>

namespace ai {

namespace {

// A name's index is its RepositoryType value, so the array keeps the enum's order and has one name
// for each value below RT_INVALID. The names are also the XML element names of the repositories,
// so a changed name no longer matches existing level data and saved games.
constexpr const char* kRepositoryTypeNames[] = {"Goods", "CabinsAndBaskets", "Vehicles", "GunsAndGadgets"};

// One routing rule: a resource kind by name, and the repository that takes it. Because the first
// match wins, a resource that is a kind of both VEHICLE_PART and VEHICLE goes to CabinsAndBaskets,
// and a GUN that is also a VEHICLE_PART goes to GunsAndGadgets. Reordering the rows changes where
// such resources go.
struct ResourceRepository {
    const char* resourceType;
    int repositoryType;
};
// Tested in this order: the first kin decides.
constexpr ResourceRepository kResourceRepositories[] = {
    {"GUN", RT_GUNS_AND_GADGETS},  {"GOODS", RT_GOODS},    {"GADGET", RT_GUNS_AND_GADGETS},
    {"VEHICLE_PART", RT_CABINS_AND_BASKETS}, {"VEHICLE", RT_VEHICLES},
};

// The prototype record of that id when it is of the kind, else null.
template <class Record> const Record* RecordOfKind(int prototypeId)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    // The dynamic_cast of a null pointer is null, so a missing manager and a record of another
    // kind look the same to the callers, which need only one test.
    return dynamic_cast<const Record*>(prototypes ? prototypes->GetPrototypeInfo(prototypeId) : nullptr);
}

}  // namespace

// The class record carries CannotCreateDirectly as its creator. Workshops come from
// WorkshopPrototypeInfo::CreateObject, which has the prototype that the constructor needs.
tkx::Class Workshop::s_class = {"Workshop", sizeof(Workshop), &CannotCreateDirectly, &Building::StaticClass, -1,
                                g_workshopScriptMethods};

Obj* WorkshopPrototypeInfo::CreateObject() const
{
    return new Workshop(this);
}

float WorkshopPriceCoefficientProvider::GetPriceCoeff(const Obj* obj) const
{
    // Asks the workshop anew on each call and caches nothing, so the coefficient follows the
    // workshop's current parent.
    return m_workshop->GetPriceCoefficient(obj);
}

// The provider keeps a plain pointer back to this workshop. The workshop owns the provider, so the
// pointer stays valid for the provider's whole life, but nobody may keep the provider longer than
// the workshop.
Workshop::Workshop(const WorkshopPrototypeInfo* prototype)
    : Building(prototype), m_priceCoefficientProvider(std::make_unique<WorkshopPriceCoefficientProvider>(this))
{
}

// Defined here and not in the header, which only forward-declares GeomRepository: the map's
// references are released where the type is complete.
Workshop::~Workshop() = default;

Object* Workshop::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

void Workshop::Update(float dt, int updateKind)
{
    Building::Update(dt, updateKind);
    for (auto& [id, article] : m_articles)
        article.Update(dt);
}

ref_ptr<GeomRepository> Workshop::NewRepository()
{
    // The new object is held by a reference before its kind is checked, so an object of the wrong
    // kind is released on the early return. The static_cast below relies on that check.
    const ref_ptr<Object> made(tkx::g_Kernel->New(GeomRepository::StaticClass()->m_name));
    if (!made || !made->IsKindOf(GeomRepository::StaticClass()))
        return ref_ptr<GeomRepository>();
    ref_ptr<GeomRepository> repository(static_cast<GeomRepository*>(made.get()));
    repository->SetSize(g_GlobalProperties.m_groundRepositorySize[0], g_GlobalProperties.m_groundRepositorySize[1]);
    return repository;
}

GeomRepository* Workshop::GetRepository(int type) const
{
    const auto found = m_repositories.find(type);
    return found != m_repositories.end() ? found->second.get() : nullptr;
}

GeomRepository* Workshop::GetRepositoryByTypeName(const char* name) const
{
    // An unknown name becomes RT_INVALID, which is never a key of m_repositories, so the result is
    // null, as for a known type this workshop does not hold.
    return GetRepository(GetRepositoryType(name));
}

int Workshop::GetRepositoryType(const char* name)
{
    // The comparison is case-sensitive: "Goods" gives 0, "goods" gives RT_INVALID. A null name
    // matches nothing and is logged as empty.
    for (int type = 0; type < RT_INVALID; ++type)
        if (name && std::strcmp(kRepositoryTypeNames[type], name) == 0)
            return type;
    tkx::LogLine(tkx::LOG_INFO, CStr("Invalid workshop repository type name: '") + (name ? name : "") + "'");
    return RT_INVALID;
}

CStr Workshop::GetRepositoryTypeName(int type)
{
    return type >= 0 && type < RT_INVALID ? CStr(kRepositoryTypeNames[type]) : CStr();
}

int Workshop::GetRepositoryTypeForResource(int resourceType)
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    if (!types)
        return RT_INVALID;
    for (const ResourceRepository& entry : kResourceRepositories)
        if (types->IsKindOf(resourceType, types->GetResourceId(entry.resourceType)))
            return entry.repositoryType;
    return RT_INVALID;
}

Article* Workshop::GetArticle(int prototypeId)
{
    // The pointer leads to the stored article and not to a copy, so changes through it change the
    // workshop's stock.
    const auto found = m_articles.find(prototypeId);
    return found != m_articles.end() ? &found->second : nullptr;
}

uint32_t Workshop::GetArticleAmount(int prototypeId) const
{
    const auto found = m_articles.find(prototypeId);
    // A result of 0 can mean no article or an article that is sold out; HasArticle tells them
    // apart.
    return found != m_articles.end() ? found->second.GetAmount() : 0;
}

void Workshop::CollectArticles(tkx::Vector<Article>& articles) const
{
    articles.clear();
    articles.reserve(m_articles.size());
    for (const auto& [id, article] : m_articles)
        articles.push_back(article);
}

void Workshop::AddArticle(const Article& article)
{
    m_articles.emplace(article.GetPrototypeId(), article);
}

void Workshop::EnsureArticle(int prototypeId)
{
    if (!HasArticle(prototypeId))
        m_articles.emplace(prototypeId, Article(prototypeId));
}

void Workshop::FillGunsAndGadgets(int generatorPrototypeId, uint32_t desiredCount)
{
    GeomRepository* repository = GetRepository(RT_GUNS_AND_GADGETS);
    const auto* generator = RecordOfKind<RepositoryObjectsGeneratorPrototypeInfo>(generatorPrototypeId);
    // Without a GunsAndGadgets repository, or with an id that is not a repository objects
    // generator, the call does nothing and reports nothing.
    if (repository && generator)
        generator->Generate(desiredCount, repository);
}

void Workshop::ApplyGeneratorToRepository(int type, int generatorPrototypeId, uint32_t maxAffixes, int resourceType)
{
    GeomRepository* repository = GetRepository(type);
    const auto* generator = RecordOfKind<AffixGeneratorPrototypeInfo>(generatorPrototypeId);
    IResourceTypes* types = GetObjServices().resourceTypes;
    if (!repository || !generator || !types || !theObjects)
        return;
    for (int i = 0; i < repository->GetItemsCount(); ++i) {
        const GeomRepositoryItem item = repository->GetItem(i);
        if (!types->IsKindOf(item.m_resourceType, resourceType))
            continue;
        // Items that are not objects, and ids the object container does not find, are passed over;
        // the remaining items still get their affixes.
        if (Obj* obj = item.m_isObject ? theObjects->GetEntityByObjId(item.GetObjectId()) : nullptr)
            generator->Apply(obj, maxAffixes);
    }
}

void Workshop::RebuildInitialObjectIds()
{
    // The ids of all repositories go into one list without their type, so an object counts as
    // initial in whichever repository it lies later.
    m_initialObjectIds.clear();
    for (const auto& [type, repository] : m_repositories)
        for (const GeomRepositoryItem& item : repository->GetItems())
            m_initialObjectIds.push_back(item.GetObjectId());
    std::sort(m_initialObjectIds.begin(), m_initialObjectIds.end());
}

void Workshop::RemoveNonInitialObjects()
{
    for (const auto& [type, held] : m_repositories) {
        GeomRepository* repository = held.get();
        // The count is read once and the loop indexes up to it, so it relies on emptied items
        // staying in place until RemoveEmptyItems runs after the loop. With initial ids 4 and 7
        // and a repository holding 4, 7 and 12, only 12 is removed.
        const int count = repository->GetItemsCount();
        for (int i = 0; i < count; ++i) {
            const ObjId id = repository->GetItem(i).GetObjectId();
            if (std::find(m_initialObjectIds.begin(), m_initialObjectIds.end(), id) != m_initialObjectIds.end())
                continue;
            Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
            if (!obj)
                continue;
            // The object leaves the repository before it is removed from the world, so the
            // repository does not keep the id of a removed object.
            repository->RemoveAmountAt(repository->FindObject(id), 1);
            obj->Remove();
        }
        repository->RemoveEmptyItems();
    }
    // Swapping with an empty temporary frees the list's memory too, which clear() need not do.
    tkx::Vector<int32_t>().swap(m_initialObjectIds);
}

void Workshop::DiscardGoods(Obj* workshop)
{
    // Null and objects of other classes are ignored, so the caller need not know what kind of
    // building it passes.
    if (workshop && workshop->IsKindOf(&s_class))
        static_cast<Workshop*>(workshop)->RemoveNonInitialObjects();
}

}  // namespace ai
