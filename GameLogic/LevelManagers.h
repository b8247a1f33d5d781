// What a level's load and its live-world file need of the game's other subsystems. The managers
// below are made by class name (GameManagers.h) and reached through the interface their class
// implements; the level-lifetime objects (external paths, bot path cache, player pass map,
// navigation map) are made the same way by the level start and go at the level end. The
// LevelServices hooks are installed by the subsystems that own them. Whatever is absent is left
// out of the load: its log line is still written, its file is not read.
#pragma once

class CStr;
class CVector;
class Object;

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Obj;

// Class "Relationship": the relation table between sides.
class IRelationshipStore {
public:
    // The relationship file into the current table.
    virtual void LoadFromFile(const CStr& path) = 0;
    // The same file into the saved default table; the current table stays.
    virtual void LoadDefaultsFromFile(const CStr& path) = 0;
    // The current table is cleared and built again from a "relationship" element.
    virtual void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) = 0;
    virtual void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) = 0;

protected:
    ~IRelationshipStore() = default;
};

// Class "SkinManager": the free skin numbers of network players.
class ISkinStore {
public:
    // A null element refills the lists.
    virtual void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) = 0;
    virtual void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) = 0;

protected:
    ~ISkinStore() = default;
};

// The quest definitions (Quest.h).
class IQuestFile {
public:
    // False when the file cannot be read, has no root "quests" or a quest element fails; a root
    // without quests loads.
    virtual bool LoadFromFile(const CStr& path) = 0;

protected:
    ~IQuestFile() = default;
};

// Class "QuestStateManager", class "ExternalPaths" and class "PlayerPassMap": one file each,
// whose errors the reader logs itself; false when the file was not read.
class ILevelDataFile {
public:
    virtual bool LoadFromFile(const CStr& path) = 0;

protected:
    ~ILevelDataFile() = default;
};

// Class "QuestStateManager" before a map passage.
class IQuestPassageCheck {
public:
    // Fails every taken quest bound to a non-empty list of maps that lacks the destination.
    virtual void CheckPassage(const CStr& destinationMap) = 0;

protected:
    ~IQuestPassageCheck() = default;
};

// The vehicles generator's price lists (VehicleGeneratorInfoCache.h), which the game logic owns.
class IGeneratorInfoCache {
public:
    // Fills the cache the first time; later calls do nothing.
    virtual void Init() = 0;

protected:
    ~IGeneratorInfoCache() = default;
};

// Class "BotPathCache".
class IBotPathCache {
public:
    // Caches the bot paths of the level's external paths (null while they are absent).
    virtual void Build(Object* externalPaths) = 0;

protected:
    ~IBotPathCache() = default;
};

// Class "Map": the navigation occupancy grid of a level.
class INavigationMap {
public:
    // Columns and rows are size / cell size, truncated; the grid bytes are zeroed.
    virtual void SetUp(float cellSizeX, float cellSizeY, float sizeX, float sizeY) = 0;
    // Every grid byte back to 0.
    virtual void Reset() = 0;
    // Frees the grid.
    virtual void Clear() = 0;
    // Makes this the global current map, or none.
    virtual void MakeCurrent(bool current) = 0;
    // The grid bytes of the file; a file that does not open leaves the grid zeroed.
    virtual void LoadFromFile(const CStr& path) = 0;

protected:
    ~INavigationMap() = default;
};

// Class "Map" as its debug view reads it: the grid's cell size and bounds and the value of a
// cell (128, 160, 255 and others).
class INavigationCells {
public:
    virtual float GetCellSizeX() const = 0;
    virtual float GetCellSizeY() const = 0;
    virtual int GetColumns() const = 0;
    virtual int GetRows() const = 0;
    // Column i below GetColumns, row j below GetRows.
    virtual int GetCell(int i, int j) const = 0;

protected:
    ~INavigationCells() = default;
};

// Class "ProfileManager": the game objects a profile keeps for a level.
class IProfileGameObjects {
public:
    // Nothing without a current profile.
    virtual void LoadCurrentProfileGameObjects(const CStr& levelName) = 0;

protected:
    ~IProfileGameObjects() = default;
};

// A passage of the local player from another map, while the live world of the new map loads.
class IPassageLoad {
public:
    virtual bool IsPassageInProgress() const = 0;
    // Before the level's objects load: the passing objects take their old ids back.
    virtual void BeforeLoad() = 0;
    // After the objects are built: the passing vehicle is placed at the exit location.
    virtual void AfterLoad() = 0;
    virtual void Discard() = 0;

protected:
    ~IPassageLoad() = default;
};

struct LevelServices {
    IPassageLoad* passage = nullptr;
    // The AI's search for a free place: a sphere of the radius at the point, else in 8
    // directions at growing distances up to 100; with the test on, the pass map must accept it.
    // False when there is none.
    bool (*findFreePosition)(const CVector& point, int passMapFlag, float radius, CVector& out,
                             bool passMapTest) = nullptr;
    // The global list of throwable units from the UnitsToThrow global property.
    void (*rebuildThrowableUnits)() = nullptr;
    // Whether infection zones may generate teams.
    void (*setInfectionZoneGeneration)(bool allowed) = nullptr;
    bool (*isInfectionZoneGenerationAllowed)() = nullptr;
    // The workshop drops the goods of its repositories that are not on its kept list.
    void (*discardWorkshopGoods)(Obj* workshop) = nullptr;
    // The loading screen's progress bar; the application's loading screen by default.
    void (*showLoadingProgress)(int percent) = nullptr;
};

LevelServices& GetLevelServices();

}  // namespace ai
