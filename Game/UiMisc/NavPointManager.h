// The navigation points of the map and the compass. The interface manager owns one; it follows
// the quest events, is cleared when a level is left and keeps its part of a saved game under the
// "NavPointManager" node. The points come with the map windows; until then it holds none, so
// clearing sends no removal notices.
#pragma once
#include "Engine/ui/UiEventParam.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class NavPointManager {
public:
    void Clear() {}
    void OnQuestEvent(int, const UiEventParam&) {}
    bool WriteToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) { return true; }
    bool ReadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) { return true; }
};
