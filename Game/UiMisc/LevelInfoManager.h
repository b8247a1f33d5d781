// The interface's knowledge of the game's levels. Read once at start-up: the level descriptions
// (LevelInfo) of every "*.xml" of the level-info folder under ids in listing order from 1, the
// checkpoint descriptions, and each described level's edge length from its level file
// (LEVELNAME -> LEVELSIZE x 128). Per game: the known levels (each newly known one posts
// application event 65675), the visited ones, per level the records of the towns and passages
// seen there (ObjectInfo) and the fog-of-war map (VisibilityMap), all kept in saved games under
// the "LevelInfoManager" element. The interface manager makes it by its class name, forwards
// the level-cycle, passage, town and frame events to it, and publishes it to the scripts as
// "LevelInfoManager". Names compare exactly (case-sensitively). Main thread only.
#pragma once
#include "Core/Object.h"
#include "Core/cvar/CVar.h"
#include "Engine/ui/UiEventParam.h"
#include "Game/UiMisc/LevelInfo.h"
#include "Game/UiMisc/ObjectInfo.h"
#include "Game/UiMisc/VisibilityMap.h"
#include "Game/music/GameMusicServices.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace ai {
class Obj;
}
namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class LevelInfoManager : public Object, public ILevelInfoManager {
public:
    using ObjectInfos = std::map<CStr, std::unique_ptr<ObjectInfo>>;
    // The application event of a newly known level (the name as its text).
    static constexpr int kLevelKnownMessage = 65675;

    LevelInfoManager();
    ~LevelInfoManager() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Reads the descriptions from the interface manager's paths; false when any part failed.
    bool Init();
    bool Init(const CStr& folder, const CStr& checkpointFile);
    // Drops the per-game state: object records, visibility maps, known and visited levels.
    void Clear();
    int GetMinimapVisibilityRadius() const { return m_minimapVisibilityRadius.GetI(); }

    // The descriptions (exact names; the lower id wins for a repeated name).
    int GetLevelId(const CStr& levelName) const;
    const LevelInfo* GetLevelInfo(int id) const;
    const LevelInfo* GetLevelInfo(const CStr& levelName) const { return GetLevelInfo(GetLevelId(levelName)); }
    CStr GetLevelName(int id) const;
    void GetLevelNames(std::vector<CStr>& out, bool excludeMultiplayer, bool onlyGameLevels) const;
    float GetLevelSize(const CStr& levelName) const;
    const std::vector<CheckpointInfo>& GetCheckpointInfos() const { return m_checkpointInfos; }
    const CheckpointInfo* GetCheckpointInfo(const CStr& id) const;
    bool FindLevelMusicBlocks(const CStr& level, tkx::Vector<CStr>& names) const override;

    // Known and visited levels.
    bool AddKnownLevel(const CStr& levelName);
    bool AddVisitedLevel(const CStr& levelName);
    void GetKnownLevels(std::vector<CStr>& out, bool excludeMultiplayer) const
    {
        ListLevels(m_knownLevels, out, excludeMultiplayer);
    }
    void GetVisitedLevels(std::vector<CStr>& out, bool excludeMultiplayer) const
    {
        ListLevels(m_visitedLevels, out, excludeMultiplayer);
    }
    bool IsLevelKnown(const CStr& levelName) const { return m_knownLevels.count(levelName) != 0; }
    bool IsLevelVisited(const CStr& levelName) const { return m_visitedLevels.count(levelName) != 0; }

    // The level's map, made on first need; null for an empty name or a level without size.
    VisibilityMap* GetVisibilityMap(const CStr& levelName);
    VisibilityMap* FindVisibilityMap(const CStr& levelName) const;
    int AddVisibilityCircleForLevel(const CStr& levelName, const CVector& origin, float radius);
    int AddVisibilityRectForLevel(const CStr& levelName, float x0, float y0, float w, float h);
    void ClearVisibilityMapForLevel(const CStr& levelName);
    // The brush image of the maps ("VisibilityCircle"), fetched once.
    int GetBrushImage();

    // Object records; the table takes the record when filing succeeds.
    bool AddObjectInfo(std::unique_ptr<ObjectInfo>& info);
    const ObjectInfos* GetObjectInfos(const CStr& levelName) const;
    ObjectInfo* GetObjectInfo(const CStr& levelName, const CStr& objectName) const;
    void CollectObjectInfos();
    bool UpdateObjectInfo(ai::Obj* object);
    void OnLocationActiveChanged(int objectId);
    void OnTownRuinedChanged(int objectId, bool ruined);
    void OnLeaveLevel();

    // The interface events 86, 93, 108, 109, 110 and 113.
    void OnInterfaceEvent(int event, const UiEventParam& param);
    void OnLevelLoaded();
    void UpdateVisibility();
    // The "LevelInfoManager" element of a saved game.
    bool WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    bool ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);

protected:
    // The level loaded in the world; empty when none is.
    virtual CStr CurrentLevelName() const;
    // The position of the local player's vehicle; false without one.
    virtual bool PlayerVehiclePosition(CVector& position) const;
    // The interface icon's texture of variant 0; -1 when missing.
    virtual int FindIcon(const char* name) const;

private:
    // The level of the name is described; else the operation's error line.
    bool IsDescribed(const CStr& levelName, const char* operation) const;
    // The names in name order; excludeMultiplayer keeps only described levels of one player.
    void ListLevels(const std::set<CStr>& levels, std::vector<CStr>& out, bool excludeMultiplayer) const;
    bool LoadLevelInfos(const CStr& folder);
    bool LoadLevelInfoFile(const CStr& path);
    bool LoadCheckpointInfos(const CStr& path);
    bool LoadLevelSizes();
    bool ReadLevelSize(const CStr& levelFile);
    void AddKnownPassageLevels(const CStr& level);

    std::map<int, std::unique_ptr<LevelInfo>> m_levelInfos;
    int m_lastLevelId = 0;
    std::map<CStr, float> m_levelSizes;
    std::map<CStr, ObjectInfos> m_objectInfos;
    std::map<CStr, std::unique_ptr<VisibilityMap>> m_visibilityMaps;
    std::set<CStr> m_knownLevels;
    std::set<CStr> m_visitedLevels;
    std::vector<CheckpointInfo> m_checkpointInfos;
    tkx::CVar m_minimapVisibilityRadius;
    int m_brushImage = -1;
    bool m_brushFetched = false;
};
