// A level's game side: its start, the server load in its logged order, the temporary map of a
// level that is left and brought back, and its end.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlRead.h"
#include "Engine/EngineConsole.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicFiles.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Quest.h"
#include "GameLogic/VehicleGeneratorInfoCache.h"

#include <algorithm>

namespace ai {

namespace {

// The warm-up adds up to 3 * 0.01 = 0.03 of update time, and LoadServer runs it only in the level
// save mode.
constexpr int kWarmUpUpdates = 3;
constexpr float kWarmUpStep = 0.01f;
constexpr const char* kServerScriptLine = "/conScript data\\scripts\\server.lua";

// Objects of a level that are not carried in its temporary map.
constexpr const char* kTransientClasses[] = {
    "ParticleSplinter", "VehicleSplinter", "CompositeObj",      "JointedObj",    "Shell",
    "Thunderbolt",      "EngineOilLocation", "SmokeScreenLocation", "InfectionTeam", "CinematicMover",
};

void Info(const char* text)
{
    tkx::LogLine(tkx::LOG_INFO, text);
}


// The level's file of that name; empty without a level or a name.
CStr LevelFile(const Level* level, const CStr& name)
{
    return level && !name.IsEmpty() ? level->MakePath(name) : CStr();
}

// Does nothing when the manager is missing or does not offer the interface. The path may be empty,
// since LevelFile answers an empty string without a level or a name.
template <class Interface> void LoadLevelData(Object* owner, const CStr& path)
{
    if (Interface* data = ManagerAs<Interface>(owner))
        data->LoadFromFile(path);
}

// Uses IsKindOf and not a comparison of class names, so classes derived from a listed one match
// too.
bool IsKindOfAny(const Obj* obj, const char* const* names, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (obj->IsKindOf(names[i]))
            return true;
    return false;
}

// Every object's id in container order: passes that remove objects walk this copy.
tkx::Vector<ObjId> ContainerIds()
{
    tkx::Vector<ObjId> ids;
    for (const Obj* obj : ObjectsOf<Obj>())
        ids.push_back(obj->GetId());
    return ids;
}

// Looks each id up again just before use, because removing one object may already have taken a
// later one from the container.
void RemoveObjectsOfClass(const char* className)
{
    for (const ObjId id : ContainerIds())
        if (Obj* obj = theObjects->GetEntityByObjId(id); obj && obj->IsKindOf(className))
            obj->Remove();
}

}  // namespace

// Prepares an empty level: it sets the clock and level info, drops leftover managers, creates new
// ones and loads the pass map. The content itself comes later through LoadServer, which relies on
// the managers created here.
void GameLogic::StartLevel(World* world)
{
    EndCinematic();
    m_world = world;
    const tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    // Converts the timer's count to float thousandths, so 12500 becomes 12.5. The cast to unsigned
    // keeps a large count from turning negative.
    m_lastTime = timer ? static_cast<float>(static_cast<uint32_t>(timer->GetCurrentTime())) * 0.001f : 0.0f;
    // Takes effect only if the previous level was ended: EndLevel resets m_levelInfo, and
    // SetLevelInfo refuses to replace one that is still set.
    SetLevelInfo(world ? &world->GetLevel() : nullptr);
    if (theObjects)
        theObjects->AllowSave(true);
    m_players.clear();

    // Must precede the assignments below, which would otherwise overwrite the pointers to managers
    // that are still alive.
    ReleaseLevelObjects();
    m_externalPaths = NewManager("ExternalPaths");
    m_botPathCache = NewManager("BotPathCache");
    m_playerPassMap = NewManager("PlayerPassMap");
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->ExecuteCommand(CStr(kServerScriptLine));
    m_processManager = new ProcessManager;
    m_processManager->SetGlobal();

    m_navigationMap = NewManager("Map");
    if (INavigationMap* map = ManagerAs<INavigationMap>(m_navigationMap)) {
        const float cellSize = m_levelInfo ? static_cast<float>(m_levelInfo->m_passMapCellSize) : 0.0f;
        const float levelSize = GetLevelSize();
        // Dimensions are set and the grid reset before the pass map file is read into it. Without
        // level info the cell size is 0.
        map->SetUp(cellSize, cellSize, levelSize, levelSize);
        map->Reset();
        map->MakeCurrent(true);
        map->LoadFromFile(LevelFile(m_levelInfo, m_levelInfo ? m_levelInfo->m_passMap : CStr()));
    }
    m_physicsAccumulator = 0.0f;
}

void GameLogic::SetLevelInfo(Level* level)
{
    // The first level info stays in force; a second call changes nothing, even when it passes
    // null.
    if (m_levelInfo) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: attempt to assign level info twice");
        return;
    }
    m_levelInfo = level;
}

void GameLogic::SetLoadingProgress(float fraction) const
{
    const LevelServices& services = GetLevelServices();
    if (m_noProgress || !services.showLoadingProgress)
        return;
    const float range = static_cast<float>(m_progressEnd - m_progressStart);
    // Maps the fraction onto the caller's range and cuts off the decimals: with a range of 10 to
    // 35, a fraction of 0.7 gives 10 + 17.5 = 27.5, shown as 27.
    services.showLoadingProgress(static_cast<int>(static_cast<float>(m_progressStart) + range * fraction));
}

// Fills the stretch between the 0.2 and 0.7 marks that LoadServer sets around the prototype
// refresh. With a range of 0 to 100 and 200 prototypes, index 99 gives 20 + 0.5 * 50 = 45.
void GameLogic::OnPrototypeRefreshed(int prototypeIndex)
{
    // Keeping the highest index stops the bar from moving back when prototypes are refreshed out
    // of order. LoadServer resets it before a refresh.
    m_highestRefreshed = std::max(m_highestRefreshed, prototypeIndex);
    const PrototypeManager* prototypes = GetPrototypeManager();
    const LevelServices& services = GetLevelServices();
    // The count of zero is ruled out here because it is the divisor below.
    if (m_noProgress || !prototypes || prototypes->GetCount() == 0 || !services.showLoadingProgress)
        return;
    const float range = static_cast<float>(m_progressEnd - m_progressStart);
    const float done = static_cast<float>(m_highestRefreshed + 1) / static_cast<float>(prototypes->GetCount());
    const float start = static_cast<float>(m_progressStart);
    services.showLoadingProgress(static_cast<int>(start + 0.2f * range + done * 0.5f * range));
}

// Loads the level in a fixed order: paths and pass maps, game data, prototype refresh, quest
// states, live world, triggers, names, then the player script and the first updates. A null node
// means the live world comes from the level's own file. With gameDataLoaded set, relationships,
// quests and prototypes are kept from an earlier load and not read again.
void GameLogic::LoadServer(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node, bool gameDataLoaded, int saveMode,
                           bool noProgress, int progressStart, int progressEnd)
{
    const Level* level = m_levelInfo;
    const GlobalProperties& properties = g_GlobalProperties;
    Info("AI: Loading Server...");
    m_noProgress = noProgress;
    m_progressStart = progressStart;
    m_progressEnd = progressEnd;
    // The mode in force is remembered here and put back at the end, so an early return added in
    // between would leave the container in the load's mode.
    const int previousSaveMode = theObjects ? theObjects->GetSaveMode() : SAVE_MODE_LEVEL;
    if (theObjects)
        theObjects->SetSaveMode(saveMode);

    if (!gameDataLoaded) {
        Info("\tAI: Loading Relationship");
        if (IRelationshipStore* relationship = ManagerAs<IRelationshipStore>(m_relationship)) {
            relationship->LoadFromFile(properties.m_relationshipPath);
            relationship->LoadDefaultsFromFile(properties.m_relationshipPath);
        }
    }
    Info("\tAI: Loading SoilProps");
    if (gDynamicScene)
        gDynamicScene->ReadSoilProps(CStr(CVAR(pathToSoilProps).GetS()));
    Info("\tAI: Loading ExternalPaths");
    LoadLevelData<ILevelDataFile>(m_externalPaths, LevelFile(level, level ? level->m_serverExternalPaths : CStr()));
    Info("\tAI: Caching bot paths");
    // The cache is built from the external paths, so it has to follow their loading.
    if (IBotPathCache* cache = ManagerAs<IBotPathCache>(m_botPathCache))
        cache->Build(m_externalPaths);
    Info("\tAI: Loading PlayerPassMap");
    LoadLevelData<ILevelDataFile>(m_playerPassMap, LevelFile(level, level ? level->m_playerPassMap : CStr()));
    SetLoadingProgress(0.1f);

    // Comes before the refresh below, which works on the prototypes that LoadGameData reads from
    // the same game objects file.
    if (!gameDataLoaded)
        LoadGameData();
    SetLoadingProgress(0.2f);

    Info("\tAI: Refreshing GameObjects");
    m_highestRefreshed = 0;
    if (PrototypeManager* prototypes = GetPrototypeManager())
        prototypes->Refresh(properties.m_gameObjectsPath.c_str());
    ComplexPhysicObj::CollectRagdollCandidates();
    SetLoadingProgress(0.7f);

    Info("\tAI: Loading QuestStates");
    LoadLevelData<ILevelDataFile>(m_questStateManager, LevelFile(level, level ? level->m_serverQuestStates : CStr()));
    Info("\tAI: QuestStates loaded");

    LoadLiveWorld(file, node, gameDataLoaded, saveMode);
    Info("\tAI: DynamicScene loaded");
    SetLoadingProgress(0.9f);
    if (gDynamicScene)
        gDynamicScene->UpdateLightObjects(m_world && m_world->GetShadowVisibility());
    SetInitialised();

    Info("\tAI: Loading Triggers");
    // A live world read from a file other than the level's own holds the level's triggers.
    const bool liveWorldRestored = node != nullptr;
    // The level's triggers load before the cinematic ones, so for a name found in both files the
    // cinematic definition is applied last.
    if (level && !level->m_triggersName.IsEmpty())
        LoadTriggers(level->MakePath(level->m_triggersName), liveWorldRestored);
    if (level && !level->m_cinemaTriggersName.IsEmpty())
        LoadTriggers(level->MakePath(level->m_cinemaTriggersName), liveWorldRestored);
    Info("\tAI: Triggers loaded");
    Info("\tAI: Loading Object Names");
    if (theObjects)
        theObjects->LoadObjectNamesFromXML(LevelFile(level, level ? level->m_objectNames : CStr()));
    LoadModelNames(CStr(CVAR(ui_pathToPrototypeNames).GetS()));
    // The script runs once objects, triggers and names are loaded, so InitPlayer can refer to
    // them.
    RunInitPlayer();

    if (theProcessManager)
        theProcessManager->Update(0.0001f, 1, 0);
    Info("\t\tBefore first Update");
    if (theProcessManager)
        theProcessManager->Update(0.05f, 1, 0);
    // Tests the mode set at the top of this load, so the warm-up has to stay ahead of the line
    // that restores the previous mode.
    if (theObjects && theObjects->GetSaveMode() == SAVE_MODE_LEVEL)
        for (int i = 0; i < kWarmUpUpdates; ++i)
            Update(kWarmUpStep, false);
    Info("\t\tAfter first Update");
    Info("AI: Finished Loading Server");

    if (theObjects)
        theObjects->SetSaveMode(previousSaveMode);
    SetLoadingProgress(1.0f);
}

// Reads the data that outlasts a single level, which is why LoadServer skips it when told that
// game data is already loaded.
void GameLogic::LoadGameData()
{
    const GlobalProperties& properties = g_GlobalProperties;
    Info("\tAI: Loading Quests");
    if (IQuestFile* quests = m_questManager) {
        const CStr local = LevelFile(m_levelInfo, m_levelInfo ? m_levelInfo->m_localQuests : CStr());
        // Local quests replace the global ones and are not merged with them: the global file is
        // read only when the local load reports failure.
        if (!quests->LoadFromFile(local)) {
            Info("No local quests was found. Using global ones");
            quests->LoadFromFile(properties.m_questsPath);
        }
    }
    Info("\tAI: Loading GameObjects");
    if (PrototypeManager* prototypes = GetPrototypeManager())
        prototypes->LoadFromFile(properties.m_gameObjectsPath.c_str());
    Info("\tAI: Initializing VehicleGeneratorInfoCache");
    if (m_vehicleGeneratorInfoCache)
        m_vehicleGeneratorInfoCache->Init();
    if (const LevelServices& services = GetLevelServices(); services.rebuildThrowableUnits)
        services.rebuildThrowableUnits();
}

// Takes the scene from an already parsed node when there is one, otherwise from the level's own
// file. Both ways pass a filter that names no class.
void GameLogic::LoadLiveWorld(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node, bool gameDataLoaded, int saveMode)
{
    Info("\tAI: Loading DynamicScene");
    if (gDynamicScene) {
        if (node)
            gDynamicScene->LoadFromXml(file, node, LoadFilter());
        else
            gDynamicScene->LoadFromFile(LevelFile(m_levelInfo, m_levelInfo ? m_levelInfo->m_serverDyn : CStr()),
                                        LoadFilter());
    }
    // Profile objects are added only on a load that also read the game data, in the level save
    // mode; a level entered with game data in place skips them.
    if (!gameDataLoaded && saveMode == SAVE_MODE_LEVEL && m_levelInfo)
        if (IProfileGameObjects* profiles = ManagerAs<IProfileGameObjects>(m_profileManager))
            profiles->LoadCurrentProfileGameObjects(m_levelInfo->m_levelName);
}

void GameLogic::RunInitPlayer()
{
    Info("\tAI: Initing Player");
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    if (!scripts)
        return;
    sArgStack arguments;
    const int result = scripts->CallFunction("InitPlayer", arguments, 0);
    // A script error is logged and does not stop the load.
    if (result != 0)
        tkx::LogLine(tkx::LOG_ERROR, scripts->GetErrorText(result));
}

// Restores a level from its saved scene. If the file cannot be read, the level loads from its own
// files instead, and the barricade exchange at the end is skipped because those files already
// supplied them.
void GameLogic::LoadServerFromTemporaryMap(const CStr& path, bool gameDataLoaded, bool noProgress,
                                           int progressStart, int progressEnd)
{
    CStr error;
    // The reference must last until LoadServer returns, since that call gets raw pointers to the
    // document and its node.
    ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), &error));
    if (!document) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: cannot open DynamicScene file: ") + path + error);
        LoadServer(nullptr, nullptr, gameDataLoaded, SAVE_MODE_LEVEL, noProgress, progressStart, progressEnd);
        return;
    }
    ref_ptr<tkx::cmn::XmlNode> scene(document->CreateNode(tkx::cmn::XML_EMPTY));
    const bool found = document->FirstChild(scene.get(), "DynamicScene") && scene->IsType(tkx::cmn::XML_ELEMENT);
    // A document without a DynamicScene element passes a null node, which makes LoadServer use the
    // level's own scene and treat the live world as not restored.
    LoadServer(document.get(), found ? scene.get() : nullptr, gameDataLoaded, SAVE_MODE_LEVEL, noProgress,
               progressStart, progressEnd);

    if (!theObjects || !gDynamicScene)
        return;
    // Barricades do not keep their saved state: those just loaded are removed, and the level's own
    // scene file is read again with a filter that names only their class.
    RemoveObjectsOfClass("Barricade");
    // Gone before their namesakes load: a later deletion would take the name from them.
    gDynamicScene->DeleteDeferredObjects();
    LoadFilter barricades;
    barricades.push_back(tkx::g_Kernel->FindClass("Barricade"));
    gDynamicScene->LoadFromFile(LevelFile(m_levelInfo, m_levelInfo ? m_levelInfo->m_serverDyn : CStr()), barricades);
}

// Removes transient objects from the running level itself, not from a copy, so it suits a level
// that is about to be left. Returns false without a container or scene, otherwise the result of
// writing the file. The save mode set here stays in force after the call.
bool GameLogic::SaveTemporaryMap(const CStr& path)
{
    if (!theObjects || !gDynamicScene)
        return false;
    theObjects->SetSaveMode(SAVE_MODE_LEVEL);
    const LevelServices& services = GetLevelServices();
    for (const ObjId id : ContainerIds()) {
        Obj* obj = theObjects->GetEntityByObjId(id);
        // An earlier removal in this loop may already have taken this object away.
        if (!obj)
            continue;
        if (IsKindOfAny(obj, kTransientClasses, std::size(kTransientClasses)))
            obj->Remove();
        else if (obj->IsKindOf("Workshop") && services.discardWorkshopGoods)
            services.discardWorkshopGoods(obj);
    }
    // Carries out the pending deletions before the scene is written, so that removed objects are
    // not saved with it.
    gDynamicScene->DeleteDeferredObjects();
    return gDynamicScene->SaveToFile(path);
}

// Works from users to owners: contacts, render requests and the player list go before the objects,
// and the level's managers go after them.
void GameLogic::EndLevel()
{
    EmptyContactJointGroup();
    // Requests of the ending level name its objects and scene nodes, which go with it.
    if (m_renderCollector)
        m_renderCollector->Clear();
    m_players.clear();
    if (theObjects)
        theObjects->Clear(false);
    ReleaseLevelObjects();
    // Clearing the pointer is what lets the next StartLevel assign its level info.
    m_levelInfo = nullptr;
}

// Called both when a level starts and when it ends, so it can run twice in a row; the process
// manager pointer is nulled to keep the second delete harmless.
void GameLogic::ReleaseLevelObjects()
{
    ReleaseManager(m_externalPaths);
    ReleaseManager(m_botPathCache);
    ReleaseManager(m_playerPassMap);
    delete m_processManager;
    m_processManager = nullptr;
    if (INavigationMap* map = ManagerAs<INavigationMap>(m_navigationMap)) {
        // The map is taken out of use and emptied while it still exists, before its manager is
        // released.
        map->MakeCurrent(false);
        map->Clear();
    }
    ReleaseManager(m_navigationMap);
}

}  // namespace ai
