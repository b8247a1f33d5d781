// Vehicle assembly: wheels at the chassis' load points, a second build, a vehicle without a
// chassis, missing load points, the headlights, random skins, the slot checks, the gadgets'
// modifications and the notifications of a part set.
#include "VehicleWorldFixture.h"

#include "Core/Random.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/tkxapp.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace vehicleassemblytest {
namespace {

using ai::Vehicle;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using vehicleworld::TestGadget;

// Keeps a copy of each event in order, so a test can check what the vehicle told the game.
struct GameEvents : ai::IGameEventQueue {
    void AddEvent(const ai::GameEvent& event) override { events.push_back(event); }
    std::vector<ai::GameEvent> events;
};

// Every model has one mask material.
struct Colorer : ai::ISkinColorer {
    void CollectSkinMasks(int, ai::SkinMasks& records) override { records.assign(1, ai::SkinMaskRecord{}); }
};

// Assembly tests load their vehicles themselves, as many of them need prototypes of their own.
class Assembly : public vehicleworld::VehicleWorld {
protected:
    std::vector<int32_t> Actions(ai::VehiclePart* part)
    {
        // Copies the node's action list into a standard vector so it can be compared with a
        // literal list.
        tkx::Vector<int32_t> actions;
        part->GetNode()->GetParam(model_node::kActionList, &actions);
        return std::vector<int32_t>(actions.begin(), actions.end());
    }
};

TEST_F(Assembly, WheelsSitAtTheChassisLoadPoints)
{
    LoadVehicles();
    // The log is marked before the vehicle is made, because the wheels are reported while it is
    // built.
    const size_t mark = testlog::Mark();
    Vehicle* five = NewVehicle("fiveWheeler", CVector(64.0f, 5.0f, 64.0f));
    const std::string log = testlog::Since(mark);
    ASSERT_EQ(five->GetNumWheels(), 5);
    const char* const points[] = {"LP_WHL01L", "LP_WHL01R", "LP_WHL02L", "LP_WHL02R", "LP_WHL03L"};
    // Offsets from the vehicle's position, in the order of the load points: left before right,
    // front to back. The fifth wheel has no partner on the right.
    const CVector places[] = {
        {-1.1f, 0.45f, 2.2f}, {1.1f, 0.45f, 2.2f}, {-1.1f, 0.45f, 0.0f}, {1.1f, 0.45f, 0.0f}, {-1.1f, 0.45f, -2.2f}};
    for (int i = 0; i < 5; ++i) {
        ai::Wheel* wheel = five->GetWheel(i);
        // The pattern stays within one log line, so the wheel's id and its load point must be
        // reported together.
        EXPECT_THAT(log,
                    ContainsRegex(FormatStr("wheel Wheel id = %d [^\n]* at %s\n", wheel->GetId(), points[i]).c_str()));
        const CVector offset = wheel->GetPosition() - five->GetPosition();
        EXPECT_NEAR((offset - places[i]).Length(), 0.0f, 1e-4f) << points[i];
        EXPECT_NEAR((wheel->GetRestOffset() - places[i]).Length(), 0.0f, 1e-4f) << points[i];
        EXPECT_EQ(wheel->GetVehicle(), five);
        EXPECT_NE(wheel->GetJoint(), nullptr);
        // Only the front pair steers.
        EXPECT_EQ(wheel->GetSteering(), i < 2 ? 1 : 0);
        ASSERT_NE(wheel->GetSuspensionNode(), nullptr) << "the shock absorber at LP_SSP";
        // The shock absorber has its own load point, further in and higher than the wheel: x is
        // 1.1 * 0.9 / 1.1 = 0.9 to either side, and y is 0.7.
        EXPECT_NEAR(
            (wheel->GetSuspensionNode()->GetOrigin() - CVector(places[i].x * 0.9f / 1.1f, 0.7f, places[i].z)).Length(),
            0.0f, 1e-4f);
    }
    EXPECT_EQ(five->GetDriving().numDrivingWheels, 5);
    EXPECT_NE(five->GetGearbox(), nullptr);
    EXPECT_GT(five->GetSize().z, 5.9f);
    // The camera point lies at a fifth of the vehicle's height.
    EXPECT_FLOAT_EQ(five->GetCameraPoint().y, 0.2f * five->GetSize().y);
    EXPECT_EQ(five->GetEngineIdleSoundNode(), nullptr) << "its cabin has no engine sounds";
    Vehicle* hauler = NewVehicle("hauler", CVector(32.0f, 5.0f, 32.0f));
    EXPECT_NE(hauler->GetEngineIdleSoundNode(), nullptr);
    EXPECT_NE(hauler->GetEngineHighSoundNode(), nullptr);

    // A saved game's vehicle is built again with its wheels: none are made.
    const int objects = container->GetCount();
    // The object count alone wouldn't show a wheel being swapped for another, so the first wheel
    // is compared by pointer too.
    ai::Wheel* first = five->GetWheel(0);
    five->Build();
    EXPECT_EQ(container->GetCount(), objects);
    EXPECT_EQ(five->GetWheel(0), first);
    EXPECT_EQ(first->GetVehicle(), five);
}

TEST_F(Assembly, AVehicleWithoutChassisHasNoWheelsAndNoGearbox)
{
    LoadVehicles(vehicleworld::VehicleItem("bare", "", "<Part id='CABIN' Prototype='cabin'/>", 4));
    const size_t mark = testlog::Mark();
    Vehicle* bare = NewVehicle("bare", CVector(64.0f, 5.0f, 64.0f));
    const std::string line = "Error: the vehicle with prototype 'bare' haven't CHASSIS part";
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and the last match differ only if the line was logged at least twice.
    EXPECT_NE(log.find(line), log.rfind(line)) << "Build and PostBuild";
    EXPECT_EQ(bare->GetNumWheels(), 0);
    EXPECT_EQ(bare->GetGearbox(), nullptr);
    // There is nothing to compare after these two calls: they only have to get through without a
    // chassis, wheels or gearbox.
    bare->UpdateNotByODE(0.1f);
    bare->Update(0.1f, 0);
}

TEST_F(Assembly, AMissingLoadPointIsReportedAndTheWheelStaysWhereItIs)
{
    // The chassis uses the basket's model, which has neither the wheel's nor the suspension's load
    // point. The extra hover of 0.25 is the only offset left to see.
    LoadVehicles(
        "<Item Class='Chassis' Name='flat' ResourceType='CHASSIS' "
        "ModelFile='hauler_basket' Mass='60'/>" +
        vehicleworld::VehicleItem("odd", "AdditionalWheelsHover='0.25'", "<Part id='CHASSIS' Prototype='flat'/>", 1));
    const size_t mark = testlog::Mark();
    Vehicle* odd = NewVehicle("odd", CVector(64.0f, 5.0f, 64.0f));
    const std::string log = testlog::Since(mark);
    EXPECT_THAT(log, HasSubstr("Error: LoadPoint not found: LP_WHL01L for model 'hauler_basket'"));
    EXPECT_THAT(log, HasSubstr("Error: LoadPoint not found: LP_SSP01L for model 'hauler_basket'"));
    ai::Wheel* wheel = odd->GetWheel(0);
    // Without a load point the offset starts from zero, and the hover lowers it by 0.25. The
    // suspension node isn't lowered and stays at the origin.
    EXPECT_NEAR((wheel->GetRestOffset() - CVector(0.0f, -0.25f, 0.0f)).Length(), 0.0f, 1e-5f);
    EXPECT_NEAR((wheel->GetSuspensionNode()->GetOrigin()).Length(), 0.0f, 1e-5f);
}

TEST_F(Assembly, HeadlightsReachTheBasketAndCabinWhenTheyChange)
{
    LoadVehicles();
    Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    ai::VehiclePart* cabin = hauler->GetCabin();
    ai::VehiclePart* basket = hauler->GetBasket();
    // The second number of the list follows the headlights: 12 while they are off, 13 while they
    // are on.
    EXPECT_EQ(Actions(cabin), (std::vector<int32_t>{0, 12})) << "handed by PostBuild";
    hauler->SetHeadlights(true);
    EXPECT_EQ(Actions(cabin), (std::vector<int32_t>{0, 13}));
    EXPECT_EQ(Actions(basket), (std::vector<int32_t>{0, 13}));
    // A marker list put in by hand. If setting the same state again wrote to the node, the marker
    // would be lost.
    const tkx::Vector<int32_t> other{5};
    cabin->GetNode()->SetParam(model_node::kActionList, &other);
    hauler->SetHeadlights(true);
    EXPECT_EQ(Actions(cabin), std::vector<int32_t>{5}) << "no change, nothing handed";
    // A real change writes the list again and replaces the marker.
    hauler->SetHeadlights(false);
    EXPECT_EQ(Actions(cabin), (std::vector<int32_t>{0, 12}));
}

// The last ten skins of a cabin with skin colouring are the colourer's, the last one otherwise.
TEST_F(Assembly, RandomSkinsLeaveOutTheLastSkins)
{
    Colorer colorer;
    // Has to be set before the vehicles are loaded, so that the cabins are known to have skin
    // colouring when a skin is drawn.
    ai::GetObjServices().skinColorer = &colorer;
    LoadVehicles(vehicleworld::VehicleItem("plainHauler", "",
                                           "<Part id='CHASSIS' Prototype='chassis'/><Part "
                                           "id='CABIN' Prototype='cabin'/>",
                                           0));
    Vehicle* five = NewVehicle("fiveWheeler", CVector(32.0f, 5.0f, 32.0f));
    Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    std::set<int> fiveSkins, haulerSkins;
    // Twenty seeds, so that every skin that can be drawn turns up while the result stays the same
    // on each run.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        tkx::SRand(seed);
        five->SetRandomSkin();
        fiveSkins.insert(five->GetSkin());
        hauler->SetRandomSkin();
        haulerSkins.insert(hauler->GetSkin());
    }
    // Of 11 skins the last ten are left out, so only skin 0 remains. With 12 skins the choice is
    // between 0 and 1.
    EXPECT_EQ(fiveSkins, std::set<int>{0}) << "11 skins";
    EXPECT_EQ(haulerSkins, (std::set<int>{0, 1})) << "12 skins";
    // The suspension takes the vehicle's skin along, though it is drawn as a node of its own.
    EXPECT_EQ(hauler->GetWheel(0)->GetSuspensionSkin(), hauler->GetSkin());

    tkx::AnimatedModel* model = ai::GetItemModel(ai::GetModelItem("hauler_cabin"));
    // With this flag off, a random skin is refused: an error is logged, an assert is raised, and
    // the vehicle keeps the skin 1 it was given just before.
    model->m_LoadAllSkins = false;
    const size_t mark = testlog::Mark();
    hauler->SetSkin(1);
    hauler->SetRandomSkin();
    // Put back before the checks, since the flag belongs to the model and not to this vehicle.
    model->m_LoadAllSkins = true;
    EXPECT_THAT(testlog::Since(mark), HasSubstr("Error: all skins must be loaded!"));
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
    asserts.clear();
    EXPECT_EQ(hauler->GetSkin(), 1);
}

TEST_F(Assembly, APartOfTheWrongClassAssertsAndIsSetAllTheSame)
{
    LoadVehicles();
    Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    ai::VehiclePart* basket = New<ai::VehiclePart>("basket");
    // The assert only reports the wrong class; the part goes into the slot regardless. FindPart()
    // therefore returns the basket, while GetCabin() gives null because that part is no Cabin.
    // Callers of GetCabin() have to expect null even when the slot is filled.
    hauler->SetPart("CABIN", basket, false);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!vehiclePart || partName != CABIN || "
                                                        "IS_KIND_OF( vehiclePart, Cabin )"});
    asserts.clear();
    EXPECT_EQ(hauler->FindPart("CABIN"), basket);
    EXPECT_EQ(hauler->GetCabin(), nullptr);
}

// Replacing a part takes each gadget's modifications off the old part once and puts them on the new
// one; the player's vehicle tells the game and the application.
TEST_F(Assembly, ReplacingAPartMovesTheGadgetsModificationsOnce)
{
    GameEvents game;
    ai::GetObjServices().events = &game;
    LoadVehicles();
    Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    hauler->SetPlayerVehicle(true);
    TestGadget* gadget = NewGadget(1, "GADGET_COMMON");
    application->RecordEvents();
    // Empties the queue once recording is on, so that the next check sees only what adding the
    // gadget posts.
    application->TakeEvents();
    hauler->AddChild(gadget);
    using Event = testsupport::DeviceApplication::Event;
    const int id = hauler->GetId();
    EXPECT_EQ(application->TakeEvents(), (std::vector<Event>{{ai::AE_VEHICLE_GADGET_CHANGED, id, ""}}));
    EXPECT_EQ(hauler->GetGadgets().at(1), gadget);
    EXPECT_EQ(gadget->GetParentId(), hauler->GetId());

    // The old basket is noted before the change, as the gadget's record is compared with both
    // parts by pointer.
    ai::VehiclePart* old = hauler->GetBasket();
    ai::VehiclePart* fresh = New<ai::VehiclePart>("basket");
    game.events.clear();
    application->TakeEvents();
    hauler->SetPart("BASKET", fresh, false);
    using Applied = std::pair<ai::Obj*, bool>;
    // The new part gets the modifications first, then the old one loses them. The list wasn't
    // cleared before, so these two entries also show that adding the gadget applied nothing to a
    // part.
    EXPECT_EQ(gadget->applied, (std::vector<Applied>{{fresh, true}, {old, false}}));
    EXPECT_EQ(hauler->GetBasket(), fresh);
    // The slot's own event comes twice, with the player's event between them. That one carries the
    // prototype id of the new part in place of the vehicle's id.
    EXPECT_EQ(application->TakeEvents(),
              (std::vector<Event>{{ai::AE_VEHICLE_PART_SET, id, "BASKET"},
                                  {ai::AE_PLAYER_VEHICLE_PART_SET, fresh->GetPrototypeId(), ""},
                                  {ai::AE_VEHICLE_PART_SET, id, "BASKET"}}));
    ASSERT_EQ(game.events.size(), 2u) << "the detach and the attach";
    for (const ai::GameEvent& event : game.events) {
        EXPECT_EQ(event.m_eventId, ai::GE_PLAYER_VEHICLE_PART_CHANGED);
        EXPECT_EQ(std::string(event.m_param1.AsString().c_str()), "BASKET");
    }

    // Leaving the vehicle: at once, with the modifications taken off the vehicle.
    EXPECT_TRUE(hauler->RemoveChild(gadget));
    EXPECT_EQ(application->TakeEvents(), (std::vector<Event>{{ai::AE_VEHICLE_GADGET_CHANGED, id, ""}}));
    EXPECT_EQ(gadget->removedFrom, std::vector<ai::Obj*>{hauler});
    EXPECT_EQ(gadget->GetParentId(), ai::INVALID_ID);
    EXPECT_TRUE(hauler->GetGadgets().empty());
    // A second removal is refused, as the parent was already cleared by the first.
    EXPECT_FALSE(hauler->RemoveChild(gadget)) << "no longer its child";
    // The queue is a local variable, so the service must let go of it before the test returns.
    ai::GetObjServices().events = nullptr;
}

// A part set in the player's vehicle wears the skin the vehicle wore while the player has no
// custom skin; another vehicle's part, or one set without re-placing the parts, keeps its own.
TEST_F(Assembly, ANewPartOfThePlayersVehicleWearsTheVehiclesSkin)
{
    LoadVehicles();
    Vehicle* player = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    Vehicle* other = NewVehicle("hauler", CVector(32.0f, 5.0f, 32.0f));
    player->SetPlayerVehicle(true);
    const struct {
        Vehicle* vehicle;
        bool noReattach;
        // The expected skin of the fresh cabin. Only the first case meets both conditions: it is
        // the player's vehicle, and the parts are placed again.
        int skin;
    } cases[] = {{player, false, 1}, {player, true, 0}, {other, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vehicle == player ? "player" : "other") << " " << c.noReattach);
        // Set again in every round, because the cabin put in by the round before may wear another
        // skin.
        c.vehicle->SetSkin(1);
        ai::VehiclePart* fresh = New<ai::VehiclePart>("cabin");
        // The fresh part starts with skin 0, so a 1 after SetPart() can only have come from the
        // vehicle.
        ASSERT_EQ(fresh->GetSkin(), 0);
        c.vehicle->SetPart("CABIN", fresh, c.noReattach);
        EXPECT_EQ(fresh->GetSkin(), c.skin);
    }
}

// After a cabin change a gadget that fits the new cabin keeps its slot; one that does not goes to
// the cargo grid.
TEST_F(Assembly, ACabinChangeKeepsTheGadgetsThatFit)
{
    LoadVehicles();
    Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    TestGadget* common = NewGadget(1, "GADGET_COMMON");
    TestGadget* weapon = NewGadget(0, "GADGET_WEAPON");
    hauler->AddChild(common);
    hauler->AddChild(weapon);
    // Slot 1 is taken by the first common gadget, so the next one of that type would get slot 2.
    // The call only asks and places nothing. A type the cabin has no slot for gives -1.
    EXPECT_EQ(hauler->GetGadgetSlot(NewGadget(-1, "GADGET_COMMON")), 2) << "the first free slot of the type";
    EXPECT_EQ(hauler->GetGadgetSlot(NewGadget(-1, "GOODS")), -1);

    // A new object of the same prototype, so the slots are offered anew and both gadgets stay with
    // the vehicle.
    hauler->SetPart("CABIN", New<ai::VehiclePart>("cabin"), false);
    EXPECT_EQ(hauler->GetGadgets().size(), 2u) << "the same cabin again offers both slots";
    EXPECT_EQ(common->GetParentId(), hauler->GetId());

    hauler->SetPart("CABIN", New<ai::VehiclePart>("cabin11"), false);
    EXPECT_TRUE(hauler->GetGadgets().empty()) << "a cabin without gadget slots";
    // The gadgets aren't lost: they stop being children of the vehicle and turn up in its
    // repository, where FindObject() gives -1 for an object it doesn't hold.
    EXPECT_EQ(common->GetParentId(), ai::INVALID_ID);
    EXPECT_NE(hauler->GetRepository()->FindObject(common->GetId()), -1);
    EXPECT_NE(hauler->GetRepository()->FindObject(weapon->GetId()), -1);
}

}  // namespace
}  // namespace vehicleassemblytest
