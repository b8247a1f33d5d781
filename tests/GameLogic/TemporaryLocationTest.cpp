// Temporary locations and their droppers: the wait, the active time and the removal, the
// vehicles' counters raised and lowered in pairs (also across save and load), and where the
// location and mine pushers drop what they make.
#include "DropperWorldFixture.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "support/TestLog.h"

#include <vector>

using dropperworld::DropperWorld;

namespace {

using CounterOf = int (ai::Vehicle::*)() const;

// Zones are driven by calling Update on them directly, so the tests decide how much time passes
// and when a zone looks for vehicles.
class TemporaryLocations : public DropperWorld {
protected:
    void SetUp() override { log = LoadDroppers(); }
    ai::TemporaryLocation* NewZone(const char* prototype, const CVector& at)
    {
        auto* zone = New<ai::TemporaryLocation>(prototype);
        zone->SetPosition(at);
        return zone;
    }
    // Updates of 0.1 s until the zone is gone or the time has passed; the seconds stepped.
    static float RunUntilRemoved(ai::TemporaryLocation& zone, float seconds)
    {
        float elapsed = 0.0f;
        // The time limit ends the loop when a zone fails to vanish; the caller then sees a
        // duration that is far too long.
        while (zone.IsAlive() && elapsed < seconds) {
            zone.Update(0.1f, 0);
            elapsed += 0.1f;
        }
        return elapsed;
    }
    std::string log;
    const CVector spot{64.0f, 5.0f, 64.0f};
};

TEST_F(TemporaryLocations, WaitThenActOnTheVehiclesInsideAndVanishWithTheirCountersBackToZero)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    struct Case {
        const char* prototype;
        CounterOf counter;
    };
    const Case cases[] = {
        {"oil", &ai::Vehicle::GetOnOilMode},
        {"smoke", &ai::Vehicle::GetInSmokeScreenMode},
        {"nails", &ai::Vehicle::GetStoppageMode},
    };
    // The three zone kinds share one timetable and differ in the vehicle counter they raise, which
    // is why the counter is reached through a member pointer.
    for (const Case& c : cases) {
        ai::Vehicle* truck = NewTruck(spot);
        ai::TemporaryLocation* zone = NewZone(c.prototype, spot);
        // After 0.9 s the zone still waits, and the vehicle standing inside must not be counted
        // yet.
        for (int step = 0; step < 9; ++step)
            zone->Update(0.1f, 0);
        EXPECT_EQ((truck->*c.counter)(), 0) << c.prototype;
        EXPECT_EQ(zone->GetState(), ai::TLS_WAITING) << c.prototype;
        // Three more updates make 1.2 s, which is past the wait, so the zone has turned active and
        // counted the truck once.
        for (int step = 0; step < 3; ++step)
            zone->Update(0.1f, 0);
        EXPECT_EQ(zone->GetState(), ai::TLS_ACTIVE) << c.prototype;
        EXPECT_EQ((truck->*c.counter)(), 1) << c.prototype;
        // 1.2 s stepped so far: about 11 s after the drop it is gone.
        const float more = RunUntilRemoved(*zone, 20.0f);
        // The tolerance covers one step of 0.1 s and the rounding of the summed floats. A zone
        // that stayed alive would give 21.2 here and fail.
        EXPECT_NEAR(1.2f + more, 11.1f, 0.15f) << c.prototype;
        EXPECT_FALSE(zone->IsAlive()) << c.prototype;
        EXPECT_EQ((truck->*c.counter)(), 0) << c.prototype;
        // A second removal tells nobody again.
        zone->Remove();
        EXPECT_EQ((truck->*c.counter)(), 0) << c.prototype;
        // The next case drops its zone on the same spot, so this truck must be gone by then.
        truck->Remove();
    }
}

TEST_F(TemporaryLocations, OverlappingSmokeScreensHoldUntilTheVehicleHasLeftBoth)
{
    ai::Vehicle* truck = NewTruck(spot);
    // The centres lie at x = 61 and x = 67 with the truck at 64 between them, 3 from each.
    ai::TemporaryLocation* first = NewZone("smoke", spot + CVector(-3.0f, 0.0f, 0.0f));
    ai::TemporaryLocation* second = NewZone("smoke", spot + CVector(3.0f, 0.0f, 0.0f));
    // Both on and checking every frame for their first two active updates.
    const auto step = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            first->Update(0.4f, 0);
            second->Update(0.4f, 0);
        }
    };
    // Four frames of 0.4 s make 1.6 s, beyond the wait of both zones, so each has raised the
    // counter once.
    step(4);
    EXPECT_EQ(truck->GetInSmokeScreenMode(), 2);
    // At x = 70 the truck is 9 from the first zone but still 3 from the second. Entering and
    // leaving are noticed during updates, so frames must follow the move before the counter is
    // read.
    truck->SetPosition(spot + CVector(6.0f, 0.0f, 0.0f));
    step(3);
    // The mode is a count, not a flag: one zone lowering it takes it from 2 to 1, and the truck
    // stays in smoke until it reaches 0.
    EXPECT_EQ(truck->GetInSmokeScreenMode(), 1);
    EXPECT_TRUE(truck->IsInSmokeScreen());
    truck->SetPosition(spot + CVector(40.0f, 0.0f, 0.0f));
    step(3);
    EXPECT_EQ(truck->GetInSmokeScreenMode(), 0);
    EXPECT_FALSE(truck->IsInSmokeScreen());
}

// A saved game keeps the zone's inside ids and the vehicle's counter: the loaded zone lowers the
// counter once, when the vehicle leaves or when the zone goes, and never raises it again.
TEST_F(TemporaryLocations, EveryEntryGetsOneExitAcrossSaveAndLoad)
{
    ai::Vehicle* truck = NewTruck(spot);
    ai::TemporaryLocation* saved = NewZone("oil", spot);
    // Thirteen updates make 1.3 s, enough for the zone to be active and hold the truck among its
    // inside ids when it is saved.
    for (int step = 0; step < 13; ++step)
        saved->Update(0.1f, 0);
    ASSERT_EQ(truck->GetOnOilMode(), 1);
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    saved->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("TLState"), "1");
    const float timer = saved->GetTimer();
    // The timer is written with three decimals, which is why the loaded one is compared within
    // 0.001 further down.
    EXPECT_STREQ(runtime->GetAttribute("TL"), FormatStr("%.3f", timer).c_str());
    // The saved world is gone; the loaded vehicle comes back with its counter.
    saved->Remove();
    // Removing the saved zone lowered the counter to 0. Raising it by hand stands for the value a
    // loaded vehicle brings along.
    truck->IncOnOilMode();

    struct Case {
        bool withState;
        bool leaves;
    };
    // The cases are a truck that drives out, a zone that goes with the truck inside, and a
    // document without a state. The last must stay last: it strips the attribute from the node
    // that all cases load from.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, false}}) {
        if (!c.withState)
            runtime->RemoveAttribute("TLState");
        truck->SetPosition(spot);
        ai::TemporaryLocation* loaded = NewZone("oil", spot);
        loaded->LoadRuntimeFromXml(document.get(), runtime.get());
        EXPECT_EQ(loaded->GetState(), c.withState ? ai::TLS_ACTIVE : ai::TLS_WAITING);
        EXPECT_NEAR(loaded->GetTimer(), timer, 1e-3f);
        EXPECT_EQ(loaded->IsActive(), c.withState);
        // The truck stands inside during these updates, yet the counter stays at 1 and does not
        // reach 2, because the zone knows it from the saved ids.
        for (int step = 0; step < 5; ++step)
            loaded->Update(0.1f, 0);
        EXPECT_EQ(truck->GetOnOilMode(), 1) << c.withState << c.leaves;
        if (c.leaves) {
            truck->SetPosition(spot + CVector(40.0f, 0.0f, 0.0f));
            for (int step = 0; step < 10; ++step)
                loaded->Update(0.1f, 0);
            EXPECT_EQ(truck->GetOnOilMode(), 0);
        }
        // If the truck drove out, the counter is already 0 and must stay there; otherwise this
        // removal is what lowers it.
        loaded->Remove();
        EXPECT_EQ(truck->GetOnOilMode(), 0) << c.withState << c.leaves;
        // Gives the next round the counter of 1 it starts from.
        truck->IncOnOilMode();
    }
}

TEST_F(TemporaryLocations, PushersDropBehindTheVehicleAndAtTheGunWithoutOne)
{
    auto* pusher = Mounted<ai::LocationPusher>("oilPusher");
    hauler->SetPosition(CVector(64.0f, 5.0f, 64.0f));
    const float length = hauler->GetSize().z;
    // Objects created later are found by the pusher's id, so it must be taken before firing.
    ai::ObjId mark = pusher->GetId();
    pusher->Fire();
    std::vector<ai::EngineOilLocation*> zones = MadeAfter<ai::EngineOilLocation>(mark);
    ASSERT_EQ(zones.size(), 1u);
    // Distances run from the vehicle's centre, hence half its length first. A vehicle 6 long would
    // get its zone 3 + 5 + 4 = 12 behind the centre. Height is left out of the comparison.
    const CVector behind = hauler->GetPosition() - hauler->GetDirection() * (0.5f * length + 5.0f + 4.0f);
    EXPECT_NEAR(zones.front()->GetPosition().x, behind.x, 1e-3f);
    EXPECT_NEAR(zones.front()->GetPosition().z, behind.z, 1e-3f);
    // The zone belongs to nobody, unlike the mine below, which takes over the vehicle's side.
    EXPECT_EQ(zones.front()->GetBelong(), -1);
    EXPECT_EQ(zones.front()->GetState(), ai::TLS_WAITING);

    auto* layer = Mounted<ai::MinePusher>("minePusher");
    hauler->SetBelong(7);
    mark = layer->GetId();
    layer->Fire();
    std::vector<ai::Mine*> mines = MadeAfter<ai::Mine>(mark);
    ASSERT_EQ(mines.size(), 1u);
    // The mine lands closer than the zone, half the length plus 1 behind the centre, and here the
    // height is compared too.
    const CVector mineSpot = hauler->GetPosition() - hauler->GetDirection() * (0.5f * length + 1.0f);
    EXPECT_LT((mines.front()->GetPosition() - mineSpot).Length(), 1e-3f);
    EXPECT_EQ(mines.front()->GetBelong(), 7);
    EXPECT_EQ(mines.front()->GetGunId(), layer->GetId());

    // Made without mounting, this pusher has no vehicle to measure from: the mine appears at its
    // own fire point and belongs to nobody.
    auto* loose = New<ai::MinePusher>("minePusher");
    mark = loose->GetId();
    loose->Fire();
    mines = MadeAfter<ai::Mine>(mark);
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_LT((mines.front()->GetPosition() - loose->GetFirePoint()).Length(), 1e-3f);
    EXPECT_EQ(mines.front()->GetBelong(), -1);
}

// A shell of the other kind is made, refused with an error line and removed.
TEST_F(TemporaryLocations, PushersWithoutTheirKindOfShellLeaveNothing)
{
    // An empty error text marks a pusher that has no shell at all, for which nothing may be
    // created.
    struct Case {
        const char* prototype;
        const char* error;
    };
    const Case cases[] = {
        {"emptyPusher", ""},
        {"emptyMinePusher", ""},
        {"minePusherOfZones", " is no TemporaryLocation for "},
        {"zonePusherOfMines", " is no Mine for "},
    };
    for (const Case& c : cases) {
        // Taken as a plain Gun because the cases mix both kinds of pusher.
        auto* pusher = Mounted<ai::Gun>(c.prototype);
        const ai::ObjId mark = pusher->GetId();
        // Marks the log just before the shot, so lines from loading or from earlier cases cannot
        // satisfy the search.
        const size_t logMark = testlog::Mark();
        pusher->Fire();
        const std::string said = testlog::Since(logMark);
        for (ai::Obj* obj : MadeAfter<ai::Obj>(mark))
            EXPECT_FALSE(obj->IsAlive()) << c.prototype << " " << obj->GetClass()->m_name;
        if (*c.error)
            EXPECT_NE(said.find(c.error), std::string::npos) << said;
        else
            EXPECT_TRUE(MadeAfter<ai::Obj>(mark).empty()) << c.prototype;
    }
}

}  // namespace
