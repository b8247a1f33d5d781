// Workshop: the trade operations on its repositories and articles and the wares statistic.
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Objects/Workshop.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"

namespace ai {

namespace {

// A null object or one without a prototype gives RT_INVALID. AddObject and RemoveObject rely on
// GetRepository having nothing for that type, since they use obj without a null test of their own
// afterwards.
int RepositoryTypeOf(const Obj* obj)
{
    const PrototypeInfo* prototype = obj ? obj->GetPrototypeInfo() : nullptr;
    return prototype ? Workshop::GetRepositoryTypeForResource(prototype->GetResourceType()) : RT_INVALID;
}

}  // namespace

// The level name is part of the statistic's name, so each level has its own count: level "abc"
// counts under "Waresabc". Of the trade operations, those that take goods out of the workshop
// count; those that put goods in do not.
void Workshop::CountWares(int count)
{
    if (!g_StatisticManager)
        return;
    const CStr name = CStr("Wares") + GetContainerServices().levelName;
    if (IntStatistic* statistic = g_StatisticManager->GetStatistic<IntStatistic>(name)) {
        statistic->SetGlobal(false);
        statistic->Add(count);
    }
}

bool Workshop::AddObject(Obj* obj)
{
    GeomRepository* repository = GetRepository(RepositoryTypeOf(obj));
    if (!repository)
        return false;
    GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(obj->GetId());
    return repository->AddItem(item, 0);
}

bool Workshop::RemoveObject(Obj* obj)
{
    GeomRepository* repository = GetRepository(RepositoryTypeOf(obj));
    if (!repository)
        return false;
    CountWares(1);
    return repository->RemoveObject(obj->GetId());
}

bool Workshop::TakeArticleUnits(int prototypeId, uint32_t count)
{
    Article* article = GetArticle(prototypeId);
    // All or nothing: with 3 units left, a request for 5 returns false and the 3 stay.
    if (!article || article->GetAmount() < count)
        return false;
    article->SubtractAmount(count);
    CountWares(int(count));
    return true;
}

bool Workshop::AddArticleUnit(ObjId objectId)
{
    const Obj* obj = theObjects ? theObjects->GetEntityByObjId(objectId) : nullptr;
    const int prototypeId = obj && obj->IsKindOf(Ware::StaticClass()) ? obj->GetPrototypeId() : -1;
    EnsureArticle(prototypeId);
    GetArticle(prototypeId)->AddAmount(1);
    return true;
}

// Goods with an article are traded as a mere number of units, so obj then only names the prototype
// and stays where it is. Other goods move as objects through a repository.
bool Workshop::BuyObject(Obj* obj)
{
    if (!obj)
        return false;
    return HasArticle(obj->GetPrototypeId()) ? TakeArticleUnits(obj->GetPrototypeId(), 1) : RemoveObject(obj);
}

bool Workshop::SellObject(Obj* obj)
{
    if (!obj)
        return false;
    return HasArticle(obj->GetPrototypeId()) ? AddArticleUnit(obj->GetId()) : AddObject(obj);
}

}  // namespace ai
