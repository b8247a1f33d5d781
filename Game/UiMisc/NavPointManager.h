// The navigation points of the map and the compass (NavPoint.h): at most one a level and kind.
// The interface manager owns one and hands it the quest events: a quest taken gets a point on each
// level its description places it (a main quest displaces the level's old main point; a side
// quest leaves a side point in place), a quest settled or a dynamic quest ended loses its points
// and the latest taken quest (else a running dynamic quest) with a point here succeeds it. Every
// point added or removed is told at once to the application (65666, 65667 with id, object id,
// object kind, point kind and the level). The manager is cleared when a level's data is dropped
// (with the notices) and deleted without them; a saved game keeps the points under the
// "NavPointManager" node, read back with new ids. Main thread only.
#pragma once
#include "Engine/ui/UiEventParam.h"
#include "Game/UiMisc/NavPoint.h"

#include <map>
#include <memory>
#include <vector>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class NavPointManager {
public:
    static constexpr int kPointAddedEvent = 65666, kPointRemovedEvent = 65667;

    // Takes the point when it is valid (the level's old point of its kind removed); its id or -1.
    int Add(std::unique_ptr<NavPoint> point);
    bool Remove(int id);
    // Every point removed with its notice; ids start at 0 again.
    void Clear();
    // The last point of the object on the level; null for none.
    NavPoint* Find(int objectId, int objectType, const CStr& levelName) const;
    // A point of the quest, when the level's slot of the kind is free and the quest may have one.
    int Create(int objectType, int navPointType, const CStr& levelName, int objectId, bool replace);
    // 74 taken, 75 settled (the quest's id), 82 a dynamic quest's status (its object id).
    void OnQuestEvent(int event, const UiEventParam& param);

    // Ids in ascending order.
    std::vector<int> GetPointsOfType(const CStr& levelName, int navPointType) const;
    std::vector<int> GetPointsOfQuest(int questId) const;
    std::vector<int> GetPointsOfLevel(const CStr& levelName) const;
    const NavPoint* GetPoint(int id) const;

    bool WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    // Clears, then adds the saved points; false when one was rejected.
    bool ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);

private:
    bool IsTypeSlotFree(int navPointType, const CStr& levelName, bool replace) const;
    int CreateQuestSuccessor(const CStr& levelName, bool isMain);
    int CreateDynamicQuestSuccessor(const CStr& levelName);
    void OnQuestSettled(int questId);
    void OnDynamicQuestChanged(int objectId);

    std::map<int, std::unique_ptr<NavPoint>> m_points;
    int m_nextId = 0;
};
