/*
 * Serves quest descriptions from two maps that own them: one keyed by quest name and filled from
 * an XML file, one keyed by object id and filled on demand. A dynamic description is a copy of a
 * randomly chosen named template with the quest's data put in, so the named map has to be loaded
 * before dynamic ones can be built. Interface events drive the rest: they build or drop dynamic
 * descriptions, resolve quest ids and empty the maps when a level is left. Saved games store
 * changes on top of the loaded descriptions, so reading them back needs those descriptions in
 * place.
 */
#include "Game/UiMisc/QuestInfoManager.h"

#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/ParamTextFormatter.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/DynamicQuestConvoy.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogic/Placement.h"
#include "GameLogic/Quest.h"

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

constexpr int kTemplateVariants = 5;

void LogQuestInfos(const CStr& line) { tkx::LogLine(tkx::LOG_INFO, line); }

// The loaded level's own description file; empty without a level.
CStr LevelQuestInfoPath()
{
    // The pointers are tested in order, as the game logic may be absent and may have no world yet.
    const World* world = ai::g_GameLogic ? ai::g_GameLogic->GetWorld() : nullptr;
    return world ? world->GetLevel().MakePath(world->GetLevel().m_localQuestInfo) : CStr();
}

CStr GlobalQuestInfoPath()
{
    IUiManager* ui = GetGameUiManager();
    // The fixed path stands in when there is no interface manager to name the file.
    return ui ? ui->GetQuestInfoPath() : CStr("data\\if\\diz\\QuestInfoGlobal.xml");
}

ai::DynamicQuest* DescribedDynamicQuest(int id)
{
    // The cast gives null for an object of another class as well as for an unknown id, so callers
    // have a single null to test.
    return ai::theObjects ? dynamic_cast<ai::DynamicQuest*>(ai::theObjects->GetEntityByObjId(id)) : nullptr;
}

// A random drop-out point of the hunt's zone on the ground; none without a zone or points.
std::optional<CVector> HuntPoint(const ai::DynamicQuest& quest)
{
    const auto* zone = ai::theObjects
                           ? dynamic_cast<const ai::InfectionZone*>(ai::theObjects->GetEntityByObjId(quest.GetTargetObjId()))
                           : nullptr;
    // This must come before the draw below: a modulo by an empty list's size of zero is undefined.
    if (!zone || zone->GetDropOutPoints().empty())
        return std::nullopt;
    const auto& points = zone->GetDropOutPoints();
    // The modulo keeps the index inside the list: with 4 points, a draw of 10 picks index 2. Only
    // x and y are used; PlaceOnGround supplies the full position.
    const ai::GroundPoint at = points[size_t(tkx::Rand()) % points.size()].at;
    return ai::PlaceOnGround(at.x, at.y, false);
}

// The level entry the quest's type gives on the loaded level.
QuestInfo::AuxLevelInfo LevelTarget(const ai::DynamicQuest& quest)
{
    // Types without a case, and a convoy whose caravan is gone or has no name, leave the kind at
    // its default. BuildDynamicQuestInfo then asks IsValid() before it adds the entry.
    QuestInfo::AuxLevelInfo entry;
    entry.name = GetCurrentLevelName();
    switch (quest.GetType()) {
    case ai::DQT_DESTROY:
    case ai::DQT_REACH:
    case ai::DQT_PEACE:
    case ai::DQT_TREASURE:
        entry.kind = QuestInfo::AuxLevelInfo::kTargetObject;
        entry.targetObjName = quest.GetTargetName();
        break;
    case ai::DQT_HUNT:
        entry.coordinate = HuntPoint(quest);
        // Without a zone or points the hunt still names its level, just with no place on it.
        entry.kind = entry.coordinate ? QuestInfo::AuxLevelInfo::kCoordinate : QuestInfo::AuxLevelInfo::kLevelOnly;
        break;
    case ai::DQT_REACH_COMPLETE:
    case ai::DQT_DRUGS:
    case ai::DQT_SELL_DRUGS:
        entry.kind = QuestInfo::AuxLevelInfo::kLevelOnly;
        break;
    case ai::DQT_CONVOY:
        // The caravan is looked up by id and then recorded by name, which is why an unnamed one
        // gives no target.
        if (const auto* convoy = dynamic_cast<const ai::DynamicQuestConvoy*>(&quest))
            if (const ai::Obj* caravan = ai::theObjects ? ai::theObjects->GetEntityByObjId(convoy->GetCaravanId()) : nullptr;
                caravan && !caravan->GetName().IsEmpty()) {
                entry.kind = QuestInfo::AuxLevelInfo::kTargetObject;
                entry.targetObjName = caravan->GetName();
            }
        break;
    default:
        break;
    }
    return entry;
}

}  // namespace

QuestInfoManager* GameQuestInfos()
{
    IUiManager* ui = GetGameUiManager();
    return ui ? ui->GetQuestInfoManager() : nullptr;
}

void QuestInfoManager::Clear()
{
    // The maps own the descriptions, so pointers handed out earlier by the Get methods dangle from
    // here on.
    m_named.clear();
    m_dynamic.clear();
    m_inited = false;
}

int QuestInfoManager::Init() { return Load(LevelQuestInfoPath(), GlobalQuestInfoPath()); }

int QuestInfoManager::Load(const CStr& levelPath, const CStr& globalPath)
{
    // LoadFromXml only adds, and an existing name wins over a new one. Without this step a second
    // load would keep the previous level's text for names both files share.
    if (m_inited)
        Clear();
    int result = LoadFromXml(levelPath);
    // A level file that parses but has no "QuestInfoResource" element also answers kLoaded, so it
    // keeps the global file from being read and leaves the manager with no named descriptions.
    if (result != kLoaded) {
        LogQuestInfos("QuestInfos for local map was not loaded, using global QuestInfos");
        result = LoadFromXml(globalPath);
    }
    // Set whatever the result was, so that the next Load clears what this one added.
    m_inited = true;
    LogQuestInfos(result == kParseError ? "QuestInfo manager was inited with errors" : "QuestInfo manager was inited successfully");
    return 1;
}

int QuestInfoManager::LoadFromXml(const CStr& path)
{
    tkx::cmn::XmlDocumentRead read = tkx::cmn::ReadXmlDocument(path.c_str());
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotOpen) {
        LogQuestInfos("Can't open file " + path + " for read.");
        return kCannotOpen;
    }
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotParse) {
        LogQuestInfos("Error: cannot parse " + path + " (" + read.parseError + ") ");
        return kParseError;
    }
    // The raw pointer is good only while "read" lives, so nodes and document are used up inside
    // this function.
    XmlFile* document = read.document.get();
    ref_ptr<XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "QuestInfoResource")) {
        LogQuestInfos("QuestInfoManager: file " + path + " is empty");
        return kLoaded;
    }
    ai::ForEachChildElement(document, root.get(), "QuestInfo", [&](XmlNode* node) {
        auto info = std::make_unique<QuestInfo>();
        // An element that fails to load is skipped and the rest are still read. For two elements
        // with one quest name, emplace leaves the first in place and the second is discarded.
        if (info->LoadFromXml(document, node))
            m_named.emplace(info->GetQuestName(), std::move(info));
    });
    LogQuestInfos("Quest infos were loaded successfully from file " + path);
    return kLoaded;
}

QuestInfo* QuestInfoManager::GetQuestInfo(const CStr& questName) const
{
    const auto found = m_named.find(questName);
    // The map keeps ownership; the pointer holds until the next Clear.
    return found == m_named.end() ? nullptr : found->second.get();
}

QuestInfo* QuestInfoManager::GetQuestInfoByQuestId(int questId) const
{
    // Descriptions are keyed by name, so the id is first turned into the quest's name through the
    // quest manager. Null comes back without a manager, quest or description.
    const ai::Quest* quest = ai::g_QuestManager ? ai::g_QuestManager->GetQuest(questId) : nullptr;
    return quest ? GetQuestInfo(quest->GetName()) : nullptr;
}

QuestInfo* QuestInfoManager::GetDynamicQuestInfo(int questObjectId)
{
    if (questObjectId == -1)
        return nullptr;
    const auto found = m_dynamic.find(questObjectId);
    return found != m_dynamic.end() ? found->second.get() : AddDynamicQuestInfo(questObjectId);
}

QuestInfo* QuestInfoManager::AddDynamicQuestInfo(int questObjectId)
{
    if (questObjectId == -1)
        return nullptr;
    // Returning the kept description makes repeated change events harmless: a rebuild would draw
    // another template and, for a hunt, another point, and the text would change while the quest
    // runs.
    if (const auto found = m_dynamic.find(questObjectId); found != m_dynamic.end())
        return found->second.get();
    std::unique_ptr<QuestInfo> built = BuildDynamicQuestInfo(questObjectId);
    // A failed build is not stored, so a later request tries again, for example once templates
    // have been loaded.
    if (!built)
        return nullptr;
    return m_dynamic.emplace(questObjectId, std::move(built)).first->second.get();
}

bool QuestInfoManager::RemoveDynamicQuestInfo(int questObjectId)
{
    // The description is destroyed with its entry, so a window must not hold on to the pointer.
    // The answer is false when nothing was kept for the id.
    return questObjectId != -1 && m_dynamic.erase(questObjectId) != 0;
}

std::unique_ptr<QuestInfo> QuestInfoManager::BuildDynamicQuestInfo(int questObjectId) const
{
    const ai::DynamicQuest* quest = DescribedDynamicQuest(questObjectId);
    if (!quest)
        return nullptr;
    const CStr typeName = DynamicQuestTypeName(quest->GetType());
    std::vector<const QuestInfo*> templates;
    // A missing number is skipped and does not end the search. With "_0", "_2" and "_3" present
    // the list has 3 templates, and a draw of 7 gives 7 % 3 = 1, which is "_2".
    for (int i = 0; i < kTemplateVariants; ++i)
        if (const QuestInfo* found = GetQuestInfo(typeName + "_" + CStr(i)))
            templates.push_back(found);
    if (templates.empty())
        return nullptr;
    // The template is copied, since the texts are about to be changed and the original must serve
    // later quests of the same type.
    auto info = std::make_unique<QuestInfo>(*templates[size_t(tkx::Rand()) % templates.size()]);
    CStr brief = info->GetBriefDiz(), full = info->GetFullDiz(), literary = info->GetLiteraryDiz();
    for (CStr* text : {&brief, &full, &literary})
        FormatDynamicQuestText(quest, *text);
    info->SetTexts(brief, full, literary);
    info->SetHirerName(quest->GetHirerName());
    if (const QuestInfo::AuxLevelInfo entry = LevelTarget(*quest); entry.IsValid())
        info->AddLevel(entry);
    return info;
}

void QuestInfoManager::SetCoordinateForQuest(const CStr& questName, const CStr& levelName, const CVector& coordinate)
{
    // Only named descriptions are searched, so a dynamic quest's description cannot be changed
    // this way.
    QuestInfo* info = GetQuestInfo(questName);
    if (!info) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: no quest exists with name '" + questName + "'");
        return;
    }
    info->SetCoordinate(levelName, coordinate);
}

void QuestInfoManager::OnInterfaceEvent(int event, const UiEventParam& param)
{
    switch (event) {
    case UIE_DYNAMIC_QUEST_CHANGED:
        // An id that belongs to no dynamic quest leaves the maps alone. For a real one the status
        // decides: processing keeps a description, and another status drops it.
        if (const ai::DynamicQuest* quest = DescribedDynamicQuest(param.FirstInt())) {
            if (quest->GetStatus() == ai::DQS_PROCESSING)
                AddDynamicQuestInfo(quest->GetId());
            else
                RemoveDynamicQuestInfo(quest->GetId());
        }
        break;
    case UIE_LEVEL_STARTED:
        // Descriptions with a non-zero dynamic kind are left out, and only the others look up
        // their quest's id.
        for (auto& [name, info] : m_named)
            if (info->GetDynamicKind() == 0)
                info->ResolveQuestId();
        break;
    case UIE_LEVEL_LEFT:
        Clear();
        break;
    // The named descriptions stay loaded here, together with their changes.
    case UIE_LEVEL_LEFT_KEEP_DATA:
        m_dynamic.clear();
        break;
    default:
        break;
    }
}

bool QuestInfoManager::WriteToXml(XmlFile* file, XmlNode* node) const
{
    if (!file || !node) {
        tkx::LogLine(tkx::LOG_ERROR, "QuestInfo::SaveToXml error - invalid node or file");
        return false;
    }
    bool result = true;
    for (const auto& [name, info] : m_named) {
        // Unchanged descriptions come back from the description file, so only changed ones take
        // room in the save.
        if (!info->IsModified())
            continue;
        ref_ptr<XmlNode> child = ai::NewElement(file, "QuestInfo");
        // The old result stands last on purpose: after one failure the remaining descriptions are
        // still written, while the answer stays false.
        result = info->SaveToXml(file, child.get()) && node->AppendChild(child.get()) && result;
    }
    return result;
}

bool QuestInfoManager::ReadFromXml(XmlFile* file, XmlNode* node)
{
    if (!file || !node)
        return false;
    bool result = true;
    // Entries are applied to descriptions already loaded and create none. The return inside the
    // lambda ends just the current element, so one unknown name makes the answer false but the
    // others are still restored.
    ai::ForEachChildElement(file, node, "QuestInfo", [&](XmlNode* child) {
        CStr questName;
        tkx::cmn::ReadXmlString(questName, child, "questName");
        QuestInfo* info = GetQuestInfo(questName);
        if (!info) {
            tkx::LogLine(tkx::LOG_ERROR, "Error: invalid quest info name: '" + questName + "' in save file");
            result = false;
            return;
        }
        info->LoadCoordinatesFromXml(file, child);
        // Without the mark, the next save would leave this description out and lose the restored
        // coordinates.
        info->SetModified();
    });
    return result;
}
