/*
 * Loads, answers and saves a quest's description, with its level entries in a map keyed by level
 * name. LoadFromXml reads the texts, then LoadCoordinatesFromXml rebuilds the map from the "Map"
 * children, leaving out entries that fail to load. GetCoordinate hands the question to the level's
 * entry, which looks up a live target object and remembers its position; SetCoordinate turns an
 * entry into a fixed point. LoadFromXml does not store the quest id, so ResolveQuestId has to run
 * before GetQuestId can give one.
 */
#include "Game/UiMisc/QuestInfo.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Quest.h"

#include <cmath>
#include <iterator>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// The index is the type number in both conversions, so the order matters: "Dynamic_Convoy" is type
// 3.
constexpr const char* kTypeNames[] = {"Dynamic_Destroy", "Dynamic_Reach", "Dynamic_Reach_Complete",
                                      "Dynamic_Convoy",  "Dynamic_Peace", "Dynamic_Hunt",
                                      "Dynamic_Drugs",   "Dynamic_SellDrugs", "Dynamic_Treasure"};

constexpr const char* kInvalidNode = "Error loading a QuestInfo - invalid node or file";

void LogQuestInfo(const CStr& line) { tkx::LogLine(tkx::LOG_INFO, line); }
void LogQuestInfoError(const CStr& line) { tkx::LogLine(tkx::LOG_ERROR, line); }

// Callers treat an empty result as a missing attribute.
CStr Attribute(const XmlNode* node, const char* name)
{
    CStr value;
    tkx::cmn::ReadXmlString(value, node, name);
    return value;
}

// The position of the object named so on the loaded level: a body's, a team's first member's.
std::optional<CVector> TargetPosition(const CStr& name)
{
    ai::Obj* object = ai::theObjects ? ai::theObjects->GetEntityByObjName(name.c_str()) : nullptr;
    if (const auto* body = dynamic_cast<const ai::PhysicObj*>(object))
        return body->GetPosition();
    if (const auto* team = dynamic_cast<const ai::Team*>(object))
        if (const ai::Vehicle* first = team->GetVehicle(0))
            return first->GetPosition();
    // Reached when no object has the name, when it is neither a body nor a team, or when the team
    // has no first vehicle.
    return std::nullopt;
}

}  // namespace

CStr DynamicQuestTypeName(int type)
{
    // The limit comes from the table's size: with nine names, type 8 is the last and 9 gives an
    // empty text.
    return type >= 0 && type < int(std::size(kTypeNames)) ? CStr(kTypeNames[type]) : CStr();
}

// type is written only on a match and keeps the caller's value otherwise.
bool DynamicQuestTypeFromName(const CStr& name, int& type)
{
    for (int i = 0; i < int(std::size(kTypeNames)); ++i)
        if (name == kTypeNames[i]) {
            type = i;
            return true;
        }
    return false;
}

bool QuestInfo::AuxLevelInfo::IsValid() const
{
    // Each accepted kind needs the level name, which becomes the key in the quest's map; an entry
    // left at kUndefined is refused.
    switch (kind) {
    case kCoordinate:
        return !name.IsEmpty() && coordinate.has_value();
    case kTargetObject:
        return !name.IsEmpty() && !targetObjName.IsEmpty();
    case kLevelOnly:
        return !name.IsEmpty();
    default:
        return false;
    }
}

const CVector* QuestInfo::AuxLevelInfo::GetCoordinate()
{
    if (kind == kCoordinate)
        return coordinate ? &*coordinate : nullptr;
    if (kind != kTargetObject)
        return nullptr;
    // The target can be looked up only on the current level. Elsewhere the remembered position
    // serves, and if there is none, zero is stored first so that the returned pointer has a member
    // to refer to.
    if (name != GetCurrentLevelName()) {
        if (!coordinate)
            coordinate = CVector(0, 0, 0);
        return &*coordinate;
    }
    const std::optional<CVector> position = TargetPosition(targetObjName);
    // On the current level a missing target gives null even if an older position is remembered.
    // That position stays stored and is still returned once another level is current.
    if (!position)
        return nullptr;
    coordinate = position;
    return &*coordinate;
}

bool QuestInfo::AuxLevelInfo::LoadFromXml(XmlFile* file, const XmlNode* node)
{
    *this = AuxLevelInfo();
    if (!file || !node) {
        LogQuestInfo("QuestInfo::AuxLevelInfo::LoadFromXml error - null xmlFile or xmlNode");
        return false;
    }
    name = Attribute(node, "name");
    if (name.IsEmpty()) {
        LogQuestInfo("QuestInfo::AuxLevelInfo::LoadFromXml error - empty map name");
        return false;
    }
    targetObjName = Attribute(node, "targetObjName");
    // Tests only that the attribute has text; whether it is a usable vector is decided further
    // down.
    const bool hasCoordinate = !Attribute(node, "coordinate").IsEmpty();
    if (hasCoordinate && !targetObjName.IsEmpty())
        LogQuestInfo("QuestInfo::AuxLevelInfo::LoadFromXml warning - both coordinate and targetObjName were specified; "
             "coordinate would be ignored (map name: " +
             name + ")");
    // A target name wins over a coordinate, which is then not parsed at all.
    if (!targetObjName.IsEmpty()) {
        kind = kTargetObject;
    } else if (hasCoordinate) {
        CVector point;
        // An unreadable vector leaves the point unset while the kind is still kCoordinate, so
        // IsValid rejects the entry instead of letting it pass as the level alone.
        if (ai::ReadFiniteVector(point, node, "coordinate"))
            coordinate = point;
        kind = kCoordinate;
    } else {
        kind = kLevelOnly;
    }
    if (!IsValid()) {
        LogQuestInfo("QuestInfo::AuxLevelInfo::LoadFromXml error - invalid (map name: " + name + ")");
        return false;
    }
    return true;
}

bool QuestInfo::AuxLevelInfo::SaveToXml(XmlFile* file, XmlNode* node) const
{
    if (!file || !node) {
        LogQuestInfo("QuestInfo::AuxLevelInfo::SaveToXml error - null xmlFile or xmlNode");
        return false;
    }
    node->SetAttribute("name", name.c_str());
    // Writes only the attribute that belongs to the kind, so reading it back selects the same
    // kind. The remembered position of a target object is not saved, and a level-only entry keeps
    // just its name.
    if (kind == kCoordinate && coordinate)
        ai::WriteVectorAttribute(node, "coordinate", *coordinate);
    else if (kind == kTargetObject)
        node->SetAttribute("targetObjName", targetObjName.c_str());
    return true;
}

void QuestInfo::SetTexts(const CStr& brief, const CStr& full, const CStr& literary)
{
    m_briefDiz = brief;
    m_fullDiz = full;
    m_literaryDiz = literary;
}

const CVector* QuestInfo::GetCoordinate(const CStr& levelName)
{
    const auto found = m_levels.find(levelName);
    // The pointer leads into the map entry: a later lookup or SetCoordinate can change the value
    // behind it, and reloading the levels ends its life.
    return found == m_levels.end() ? nullptr : found->second.GetCoordinate();
}

void QuestInfo::GetLevelNames(std::vector<CStr>& names) const
{
    names.clear();
    for (const auto& [name, entry] : m_levels)
        names.push_back(name);
}

void QuestInfo::SetCoordinate(const CStr& levelName, const CVector& coordinate)
{
    const auto found = m_levels.find(levelName);
    if (found == m_levels.end()) {
        LogQuestInfoError("Error: no data for level '" + levelName + "' exists for quest '" + m_questName + "'");
        return;
    }
    AuxLevelInfo& entry = found->second;
    // Kind, point and target change together, so the entry stops following its object and is saved
    // as a coordinate from now on.
    entry.kind = AuxLevelInfo::kCoordinate;
    entry.coordinate = coordinate;
    entry.targetObjName = CStr();
    m_isModified = true;
}

// emplace keeps an existing entry, so the first one for a level stays and the result is false.
bool QuestInfo::AddLevel(const AuxLevelInfo& entry) { return m_levels.emplace(entry.name, entry).second; }

void QuestInfo::ResolveQuestId() { m_questId = ai::g_QuestManager ? ai::g_QuestManager->GetQuestId(m_questName) : -1; }

bool QuestInfo::LoadFromXml(XmlFile* file, const XmlNode* node)
{
    if (!file || !node || node->IsNull()) {
        LogQuestInfoError(kInvalidNode);
        return false;
    }
    m_questName = Attribute(node, "questName");
    if (m_questName.IsEmpty()) {
        LogQuestInfoError("Error loading a QuestInfo - empty quest name");
        return false;
    }
    int type = 0;
    // Only the match counts here; the type number itself is discarded.
    m_dynamicKind = DynamicQuestTypeFromName(m_questName, type) ? 1 : 0;
    m_briefDiz = Attribute(node, "briefDiz");
    m_fullDiz = Attribute(node, "fullDiz");
    m_literaryDiz = Attribute(node, "literaryDiz");
    m_smallImage = Attribute(node, "smallImage");
    m_largeImage = Attribute(node, "largeImage");
    m_hirerName = Attribute(node, "hirerName");
    LoadCoordinatesFromXml(file, node);
    // A name unknown to the quest manager, or no manager at all, is logged but does not fail the
    // load; m_isMain then keeps its earlier value, false for a new object.
    const int questId = ai::g_QuestManager ? ai::g_QuestManager->GetQuestId(m_questName) : -1;
    if (questId == -1)
        LogQuestInfoError("Quest '" + m_questName + "' doesn't exist, but is described in if/diz/questinfoglobal.xml!");
    else
        m_isMain = ai::g_QuestManager->GetQuest(questId)->IsMain();
    // Reset before the read, so the flag from an earlier load cannot carry over.
    m_isHarvesting = false;
    tkx::cmn::ReadXmlBool(m_isHarvesting, node, "isHarvesting");
    return true;
}

bool QuestInfo::LoadCoordinatesFromXml(XmlFile* file, const XmlNode* node)
{
    if (!file || !node) {
        LogQuestInfoError(kInvalidNode);
        return false;
    }
    // Clearing first makes a repeated load replace the entries instead of colliding with the old
    // ones in AddLevel. The texts and the modified flag are left alone.
    m_levels.clear();
    ai::ForEachChildElement(file, node, "Map", [&](XmlNode* map) {
        AuxLevelInfo entry;
        if (!entry.LoadFromXml(file, map)) {
            LogQuestInfo("QuestInfo::LoadCoordinatesFromXml warning - errors while loading level coordinate info (questName: " +
                 m_questName + ")");
            // Leaves only the lambda, so the bad "Map" is skipped, the remaining ones are still
            // read and the method returns true.
            return;
        }
        if (!AddLevel(entry))
            LogQuestInfo("QuestInfo::LoadCoordinatesFromXml warning - coordinate info for map " + entry.name +
                 " were specified multiple times. All infos except the first would be ignored.");
    });
    return true;
}

bool QuestInfo::SaveToXml(XmlFile* file, XmlNode* node) const
{
    if (!file || !node) {
        LogQuestInfoError("QuestInfo::SaveToXml error - invalid node or file");
        return false;
    }
    node->SetAttribute("questName", m_questName.c_str());
    bool result = true;
    for (const auto& [name, entry] : m_levels) {
        ref_ptr<XmlNode> map = ai::NewElement(file, "Map");
        // result stands last so that an earlier failure does not short-circuit the calls: later
        // levels are still written. An entry that fails to save is not appended.
        result = entry.SaveToXml(file, map.get()) && node->AppendChild(map.get()) && result;
    }
    return result;
}
