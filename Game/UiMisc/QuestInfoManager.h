// The descriptions of the quests the interface shows (quest log, briefing, quest counter). The
// interface manager owns one; it takes the level-cycle and quest events and keeps its part of a
// saved game under the "QuestInfoManager" node. The descriptions come with the quest-log
// windows; until then it holds none.
#pragma once
#include "Engine/ui/UiEventParam.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class QuestInfoManager {
public:
    void OnInterfaceEvent(int, const UiEventParam&) {}
    bool WriteToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) { return true; }
    bool ReadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) { return true; }
};
