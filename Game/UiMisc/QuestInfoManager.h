// The descriptions of the quests the interface shows (quest log, navigation points, messages).
// The interface manager owns one; the application re-reads it after every level and game load
// (Init): the loaded level's own description file when it loads, otherwise the global one, never
// both. Dynamic quests have no descriptions of their own: theirs are built on demand from the
// templates "<type name>_0" to "_4" with the quest's hirer, target and reward filled in, and kept
// while the quest runs. A saved game keeps, under the "QuestInfoManager" node, the level entries
// of the descriptions a script changed (SetCoordinateForQuest). Main thread only.
#pragma once
#include "Engine/ui/UiEventParam.h"
#include "Game/UiMisc/QuestInfo.h"

#include <map>
#include <memory>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class QuestInfoManager {
public:
    // What LoadFromXml answers.
    enum LoadResult { kParseError = 0, kLoaded = 1, kCannotOpen = 2 };

    // Drops every description and reads the loaded level's own file, else the global one.
    int Init();
    // The same with the two files given.
    int Load(const CStr& levelPath, const CStr& globalPath);
    int LoadFromXml(const CStr& path);
    bool IsInited() const { return m_inited; }

    QuestInfo* GetQuestInfo(const CStr& questName) const;
    QuestInfo* GetQuestInfoByQuestId(int questId) const;
    // The running dynamic quest's description, built when first asked for; null for -1, for an
    // object that is no dynamic quest and for a type without templates.
    QuestInfo* GetDynamicQuestInfo(int questObjectId);
    QuestInfo* AddDynamicQuestInfo(int questObjectId);
    bool RemoveDynamicQuestInfo(int questObjectId);
    // The quest's point on the level (listed in its description) becomes that coordinate.
    void SetCoordinateForQuest(const CStr& questName, const CStr& levelName, const CVector& coordinate);

    // 82: a dynamic quest's description kept while it runs; 108: the descriptions' quest ids;
    // 109: everything dropped; 110: the dynamic descriptions dropped.
    void OnInterfaceEvent(int event, const UiEventParam& param);

    // The saved state: one "QuestInfo" per modified description with its "Map" entries.
    bool WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    bool ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);

private:
    std::unique_ptr<QuestInfo> BuildDynamicQuestInfo(int questObjectId) const;
    void Clear();

    bool m_inited = false;
    std::map<CStr, std::unique_ptr<QuestInfo>> m_named;
    std::map<int, std::unique_ptr<QuestInfo>> m_dynamic;
};

// The interface manager's quest descriptions; null without an interface.
QuestInfoManager* GameQuestInfos();
