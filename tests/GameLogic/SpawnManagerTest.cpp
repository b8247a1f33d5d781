// Spawn managers: the pick-up points of a level's respawn locations, their dummies under the own
// rotate manager, the respawn timer, the registration once per location, saved games, removal,
// and the pick-up rules (health, durability, quad damage, guns) with their application events;
// a server tells the driver of the gun it gave.
#include "LevelGameLogic.h"
#include "PlayerWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Bonus.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/LocationPrototypeInfo.h"
#include "GameLogic/Objects/RotateManager.h"
#include "GameLogic/Objects/SpawnManager.h"
#include "support/AssertRecorder.h"
#include "support/EventRecordingApplication.h"
#include "support/game/RecordingNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace spawnmanagertest {
namespace {

using ai::Location;
using ai::SpawnManager;
using ai::Vehicle;

// Runs a spawn manager in a small level and checks what its pick-ups do for a vehicle. The fixture
// registers classes and properties, builds prototypes from XML text through the record factory
// below and gives the player a truck. Tests make the locations first and the manager after them,
// because it gathers its points while it is built. Update then makes the dummies, and Enter hands
// the manager the event of an object entering a location. Results are read from the spawnee
// entries, the truck's values, the posted events and the recorded network calls; taking events
// empties their list, so it is drained before a step under check.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    // These classes use the game's own records. Names not listed here or below fall through to the
    // player world's factory, so a new class in kItems has to be known to one of the three.
    for (const char* own : {"Location", "DummyObject", "RotateManager", "SpawnManager", "Gadget", "Bonus"})
        if (className == own)
            return ai::CreatePrototypeInfo(className);
    if (className == "TestLauncher")
        return new test::TestLauncherRecord;
    return playerworld::MakePlayerRecord(className);
}

// Keeps the classes registered as long as the fixture lives. It has to exist before the items are
// parsed, which is why it is a base of the fixture and not a member.
struct SpawnClasses {
    test::RecordingNetworkClass network;
    livetest::ScopedClass simple{ai::SimplePhysicObj::StaticClass()};
    livetest::ScopedClass dummy{ai::DummyObject::StaticClass()};
    livetest::ScopedClass rotator{ai::RotateManager::StaticClass()};
    livetest::ScopedClass spawner{ai::SpawnManager::StaticClass()};
    livetest::ScopedClass gadget{ai::Gadget::StaticClass()};
    livetest::ScopedClass bonus{ai::Bonus::StaticClass()};
    livetest::ScopedClass location{ai::Location::StaticClass()};
};

// The numbers are chosen to tell the results apart: the cabin holds 300 and the basket 100, so a
// repair shows which part gained. 'healthPercent' sets health without an operator while
// 'healthAdd' uses +=, and 'plain' has no modifications at all. The dummy prototype has a model of
// its own, demo_bollard, which shows when no pick-up model was applied. 'bareTruck' has a chassis
// but neither cabin nor basket.
const std::string kItems =
    "<Item Class='Location' Name='place' LookRadius='5'/>"
    "<Item Class='DummyObject' Name='mpDummyObject' ModelFile='demo_bollard' Mass='100' DisablePhysics='1'/>"
    "<Item Class='RotateManager' Name='rotateManager' RotateSpeed='0 1.5 0'/>"
    "<Item Class='SpawnManager' Name='spawnManager'/>"
    "<Item Class='Gadget' Name='healthPercent' ModelFile='demo_crate' Modifications='VEHICLE Health 200'/>"
    "<Item Class='Gadget' Name='healthAdd' ModelFile='demo_crate' Modifications='VEHICLE Health += 50'/>"
    "<Item Class='Gadget' Name='repair' ModelFile='demo_crate' Modifications='VEHICLE Durability += 10'/>"
    "<Item Class='Gadget' Name='quad' ModelFile='demo_crate' Modifications='VEHICLE QuodDamage += 3'/>"
    "<Item Class='Gadget' Name='plain' ModelFile='demo_crate'/>"
    "<Item Class='Bonus' Name='bonus' ModelFile='demo_shard'/>"
    "<Item Class='TestLauncher' Name='testMG' ResourceType='SMALL_GUN' ModelFile='hauler_cannon' Mass='10' "
    "  Durability='100' FiringType='MachineGun' Damage='4' FiringRate='600'/>"
    "<Item Class='Chassis' Name='chassis100' ResourceType='CHASSIS' ModelFile='hauler_chassis' Mass='60' "
    "  MaxHealth='100' LoadPoints='LP_CABIN, LP_BASKET'/>"
    "<Item Class='Cabin' Name='cabin300' ResourceType='CABIN' ModelFile='hauler_cabin' Mass='25' Durability='300'>"
    "  <GadgetDescription/></Item>"
    "<Item Class='Basket' Name='basket100' ResourceType='BASKET' ModelFile='hauler_basket' Mass='15' "
    "  Durability='100'/>" +
    vehicleworld::VehicleItem("truck", vehicleworld::kHaulerEngine,
                              "<Part id='CHASSIS' Prototype='chassis100'/><Part id='CABIN' Prototype='cabin300'/>"
                              "<Part id='BASKET' Prototype='basket100'/>",
                              4, "<Slot id='CABIN_SMALL_GUN' partResourceType='SMALL_GUN'/>") +
    vehicleworld::VehicleItem("bareTruck", vehicleworld::kHaulerEngine, "<Part id='CHASSIS' Prototype='chassis100'/>",
                              4);

// Bases are constructed in the order written, so the class registrations come before PlayerWorld,
// which receives the item text, and are undone after it.
class SpawnManagers : protected SpawnClasses,
                      protected levelgamelogic::LevelGameLogic,
                      protected gunworld::GunClasses,
                      public playerworld::PlayerWorld {
protected:
    SpawnManagers() : PlayerWorld(kItems, &MakeRecord)
    {
        // Properties are registered before the first location is made, because NewPoint sets them
        // by id.
        Location::RegisterProperties(nullptr);
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        ai::DummyObject::RegisterProperties();
        ai::Gadget::RegisterProperties();
        ai::Gun::RegisterProperties();
        // The global properties outlive a single test, so the values relied on are set for each
        // one. The 10 seconds come back as the time left in the quad damage test.
        ai::g_GlobalProperties.m_spawneeModelsMinSize = 2.0f;
        ai::g_GlobalProperties.m_quodDamageTime = 10.0f;
        player = NewPlayer();
        truck = NewVehicle("truck", CVector(0, 0, 0));
        player->AddChild(truck);
        logic->AddPlayer(player);
        // Drops what the set-up posted, so that a test sees events of its own steps.
        application->TakeEvents();
    }

    // Turns a plain location into a respawn point. Call it before NewManager, or pass the result
    // to AddSpawnee by hand. The timeouts are text: "20" gives a period of 20 seconds, and an
    // empty string brings the pick-up back at the next update. Points used together are given
    // positions apart from each other.
    Location* NewPoint(const char* name, const char* prototype, const char* timeouts = "20",
                       const CVector& at = CVector(10, 0, 10))
    {
        auto* location = New<Location>("place");
        container->SetObjName(location->GetId(), CStr(name));
        location->SetKind(ai::LK_MP_RESPAWN);
        // Property 62 takes the prototype of the pick-up and 63 the timeouts. The value of 66 is
        // saved as SpawneeLifeTime, and that of 67 is the height at which the dummy is found over
        // a point at y = 0.
        location->SetPropertyById(62, tkx::AIParam(CStr(prototype)));
        location->SetPropertyById(63, tkx::AIParam(CStr(timeouts)));
        location->SetPropertyById(66, tkx::AIParam(30.0f));
        location->SetPropertyById(67, tkx::AIParam(1.5f));
        location->SetPosition(at);
        return location;
    }
    // A manager built from the container's locations.
    SpawnManager* NewManager()
    {
        // Replaces the fixture's pointer, so First and Enter work on the manager made last.
        manager = New<SpawnManager>("spawnManager");
        return manager;
    }
    // Needs at least one registered spawnee, as front() of an empty list is undefined.
    ai::Spawnee& First() const { return *manager->GetSpawnees().front(); }
    ai::Obj* Dummy(const ai::Spawnee& spawnee) const { return container->GetEntityByObjId(spawnee.spawneeId); }
    // Calls the manager directly, without the event queue or a real movement into the location. A
    // null object sends the id 12345, which stands for an object that does not exist. The result
    // means that the event was handled, not that the pick-up was taken: refused entries return
    // true too, so tests look at the spawnee id instead.
    bool Enter(const ai::Obj* obj, const Location* location)
    {
        ai::GameEvent event;
        event.m_eventId = ai::GE_OBJECT_ENTERS_LOCATION;
        event.m_sender = location->GetId();
        event.m_param1 = tkx::AIParam(obj ? obj->GetId() : 12345);
        return manager->ProcessEvent(event);
    }
    // The pick-up events posted since the last call.
    std::vector<test::EventRecordingApplication::Event> PickupEvents()
    {
        std::vector<test::EventRecordingApplication::Event> events;
        // The filter relies on the pick-up event ids lying in one range from AE_PICKUP_GUN to
        // AE_PICKUP_TAKEN. Events outside it are lost as well, because the whole list has been
        // taken.
        for (const auto& event : application->TakeEvents())
            if (std::get<0>(event) >= ai::AE_PICKUP_GUN && std::get<0>(event) <= ai::AE_PICKUP_TAKEN)
                events.push_back(event);
        return events;
    }
    // Empties the list like PickupEvents, so only one of the two can be used for the same step.
    std::vector<int> EventTypes()
    {
        std::vector<int> types;
        for (const auto& event : PickupEvents())
            types.push_back(std::get<0>(event));
        return types;
    }
    int Id(const char* prototype) { return prototypes.GetPrototypeIdByName(prototype); }

    ai::Player* player = nullptr;
    Vehicle* truck = nullptr;
    SpawnManager* manager = nullptr;
};

TEST_F(SpawnManagers, TheFirstUpdateMakesADummyAtEveryPointUnderTheOwnRotateManager)
{
    Location* health = NewPoint("a_health_mp_rs", "healthAdd");
    Location* bonus = NewPoint("a_bonus_mp_rs", "bonus", "20", CVector(30, 0, 10));
    // Drops earlier subscriptions, so the list below holds just those made while the manager is
    // built.
    TakeSubscriptions();
    NewManager();
    ASSERT_EQ(manager->GetSpawnees().size(), 2u);
    // One subscription per point, in the order the points were made: the location is the source
    // and the manager the receiver.
    EXPECT_EQ(TakeSubscriptions(), (std::vector<std::vector<int>>{
                                       {ai::GE_SUBSCRIBE, health->GetId(), manager->GetId(), ai::GE_OBJECT_ENTERS_LOCATION},
                                       {ai::GE_SUBSCRIBE, bonus->GetId(), manager->GetId(), ai::GE_OBJECT_ENTERS_LOCATION}}));

    // Such a short frame makes nothing in the ordinary pass, not even the rotate manager. The
    // server pass in the next test acts on a still shorter one.
    manager->Update(0.00005f, 0);
    EXPECT_EQ(manager->GetRotateManagerId(), ai::INVALID_ID);
    manager->Update(0.1f, 0);
    auto* rotator = dynamic_cast<ai::RotateManager*>(container->GetEntityByObjId(manager->GetRotateManagerId()));
    ASSERT_NE(rotator, nullptr);
    tkx::Vector<int> ids;
    manager->GetSpawneeIds(ids);
    ASSERT_EQ(ids.size(), 2u);
    auto* dummy = dynamic_cast<ai::DummyObject*>(container->GetEntityByObjId(ids[0]));
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->GetParent(), rotator);
    // Both dummies hang under the same rotate manager; there is not one for each point.
    EXPECT_EQ(rotator->GetRotatedObjects().size(), 2u);
    EXPECT_EQ(dummy->GetModelName(), CStr("demo_crate"));
    EXPECT_NEAR(dummy->GetPosition().y, 1.5f, 1e-4f);
    EXPECT_NEAR(dummy->GetPosition().x, 10.0f, 1e-4f);
    // Without a network the bonus shows its own model.
    EXPECT_EQ(static_cast<ai::DummyObject*>(container->GetEntityByObjId(ids[1]))->GetModelName(), CStr("demo_shard"));
    // The update that makes the dummy also starts the period at its full 20 seconds; the 0.1 of
    // that frame is not taken off.
    EXPECT_FLOAT_EQ(First().timer.GetValue(), 20.0f);
}

TEST_F(SpawnManagers, AManagerWithAServerIdRunsOnlyInTheServerPassWhereABonusGetsNoModel)
{
    NewPoint("a_bonus_mp_rs", "bonus");
    NewManager();
    // With a server id the manager's work moves from Update to UpdateOnServer.
    container->AddServerObject(manager, -1);
    // Half a second in the ordinary pass leaves no dummy and an untouched timer at 0.
    manager->Update(0.5f, 0);
    EXPECT_EQ(First().spawneeId, ai::INVALID_ID);
    EXPECT_FLOAT_EQ(First().timer.GetValue(), 0.0f);
    manager->UpdateOnServer(0.00001f);
    ASSERT_NE(Dummy(First()), nullptr);
    // The bonus prototype names demo_shard, but in the server pass the dummy keeps demo_bollard
    // from its own prototype.
    EXPECT_EQ(static_cast<ai::DummyObject*>(Dummy(First()))->GetModelName(), CStr("demo_bollard"));
    EXPECT_NE(Dummy(First())->GetServerId(), ai::INVALID_ID);
    // The dummy is made without a rotate manager here, unlike in the ordinary pass.
    EXPECT_EQ(manager->GetRotateManagerId(), ai::INVALID_ID);
}

TEST_F(SpawnManagers, ATakenPickupComesBackOneFullPeriodAfterThePickup)
{
    Location* point = NewPoint("a_health_mp_rs", "healthAdd");
    Location* often = NewPoint("b_health_mp_rs", "healthAdd", "", CVector(40, 0, 40));
    NewManager();
    manager->Update(0.1f, 0);
    // The period runs while the pick-up is lying there: 20 - 17 = 3 seconds left.
    manager->Update(17.0f, 0);
    ASSERT_NEAR(First().timer.GetValue(), 3.0f, 1e-3f);
    // At full health the pick-up would be refused, so the truck is damaged first.
    truck->GetHealthValue().Value().Set(10.0f);
    ASSERT_TRUE(Enter(truck, point));
    EXPECT_EQ(First().spawneeId, ai::INVALID_ID);
    // Taking it restarts the period at 20 and does not go on from the 3 seconds left. After 19.9
    // seconds 0.1 is missing, and the next 0.2 brings the pick-up back.
    manager->Update(19.9f, 0);
    EXPECT_EQ(First().spawneeId, ai::INVALID_ID);
    manager->Update(0.2f, 0);
    EXPECT_NE(First().spawneeId, ai::INVALID_ID);

    // An empty period: back at the next update.
    ai::Spawnee& second = *manager->FindSpawneeByLocation(often);
    truck->GetHealthValue().Value().Set(10.0f);
    Enter(truck, often);
    EXPECT_EQ(second.spawneeId, ai::INVALID_ID);
    manager->Update(0.01f, 0);
    EXPECT_NE(second.spawneeId, ai::INVALID_ID);
}

TEST_F(SpawnManagers, ALocationIsRegisteredOnceAndBadOnesAssert)
{
    Location* point = NewPoint("a_health_mp_rs", "healthAdd");
    NewManager();
    // The manager already gathered this point when it was built, so adding it again changes
    // nothing.
    manager->AddSpawnee(point);
    EXPECT_EQ(manager->GetSpawnees().size(), 1u);

    test::AssertRecorder asserts;
    // A null location asserts and is not added.
    manager->AddSpawnee(nullptr);
    EXPECT_EQ(manager->GetSpawnees().size(), 1u);
    auto* other = New<Location>("place");
    // A location that is no respawn point asserts too, yet it is still registered: the count goes
    // from 1 to 2.
    manager->AddSpawnee(other);
    EXPECT_EQ(manager->GetSpawnees().size(), 2u);
    EXPECT_EQ(asserts.texts(),
              (std::vector<std::string>{"loc", "loc->GetLocationType() == Location::LOCATION_MULTIPLAYER_RESPAWN && "
                                               "!loc->IsForPlayerSpawn()"}));
    EXPECT_EQ(manager->Clone(), nullptr);
    EXPECT_EQ(asserts.texts().back(), "Object cannot be cloned");
}

TEST_F(SpawnManagers, TheTimersAndPickupsAreSavedAndResume)
{
    Location* point = NewPoint("a_health_mp_rs", "healthAdd");
    NewManager();
    manager->Update(0.1f, 0);
    // Leaves 20 - 12.5 = 7.5 seconds, a value that differs from both ends of the period and so
    // proves that the running time is saved.
    manager->Update(12.5f, 0);
    ASSERT_NEAR(First().timer.GetValue(), 7.5f, 1e-3f);
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(file.get(), "Runtime");
    manager->SaveRuntimeToXml(file.get(), runtime.get());
    ref_ptr<tkx::cmn::XmlNode> element = ai::FirstChildElement(file.get(), runtime.get(), "Spawnee");
    // The last three numbers are the maximum, the value and the rate of the timer, as the checks
    // on the loaded manager confirm. The rate of -1 makes it count down.
    EXPECT_STREQ(element->GetAttribute("TimeToNextSpawn"), "0.0000 20.0000 7.5000 -1.0000");
    EXPECT_STREQ(element->GetAttribute("CorrespondingLocationId"), std::to_string(point->GetId()).c_str());
    EXPECT_STREQ(element->GetAttribute("TimeOutForRespawn"), "20.000");
    EXPECT_STREQ(element->GetAttribute("SpawneeLifeTime"), "30.000");
    EXPECT_NE(runtime->GetAttribute("RotateManagerId"), nullptr);

    TakeSubscriptions();
    // The runtime is loaded between adding the manager to the container and Build. Build then
    // meets an entry for the point that already exists, and the count of 1 shows that it does not
    // register it twice.
    auto* loaded = new SpawnManager(&Prototype<ai::SpawnManagerPrototypeInfo>("spawnManager"));
    container->AddObject(loaded);
    loaded->LoadRuntimeFromXml(file.get(), runtime.get());
    loaded->Build();
    ASSERT_EQ(loaded->GetSpawnees().size(), 1u);
    const ai::Spawnee& spawnee = *loaded->GetSpawnees().front();
    EXPECT_EQ(spawnee.location, point);
    // The saved ids are taken over, so the loaded manager refers to the dummy and the rotate
    // manager that are already there and makes no new ones.
    EXPECT_EQ(spawnee.spawneeId, First().spawneeId);
    EXPECT_EQ(spawnee.spawneeProtoId, Id("healthAdd"));
    EXPECT_EQ(loaded->GetRotateManagerId(), manager->GetRotateManagerId());
    EXPECT_FLOAT_EQ(spawnee.timer.GetValue(), 7.5f);
    EXPECT_FLOAT_EQ(spawnee.timer.GetMax(), 20.0f);
    EXPECT_FLOAT_EQ(spawnee.timer.GetRate(), -1.0f);
    // The locations kept their subscribers in the saved game.
    EXPECT_EQ(TakeSubscriptions(), std::vector<std::vector<int>>{});
}

TEST_F(SpawnManagers, RemovingTheManagerRemovesItsDummiesAndRotateManager)
{
    NewPoint("a_health_mp_rs", "healthAdd");
    NewManager();
    manager->Update(0.1f, 0);
    // Both pointers are fetched before Remove, which empties the spawnee list they are found
    // through. Removal marks the objects with a flag, and that flag is what is read afterwards.
    ai::Obj* dummy = Dummy(First());
    ai::Obj* rotator = container->GetEntityByObjId(manager->GetRotateManagerId());
    manager->Remove();
    EXPECT_TRUE(dummy->GetFlags() & ai::OF_REMOVED);
    EXPECT_TRUE(rotator->GetFlags() & ai::OF_REMOVED);
    EXPECT_TRUE(manager->GetSpawnees().empty());
}

// The rules: what the truck gets and whether the pick-up goes.
TEST_F(SpawnManagers, PickupRules)
{
    // Health and basket are the values before the entry, both against a maximum of 100; the other
    // fields are expected afterwards. The cabin starts full at 300 and has no field, as it must
    // not change in any case.
    struct Case {
        const char* name;
        const char* prototype;
        float health;
        float basket;
        bool taken;
        float healthAfter;
        float maxHealthAfter;
        float basketAfter;
        std::vector<int> events;
    };
    // Added health gives 30 + 50 = 80. The repair of 10 lifts the basket from 50 to 90, a gain of
    // 40, which is 10 percent of the cabin's and the basket's maximum together (300 + 100); the
    // full cabin takes nothing of it. Each taken pick-up ends with 66583, and health or repair
    // posts its own event before that.
    const Case cases[] = {
        {"percent health raises the maximum", "healthPercent", 30, 100, true, 200, 200, 100, {66581, 66583}},
        {"added health", "healthAdd", 30, 100, true, 80, 100, 100, {66581, 66583}},
        {"full health stays", "healthAdd", 100, 100, false, 100, 100, 100, {}},
        {"repair overflows to the basket", "repair", 100, 50, true, 100, 100, 90, {66582, 66583}},
        {"nothing to repair stays", "repair", 100, 100, false, 100, 100, 100, {}},
        {"quad damage", "quad", 100, 100, true, 100, 100, 100, {66583}},
        {"a gadget without modifications", "plain", 30, 100, false, 30, 100, 100, {}},
        {"a gun the vehicle refuses", "testMG", 30, 100, false, 30, 100, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Location* point = NewPoint("a_mp_rs", c.prototype);
        NewManager();
        manager->Update(0.1f, 0);
        // Looked up by location and not through First, since the loop makes a new point for each
        // case.
        ai::Spawnee& spawnee = *manager->FindSpawneeByLocation(point);
        // Fetched before the entry, because a taken pick-up clears the id that leads to the dummy.
        ai::Obj* dummy = Dummy(spawnee);
        ASSERT_NE(dummy, nullptr);
        ai::RatedValue& health = truck->GetHealthValue();
        // All cases share one truck, and the first leaves its maximum at 200, so maximum and value
        // are both put back.
        health.Max().Set(100.0f);
        health.Value().Set(c.health);
        ai::RatedValue& basket = truck->GetBasket()->GetDurability();
        basket.Value().Set(c.basket);
        // Making the dummies and setting the values is not part of the case, so events up to here
        // are dropped.
        application->TakeEvents();

        EXPECT_TRUE(Enter(truck, point));
        EXPECT_EQ(spawnee.spawneeId == ai::INVALID_ID, c.taken);
        EXPECT_EQ((dummy->GetFlags() & ai::OF_REMOVED) != 0, c.taken);
        EXPECT_FLOAT_EQ(health.GetValue(), c.healthAfter);
        EXPECT_FLOAT_EQ(health.GetMax(), c.maxHealthAfter);
        EXPECT_FLOAT_EQ(basket.GetValue(), c.basketAfter);
        EXPECT_FLOAT_EQ(truck->GetCabin()->GetDurability().GetValue(), 300.0f);
        EXPECT_EQ(EventTypes(), c.events);
        if (c.taken)
            EXPECT_FLOAT_EQ(spawnee.timer.GetValue(), 20.0f);
        // Manager and point both go, so that neither takes part in the next case.
        manager->Remove();
        point->Remove();
    }
}

// The client that drives the vehicle is told of the gun, so that its own vehicle gets it too: the
// server's copy follows that vehicle's states, guns and all.
TEST_F(SpawnManagers, AServerTellsTheDriverOfAGunItGave)
{
    // This type is what makes the truck accept the gun: it lists testMG and names the slot for it.
    // Without a type the same truck refuses the same gun, as in PickupRules.
    ai::MultiplayerType type;
    type.m_baseGunsPrototypes = {CStr("testMG")};
    type.m_baseSlotName = "CABIN_SMALL_GUN";
    ai::g_GlobalProperties.m_multiplayerTypes = {type};
    // One truck serves both modes, so in the second round the pick-up is taken by a vehicle that
    // was already given this gun.
    for (const int mode : {ai::NO_NETWORK_GAME, ai::SERVER_GAME}) {
        SCOPED_TRACE(mode);
        test::Network().mode = mode;
        // The recording is shared between the rounds; without clearing it a call from one mode
        // would count for the other.
        test::Network().gunsGiven.clear();
        Location* point = NewPoint("a_mp_rs", "testMG");
        NewManager();
        manager->Update(0.1f, 0);
        application->TakeEvents();
        Enter(truck, point);
        EXPECT_EQ(manager->FindSpawneeByLocation(point)->spawneeId, ai::INVALID_ID);
        EXPECT_EQ(EventTypes(), (std::vector<int>{66578, 66583}));
        // The message names the vehicle and the prototype of the gun. In a game without a network
        // nothing is sent, although the gun is given just the same.
        const std::vector<std::pair<ai::ObjId, int>> told{{truck->GetId(), Id("testMG")}};
        EXPECT_EQ(test::Network().gunsGiven, mode == ai::SERVER_GAME ? told : decltype(told){});
        manager->Remove();
        point->Remove();
    }
    // The list is global. Left filled, it would let a later test's truck take a gun that the test
    // expects to be refused.
    ai::g_GlobalProperties.m_multiplayerTypes.clear();
}

TEST_F(SpawnManagers, QuadDamageLastsTheGlobalTimeAndTheTakenEventCarriesThePickup)
{
    Location* point = NewPoint("a_mp_rs", "quad");
    NewManager();
    manager->Update(0.1f, 0);
    Enter(truck, point);
    // A modification of += 3 ends in a coefficient of exactly 3, and the time left is the global
    // 10 seconds.
    EXPECT_FLOAT_EQ(truck->GetQuodDamageCoeff(), 3.0f);
    EXPECT_FLOAT_EQ(truck->GetQuodDamageTimeLeft(), 10.0f);
    // The taken event carries the prototype id of the pick-up, so the receiver can tell what was
    // taken.
    EXPECT_EQ(PickupEvents(), (std::vector<test::EventRecordingApplication::Event>{{66583, Id("quad"), ""}}));
}

TEST_F(SpawnManagers, RepairIsOnlyAnnouncedForTheLocalPlayerAndABareVehicleKeepsThePickup)
{
    Location* point = NewPoint("a_mp_rs", "repair");
    NewManager();
    manager->Update(0.1f, 0);
    // The argument makes this a player other than the local one.
    ai::Player* other = NewPlayer(false);
    Vehicle* theirs = NewVehicle("truck", CVector(0, 0, 0));
    other->AddChild(theirs);
    // Leaves room in the basket, so the repair does apply and the pick-up goes.
    theirs->GetBasket()->GetDurability().Value().Set(10.0f);
    application->TakeEvents();
    Enter(theirs, point);
    // The local player's truck gets 66582 as well for the same repair; here just the taken event
    // remains.
    EXPECT_EQ(EventTypes(), std::vector<int>{66583});

    Location* bare = NewPoint("b_mp_rs", "repair", "20", CVector(50, 0, 50));
    // This point is made after the manager and so has to be added by hand; the next update gives
    // it a dummy.
    manager->AddSpawnee(bare);
    manager->Update(0.1f, 0);
    Vehicle* chassisOnly = NewVehicle("bareTruck", CVector(0, 0, 0));
    NewPlayer(false)->AddChild(chassisOnly);
    Enter(chassisOnly, bare);
    // With neither cabin nor basket there is nothing this repair could fill, so the pick-up stays
    // and no event is posted.
    EXPECT_NE(manager->FindSpawneeByLocation(bare)->spawneeId, ai::INVALID_ID);
    EXPECT_EQ(EventTypes(), std::vector<int>{});
}

TEST_F(SpawnManagers, EntriesThatCannotTakeAPickupAreIgnored)
{
    Location* point = NewPoint("a_health_mp_rs", "healthAdd");
    // Gets no respawn kind, so the manager has no entry for it.
    Location* elsewhere = New<Location>("place");
    NewManager();
    manager->Update(0.1f, 0);
    // Both trucks are damaged, so a refusal below comes from who enters or where, not from full
    // health.
    truck->GetHealthValue().Value().Set(10.0f);
    // Belongs to no player.
    Vehicle* driverless = NewVehicle("truck", CVector(0, 0, 0));
    driverless->GetHealthValue().Value().Set(10.0f);
    EXPECT_TRUE(Enter(driverless, point));
    EXPECT_TRUE(Enter(nullptr, point));
    EXPECT_TRUE(Enter(player, point));
    EXPECT_TRUE(Enter(truck, elsewhere));
    truck->SetFlags(truck->GetFlags() | ai::OF_DEAD);
    EXPECT_TRUE(Enter(truck, point));
    // Each flag is cleared before the next is set, so dead and removed are tested separately.
    truck->SetFlags(truck->GetFlags() & ~ai::OF_DEAD);
    truck->SetFlags(truck->GetFlags() | ai::OF_REMOVED);
    EXPECT_TRUE(Enter(truck, point));
    truck->SetFlags(truck->GetFlags() & ~ai::OF_REMOVED);
    // Checked once after all six entries: the dummy is still there.
    EXPECT_NE(First().spawneeId, ai::INVALID_ID);
    EXPECT_EQ(EventTypes(), std::vector<int>{});

    // The player's own vehicle, alive again, takes it.
    EXPECT_TRUE(Enter(truck, point));
    EXPECT_EQ(First().spawneeId, ai::INVALID_ID);
}

}  // namespace
}  // namespace spawnmanagertest
