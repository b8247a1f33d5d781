// The vehicle's surroundings: the radar range of the player's vehicle, the notices and the radio
// manager's subscriptions of vehicles entering and leaving it (and of the vehicle the player takes
// and leaves), the chests in taking reach and the surroundings timer.
#include "PlayerWorldFixture.h"

#include "Core/cvar/EngineConfig.h"
#include "GameLogic/Objects/Chest.h"
#include "support/CVarOverride.h"

#include <gtest/gtest.h>

#include <vector>

namespace surroundingstest {
namespace {

using namespace ai;

// The look radius of 30 serves a vehicle that is not the player's; the player's takes the radar
// range instead. The tests put neighbours 26 apart, which lies within both.
const std::string kWatcher = vehicleworld::VehicleItem(
    "watcher", vehicleworld::kHaulerEngine + " LookRadius='30' IntersectionRadius='3'", vehicleworld::kHaulerParts, 4);

// The chest class, registered before the prototypes load.
struct ChestClass {
    // The member below is initialised before this body runs, so the class is in place when its
    // properties are registered.
    ChestClass() { Chest::RegisterProperties(); }
    livetest::ScopedClass chest{Chest::StaticClass()};
};

// Bases are built in the order written, so the chest class has to stay in front of PlayerWorld,
// whose constructor is handed the chest prototype. It is also taken down last.
class Surroundings : private ChestClass, public playerworld::PlayerWorld {
protected:
    Surroundings() : PlayerWorld(kWatcher + "<Item Class='Chest' Name='chest' ModelFile='prim3' IntersectionRadius='1'/>") {}

    // The chests lie on the line z = 64 on which the vehicles stand, so x alone sets the distance.
    // A money of 0 makes an empty one.
    Chest* NewChest(float x, int money)
    {
        auto* chest = New<Chest>("chest");
        chest->SetPosition(CVector(x, 5.0f, 64.0f));
        chest->SetMoney(money);
        return chest;
    }

    Vehicle* Watcher(float x)
    {
        Vehicle* vehicle = NewVehicle("watcher", CVector(x, 5.0f, 64.0f));
        // A tick follows a placing or a move before the surroundings are read; the tests that move
        // a vehicle do the same.
        Tick();
        return vehicle;
    }
    // A player with its radio and its vehicle.
    Vehicle* PlayerVehicle(bool withRadio)
    {
        Player* player = NewPlayer();
        if (withRadio) {
            radio = NewRadio();
            // The radio joins the player before the vehicle exists, so the vehicle's first look
            // already finds it.
            player->AddChild(radio);
        }
        Vehicle* own = Watcher(64.0f);
        // Only the flag is set here; the vehicle does not become the player's child. The test of
        // taking and leaving uses AddChild for that.
        own->SetPlayerVehicle(true);
        return own;
    }
    // The notices of vehicles, as (sender, the player's vehicle), taken with the subscriptions.
    std::vector<std::vector<int>> Notices()
    {
        std::vector<std::vector<int>> notices;
        // This only reads the events, and TakeSubscriptions then empties them. Notices therefore
        // has to be called first when a test wants both.
        for (const GameEvent& event : game.events)
            if (event.m_eventId == GE_NOTICE_SOMEONE)
                notices.push_back({event.m_sender, event.m_param1.AsInt()});
        return notices;
    }

    // The override lasts as long as the fixture. Its 40 differs from the prototype's 30, which
    // shows whose range is in use.
    test::CVarOverride radar{CVAR(currentRadarScanRadius), "40"};
    RadioManager* radio = nullptr;
};

TEST_F(Surroundings, TheRadarRangeIsAtLeastOne)
{
    Vehicle* own = PlayerVehicle(false);
    own->UpdateSurroundings();
    EXPECT_FLOAT_EQ(own->GetLookSphere()->GetRadius(), 40.0f);
    test::CVarOverride small(CVAR(currentRadarScanRadius), "0.5");
    own->UpdateSurroundings();
    // The 0.5 is raised to 1, while the 40 above went through unchanged.
    EXPECT_FLOAT_EQ(own->GetLookSphere()->GetRadius(), 1.0f);
}

TEST_F(Surroundings, AVehicleIsNoticedOnceAndAgainAfterLeavingTheRange)
{
    Vehicle* own = PlayerVehicle(true);
    Vehicle* other = Watcher(90.0f);
    const int o = other->GetId(), r = radio->GetId();
    // Events from setting up the vehicles are dropped, so what follows comes from the looks alone.
    game.events.clear();
    const std::vector<std::vector<int>> subscribed = {{GE_SUBSCRIBE, o, r, GE_OBJECT_DIE},
                                                      {GE_SUBSCRIBE, o, r, GE_PART_BROKEN},
                                                      {GE_SUBSCRIBE, o, r, GE_CRITICAL_HIT}};
    own->UpdateSurroundings();
    EXPECT_EQ(Notices(), (std::vector<std::vector<int>>{{o, own->GetId()}}));
    EXPECT_EQ(TakeSubscriptions(), subscribed);
    // The neighbour is remembered from the first look, so three more add neither a notice nor a
    // subscription.
    for (int i = 0; i < 3; ++i)
        own->UpdateSurroundings();
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(TakeSubscriptions().empty());

    // At 300 it is 236 away, well out of the 40. Leaving ends the three subscriptions but sends no
    // notice.
    other->SetPosition(CVector(300.0f, 5.0f, 64.0f));
    Tick();
    own->UpdateSurroundings();
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(TakeSubscriptions(), (std::vector<std::vector<int>>{{GE_UNSUBSCRIBE, o, r, GE_OBJECT_DIE},
                                                                   {GE_UNSUBSCRIBE, o, r, GE_PART_BROKEN},
                                                                   {GE_UNSUBSCRIBE, o, r, GE_CRITICAL_HIT}}));
    // Leaving has made the vehicle forget it, so coming back counts as a first sight.
    other->SetPosition(CVector(90.0f, 5.0f, 64.0f));
    Tick();
    own->UpdateSurroundings();
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_EQ(TakeSubscriptions(), subscribed);
}

// A vehicle the player takes forgets what it saw as anybody's, so that its next look notices
// its neighbours for the radio; the vehicle it leaves takes the radio's subscriptions to them
// along.
TEST_F(Surroundings, TheRadioFollowsTheNeighboursOfTheVehicleThePlayerDrives)
{
    Player* local = NewPlayer();
    radio = NewRadio();
    local->AddChild(radio);
    Vehicle* own = Watcher(64.0f);
    Vehicle* other = Watcher(90.0f);
    // This look happens before the player takes the vehicle, so the neighbour is collected with no
    // word to the radio.
    own->UpdateSurroundings();
    ASSERT_TRUE(own->GetObjectsInTakingRange().contains(other->GetId()));
    local->AddChild(own);
    // Whatever the taking itself sent is thrown away; only the next look is under test.
    TakeSubscriptions();

    // Had the vehicle kept its earlier list, the neighbour would count as known and the radio
    // would never subscribe to it.
    own->UpdateSurroundings();
    const int o = other->GetId(), h = own->GetId(), r = radio->GetId();
    EXPECT_EQ(TakeSubscriptions(), (std::vector<std::vector<int>>{{GE_SUBSCRIBE, o, r, GE_OBJECT_DIE},
                                                                   {GE_SUBSCRIBE, o, r, GE_PART_BROKEN},
                                                                   {GE_SUBSCRIBE, o, r, GE_CRITICAL_HIT}}));
    // The radio is unsubscribed from the vehicle left behind first and then from its neighbour.
    // The comparison holds that order.
    local->RemoveChild(own);
    EXPECT_EQ(TakeSubscriptions(), (std::vector<std::vector<int>>{{GE_UNSUBSCRIBE, h, r, GE_OBJECT_DIE},
                                                                   {GE_UNSUBSCRIBE, h, r, GE_PART_BROKEN},
                                                                   {GE_UNSUBSCRIBE, h, r, GE_CRITICAL_HIT},
                                                                   {GE_UNSUBSCRIBE, o, r, GE_OBJECT_DIE},
                                                                   {GE_UNSUBSCRIBE, o, r, GE_PART_BROKEN},
                                                                   {GE_UNSUBSCRIBE, o, r, GE_CRITICAL_HIT}}));
}

TEST_F(Surroundings, WithoutARadioNothingIsNoticedAndOtherVehiclesOnlyCollect)
{
    Vehicle* own = PlayerVehicle(false);
    Vehicle* other = Watcher(90.0f);
    game.events.clear();
    own->UpdateSurroundings();
    other->UpdateSurroundings();
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(TakeSubscriptions().empty());
    // Both vehicles still collect each other; only the notices and the subscriptions depend on the
    // radio.
    EXPECT_TRUE(own->GetObjectsInTakingRange().contains(other->GetId()));
    EXPECT_TRUE(other->GetObjectsInTakingRange().contains(own->GetId()));
}

TEST_F(Surroundings, ChestsWithSomethingInTakingReachAreCounted)
{
    Vehicle* own = PlayerVehicle(false);
    NewChest(64.5f, 10);
    NewChest(63.5f, 20);
    // The empty chest stands at the vehicle's own spot, nearer than the other two, so only its
    // lack of money can keep it out of the count.
    NewChest(64.0f, 0);
    Tick();
    own->UpdateSurroundings();
    EXPECT_EQ(own->GetTakenCount(), 2);
    EXPECT_EQ(own->GetPrevTakenCount(), 0);
    // Each look first moves the last count into the previous one. Nothing has changed, so both now
    // read 2.
    own->UpdateSurroundings();
    EXPECT_EQ(own->GetTakenCount(), 2);
    EXPECT_EQ(own->GetPrevTakenCount(), 2);
    Vehicle* other = Watcher(200.0f);
    // The second vehicle gets the player's flag too, so its count of 0 comes from the distance and
    // not from being anybody's.
    other->SetPlayerVehicle(true);
    other->UpdateSurroundings();
    EXPECT_EQ(other->GetTakenCount(), 0) << "out of reach";
}

TEST_F(Surroundings, TheTimerDrawsTheNextStepFromTheSimulationState)
{
    Vehicle* vehicle = Watcher(64.0f);
    // The step uses up the timer and a new one is drawn. The drawn value varies, so only its
    // bounds of 0 and 0.1 are checked.
    vehicle->AdvanceSurroundingsTimer(0.04f);
    const float simulated = vehicle->GetSurroundingsTimer().GetValue();
    EXPECT_GE(simulated, 0.0f);
    EXPECT_LE(simulated, 0.1f);
    vehicle->SetUpdatingByODE(false);
    // At most 0.1 was left, so a step of 1 surely runs out and draws again, now from the longer
    // range for a vehicle that is not being simulated.
    vehicle->AdvanceSurroundingsTimer(1.0f);
    const float resting = vehicle->GetSurroundingsTimer().GetValue();
    EXPECT_GE(resting, 0.2f);
    EXPECT_LE(resting, 0.5f);
    // At least 0.2 is left, so this step cannot run out: it only counts down and draws nothing.
    vehicle->AdvanceSurroundingsTimer(0.1f);
    EXPECT_NEAR(vehicle->GetSurroundingsTimer().GetValue(), resting - 0.1f, 1e-5f);
}

}  // namespace
}  // namespace surroundingstest
