/*
 * Checks the game's two ways from a class name to an object: the record factory
 * CreatePrototypeInfo and the kernel's class table filled by RegisterClasses. The two sets of
 * names overlap without being equal, and the class ids depend on the order of registration. The
 * later tests drive the factory through a PrototypeManager, once with the demo's data files and
 * once with a small file written on the spot. For the demo file the resource types and the
 * grouping angle have to be in place before loading. The manager then turns the names that items
 * use for one another into prototype ids, which most checks compare.
 */
#include "GameObjectFixture.h"

#include "Core/ref_ptr.h"
#include "GameLogic/Objects/Monsters/Boss05PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossArmPrototypeInfo.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/BreakableObjectPrototypeInfo.h"
#include "GameLogic/Objects/Base/ObjPrefabPrototypeInfo.h"
#include "GameLogic/Objects/BarricadePrototypeInfo.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/ChestPrototypeInfo.h"
#include "GameLogic/Objects/DummyObjectPrototypeInfo.h"
#include "GameLogic/Objects/TornadoPrototypeInfo.h"
#include "GameLogic/Objects/UpgradeManagerPrototypeInfo.h"
#include "GameLogic/Objects/Guns/AppendixPrototypeInfo.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Guns/MinePrototypeInfo.h"
#include "GameLogic/Objects/Guns/RocketVolleyLauncherPrototypeInfo.h"
#include "GameLogic/Objects/Guns/TurboAccelerationPusherPrototypeInfo.h"
#include "GameLogic/Objects/TemporaryLocationPrototypeInfo.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/Objects/WarePrototypeInfo.h"
#include "GameLogic/ResourceManager.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <memory>

namespace gltest {
namespace {

using namespace ai;

TEST(GameClasses, RecordFactoryKnowsExactlyTheTableNames)
{
    // This test has no fixture, so it opens the log itself before it sets a mark in it.
    testlog::Open();
    struct Case {
        const char* name;
        bool known;
    };
    // Names must match exactly: a small first letter or a trailing space is enough to be turned
    // down. Being registered in the kernel is not enough either, as Obj, Gun, Shell and Settlement
    // have a class there but no record here. Boss06Body2 is the opposite case, with a record and
    // no registered class.
    const Case cases[] = {
        {"Vehicle", true},          {"vehicle", false},      {"QuestItem", true},        {"Tornado", true},
        {"UpgradeManager", true},   {"Basket", true},        {"MortarVolleyLauncher", true},
        {"ConnectedTurboAccelerationPusher", true},          {"Vehicle ", false},        {"", false},
        {"Obj", false},             {"PhysicObj", false},    {"SimplePhysicObj", false}, {"ComplexPhysicObj", false},
        {"Gun", false},             {"Shell", false},        {"DynamicQuest", false},    {"Settlement", false},
        {"VehicleRole", false},     {"ObjContainer", false}, {"AIManager", false},
        {"BossArm", true},          {"Boss06Body2", true},
    };
    const size_t mark = testlog::Mark();
    for (const Case& c : cases) {
        PrototypeInfo* record = CreatePrototypeInfo(c.name);
        EXPECT_EQ(record != nullptr, c.known) << c.name;
        // The factory hands over ownership. Deleting null does nothing, so the unknown names need
        // no branch.
        delete record;
    }
    // A non-null result alone would not show that the name leads to the right record type, so one
    // is checked by its dynamic type.
    std::unique_ptr<PrototypeInfo> arm(CreatePrototypeInfo("BossArm"));
    EXPECT_NE(dynamic_cast<BossArmPrototypeInfo*>(arm.get()), nullptr);
    // The unknown names above were turned down without a word in the log; reporting them is left
    // to the caller.
    EXPECT_EQ(testlog::Since(mark), "");
}

// The game's registration order, which the class ids follow.
const char* const kRegistrationOrder[] = {
    "Obj",
    "Trigger",
    "ObjContainer",
    "TimeStatistic",
    "IntStatistic",
    "IntMultStatistic",
    "FloatStatistic",
    "FavoriteStringStatistic",
    "IntIntRatioStatistic",
    "Player",
    "PhysicObj",
    "SimplePhysicObj",
    "BreakableObject",
    "DummyObject",
    "VehicleSplinter",
    "ParticleSplinter",
    "ComplexPhysicObj",
    "ComplexPhysicObjPartDescription",
    "AnimatedComplexPhysicObj",
    "PhysicBody",
    "SimplePhysicBody",
    "SphericBody",
    "BoxyBody",
    "VehiclePart",
    "Wheel",
    "Vehicle",
    "Gun",
    "CompoundGun",
    "PlasmaBunch",
    "PlasmaBunchLauncher",
    "MortarShell",
    "Mortar",
    "MortarVolleyLauncher",
    "ThunderboltLauncher",
    "MinePusher",
    "LocationPusher",
    "EngineOilLocation",
    "TurboAccelerationPusher",
    "ConnectedTurboAccelerationPusher",
    "Appendix",
    "Sprout",
    "ObjPrefab",
    "Barricade",
    "Chassis",
    "Cabin",
    "Basket",
    "Location",
    "StaticAutoGun",
    "Settlement",
    "Town",
    "Building",
    "Workshop",
    "Bar",
    "Npc",
    "Team",
    "CaravanTeam",
    "VagabondTeam",
    "SgNodeObj",
    "LightObj",
    "DynamicQuest",
    "DynamicQuestDestroy",
    "DynamicQuestReach",
    "DynamicQuestReachComplete",
    "DynamicQuestConvoy",
    "DynamicQuestPeace",
    "DynamicQuestHunt",
    "DynamicQuestDrugs",
    "DynamicQuestSellDrugs",
    "DynamicQuestTreasure",
    "CompoundVehiclePart",
    "DynamicScene",
    "AIManager",
    "DecisionMatrix",
    "QuestStateManager",
    "GeomObj",
    "JointedObj",
    "RagDollObj",
    "CompositeObj",
    "PhysicUnit",
    "Zombie",
    "DetonationZombie",
    "GeomRepository",
    "IzvratRepository",
    "Ware",
    "SpecialWare",
    "BlastWave",
    "BossMetalArm",
    "BossMetalArmLoad",
    "Boss02",
    "Boss02Arm",
    "VehicleRecollection",
    "VehicleRoleSniper",
    "VehicleRoleMeat",
    "VehicleRoleMeat8",
    "VehicleRoleCheater",
    "VehicleRoleRam",
    "VehicleRoleCoward",
    "VehicleRoleBarrier",
    "VehicleRoleManiac",
    "VehicleRoleSideAttack",
    "VehicleRoleRockets",
    "VehicleRoleMines",
    "VehicleRoleBossBull",
    "VehicleRoleBossToxo",
    "NPCMotionController",
    "CinematicMover",
    "Gadget",
    "Formation",
    "Profile",
    "ProfileManager",
    "Bonus",
    "BonusCollection",
    "UpgradeManager",
    "Map",
    "AffixManager",
    "Tornado",
    "Relationship",
    "Shell",
    "BulletLauncher",
    "Bullet",
    "Rocket",
    "RocketLauncher",
    "RocketVolleyLauncher",
    "Mine",
    "RopeObj",
    "Chest",
    "ExternalPaths",
    "Thunderbolt",
    "ZombieSpawn",
    "InfectionTeam",
    "InfectionZone",
    "Network",
    "SkinManager",
    "NetTeamManager",
    "Bat",
    "BatCloud",
    "Boss05",
    "Submarine",
    "Boss06",
    "Boss04",
    "Boss04Station",
    "Boss04StationPart",
    "Boss04Part",
    "Boss04Drone",
    "Boss03",
    "Boss03Part",
    "BotPathCache",
    "BotPlayer",
    "BossArm",
    "SpawnManager",
    "WanderersManager",
};

TEST(GameClasses, RegisteredInListOrderOnce)
{
    test::AssertRecorder asserts;
    RegisterClasses();
    ASSERT_EQ(tkx::g_Kernel->FindClass("Obj"), Obj::StaticClass());
    ASSERT_EQ(tkx::g_Kernel->FindClass("ObjContainer"), ObjContainer::StaticClass());
    // Ids are compared relative to Obj, so classes registered earlier by something else do no
    // harm. Within the list they must be consecutive: Trigger at index 1 has to get first + 1. A
    // class inserted in the middle shifts the ids of those after it, and the list here must
    // follow.
    const int first = Obj::StaticClass()->m_classId;
    for (size_t i = 0; i < std::size(kRegistrationOrder); ++i) {
        const tkx::Class* cl = tkx::g_Kernel->FindClass(kRegistrationOrder[i]);
        ASSERT_NE(cl, nullptr) << kRegistrationOrder[i];
        EXPECT_EQ(cl->m_classId, first + int(i)) << kRegistrationOrder[i];
    }
    // Made from their prototypes only.
    for (const char* name : {"TemporaryLocation", "NailLocation", "Boss06Body2"})
        EXPECT_EQ(tkx::g_Kernel->FindClass(name), nullptr) << name;
    // The first pass has to be silent, so that the assertions counted next come from the second
    // pass alone.
    EXPECT_TRUE(asserts.texts().empty());
    // Registering again trips one assertion per class, since each name is already taken. The count
    // also shows that RegisterClasses registers nothing beyond the list.
    RegisterClasses();
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(std::size(kRegistrationOrder), "0 == cl"));
    // The refused second pass must leave the first class object in place.
    EXPECT_EQ(tkx::g_Kernel->FindClass("ObjContainer"), ObjContainer::StaticClass());

    // The ref_ptr holds the new object and releases it when another one is assigned.
    ref_ptr<Object> made(tkx::g_Kernel->New("ObjContainer"));
    EXPECT_NE(dynamic_cast<ObjContainer*>(made.get()), nullptr);
    // Being found by name does not mean that the kernel can make an instance: these two classes
    // answer with null and an assertion.
    EXPECT_EQ(tkx::g_Kernel->New("Tornado"), nullptr);
    EXPECT_EQ(asserts.texts().back(), "!\"Object cannot be created directly\"");
    EXPECT_EQ(tkx::g_Kernel->New("SpawnManager"), nullptr);
    EXPECT_EQ(asserts.texts().back(), "!\"Object cannot be created directly\"");
    // In contrast, this class can be made without a prototype.
    made = tkx::g_Kernel->New("ComplexPhysicObjPartDescription");
    EXPECT_NE(made.get(), nullptr);
    // The last object is let go before its class is unregistered below.
    made = nullptr;
    // Takes the classes out again in reverse, so the kernel does not carry them into later tests.
    // The test in the condition reads i before lowering it, so the unsigned index runs from the
    // last entry down to 0 and stops without wrapping.
    for (size_t i = std::size(kRegistrationOrder); i-- > 0;)
        tkx::g_Kernel->UnregisterClass(tkx::g_Kernel->FindClass(kRegistrationOrder[i]));
}

// The demo's game objects file loads with the game's factory and resource types.
TEST_F(GameObjects, DemoGameObjectsLoadWithTheGameFactory)
{
    PrototypeManager game(&CreatePrototypeInfo);
    SetPrototypeManager(&game);
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    // Building a std::string from null is undefined, so a missing variable has to end the test
    // here.
    ASSERT_NE(source, nullptr);
    ResourceManager resources;
    resources.Load(CStr((std::string(source) + "/data/gamedata/ResourceTypes.xml").c_str()),
                   CStr((std::string(source) + "/data/gamedata/VehiclePartTypes.xml").c_str()));
    // The items name their resource types by text, so the types are loaded and installed before
    // the game objects are read. The ware check below compares with an id from this same manager.
    GetObjServices().resourceTypes = &resources;
    // The demo's MaxGroupingAngle, which the game reads before its prototypes.
    const float maxGroupingAngle = g_GlobalProperties.m_maxGroupingAngle;
    g_GlobalProperties.m_maxGroupingAngle = 20.0f * GlobalProperties::kDegreesToHalfRadians;
    const size_t mark = testlog::Mark();
    game.LoadFromFile((std::string(source) + "/data/gamedata/GameObjects.xml").c_str());
    // Put back before the first ASSERT that follows, because a failing ASSERT leaves the function
    // at once and would carry the demo's angle into other tests.
    g_GlobalProperties.m_maxGroupingAngle = maxGroupingAngle;
    EXPECT_EQ(testlog::Since(mark).find("Error"), std::string::npos) << testlog::Since(mark);
    // The exact count changes with every item added to or removed from the demo file, and has to
    // be updated with it.
    ASSERT_EQ(game.GetCount(), 223);
    // A static_cast takes the record's class for granted. Where dynamic_cast is used below, the
    // ASSERT after it also proves that the factory built the right type for the item's class.
    const auto* crate =
        static_cast<const BreakableObjectPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("woodenCrate")));
    EXPECT_FLOAT_EQ(crate->GetCriticalHitEnergy(), 2000);
    EXPECT_TRUE(crate->IsDestroyable());
    EXPECT_EQ(crate->GetBrokenModel(), "demo_crate_broken");
    const auto* barrel =
        static_cast<const BreakableObjectPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("explosiveBarrel")));
    // An item refers to another by name, and loading turns that into an id. The expected id is
    // looked up by name instead of written as a number, so reordering the file does not break the
    // check.
    EXPECT_EQ(barrel->GetBlastWavePrototypeId(), game.GetPrototypeId("barrelBlastWave"));
    const auto* rocket = dynamic_cast<const RocketPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("rocket")));
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->GetBlastWavePrototypeId(), game.GetPrototypeId("rocketBlastWave"));
    EXPECT_FLOAT_EQ(rocket->GetMinTurningRadius(), 15.0f);
    const auto* mine = dynamic_cast<const MinePrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("mine")));
    ASSERT_NE(mine, nullptr);
    EXPECT_FLOAT_EQ(mine->GetTimeForActivation(), 1.5f);
    const auto* launcher =
        dynamic_cast<const RocketLauncherPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("testRocket")));
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->GetShellPrototypeId(), game.GetPrototypeId("rocket"));
    EXPECT_FLOAT_EQ(launcher->GetLockTime(), 1.5f);
    // The network game's hauler carries it.
    const auto* rocketHauler =
        dynamic_cast<const VehiclePrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("rocketHauler")));
    ASSERT_NE(rocketHauler, nullptr);
    // Unlike the blast waves and shells above, the vehicle's parts are kept as prototype names,
    // keyed by the slot they go into.
    EXPECT_EQ(rocketHauler->GetPartPrototypeNames().at(CStr("CABIN_BIG_GUN")), "testRocket");
    EXPECT_EQ(rocketHauler->GetPartPrototypeNames().at(CStr("CABIN")), "haulerCabin");
    const auto* volley =
        dynamic_cast<const RocketVolleyLauncherPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("haulerVolley")));
    ASSERT_NE(volley, nullptr);
    EXPECT_FLOAT_EQ(volley->GetActionDistance(), 80.0f);
    const auto* ship = dynamic_cast<const Boss05PrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("shipBoss")));
    ASSERT_NE(ship, nullptr);
    // The ids must keep their order, which is not ascending; a container that sorts them would
    // fail here.
    EXPECT_EQ(ship->GetHitRadioSampleIds(), (tkx::Vector<int> {1, 6, 3}));
    const auto* scrap = static_cast<const WarePrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("ware_scrap")));
    EXPECT_EQ(scrap->GetResourceType(), resources.GetResourceId("SCRAP"));
    EXPECT_FLOAT_EQ(scrap->GetDurability(), 10);
    const auto* loot = static_cast<const ChestPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("vanishingChest")));
    EXPECT_FLOAT_EQ(loot->GetLifeTime(), 30);
    const auto* chassis = static_cast<const ChassisPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("haulerChassis")));
    EXPECT_FLOAT_EQ(chassis->GetMaxHealth(), 300);
    EXPECT_FLOAT_EQ(chassis->GetMaxFuel(), 100);
    // That leaves eleven load points besides the upgrade mounts.
    EXPECT_EQ(chassis->GetLoadPoints().size(), 15u) << "with the four upgrade mounts";
    const auto* cabin = static_cast<const CabinPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("haulerCabin")));
    // The tolerance is wider than that of EXPECT_FLOAT_EQ, whose four float steps come to about
    // 0.000008 near 20, and so leaves room for rounding in the stored speed.
    EXPECT_NEAR(cabin->GetMaxSpeed(), 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cabin->GetMaxTorque(), 800);
    EXPECT_EQ(cabin->GetGadgetSlotCount("GADGET_COMMON"), 2);
    const auto* upgrades =
        dynamic_cast<const UpgradeManagerPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("upgradeManager")));
    ASSERT_NE(upgrades, nullptr);
    EXPECT_TRUE(upgrades->IsValid());
    // Levels may be negative: the mine pusher starts at -1 while health starts at 1.
    EXPECT_EQ(upgrades->GetStartLevel(UPGRADE_HEALTH), 1);
    EXPECT_EQ(upgrades->GetStartLevel(UPGRADE_MINE_PUSHER), -1);
    // Each upgrade holds two part ids, base and superior. They are separate fields, so both are
    // covered, though for different upgrades.
    EXPECT_EQ(upgrades->GetParts(UPGRADE_BASE_GUN).superiorId, game.GetPrototypeId("haulerMachineGun"));
    EXPECT_EQ(upgrades->GetParts(UPGRADE_MINE_PUSHER).baseId, game.GetPrototypeId("haulerMineLayer"));
    EXPECT_EQ(upgrades->GetParts(UPGRADE_JUMPER).baseId, game.GetPrototypeId("haulerJumper"));
    const auto* bollard = dynamic_cast<const DummyObjectPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("bollard")));
    ASSERT_NE(bollard, nullptr);
    EXPECT_TRUE(bollard->IsPhysicsDisabled());
    EXPECT_FALSE(bollard->IsUpdating());
    // The contrast to the bollard: a record that does update shows that the false above is not
    // what every record answers.
    EXPECT_TRUE(game.GetPrototypeInfo(game.GetPrototypeId("particleSplinter"))->IsUpdating());
    const auto* wheel = dynamic_cast<const WheelPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("dustHaulerWheel")));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->GetPrice(), 80);
    EXPECT_STREQ(wheel->GetSuspensionModel().c_str(), "hauler_shock_absorber");
    EXPECT_STREQ(wheel->GetEffectType().c_str(), "BIG");
    const auto* hauler = dynamic_cast<const VehiclePrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("dustHauler")));
    ASSERT_NE(hauler, nullptr);
    // Its slots for the upgrades and for a death-match game's special weapon.
    for (const char* slot : {"THORNS", "MINE_PUSHER", "JUMPER", "NITRO", "CABIN_SPECIAL_WEAPON"})
        EXPECT_NE(hauler->GetMainPartDescription()->FindByName(CStr(slot)), nullptr) << slot;
    const VehicleKeys& keys = hauler->GetKeys();
    EXPECT_FLOAT_EQ(keys.diffRatio, 3.5f);
    EXPECT_FLOAT_EQ(keys.maxEngineRpm, 4000.0f);
    // The loop below uses the count, so a wrong one ends the test before the wheels are looked at.
    ASSERT_EQ(keys.wheels.size(), 4u);
    for (size_t i = 0; i < keys.wheels.size(); ++i) {
        EXPECT_EQ(keys.wheels[i].prototypeId, wheel->GetId()) << i;
        // The first two wheels steer and the others do not, so the four values read 1, 1, 0, 0.
        // The order of the wheels in the record therefore matters.
        EXPECT_EQ(keys.wheels[i].steering, i < 2 ? 1 : 0) << i;
    }
    // The whole list is compared, so a second role or an unresolved name would fail as well.
    EXPECT_EQ(keys.roleIds, tkx::Vector<int32_t>{game.GetPrototypeId("roleMeat")});
    EXPECT_EQ(keys.blastWaveId, game.GetPrototypeId("testBlast"));
    EXPECT_STREQ(keys.destroyEffects[ai::DT_WATER].c_str(), "ET_PS_VEH_WATERDEATH");
    const auto* five = dynamic_cast<const VehiclePrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("fiveWheeler")));
    ASSERT_NE(five, nullptr);
    // The number of wheels comes from the item and is not fixed at four.
    EXPECT_EQ(five->GetKeys().wheels.size(), 5u);
    const auto* cannon = static_cast<const GunPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("haulerCannon")));
    EXPECT_FLOAT_EQ(cannon->GetFiringRate(), 60);
    // The pool of 6 is twice the charge of 3, so the two sizes cannot be mixed up unnoticed. The
    // same goes for the two recharging times below, 2 and 0.5.
    EXPECT_EQ(cannon->GetChargeSize(), 3u);
    EXPECT_EQ(cannon->GetShellsPoolSize(), 6u);
    EXPECT_TRUE(cannon->IsWithShellsPoolLimit());
    EXPECT_FLOAT_EQ(cannon->GetRechargingTime(), 2);
    EXPECT_FLOAT_EQ(cannon->GetRechargingTimePerShell(), 0.5f);
    EXPECT_STREQ(cannon->GetBarrelModelName().c_str(), "hauler_cannongun");
    EXPECT_EQ(game.GetPrototypeInfo(game.GetPrototypeId("haulerMachineGun"))->GetPrice(), 150);
    const auto* pod = dynamic_cast<const CompoundGunPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("raiderGunPod")));
    ASSERT_NE(pod, nullptr);
    EXPECT_EQ(pod->GetParts().size(), 2u);
    // The pod has a firing type of its own besides its two parts. Modifications aimed at a firing
    // type can thus match the compound as a whole.
    EXPECT_EQ(pod->GetFiringType(), FT_MACHINE_GUN);
    const auto* camp = static_cast<const ObjPrefabPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("testCamp")));
    // The next check reads index 2, so the size has to be right before it.
    ASSERT_EQ(camp->GetObjInfos().size(), 3u);
    EXPECT_EQ(camp->GetObjInfos()[2].prototypeId, hauler->GetId());
    const auto* barricade = static_cast<const BarricadePrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("barricadeTest")));
    EXPECT_FLOAT_EQ(barricade->GetProbability(), 0.5f);
    EXPECT_EQ(barricade->GetObjInfos().size(), 3u);
    const auto* tornado = static_cast<const TornadoPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("testTornado")));
    EXPECT_EQ(tornado->GetEffectPrototypeId(), game.GetPrototypeId("tornadoFunnel"));
    const auto* pair = dynamic_cast<const ConnectedTurboAccelerationPusherPrototypeInfo*>(
        game.GetPrototypeInfo(game.GetPrototypeId("haulerPairBooster")));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetEnergyPerLaunch(), 5u);
    EXPECT_EQ(pair->GetChargeSize(), 12u);
    const auto* dropper = static_cast<const GunPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("haulerOilDropper")));
    // What a gun releases need not be a shell in the narrow sense: the id here leads to a
    // TemporaryLocationPrototypeInfo, checked next.
    EXPECT_EQ(dropper->GetShellPrototypeId(), game.GetPrototypeId("oilSlick"));
    const auto* oil = dynamic_cast<const TemporaryLocationPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("oilSlick")));
    ASSERT_NE(oil, nullptr);
    EXPECT_FLOAT_EQ(oil->GetTimeToLive(), 10.0f);
    const auto* spikes = dynamic_cast<const AppendixPrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeId("haulerRamSpikes")));
    ASSERT_NE(spikes, nullptr);
    // An appendix can do without charging, unlike the cannon above with its charge and pool.
    EXPECT_FALSE(spikes->IsWithCharging());
    EXPECT_FLOAT_EQ(spikes->GetThornForce(), 50.0f);
}

// Only the classes that take parent prototypes copy one; the others report the missing copy.
TEST_F(GameObjects, ParentPrototypesOfTheGameKinds)
{
    test::TempFolder folder;
    // Ids follow the order in the file: crate 0, bigCrate 1, storm 2, bigStorm 3. Each parent
    // stands before its child. bigCrate leaves out Price and sets IsUpdating, so one attribute
    // shows inheriting and the other overriding.
    folder.Write("Objects.xml", "<Prototypes><Item Class=\"Basket\" Name=\"crate\" Price=\"40\" ResourceType=\"\" ModelFile=\"hauler_basket\"/>"
                                "<Item Class=\"Basket\" Name=\"bigCrate\" ParentPrototype=\"crate\" IsUpdating=\"no\"/>"
                                "<Item Class=\"Tornado\" Name=\"storm\" Price=\"900\"/>"
                                "<Item Class=\"Tornado\" Name=\"bigStorm\" ParentPrototype=\"storm\"/></Prototypes>");
    PrototypeManager game(&CreatePrototypeInfo);
    SetPrototypeManager(&game);
    const size_t mark = testlog::Mark();
    game.LoadFromFile((folder / "Objects.xml").c_str());
    EXPECT_NE(testlog::Since(mark).find("Error: copying for TornadoPrototypeInfo is not implemented."), std::string::npos);
    // The Basket copy works and must not be mentioned in the log.
    EXPECT_EQ(testlog::Since(mark).find("BasketPrototypeInfo"), std::string::npos);
    // The failed Tornado copy raises one assertion for the whole load and does not end it.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""}) << testlog::Since(mark);
    // The item whose copy failed is still kept, so bigStorm holds id 3.
    ASSERT_EQ(game.GetCount(), 4);
    const PrototypeInfo* bigCrate = game.GetPrototypeInfo(1);
    // The price of 40 comes from crate, since bigCrate gives none. The checks after it show what
    // the copy must not take over: the id and the name stay the child's own, and the parent id 0
    // points back at crate.
    EXPECT_EQ(bigCrate->GetPrice(), 40);
    EXPECT_FALSE(bigCrate->IsUpdating());
    EXPECT_EQ(bigCrate->GetId(), 1);
    EXPECT_EQ(std::string(bigCrate->GetName().c_str()), "bigCrate");
    EXPECT_EQ(bigCrate->GetParentId(), 0);
    // Nothing of storm arrived: with a working copy this would be 900.
    EXPECT_EQ(game.GetPrototypeInfo(3)->GetPrice(), 0);
}

}  // namespace
}  // namespace gltest
