/*
 * Keeps the navigation points in a map by id and replaces them as quests are taken, settled or
 * changed. Quest events enter through OnQuestEvent; new quest points pass the checks in Create and
 * then Add, which assigns the id, displaces the old point of the same level and kind, and sends
 * the notice. Removal goes through Remove, which also notifies, and the settle handlers then look
 * for a successor on the current level. Loading runs each saved point through Add as well, so it
 * meets the same validity rules.
 */
#include "Game/UiMisc/NavPointManager.h"

#include "Core/Log.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/tkxapp.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/QuestInfoManager.h"
#include "Game/UiMisc/TrackedObjects.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Quest.h"
#include "GameLogic/QuestState.h"

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

QuestInfo* NavQuestInfoOf(int questId)
{
    QuestInfoManager* infos = GameQuestInfos();
    return infos ? infos->GetQuestInfoByQuestId(questId) : nullptr;
}

ai::DynamicQuest* PointedDynamicQuest(int id)
{
    return ai::theObjects ? dynamic_cast<ai::DynamicQuest*>(ai::theObjects->GetEntityByObjId(id)) : nullptr;
}

void Notify(int event, const NavPoint& point)
{
    if (tkx::APP0)
        tkx::APP0->SendEvent(event, point.id, point.objectId, point.objectType, point.navPointType, point.levelName);
}

int QuestPointType(bool isMain) { return isMain ? NavPoint::MAIN_QUEST : NavPoint::USER_QUEST; }

}  // namespace

int NavPointManager::Add(std::unique_ptr<NavPoint> point)
{
    if (!point)
        return -1;
    // The id has to be set before the check, because IsValid refuses a point whose id is -1.
    point->id = m_nextId;
    if (!point->IsValid() || m_points.count(point->id))
        return -1;
    // The old point goes only after the new one has passed validation, so a rejected point costs
    // the level nothing. Ids come in ascending order, so back() is the newest.
    if (const std::vector<int> same = GetPointsOfType(point->levelName, point->navPointType); !same.empty())
        Remove(same.back());
    // Copied now because the next statement moves the point away.
    const int id = point->id;
    const NavPoint& added = *m_points.emplace(id, std::move(point)).first->second;
    // Advanced before the notice, so a handler that adds a point in response gets a fresh id. A
    // rejected point uses up no id.
    ++m_nextId;
    Notify(kPointAddedEvent, added);
    return id;
}

bool NavPointManager::Remove(int id)
{
    const auto found = m_points.find(id);
    if (found == m_points.end() || !found->second)
        return false;
    // The notice needs the point's data after it has left the map, hence the copy. A handler
    // asking the manager for this id already finds nothing.
    const NavPoint removed = *found->second;
    m_points.erase(found);
    Notify(kPointRemovedEvent, removed);
    return true;
}

void NavPointManager::Clear()
{
    // Ids are collected first because Remove erases from the map, which would invalidate an
    // iterator over it.
    std::vector<int> ids;
    for (const auto& [id, point] : m_points)
        ids.push_back(id);
    for (int id : ids)
        Remove(id);
    m_points.clear();
    m_nextId = 0;
}

NavPoint* NavPointManager::Find(int objectId, int objectType, const CStr& levelName) const
{
    if (levelName.IsEmpty() || objectId == -1 || objectType == NavPoint::kNoObject)
        return nullptr;
    NavPoint* last = nullptr;
    // The map is ordered by id, so the last match is the one with the highest id.
    for (const auto& [id, point] : m_points)
        if (point && point->objectId == objectId && point->objectType == objectType && point->levelName == levelName)
            last = point.get();
    return last;
}

bool NavPointManager::IsTypeSlotFree(int navPointType, const CStr& levelName, bool replace) const
{
    // Main quest and location points may always come in, as Add displaces the old one. A side
    // quest point blocks another unless replace is set: with side point 4 on the level, Create
    // fails without replace, while with it Add removes 4 and stores the new point.
    switch (navPointType) {
    case NavPoint::MAIN_QUEST:
    case NavPoint::USER_LOCATION:
        return true;
    case NavPoint::USER_QUEST:
        return GetPointsOfType(levelName, NavPoint::USER_QUEST).empty() || replace;
    default:
        return false;
    }
}

int NavPointManager::Create(int objectType, int navPointType, const CStr& levelName, int objectId, bool replace)
{
    // An object that already has a point on the level gets no second one, even with replace.
    if (!IsTypeSlotFree(navPointType, levelName, replace) || Find(objectId, objectType, levelName))
        return -1;
    if (objectType == NavPoint::STATIC_QUEST) {
        QuestInfo* info = NavQuestInfoOf(objectId);
        // The quest must be known, still open and placed on this level by its description.
        if (!ai::g_QuestManager || !ai::g_QuestManager->GetQuest(objectId) ||
            GetQuestStatusKind(kStaticQuestKind, objectId) != ai::QuestState::NOT_COMPLETE || !info ||
            !info->GetCoordinate(levelName))
            return -1;
    } else if (objectType == NavPoint::DYNAMIC_QUEST) {
        const ai::DynamicQuest* quest = PointedDynamicQuest(objectId);
        // Dynamic quests get points on the current level only, and only while they are being
        // processed.
        if (levelName != GetCurrentLevelName() || !quest || quest->GetStatus() != ai::DQS_PROCESSING)
            return -1;
    }
    auto point = std::make_unique<NavPoint>();
    point->navPointType = navPointType;
    point->objectType = objectType;
    point->objectId = objectId;
    point->levelName = levelName;
    return Add(std::move(point));
}

int NavPointManager::CreateQuestSuccessor(const CStr& levelName, bool isMain)
{
    IUiManager* ui = GetGameUiManager();
    if (!ui)
        return -1;
    const std::vector<int>& taken = ui->GetTakenQuests();
    // Walks from the latest taken quest backwards. With quests 3, 8 and 5 taken in that order and
    // 5 just completed, Create refuses 5 by its status and 8 is tried next. The loop ends at the
    // first success, so it does not go on iterating after notices were sent.
    for (auto quest = taken.rbegin(); quest != taken.rend(); ++quest) {
        QuestInfo* info = NavQuestInfoOf(*quest);
        if (!info || info->IsMain() != isMain || !info->GetCoordinate(levelName))
            continue;
        if (const int id = Create(NavPoint::STATIC_QUEST, QuestPointType(isMain), levelName, *quest, false); id != -1)
            return id;
    }
    return -1;
}

int NavPointManager::CreateDynamicQuestSuccessor(const CStr& levelName)
{
    IUiManager* ui = GetGameUiManager();
    TrackedObjects* tracked = ui ? ui->GetTrackedObjects() : nullptr;
    const std::set<int>* ids = tracked ? tracked->GetObjectIds(ai::DynamicQuest::StaticClass()) : nullptr;
    if (!ids)
        return -1;
    // The set is ordered, so the running quest with the lowest object id that qualifies wins.
    for (int objectId : *ids)
        if (const int id = Create(NavPoint::DYNAMIC_QUEST, NavPoint::USER_QUEST, levelName, objectId, false); id != -1)
            return id;
    return -1;
}

void NavPointManager::OnQuestSettled(int questId)
{
    const int status = GetQuestStatusKind(kStaticQuestKind, questId);
    QuestInfo* info = NavQuestInfoOf(questId);
    if ((status != ai::QuestState::COMPLETE && status != ai::QuestState::FAILED) || !info)
        return;
    const CStr level = GetCurrentLevelName();
    // The list is a copy, so removing points inside the loop is harmless to it. Points on all
    // levels go, but successors are sought just for the current one.
    for (int id : GetPointsOfQuest(questId)) {
        Remove(id);
        // Checked after Remove, since the settled quest's own point would otherwise still occupy
        // the side slot. A successor is sought only if the settled quest had a place on this
        // level.
        if (!info->GetCoordinate(level) || !IsTypeSlotFree(QuestPointType(info->IsMain()), level, false))
            continue;
        // Only side quests fall back to a dynamic quest, because dynamic quests get side points.
        if (CreateQuestSuccessor(level, info->IsMain()) == -1 && !info->IsMain())
            CreateDynamicQuestSuccessor(level);
    }
}

void NavPointManager::OnDynamicQuestChanged(int objectId)
{
    const ai::DynamicQuest* quest = PointedDynamicQuest(objectId);
    if (!quest)
        return;
    const CStr level = GetCurrentLevelName();
    if (quest->GetStatus() == ai::DQS_PROCESSING) {
        // With replace false, a side point already on the level stays and this quest gets none for
        // now.
        Create(NavPoint::DYNAMIC_QUEST, NavPoint::USER_QUEST, level, objectId, false);
        return;
    }
    const NavPoint* point = Find(objectId, NavPoint::DYNAMIC_QUEST, level);
    if (!point)
        return;
    // This destroys the object behind point, which must not be used afterwards.
    Remove(point->id);
    if (GetPointsOfType(level, NavPoint::USER_QUEST).empty() && CreateQuestSuccessor(level, false) == -1)
        CreateDynamicQuestSuccessor(level);
}

void NavPointManager::OnQuestEvent(int event, const UiEventParam& param)
{
    const int id = param.FirstInt();
    switch (event) {
    case UIE_QUEST_TAKEN:
        if (QuestInfo* info = NavQuestInfoOf(id)) {
            std::vector<CStr> levels;
            info->GetLevelNames(levels);
            // Each level is tried on its own, so a taken side slot on one does not keep the quest
            // off the others.
            for (const CStr& level : levels)
                Create(NavPoint::STATIC_QUEST, QuestPointType(info->IsMain()), level, id, false);
        }
        break;
    case UIE_QUEST_SETTLED:
        OnQuestSettled(id);
        break;
    case UIE_DYNAMIC_QUEST_CHANGED:
        OnDynamicQuestChanged(id);
        break;
    default:
        break;
    }
}

std::vector<int> NavPointManager::GetPointsOfType(const CStr& levelName, int navPointType) const
{
    std::vector<int> ids;
    for (const auto& [id, point] : m_points)
        if (point && point->levelName == levelName && point->navPointType == navPointType)
            ids.push_back(id);
    return ids;
}

std::vector<int> NavPointManager::GetPointsOfQuest(int questId) const
{
    std::vector<int> ids;
    for (const auto& [id, point] : m_points)
        if (questId != -1 && point && point->objectType == NavPoint::STATIC_QUEST && point->objectId == questId)
            ids.push_back(id);
    return ids;
}

std::vector<int> NavPointManager::GetPointsOfLevel(const CStr& levelName) const
{
    std::vector<int> ids;
    for (const auto& [id, point] : m_points)
        if (point && point->levelName == levelName)
            ids.push_back(id);
    return ids;
}

const NavPoint* NavPointManager::GetPoint(int id) const
{
    const auto found = m_points.find(id);
    return found == m_points.end() ? nullptr : found->second.get();
}

bool NavPointManager::WriteToXml(XmlFile* file, XmlNode* node) const
{
    if (!file || !node) {
        tkx::LogLine(tkx::LOG_INFO, "NavPointManager::SaveToXml error - null xnlFile or xmlNode");
        return false;
    }
    bool result = true;
    for (const auto& [id, point] : m_points) {
        ref_ptr<XmlNode> child = ai::NewElement(file, "NavPoint");
        // With the earlier result last, a point that fails does not keep the remaining ones from
        // being saved.
        result = point && point->SaveToXml(file, child.get()) && node->AppendChild(child.get()) && result;
    }
    if (!result)
        tkx::LogLine(tkx::LOG_INFO, "NavPointManager saved with errors");
    return result;
}

bool NavPointManager::ReadFromXml(XmlFile* file, XmlNode* node)
{
    if (!file || !node) {
        tkx::LogLine(tkx::LOG_INFO, "NavPointManager::LoadFromXml error - null xmlFile or xmlNode");
        return false;
    }
    Clear();
    bool result = true;
    ai::ForEachChildElement(file, node, "NavPoint", [&](XmlNode* child) {
        auto point = std::make_unique<NavPoint>();
        // Add validates against live data, so quest descriptions, and the objects of dynamic
        // quests, must be available before this runs. Ids are given anew: valid points saved under
        // 4 and 9 come back as 0 and 1.
        result = point->LoadFromXml(file, child) && Add(std::move(point)) != -1 && result;
    });
    if (!result)
        tkx::LogLine(tkx::LOG_INFO, "NavPointManager was loaded with errors");
    return result;
}
