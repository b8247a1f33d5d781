// The set-up and tear-down of a game: the global properties, the physics worlds, the live world
// and the managers of the game, the property names of the game classes and the script natives.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/GameInterface.h"
#include "Engine/TraceLineManager.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/WndStation.h"
#include "GameLogic/DynamicQuestManager.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicFiles.h"
#include "GameLogic/GameLogicNatives.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/GunResourceIds.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/AttackSidePlanner.h"
#include "GameLogic/Objects/Barricade.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/Monsters/Boss05.h"
#include "GameLogic/Objects/Monsters/Submarine.h"
#include "GameLogic/Objects/Guns/BulletLauncher.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunHelpers.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/NodeShapeMaker.h"
#include "GameLogic/Objects/PhysicBodies/PartDecalRays.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/PhysicUnit.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/Objects/StaticAutoGun.h"
#include "GameLogic/Objects/Npc.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Trigger.h"
#include "GameLogic/Objects/VehiclesGenerator.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Objects/Workshop.h"
#include "GameLogic/PassageData.h"
#include "GameLogic/Quest.h"
#include "GameLogic/Perks/Charisma.h"
#include "GameLogic/Perks/PerkDefinitions.h"
#include "GameLogic/ResourceManager.h"
#include "GameLogic/SkinColorer.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "GameLogic/TraceWorld.h"
#include "GameLogic/VehicleGeneratorInfoCache.h"

namespace ai {

namespace {

// The decal sets' rays against the parts' collision copies.
PartDecalRays g_partDecalRays;
// The shapes of the level's solid model nodes.
NodeShapeMaker g_nodeShapes;

constexpr const char* kQuestStatesGlobal = "g_QuestStateManager";
constexpr const char* kAIManagerGlobal = "g_AIManager";

// The old entry goes in any case, so a null object leaves the name unregistered.
void PublishGlobal(Object* object, const char* name)
{
    tkx::g_Kernel->UnregisterGlobalObject(name);
    if (object)
        tkx::g_Kernel->RegisterGlobalObject(object, name);
}

// Acts only while the name still stands for this very object; a registration made by someone else
// in the meantime is kept.
void WithdrawGlobal(Object* object, const char* name)
{
    if (object && tkx::g_Kernel->FindGlobalObject(name) == object)
        tkx::g_Kernel->UnregisterGlobalObject(name);
}

// If the class is not registered the result is null and no file is read, since ManagerAs passes
// null through.
Object* NewDataFileManager(const char* className, const CStr& path)
{
    Object* manager = NewManager(className);
    if (IDataFileManager* file = ManagerAs<IDataFileManager>(manager))
        file->LoadFromFile(path);
    return manager;
}

// The contents are cleared before the count is given back, so they go even if somebody else still
// holds the manager. The pointer is null afterwards.
void ReleaseDataFileManager(Object*& manager)
{
    if (IDataFileManager* file = ManagerAs<IDataFileManager>(manager))
        file->Clear();
    ReleaseManager(manager);
}

}  // namespace

// Builds the game in dependency order: properties, resources, physics worlds and scene, the shared
// record, then managers and registrations. Done takes it down again.
void GameLogic::Init()
{
    // Must come first: the paths used below and in CreateGameManagers are read from these
    // properties.
    LoadProperties(CVAR(pathToGlobProps).GetS());
    const GlobalProperties& properties = g_GlobalProperties;

    m_resourceManager = new ResourceManager;
    GetObjServices().resourceTypes = m_resourceManager;
    m_resourceManager->Load(properties.m_resourceTypesPath, properties.m_vehiclePartTypesPath);
    InitGunResourceIds();
    GetObjServices().gunHelpers = &GunHelpers::Instance();
    GetObjServices().skinColorer = &SkinColorer::Instance();
    GetObjServices().uiStrings = tkx::APP0 ? tkx::APP0->GetRootWindow() : nullptr;
    // The affix service stays null when the manager's class is not registered.
    m_affixManager = NewDataFileManager("AffixManager", properties.m_affixesPath);
    GetObjServices().affixes = ManagerAs<IAffixRegistry>(m_affixManager);
    Charisma::LoadFile(properties.m_charismaPath);

    // The worlds are made before the scene and before the record below copies the collision space
    // pointer.
    InitPhysicsWorlds();
    m_dynamicScene = static_cast<DynamicScene*>(tkx::g_Kernel->New(DynamicScene::StaticClass()->m_name));
    // This count is the game logic's own; Done gives it back.
    if (m_dynamicScene)
        m_dynamicScene->AddRef();
    DynamicScene::MakeCurrent(m_dynamicScene);

    // The record takes copies of the pointers as they are now, so it has to be filled after the
    // scene has been made current. Done resets the trace world, decal ray and node shape entries.
    tkx::GameInterface& record = tkx::GetGameInterface();
    record.globalProperties = &g_GlobalProperties;
    record.dynamicScene = gDynamicScene;
    record.objContainer = theObjects;
    record.mainCollisionSpace = g_MainCollisionSpace;
    record.decalRays = &g_partDecalRays;
    record.nodeShapes = &g_nodeShapes;
    if (m_dynamicScene)
        m_dynamicScene->RegisterClashDecal();
    m_traceWorld = new TraceWorld;
    record.traceWorld = m_traceWorld;
    tkx::TraceLineManager::SetupRayGeom(true);

    // The managers come before the property names, because RegisterPropertyNames hands the current
    // AI manager, set in CreateGameManagers, to several classes.
    CreateGameManagers();
    RegisterPropertyNames();
    RegisterGameLogicNatives();
}

// Makes each manager and then publishes it through a service pointer or a script global. Managers
// made by class name may be absent, in which case their service is null and the callers have to
// cope with that.
void GameLogic::CreateGameManagers()
{
    tkx::LogLine(tkx::LOG_INFO, "New quest manager created");
    m_questManager = new QuestManager;
    g_QuestManager = m_questManager;
    m_dynamicQuestManager = new DynamicQuestManager;
    // The service points into the manager, so it must be cleared before the manager is deleted.
    GetObjServices().dynamicQuests = &m_dynamicQuestManager->GetFactory();
    m_questStateManager = NewManager("QuestStateManager");
    PublishGlobal(m_questStateManager, kQuestStatesGlobal);
    GetContainerServices().quests = ManagerAs<IQuestStates>(m_questStateManager);

    g_StatisticManager = new StatisticManager();
    GetContainerServices().statistics = g_StatisticManager;
    LoadPerkDefinitions(g_GlobalProperties.m_perkValuesPath);

    m_aiManager = NewManager("AIManager");
    PublishGlobal(m_aiManager, kAIManagerGlobal);
    // Only a manager that implements the interface becomes current. The name "void" is registered
    // with no function behind it.
    if (IAIManager* aiManager = ManagerAs<IAIManager>(m_aiManager)) {
        SetCurrentAIManager(aiManager);
        aiManager->RegisterFunction("void", nullptr);
    }

    m_relationship = NewManager("Relationship");
    // While this is null, GetRelationBetween answers neutral for different belongs.
    GetObjServices().relations = ManagerAs<IRelationTable>(m_relationship);
    // These are plain function pointers to static functions, so they need no object and
    // DestroyGameManagers leaves them set.
    GetLevelServices().setInfectionZoneGeneration = &InfectionZone::SetGenerationAllowed;
    GetLevelServices().isInfectionZoneGenerationAllowed = &InfectionZone::IsGenerationAllowed;
    GetLevelServices().discardWorkshopGoods = &Workshop::DiscardGoods;
    m_vehicleGeneratorInfoCache = new VehicleGeneratorInfoCache;
    SetVehicleGeneratorInfoCache(m_vehicleGeneratorInfoCache);
    GetObjServices().vehiclesGenerators = &VehiclesGeneratorFactory::Instance();
    GetObjServices().attackSidePlanner = &AttackSidePlanner::Instance();
}

// The registry is null when there is no current AI manager, and it is passed on as it is.
void GameLogic::RegisterPropertyNames()
{
    // The classes of the game that exist register their property names; a registration only
    // assigns table entries, so running it again changes nothing.
    IAIFunctionRegistry* functions = GetCurrentAIManager();
    RegisterObjAIFunctions(functions);
    Trigger::RegisterProperties();
    PhysicObj::RegisterProperties(functions);
    SimplePhysicObj::RegisterProperties(functions);
    DummyObject::RegisterProperties();
    Submarine::RegisterProperties();
    PhysicBody::RegisterProperties();
    VehiclePart::RegisterProperties();
    Gun::RegisterProperties();
    BulletLauncher::RegisterProperties();
    Chassis::RegisterProperties();
    Cabin::RegisterProperties();
    Vehicle::RegisterProperties(functions);
    Boss05::RegisterProperties();
    Team::RegisterAIFunctions(functions);
    Location::RegisterProperties(functions);
    SgNodeObj::RegisterProperties();
    Barricade::RegisterProperties();
    StaticAutoGun::RegisterProperties();
    Town::RegisterProperties();
    Chest::RegisterProperties();
    BreakableObject::RegisterProperties();
    Player::RegisterProperties();
    PhysicUnit::RegisterProperties();
    Ware::RegisterProperties();
    Gadget::RegisterProperties();
    InfectionZone::RegisterProperties();
    DynamicQuest::RegisterProperties();
    Npc::RegisterProperties();
}

void GameLogic::Done()
{
    // The game ends: a passage still under way has nowhere to arrive, and its carried objects
    // must go while their physics world exists.
    DiscardPendingPassage();
    // Undoes the set-up made in Init, before the trace world is deleted.
    tkx::TraceLineManager::SetupRayGeom(false);
    tkx::GetGameInterface().traceWorld = nullptr;
    // The record's entries are cleared only while they still point to this game's own objects, so
    // a replacement set elsewhere is left alone. The same holds for the node shapes.
    if (tkx::GetGameInterface().decalRays == &g_partDecalRays)
        tkx::GetGameInterface().decalRays = nullptr;
    if (tkx::GetGameInterface().nodeShapes == &g_nodeShapes)
        tkx::GetGameInterface().nodeShapes = nullptr;
    delete m_traceWorld;
    m_traceWorld = nullptr;
    // The pointer is dropped only when the last count is gone. If another holder keeps the scene
    // alive, it stays here and is made current again below; otherwise null becomes current.
    if (m_dynamicScene && m_dynamicScene->Release() <= 0)
        m_dynamicScene = nullptr;
    DynamicScene::MakeCurrent(m_dynamicScene);

    // Has to precede the release, because the global is looked up by comparing it with this
    // pointer.
    WithdrawGlobal(m_aiManager, kAIManagerGlobal);
    if (m_aiManager && m_aiManager->Release() <= 0)
        m_aiManager = nullptr;
    // A null manager gives a null interface, so the current AI manager is cleared once the object
    // is gone.
    SetCurrentAIManager(ManagerAs<IAIManager>(m_aiManager));

    // The scene has been released by now, and the pending passage discarded, so their objects met
    // a living physics world. The managers outlast the worlds.
    DestroyPhysicsWorlds();
    DestroyGameManagers();
    // The world may go after this (back to a main menu without its level): none is held.
    m_world = nullptr;
}

// Follows one rule throughout: the service pointer or global that leads to a manager is cleared
// before the manager is released or deleted, so nothing called during its destruction can reach it
// half destroyed. Keep that order for a new manager.
void GameLogic::DestroyGameManagers()
{
    ContainerServices& containerServices = GetContainerServices();
    ObjServices& objServices = GetObjServices();
    containerServices.quests = nullptr;
    WithdrawGlobal(m_questStateManager, kQuestStatesGlobal);
    ReleaseManager(m_questStateManager);
    // The global is a second pointer to the same object, and m_questManager alone is used to
    // delete it.
    g_QuestManager = nullptr;
    delete m_questManager;
    m_questManager = nullptr;
    objServices.dynamicQuests = nullptr;
    delete m_dynamicQuestManager;
    m_dynamicQuestManager = nullptr;

    objServices.affixes = nullptr;
    // Also empties the affix data and nulls the member, so a second tear-down finds nothing to
    // release.
    ReleaseDataFileManager(m_affixManager);
    objServices.uiStrings = nullptr;
    objServices.gunHelpers = nullptr;
    objServices.skinColorer = nullptr;
    objServices.resourceTypes = nullptr;
    // The resource types service was cleared just above, so no new lookup can start through it.
    delete m_resourceManager;
    m_resourceManager = nullptr;
    ClearPerkDefinitions();
    containerServices.statistics = nullptr;
    delete g_StatisticManager;
    g_StatisticManager = nullptr;
    objServices.relations = nullptr;
    ReleaseManager(m_relationship);
    objServices.vehiclesGenerators = nullptr;
    objServices.attackSidePlanner = nullptr;
    // The cache is withdrawn from its users first and then deleted.
    SetVehicleGeneratorInfoCache(nullptr);
    delete m_vehicleGeneratorInfoCache;
    m_vehicleGeneratorInfoCache = nullptr;
}

}  // namespace ai
