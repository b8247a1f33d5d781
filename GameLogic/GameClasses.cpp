/*
 * Connects the game's classes to the kernel and to the loading of prototypes through two fixed
 * tables. RegisterClasses walks the first and hands each class descriptor to the kernel in table
 * order; CreatePrototypeInfo searches the second by class name and calls the maker function found
 * there, which allocates an empty record of the right kind. The tables are independent and nothing
 * compares them: Map and Profile are registered but have no record kind, while RadioManager and
 * QuestItem have a record kind but no entry of that name among the registered classes. A new class
 * that has prototypes therefore usually needs an entry in both.
 */
#include "GameLogic/GameClasses.h"

#include "Core/Kernel.h"
#include "GameLogic/AffixManager.h"
#include "GameLogic/BotPathCache.h"
#include "GameLogic/Ai/AIManager.h"
#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/AnimatedComplexPhysicObj.h"
#include "GameLogic/Objects/Base/BaseFieldsPrototypeInfo.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/GeomObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/CompositeObj.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/ExternalPaths.h"
#include "GameLogic/Formations/Formation.h"
#include "GameLogic/Formations/FormationPrototypeInfo.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Map.h"
#include "GameLogic/Objects/Barricade.h"
#include "GameLogic/Objects/BarricadePrototypeInfo.h"
#include "GameLogic/Objects/AffixGenerator.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/BlastWavePrototypeInfo.h"
#include "GameLogic/Objects/Bonus.h"
#include "GameLogic/Objects/BonusCollection.h"
#include "GameLogic/Objects/BonusCollectionPrototypeInfo.h"
#include "GameLogic/Objects/BonusPrototypeInfo.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/BotPlayerPrototypeInfo.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/BreakableObjectPrototypeInfo.h"
#include "GameLogic/Objects/Bar.h"
#include "GameLogic/Objects/Building.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/CaravanTeam.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/Objects/ChestPrototypeInfo.h"
#include "GameLogic/Objects/CinematicMover.h"
#include "GameLogic/Objects/CinematicMoverPrototypeInfo.h"
#include "GameLogic/Objects/DummyObjectPrototypeInfo.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/DynamicQuestConvoy.h"
#include "GameLogic/Objects/DynamicQuestDestroy.h"
#include "GameLogic/Objects/DynamicQuestDrugs.h"
#include "GameLogic/Objects/DynamicQuestHunt.h"
#include "GameLogic/Objects/DynamicQuestPeace.h"
#include "GameLogic/Objects/DynamicQuestReach.h"
#include "GameLogic/Objects/DynamicQuestTreasure.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/Objects/InfectionTeam.h"
#include "GameLogic/Objects/InfectionTeamPrototypeInfo.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogic/Objects/InfectionZonePrototypeInfo.h"
#include "GameLogic/Objects/Settlement.h"
#include "GameLogic/Objects/SpecialWare.h"
#include "GameLogic/Objects/SpecialWarePrototypeInfo.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/TownPrototypeInfo.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Objects/WarePrototypeInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjPrefab.h"
#include "GameLogic/Objects/Base/ObjPrefabPrototypeInfo.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/Objects/Guns/Appendix.h"
#include "GameLogic/Objects/Guns/AppendixPrototypeInfo.h"
#include "GameLogic/Objects/Guns/Bullet.h"
#include "GameLogic/Objects/Guns/BulletLauncher.h"
#include "GameLogic/Objects/Guns/BulletLauncherPrototypeInfo.h"
#include "GameLogic/Objects/Guns/BulletPrototypeInfo.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/LocationPusher.h"
#include "GameLogic/Objects/Guns/LocationPusherPrototypeInfo.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/Guns/Mine.h"
#include "GameLogic/Objects/Guns/MinePrototypeInfo.h"
#include "GameLogic/Objects/Guns/MinePusher.h"
#include "GameLogic/Objects/Guns/MinePusherPrototypeInfo.h"
#include "GameLogic/Objects/Guns/Mortar.h"
#include "GameLogic/Objects/Guns/MortarPrototypeInfo.h"
#include "GameLogic/Objects/Guns/MortarShell.h"
#include "GameLogic/Objects/Guns/MortarShellPrototypeInfo.h"
#include "GameLogic/Objects/Guns/MortarVolleyLauncher.h"
#include "GameLogic/Objects/Guns/PlasmaBunch.h"
#include "GameLogic/Objects/Guns/PlasmaBunchLauncher.h"
#include "GameLogic/Objects/Guns/PlasmaBunchLauncherPrototypeInfo.h"
#include "GameLogic/Objects/Guns/PlasmaBunchPrototypeInfo.h"
#include "GameLogic/Objects/Guns/Rocket.h"
#include "GameLogic/Objects/Guns/RocketLauncher.h"
#include "GameLogic/Objects/Guns/RocketLauncherPrototypeInfo.h"
#include "GameLogic/Objects/Guns/RocketPrototypeInfo.h"
#include "GameLogic/Objects/Guns/RocketVolleyLauncher.h"
#include "GameLogic/Objects/Guns/RocketVolleyLauncherPrototypeInfo.h"
#include "GameLogic/Objects/Guns/Sprout.h"
#include "GameLogic/Objects/Guns/SproutPrototypeInfo.h"
#include "GameLogic/Objects/Guns/Thunderbolt.h"
#include "GameLogic/Objects/Guns/ThunderboltLauncher.h"
#include "GameLogic/Objects/Guns/ThunderboltLauncherPrototypeInfo.h"
#include "GameLogic/Objects/Guns/ThunderboltPrototypeInfo.h"
#include "GameLogic/Objects/Guns/TurboAccelerationPusher.h"
#include "GameLogic/Objects/Guns/TurboAccelerationPusherPrototypeInfo.h"
#include "GameLogic/Objects/LightObj.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Monsters/Bat.h"
#include "GameLogic/Objects/Monsters/BatCloud.h"
#include "GameLogic/Objects/Monsters/BatCloudPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BatPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss02.h"
#include "GameLogic/Objects/Monsters/Boss02Arm.h"
#include "GameLogic/Objects/Monsters/Boss02ArmPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss02PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss03.h"
#include "GameLogic/Objects/Monsters/Boss03Part.h"
#include "GameLogic/Objects/Monsters/Boss03PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss04.h"
#include "GameLogic/Objects/Monsters/Boss04Drone.h"
#include "GameLogic/Objects/Monsters/Boss04DronePrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss04Part.h"
#include "GameLogic/Objects/Monsters/Boss04PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss04Station.h"
#include "GameLogic/Objects/Monsters/Boss04StationPart.h"
#include "GameLogic/Objects/Monsters/Boss05.h"
#include "GameLogic/Objects/Monsters/Boss05PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss06.h"
#include "GameLogic/Objects/Monsters/Boss06PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossArm.h"
#include "GameLogic/Objects/Monsters/BossArmPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossMetalArm.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoadPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossMetalArmPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/DetonationZombie.h"
#include "GameLogic/Objects/Monsters/Submarine.h"
#include "GameLogic/Objects/Monsters/SubmarinePrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Zombie.h"
#include "GameLogic/Objects/Monsters/ZombiePrototypeInfo.h"
#include "GameLogic/Objects/NPCMotionController.h"
#include "GameLogic/Objects/Npc.h"
#include "GameLogic/Objects/NPCMotionControllerPrototypeInfo.h"
#include "GameLogic/Objects/LocationPrototypeInfo.h"
#include "GameLogic/Objects/ParticleSplinter.h"
#include "GameLogic/Objects/PhysicUnit.h"
#include "GameLogic/Objects/PhysicUnitPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/BoxyBody.h"
#include "GameLogic/Objects/PhysicBodies/CompoundVehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/PlayerPrototypeInfo.h"
#include "GameLogic/Objects/QuestItemPrototypeInfo.h"
#include "GameLogic/Objects/RepositoryObjectsGenerator.h"
#include "GameLogic/Objects/RadioManagerPrototypeInfo.h"
#include "GameLogic/Objects/RotateManagerPrototypeInfo.h"
#include "GameLogic/Objects/RopeObj.h"
#include "GameLogic/Objects/RopeObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/SphericBody.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/Objects/SgNodeObjPrototypeInfo.h"
#include "GameLogic/Objects/SpawnManager.h"
#include "GameLogic/Objects/StaticAutoGun.h"
#include "GameLogic/Objects/StaticAutoGunPrototypeInfo.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/TeamPrototypeInfo.h"
#include "GameLogic/Objects/VagabondTeam.h"
#include "GameLogic/Objects/WanderersGenerator.h"
#include "GameLogic/Objects/WanderersManager.h"
#include "GameLogic/Objects/TeleportManager.h"
#include "GameLogic/Objects/TemporaryLocation.h"
#include "GameLogic/Objects/TemporaryLocationPrototypeInfo.h"
#include "GameLogic/Objects/Tornado.h"
#include "GameLogic/Objects/TornadoPrototypeInfo.h"
#include "GameLogic/Objects/Trigger.h"
#include "GameLogic/Objects/TriggerPrototypeInfo.h"
#include "GameLogic/Objects/UpgradeManager.h"
#include "GameLogic/Objects/UpgradeManagerPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/VehicleRecollection.h"
#include "GameLogic/Objects/VehicleRecollectionPrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/Objects/Workshop.h"
#include "GameLogic/Objects/ZombieSpawn.h"
#include "GameLogic/Objects/ZombieSpawnPrototypeInfo.h"
#include "GameLogic/Objects/VehicleSplinter.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "GameLogic/QuestState.h"
#include "GameLogic/Relationship.h"
#include "GameLogic/Roles/VehicleRoleBarrier.h"
#include "GameLogic/Roles/VehicleRoleBossBull.h"
#include "GameLogic/Roles/VehicleRoleBossToxo.h"
#include "GameLogic/Roles/VehicleRoleCheater.h"
#include "GameLogic/Roles/VehicleRoleCoward.h"
#include "GameLogic/Roles/VehicleRoleManiac.h"
#include "GameLogic/Roles/VehicleRoleMeat.h"
#include "GameLogic/Roles/VehicleRoleMeat8.h"
#include "GameLogic/Roles/VehicleRoleMines.h"
#include "GameLogic/Roles/VehicleRoleRam.h"
#include "GameLogic/Roles/VehicleRoleRockets.h"
#include "GameLogic/Roles/VehicleRoleSideAttack.h"
#include "GameLogic/Roles/VehicleRoleSniper.h"
#include "GameLogic/SkinManager.h"
#include "GameLogic/Statistic/FavoriteStringStatistic.h"
#include "GameLogic/Statistic/FloatStatistic.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "GameLogic/Statistic/IntMultStatistic.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/TimeStatistic.h"

#include <cstring>
#include <new>

namespace ai {

namespace {

// The game's classes in the game's registration order, which their class ids follow. A class
// joins the list at its place in that order when it is built.
tkx::Class* const kRegisteredClasses[] = {
    Obj::StaticClass(),
    Trigger::StaticClass(),
    ObjContainer::StaticClass(),
    TimeStatistic::StaticClass(),
    IntStatistic::StaticClass(),
    IntMultStatistic::StaticClass(),
    FloatStatistic::StaticClass(),
    FavoriteStringStatistic::StaticClass(),
    IntIntRatioStatistic::StaticClass(),
    Player::StaticClass(),
    PhysicObj::StaticClass(),
    SimplePhysicObj::StaticClass(),
    BreakableObject::StaticClass(),
    DummyObject::StaticClass(),
    VehicleSplinter::StaticClass(),
    ParticleSplinter::StaticClass(),
    ComplexPhysicObj::StaticClass(),
    ComplexPhysicObjPartDescription::StaticClass(),
    AnimatedComplexPhysicObj::StaticClass(),
    PhysicBody::StaticClass(),
    SimplePhysicBody::StaticClass(),
    SphericBody::StaticClass(),
    BoxyBody::StaticClass(),
    VehiclePart::StaticClass(),
    Wheel::StaticClass(),
    Vehicle::StaticClass(),
    Gun::StaticClass(),
    CompoundGun::StaticClass(),
    PlasmaBunch::StaticClass(),
    PlasmaBunchLauncher::StaticClass(),
    MortarShell::StaticClass(),
    Mortar::StaticClass(),
    MortarVolleyLauncher::StaticClass(),
    ThunderboltLauncher::StaticClass(),
    MinePusher::StaticClass(),
    LocationPusher::StaticClass(),
    EngineOilLocation::StaticClass(),
    TurboAccelerationPusher::StaticClass(),
    ConnectedTurboAccelerationPusher::StaticClass(),
    Appendix::StaticClass(),
    Sprout::StaticClass(),
    ObjPrefab::StaticClass(),
    Barricade::StaticClass(),
    Chassis::StaticClass(),
    Cabin::StaticClass(),
    Basket::StaticClass(),
    Location::StaticClass(),
    StaticAutoGun::StaticClass(),
    Settlement::StaticClass(),
    Town::StaticClass(),
    Building::StaticClass(),
    Workshop::StaticClass(),
    Bar::StaticClass(),
    Npc::StaticClass(),
    Team::StaticClass(),
    CaravanTeam::StaticClass(),
    VagabondTeam::StaticClass(),
    SgNodeObj::StaticClass(),
    LightObj::StaticClass(),
    DynamicQuest::StaticClass(),
    DynamicQuestDestroy::StaticClass(),
    DynamicQuestReach::StaticClass(),
    DynamicQuestReachComplete::StaticClass(),
    DynamicQuestConvoy::StaticClass(),
    DynamicQuestPeace::StaticClass(),
    DynamicQuestHunt::StaticClass(),
    DynamicQuestDrugs::StaticClass(),
    DynamicQuestSellDrugs::StaticClass(),
    DynamicQuestTreasure::StaticClass(),
    CompoundVehiclePart::StaticClass(),
    DynamicScene::StaticClass(),
    AIManager::StaticClass(),
    DecisionMatrix::StaticClass(),
    QuestStateManager::StaticClass(),
    GeomObj::StaticClass(),
    JointedObj::StaticClass(),
    RagDollObj::StaticClass(),
    CompositeObj::StaticClass(),
    PhysicUnit::StaticClass(),
    Zombie::StaticClass(),
    DetonationZombie::StaticClass(),
    GeomRepository::StaticClass(),
    IzvratRepository::StaticClass(),
    Ware::StaticClass(),
    SpecialWare::StaticClass(),
    BlastWave::StaticClass(),
    BossMetalArm::StaticClass(),
    BossMetalArmLoad::StaticClass(),
    Boss02::StaticClass(),
    Boss02Arm::StaticClass(),
    VehicleRecollection::StaticClass(),
    VehicleRoleSniper::StaticClass(),
    VehicleRoleMeat::StaticClass(),
    VehicleRoleMeat8::StaticClass(),
    VehicleRoleCheater::StaticClass(),
    VehicleRoleRam::StaticClass(),
    VehicleRoleCoward::StaticClass(),
    VehicleRoleBarrier::StaticClass(),
    VehicleRoleManiac::StaticClass(),
    VehicleRoleSideAttack::StaticClass(),
    VehicleRoleRockets::StaticClass(),
    VehicleRoleMines::StaticClass(),
    VehicleRoleBossBull::StaticClass(),
    VehicleRoleBossToxo::StaticClass(),
    NPCMotionController::StaticClass(),
    CinematicMover::StaticClass(),
    Gadget::StaticClass(),
    Formation::StaticClass(),
    Profile::StaticClass(),
    ProfileManager::StaticClass(),
    Bonus::StaticClass(),
    BonusCollection::StaticClass(),
    UpgradeManager::StaticClass(),
    // Classes outside the game's order follow it.
    Map::StaticClass(),
    AffixManager::StaticClass(),
    Tornado::StaticClass(),
    Relationship::StaticClass(),
    Shell::StaticClass(),
    BulletLauncher::StaticClass(),
    Bullet::StaticClass(),
    Rocket::StaticClass(),
    RocketLauncher::StaticClass(),
    RocketVolleyLauncher::StaticClass(),
    Mine::StaticClass(),
    RopeObj::StaticClass(),
    Chest::StaticClass(),
    ExternalPaths::StaticClass(),
    Thunderbolt::StaticClass(),
    ZombieSpawn::StaticClass(),
    InfectionTeam::StaticClass(),
    InfectionZone::StaticClass(),
    Network::StaticClass(),
    SkinManager::StaticClass(),
    NetTeamManager::StaticClass(),
    Bat::StaticClass(),
    BatCloud::StaticClass(),
    Boss05::StaticClass(),
    Submarine::StaticClass(),
    Boss06::StaticClass(),
    Boss04::StaticClass(),
    Boss04Station::StaticClass(),
    Boss04StationPart::StaticClass(),
    Boss04Part::StaticClass(),
    Boss04Drone::StaticClass(),
    Boss03::StaticClass(),
    Boss03Part::StaticClass(),
    BotPathCache::StaticClass(),
    BotPlayer::StaticClass(),
    BossArm::StaticClass(),
    SpawnManager::StaticClass(),
    WanderersManager::StaticClass(),
};

using RecordMaker = PrototypeInfo* (*)();

// A failed allocation gives null, as an unknown class name does.
template <class Kind, auto... arguments> PrototypeInfo* MakeRecord()
{
    // The block covers the constructor as well as the allocation, so a std::bad_alloc thrown while
    // a member is being built is caught too; the language then destroys the members already built
    // and releases the memory, and no half-made record remains. Other exceptions are not caught
    // here and travel on through CreatePrototypeInfo to its caller.
    try {
        // The arguments are template values fixed at compile time, so each instance is a function
        // without parameters and fits RecordMaker, whatever the constructor of Kind takes. The
        // rows of the table below pass none, which makes this a plain default construction: a
        // FormationPrototypeInfo starts with velocities 100 and 0.5 and no points, and its
        // LoadFromXml fills in the rest. The return converts to PrototypeInfo*, so a Kind that
        // does not derive from it fails to compile. The new record is not remembered here; the
        // returned pointer is the only link to it.
        return new Kind(arguments...);
    } catch (const std::bad_alloc&) {
        // Nothing is logged at this point, and the caller cannot tell from the null alone whether
        // memory ran out or the name was unknown.
        return nullptr;
    }
}

constexpr RecordMaker MakeBaseRecord = &MakeRecord<BaseFieldsPrototypeInfo>;

// One row of the name table. It holds a function instead of a finished record, so filling the
// table allocates nothing and every successful lookup yields a record of its own. The pairing is
// made by hand: the compiler checks that the record kind exists and can be built, but not that the
// string beside it names the class it belongs to, so a misspelt name shows up only as a lookup
// that gives null or the wrong kind.
struct RecordKind {
    // Points to a string literal, which lives as long as the program, so a row owns nothing. It
    // must not be null, because the search passes it straight to strcmp.
    const char* className;
    // Called without a null test once the name matches, so each row needs a maker.
    RecordMaker make;
};

// Every class name that may have prototypes. A class whose own record kind is built makes that
// kind here; the others keep the base fields until theirs lands.
const RecordKind kRecordKinds[] = {
    {"UpgradeManager", &MakeRecord<UpgradeManagerPrototypeInfo>},
    {"Trigger", &MakeRecord<TriggerPrototypeInfo>},
    {"Building", &MakeRecord<BuildingPrototypeInfo>},
    {"Npc", &MakeRecord<NpcPrototypeInfo>},
    {"BonusCollection", &MakeRecord<BonusCollectionPrototypeInfo>},
    {"Team", &MakeRecord<TeamPrototypeInfo>},
    {"Ware", &MakeRecord<WarePrototypeInfo>},
    {"Gadget", &MakeRecord<GadgetPrototypeInfo>},
    {"JointedObj", &MakeRecord<JointedObjPrototypeInfo>},
    {"CompositeObj", &MakeRecord<CompositeObjPrototypeInfo>},
    {"Player", &MakeRecord<PlayerPrototypeInfo>},
    {"SgNodeObj", &MakeRecord<SgNodeObjPrototypeInfo>},
    {"InfectionZone", &MakeRecord<InfectionZonePrototypeInfo>},
    {"ZombieSpawn", &MakeRecord<ZombieSpawnPrototypeInfo>},
    {"RepositoryObjectsGenerator", &MakeRecord<RepositoryObjectsGeneratorPrototypeInfo>},
    {"AffixGenerator", &MakeRecord<AffixGeneratorPrototypeInfo>},
    {"VehicleRecollection", &MakeRecord<VehicleRecollectionPrototypeInfo>},
    {"WanderersGenerator", &MakeRecord<WanderersGeneratorPrototypeInfo>},
    {"WanderersManager", &MakeRecord<WanderersManagerPrototypeInfo>},
    {"Boss06", &MakeRecord<Boss06PrototypeInfo>},
    {"NPCMotionController", &MakeRecord<NPCMotionControllerPrototypeInfo>},
    {"CinematicMover", &MakeRecord<CinematicMoverPrototypeInfo>},
    {"Thunderbolt", &MakeRecord<ThunderboltPrototypeInfo>},
    {"RadioManager", &MakeRecord<RadioManagerPrototypeInfo>},
    {"Formation", &MakeRecord<FormationPrototypeInfo>},
    {"QuestItem", &MakeRecord<QuestItemPrototypeInfo>},
    {"TeleportManager", &MakeRecord<TeleportManagerPrototypeInfo>},
    {"SpawnManager", &MakeRecord<SpawnManagerPrototypeInfo>},
    {"RotateManager", &MakeRecord<RotateManagerPrototypeInfo>},
    {"Wheel", &MakeRecord<WheelPrototypeInfo>},
    {"Location", &MakeRecord<LocationPrototypeInfo>},
    {"Chest", &MakeRecord<ChestPrototypeInfo>},
    {"Bonus", &MakeRecord<BonusPrototypeInfo>},
    {"BreakableObject", &MakeRecord<BreakableObjectPrototypeInfo>},
    {"RopeObj", &MakeRecord<RopeObjPrototypeInfo>},
    {"DummyObject", &MakeRecord<DummyObjectPrototypeInfo>},
    {"PhysicUnit", &MakeRecord<PhysicUnitPrototypeInfo>},
    {"ObjPrefab", &MakeRecord<ObjPrefabPrototypeInfo>},
    {"BatCloud", &MakeRecord<BatCloudPrototypeInfo>},
    {"Zombie", &MakeRecord<ZombiePrototypeInfo>},
    {"Tornado", &MakeRecord<TornadoPrototypeInfo>},
    {"BlastWave", &MakeRecord<BlastWavePrototypeInfo>},
    {"BossMetalArm", &MakeRecord<BossMetalArmPrototypeInfo>},
    {"Vehicle", &MakeRecord<VehiclePrototypeInfo>},
    {"StaticAutoGun", &MakeRecord<StaticAutoGunPrototypeInfo>},
    {"Bat", &MakeRecord<BatPrototypeInfo>},
    {"Boss02", &MakeRecord<Boss02PrototypeInfo>},
    {"Boss04", &MakeRecord<Boss04PrototypeInfo>},
    {"Boss04Station", &MakeRecord<Boss04StationPrototypeInfo>},
    {"Boss04Drone", &MakeRecord<Boss04DronePrototypeInfo>},
    {"Boss06Body2", &MakeRecord<Boss06Body2PrototypeInfo>},
    {"VehiclePart", &MakeRecord<VehiclePartPrototypeInfo>},
    {"CompoundVehiclePart", &MakeRecord<CompoundVehiclePartPrototypeInfo>},
    {"Chassis", &MakeRecord<ChassisPrototypeInfo>},
    {"Cabin", &MakeRecord<CabinPrototypeInfo>},
    {"Basket", &MakeRecord<BasketPrototypeInfo>},
    {"Boss03Part", &MakeRecord<Boss03PartPrototypeInfo>},
    {"Boss04Part", &MakeRecord<Boss04PartPrototypeInfo>},
    {"Boss04StationPart", &MakeRecord<Boss04StationPartPrototypeInfo>},
    {"DynamicQuestDestroy", &MakeRecord<DynamicQuestDestroyPrototypeInfo>},
    {"DynamicQuestReach", &MakeRecord<DynamicQuestReachPrototypeInfo>},
    {"DynamicQuestReachComplete", &MakeRecord<DynamicQuestReachCompletePrototypeInfo>},
    {"DynamicQuestConvoy", &MakeRecord<DynamicQuestConvoyPrototypeInfo>},
    {"DynamicQuestPeace", &MakeRecord<DynamicQuestPeacePrototypeInfo>},
    {"DynamicQuestHunt", &MakeRecord<DynamicQuestHuntPrototypeInfo>},
    {"DynamicQuestDrugs", &MakeRecord<DynamicQuestDrugsPrototypeInfo>},
    {"DynamicQuestSellDrugs", &MakeRecord<DynamicQuestSellDrugsPrototypeInfo>},
    {"DynamicQuestTreasure", &MakeRecord<DynamicQuestTreasurePrototypeInfo>},
    {"VehicleRoleMeat", &MakeRecord<VehicleRoleMeatPrototypeInfo>},
    {"VehicleRoleMeat8", &MakeRecord<VehicleRoleMeat8PrototypeInfo>},
    {"VehicleRoleCheater", &MakeRecord<VehicleRoleCheaterPrototypeInfo>},
    {"VehicleRoleSniper", &MakeRecord<VehicleRoleSniperPrototypeInfo>},
    {"VehicleRoleRam", &MakeRecord<VehicleRoleRamPrototypeInfo>},
    {"VehicleRoleCoward", &MakeRecord<VehicleRoleCowardPrototypeInfo>},
    {"VehicleRoleBarrier", &MakeRecord<VehicleRoleBarrierPrototypeInfo>},
    {"VehicleRoleManiac", &MakeRecord<VehicleRoleManiacPrototypeInfo>},
    {"VehicleRoleSideAttack", &MakeRecord<VehicleRoleSideAttackPrototypeInfo>},
    {"VehicleRoleRockets", &MakeRecord<VehicleRoleRocketsPrototypeInfo>},
    {"VehicleRoleMines", &MakeRecord<VehicleRoleMinesPrototypeInfo>},
    {"VehicleRoleBossBull", &MakeRecord<VehicleRoleBossBullPrototypeInfo>},
    {"VehicleRoleBossToxo", &MakeRecord<VehicleRoleBossToxoPrototypeInfo>},
    {"BulletLauncher", &MakeRecord<BulletLauncherPrototypeInfo>},
    {"RocketLauncher", &MakeRecord<RocketLauncherPrototypeInfo>},
    {"PlasmaBunchLauncher", &MakeRecord<PlasmaBunchLauncherPrototypeInfo>},
    {"ThunderboltLauncher", &MakeRecord<ThunderboltLauncherPrototypeInfo>},
    {"Mortar", &MakeRecord<MortarPrototypeInfo>},
    {"MinePusher", &MakeRecord<MinePusherPrototypeInfo>},
    {"LocationPusher", &MakeRecord<LocationPusherPrototypeInfo>},
    {"TurboAccelerationPusher", &MakeRecord<TurboAccelerationPusherPrototypeInfo>},
    {"Appendix", &MakeRecord<AppendixPrototypeInfo>},
    {"Sprout", &MakeRecord<SproutPrototypeInfo>},
    {"Bullet", &MakeRecord<BulletPrototypeInfo>},
    {"Rocket", &MakeRecord<RocketPrototypeInfo>},
    {"PlasmaBunch", &MakeRecord<PlasmaBunchPrototypeInfo>},
    {"MortarShell", &MakeRecord<MortarShellPrototypeInfo>},
    {"EngineOilLocation", &MakeRecord<EngineOilLocationPrototypeInfo>},
    {"NailLocation", &MakeRecord<NailLocationPrototypeInfo>},
    {"SmokeScreenLocation", &MakeRecord<SmokeScreenLocationPrototypeInfo>},
    {"VehicleSplinter", &MakeRecord<VehicleSplinterPrototypeInfo>},
    {"ParticleSplinter", &MakeRecord<ParticleSplinterPrototypeInfo>},
    {"BossMetalArmLoad", &MakeRecord<BossMetalArmLoadPrototypeInfo>},
    {"Submarine", &MakeRecord<SubmarinePrototypeInfo>},
    {"CaravanTeam", &MakeRecord<CaravanTeamPrototypeInfo>},
    {"VagabondTeam", &MakeRecord<VagabondTeamPrototypeInfo>},
    {"InfectionTeam", &MakeRecord<InfectionTeamPrototypeInfo>},
    {"Workshop", &MakeRecord<WorkshopPrototypeInfo>},
    {"Bar", &MakeRecord<BarPrototypeInfo>},
    {"Town", &MakeRecord<TownPrototypeInfo>},
    {"SpecialWare", &MakeRecord<SpecialWarePrototypeInfo>},
    {"RagDollObj", &MakeRecord<RagDollObjPrototypeInfo>},
    {"GeomObj", &MakeRecord<GeomObjPrototypeInfo>},
    {"BotPlayer", &MakeRecord<BotPlayerPrototypeInfo>},
    {"Barricade", &MakeRecord<BarricadePrototypeInfo>},
    {"LightObj", &MakeRecord<LightObjPrototypeInfo>},
    {"DetonationZombie", &MakeRecord<DetonationZombiePrototypeInfo>},
    {"BossArm", &MakeRecord<BossArmPrototypeInfo>},
    {"Boss02Arm", &MakeRecord<Boss02ArmPrototypeInfo>},
    {"Boss03", &MakeRecord<Boss03PrototypeInfo>},
    {"Boss05", &MakeRecord<Boss05PrototypeInfo>},
    {"CompoundGun", &MakeRecord<CompoundGunPrototypeInfo>},
    {"RocketVolleyLauncher", &MakeRecord<RocketVolleyLauncherPrototypeInfo>},
    {"MortarVolleyLauncher", &MakeRecord<MortarVolleyLauncherPrototypeInfo>},
    {"Mine", &MakeRecord<MinePrototypeInfo>},
    {"ConnectedTurboAccelerationPusher", &MakeRecord<ConnectedTurboAccelerationPusherPrototypeInfo>},
};

}  // namespace

// Must run once the kernel object exists, since g_Kernel is used without a test. Because class ids
// follow the table order, the place of an entry matters: a class put between Obj and Trigger would
// move Trigger and everything after it, whereas one added at the end leaves the earlier places as
// they are. The table holds pointers to descriptors that belong to their classes, as Formation's
// static s_class does, so nothing is created or copied by the loop itself.
void RegisterClasses()
{
    // Goes strictly by position: Obj is first, Trigger second, ObjContainer third. The base class
    // named in a descriptor is not looked at, so a class that has to come after its base depends
    // on its place in the table. Repeated entries are not filtered either; a descriptor listed
    // twice would be passed to the kernel twice.
    for (tkx::Class* cl : kRegisteredClasses)
        tkx::g_Kernel->RegisterClass(cl);
    // Comes after the loop, so every class in the table has been handed to the kernel by the time
    // the counters are registered.
    IntersectionManager::RegisterCounters();
}

// Turns a class name into a new, still unfilled record. For "Formation" the search passes 24 rows,
// matches the 25th and returns a FormationPrototypeInfo seen through its base class; the virtual
// LoadFromXml then reads the shape and speeds, and the virtual CreateObject makes a Formation from
// them. Two calls with the same name give two separate records, since no result is kept. The
// kernel's registration plays no part here, so the lookup works the same before and after
// RegisterClasses.
PrototypeInfo* CreatePrototypeInfo(const CStr& className)
{
    // A linear search in which the first match wins, so a second row with the same name further
    // down would never be reached. As long as the names differ the order of the rows has no effect
    // on the result, unlike the order of the class table. Whole names are compared and case
    // counts: "Boss04" does not answer for "Boss04Station" although its row comes first, and
    // "vehicle" does not find "Vehicle".
    for (const RecordKind& kind : kRecordKinds)
        if (std::strcmp(kind.className, className.c_str()) == 0)
            return kind.make();
    // Reached when no row has the name, which includes an empty name and registered classes
    // without a record kind, such as "Map". The caller has to test for null before it loads
    // anything into the result.
    return nullptr;
}

}  // namespace ai
