// GameLogic is the top of the game side: one object that the game application makes at start-up
// and keeps for the whole run, reached through g_GameLogic and entry 0 of the GameInterface
// record. For the program's lifetime it owns the network object, the object container, the
// render-request collector, the profile manager, the skin manager and the prototype manager.
// Init sets up a game: the global properties, the physics worlds, the live world and the game's
// managers; Done tears them down again. The managers of other subsystems are made by class name
// (GameManagers.h) and are absent while their classes are not registered.
//
// Once per frame the engine world calls Update (0, true): the step comes from the engine timer,
// clamped to ai_min_frame_time (the application reads the mean of the last steps), and physics runs in fixed ticks of the global property
// PhysicStepTime (collision, due events, pending changes and deletions, world step), carrying
// the remainder; then the queued console commands, the events of the frame and the object
// passes run, with the pending changes and deletions applied at fixed points around them.
// PrepareDataForRender runs the render-request collector once per frame while the render side
// waits. Main thread only.
//
// A level (GameLogicLevel.cpp): StartLevel makes the level-lifetime objects (the game event
// queue, the navigation map, the external paths, the bot path cache, the player pass map) and
// runs data\scripts\server.lua; LoadServer loads the game side in a fixed order that it logs
// line by line, moving the loading screen through the range it is given, and ends with three
// warm-up updates unless a saved game is restored; SaveTemporaryMap writes the live world of a
// level that is left, LoadServerFromTemporaryMap brings it back (barricades from the level's
// own file); EndLevel takes the level down.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Engine/GameInterface.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <ode/common.h>

#include <array>
#include <deque>

class CStr;
class Level;
namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn
class Object;
class Landscape;
class World;

namespace tkx {
class ProfilerSection;
}

namespace ai {

class DataForRenderCollector;
class DynamicQuestManager;
class TraceWorld;
class DynamicScene;
class INetwork;
class Obj;
class ObjContainer;
class ProcessManager;
class QuestManager;
class ResourceManager;
class VehicleGeneratorInfoCache;

class GameLogic final : public tkx::IGameLogic, public tkx::KernelHeap {
public:
    // The profiler sections, in registration order.
    enum Section : int {
        kPhysicStepSection,
        kCollisionsSection,
        kBulletsSection,
        kBlastWavesSection,
        kVehiclesSection,
        kObjectsUpdateSection,
        kFullUpdateSection,
        kSectionCount
    };
    static constexpr int kSwitchPlayerPhysicsCommand = 0;

    GameLogic();
    // Saves the current profile and closes the physics layer once the worlds are gone.
    ~GameLogic() override;
    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    // Queues the command; it runs inside the next update.
    void OnConsoleCommand(int commandId, tkx::Tokenizer& arguments) override;
    bool OnConsoleVariable(tkx::CVar& variable, tkx::Tokenizer& arguments) override;

    // Set-up and tear-down of a game (GameLogicSetup.cpp).
    void Init();
    void Done() override;

    // One frame of the game world; a step under 0.001 s is taken from the engine timer
    // (GameLogicUpdate.cpp).
    void Update(float dt, bool withNetwork);
    // Fixed ticks of PhysicStepTime while the accumulator holds more than one.
    void StepPhysics(float dt, dWorldID world, float& accumulator, float& stepped);
    void ProcessConsoleCommands();

    // Levels (GameLogicLevel.cpp).
    void StartLevel(World* world);
    // A second descriptor is refused with an error line; the first stays.
    void SetLevelInfo(Level* level);
    void LoadServer(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node, bool gameDataLoaded, int saveMode,
                    bool noProgress, int progressStart, int progressEnd);
    // A file that does not read is logged and the level's own live-world file loads instead.
    void LoadServerFromTemporaryMap(const CStr& path, bool gameDataLoaded, bool noProgress, int progressStart,
                                    int progressEnd);
    bool SaveTemporaryMap(const CStr& path);
    void EndLevel();
    // The refresh pass moves the loading screen from 20 % to 70 % of the range.
    void OnPrototypeRefreshed(int prototypeIndex);

    // Services (GameLogicServices.cpp).
    // Gives the player the highest free belong (from 1100, 1098 in a network game) and lists it.
    void AddPlayer(Obj* player);
    // The local player sends the event to its subscribers.
    void RaisePlayerEvent(int eventId);
    // From the next frame the subscriber hears the local player's events of that id; nothing
    // without a player or a game event queue.
    void SubscribeToPlayerEvent(ObjId subscriber, int eventId) const;
    void BeginCinematic();
    void EndCinematic();
    void AddToCinematic(Obj* obj, bool withChildren);
    void PrepareDataForRender();
    bool IsNetworkGame() const override;
    unsigned GetNetworkDifficulty() const;
    // World units on a side; 0 without a level.
    float GetLevelSize() const;
    float GetSteppedPhysicsTime() const { return m_steppedTime; }
    // The mean of the last kAveragedFrames steps of Update, clamped as they ran and taken before
    // the pause stops them; 0 before the first.
    float GetAverageFrameTime() const { return m_averageFrameTime; }
    int GetPrototypeId(const CStr& name) const;
    void GetLocalizedName(CStr& out, const CStr& name) const;
    void GetLocalizedPrototypeName(CStr& out, int prototypeId) const;
    // "Model Unknown" for an id without an object.
    void GetObjectModelName(CStr& out, ObjId id) const;
    // The local player's vehicle, null when there is none.
    Obj* GetPlayerVehicle() const;

    INetwork* GetNetwork() const;
    int GetNetworkMode() const;
    const tkx::Vector<Obj*>& GetPlayers() const { return m_players; }
    // The list only; the players belong to the container.
    void ClearPlayers() { m_players.clear(); }
    // Takes the player out of the list; the later players move up by one.
    void RemovePlayer(const Obj* player);
    ObjContainer* GetObjContainer() const { return m_objContainer; }
    DataForRenderCollector* GetRenderCollector() const { return m_renderCollector; }
    DynamicScene* GetDynamicScene() const { return m_dynamicScene; }
    Object* GetProfileManager() const { return m_profileManager; }
    Object* GetSkinManager() const { return m_skinManager; }
    Object* GetRelationship() const { return m_relationship; }
    Object* GetQuestStateManager() const { return m_questStateManager; }
    Object* GetNavigationMap() const { return m_navigationMap; }
    Object* GetExternalPaths() const { return m_externalPaths; }
    Object* GetBotPathCache() const { return m_botPathCache; }
    Object* GetPlayerPassMap() const { return m_playerPassMap; }
    // Null for a section the profiler could not add.
    tkx::ProfilerSection* GetProfilerSection(Section section) const { return m_sections[section]; }

    World* GetWorld() const { return m_world; }
    void SetWorld(World* world) { m_world = world; }
    Level* GetLevelInfo() const { return m_levelInfo; }
    bool IsInitialised() const { return m_initialised; }
    void SetInitialised() { m_initialised = true; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    bool IsCinematic() const { return m_cinematic; }
    uint32_t GetLastId() const { return m_lastId; }
    void SetLastId(uint32_t id) { m_lastId = id; }
    float GetPhysicsAccumulator() const { return m_physicsAccumulator; }

private:
    void RegisterProfilerSections();
    void CreateGameManagers();
    void RegisterPropertyNames();
    void DestroyGameManagers();
    void ReleaseLevelObjects();
    void SetLoadingProgress(float fraction) const;
    void LoadGameData();
    void LoadLiveWorld(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node, bool gameDataLoaded, int saveMode);
    void RunInitPlayer();
    void AverageFrameTime(float dt);

    tkx::Vector<Obj*> m_players;
    bool m_initialised = false;
    World* m_world = nullptr;
    Level* m_levelInfo = nullptr;
    DynamicScene* m_dynamicScene = nullptr;
    ObjContainer* m_objContainer = nullptr;
    float m_lastTime = 0.0f;
    bool m_paused = false;
    uint32_t m_lastId = 0;
    float m_physicsAccumulator = 0.0f;
    float m_steppedTime = 0.0f;
    static constexpr int kAveragedFrames = 20;
    std::array<float, kAveragedFrames> m_frameTimes = {};
    int m_frameTimesKept = 0;
    int m_nextFrameTime = 0;
    float m_averageFrameTime = 0.0f;
    bool m_cinematic = false;
    bool m_stepLengthReported = false;
    tkx::ProfilerSection* m_sections[kSectionCount] = {};
    std::deque<int32_t, tkx::KernelAllocator<int32_t>> m_consoleCommands;
    DataForRenderCollector* m_renderCollector = nullptr;
    // The live world of the engine's traces, installed from Init to Done.
    TraceWorld* m_traceWorld = nullptr;
    // The resource types, installed from Init to Done.
    ResourceManager* m_resourceManager = nullptr;
    // The quest definitions (g_QuestManager) from Init to Done.
    QuestManager* m_questManager = nullptr;
    // The maker of dynamic quests, installed from Init to Done.
    DynamicQuestManager* m_dynamicQuestManager = nullptr;
    VehicleGeneratorInfoCache* m_vehicleGeneratorInfoCache = nullptr;

    // Made by class name, each with one count; null while absent.
    Object* m_network = nullptr;
    Object* m_profileManager = nullptr;
    Object* m_skinManager = nullptr;
    Object* m_affixManager = nullptr;
    Object* m_questStateManager = nullptr;
    Object* m_aiManager = nullptr;
    Object* m_relationship = nullptr;

    // For the life of a level.
    ProcessManager* m_processManager = nullptr;
    Object* m_navigationMap = nullptr;
    Object* m_externalPaths = nullptr;
    Object* m_botPathCache = nullptr;
    Object* m_playerPassMap = nullptr;
    bool m_noProgress = true;
    int m_progressStart = 0;
    int m_progressEnd = 0;
    int m_highestRefreshed = 0;
};

extern GameLogic* g_GameLogic;

// The landscape of the game logic's world; null without either.
Landscape* CurrentLandscape();

// The relation of one side to another from the relationship table: 4 for equal sides, 2
// (neutral) while there is no table.
int GetRelationBetween(int forWhom, int ofWhom);

}  // namespace ai
