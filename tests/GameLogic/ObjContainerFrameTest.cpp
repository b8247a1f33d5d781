/*
 * Drives the object container through whole frames with counting objects and fake services, and
 * checks the game clock on its own. Counting objects enter through the fixture's Add; the
 * container's update, network and pending passes then raise their counters, which the tests read.
 * Time statistics and map passage are reached through one global services record, which the
 * fixture fills before each test and resets afterwards. Requests to leave the updating list or to
 * be deleted take effect at DeleteMarkedObjects, so tests call it between the request and the
 * final check.
 */
#include "GameObjectFixture.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/XmlTestUtil.h"

#include <map>
#include <string>

namespace gltest {
namespace {

using namespace ai;

// Counts what the container calls on it; the first update can add another object.
class Counted : public Thing {
public:
    void Update(float dt, int kind) override
    {
        Obj::Update(dt, kind);
        ++updates;
        lastKind = kind;
        if (spawn) {
            // Cleared before the new object is added, so one parent adds one object however often
            // it is updated. The new object starts with spawn false and adds none itself.
            spawn = false;
            auto* born = new Counted();
            born->SetName(CStr());
            theObjects->AddObject(born);
            spawned = born;
        }
    }
    bool IsActiveInCinematic() const override { return inCinematic; }
    // The pass flag is sampled inside the call, since the container has already lowered it by the
    // time a test could ask.
    void UpdateOnServer(float) override { serverPassSeen = theObjects->IsInNetworkPass(); ++serverUpdates; }
    void UpdateOnClient(float) override { ++clientUpdates; }
    void ApplyPendingChanges() override { ++pendingApplied; }
    void RelinkNode() override { ++relinks; }

    // lastKind starts at -1, a value no test passes as a kind, so a stored 0 or 2 can only come
    // from an update.
    int updates = 0, lastKind = -1, serverUpdates = 0, clientUpdates = 0, pendingApplied = 0, relinks = 0;
    bool inCinematic = true, spawn = false, serverPassSeen = false;
    Counted* spawned = nullptr;
};

struct StatisticsFake : ITimeStatistics {
    // A name gets an entry in the map at its first report. A count of 0 for a name therefore means
    // it was never reported, which differs from a reported total of 0.
    void AddTime(const CStr& name, int64_t milliseconds) override { totals[name.c_str()] += milliseconds; }
    std::map<std::string, int64_t> totals;
};

// A passage is always pending here, so the start time alone decides whether the container departs.
struct PassageFake : IMapPassage {
    bool IsPassagePending() const override { return true; }
    uint32_t GetPassageStartMs() const override { return start; }
    void PassToMapAfterFading() override { ++departures; }
    uint32_t start = 0;
    int departures = 0;
};

class ContainerFrame : public GameObjects {
protected:
    ContainerFrame()
    {
        GetContainerServices().statistics = &statistics;
        GetContainerServices().levelName = "Level1";
    }
    // The services record is global and points at the statistics member. This body runs before the
    // members are destroyed, so no pointer to the dead fake is left for the next test.
    ~ContainerFrame() override { GetContainerServices() = ContainerServices(); }

    // Gives the object an empty name and hands it to the container. AddObject also puts it on the
    // updating list, which is why tests can call Update straight away.
    Counted* Add()
    {
        auto* obj = new Counted();
        obj->SetName(CStr());
        container->AddObject(obj);
        return obj;
    }

    StatisticsFake statistics;
};

TEST_F(ContainerFrame, UpdatingListChangesWaitAndTheLastRequestWins)
{
    Counted* leaving = Add();
    Counted* staying = Add();
    // Two opposite requests for each object: leaving ends with a removal, staying with an
    // addition. Neither changes the list yet, so the count is still 2 and the next update reaches
    // both.
    leaving->AddToUpdateList();
    leaving->RemoveFromUpdateList();
    staying->RemoveFromUpdateList();
    staying->AddToUpdateList();
    EXPECT_EQ(container->GetUpdatingObjects().GetCount(), 2);
    container->Update(0.1f, 2, false);
    EXPECT_EQ(leaving->updates, 1);
    // Here the waiting requests are settled and the last one counts: leaving loses its update id,
    // staying keeps one. The following update therefore raises only staying, from 1 to 2.
    container->DeleteMarkedObjects();
    EXPECT_EQ(leaving->GetUpdateId(), INVALID_ID);
    EXPECT_NE(staying->GetUpdateId(), INVALID_ID);
    container->Update(0.1f, 0, false);
    EXPECT_EQ(leaving->updates, 1);
    EXPECT_EQ(staying->updates, 2);
    EXPECT_EQ(staying->lastKind, 0);
}

TEST_F(ContainerFrame, ObjectAddedDuringTheWalkIsUpdatedInIt)
{
    Counted* parent = Add();
    parent->spawn = true;
    container->Update(0.1f, 2, false);
    ASSERT_NE(parent->spawned, nullptr);
    // Exactly one update: 0 would mean the walk stopped at its old end, 2 that the new object was
    // met twice.
    EXPECT_EQ(parent->spawned->updates, 1);
}

TEST_F(ContainerFrame, CinematicAndPausedClock)
{
    Counted* actor = Add();
    Counted* extra = Add();
    extra->inCinematic = false;
    const int64_t start = container->GetGameTime().GetMs();

    // The last argument turns the cinematic on. Objects that answer false to IsActiveInCinematic
    // are passed over and the game clock stands still, but real time is still reported: 0.1 s adds
    // 100 ms.
    container->Update(0.1f, 2, true);
    EXPECT_EQ(actor->updates, 1);
    EXPECT_EQ(extra->updates, 0);
    EXPECT_EQ(container->GetGameTime().GetMs(), start);
    EXPECT_EQ(statistics.totals.count("GameTimeLevel1"), 0u);
    EXPECT_EQ(statistics.totals["RealTimeLevel1"], 100);

    // A pause stops the clock, not the objects: extra is updated now, real time grows by 250 to
    // 350, and no game time entry appears.
    container->PauseGameTime();
    container->Update(0.25f, 2, false);
    EXPECT_EQ(extra->updates, 1);
    EXPECT_EQ(container->GetGameTime().GetMs(), start);
    EXPECT_EQ(statistics.totals["RealTimeLevel1"], 350);
    EXPECT_EQ(statistics.totals.count("GameTimeLevel1"), 0u);

    container->UnpauseGameTime();
    container->Update(0.25f, 2, false);
    // Game time runs sixty times as fast as real time: 0.25 s is 250 ms, and 250 * 60 = 15000.
    // Real time is reported unscaled, 350 + 250 = 600.
    EXPECT_EQ(container->GetGameTime().GetMs(), start + 15000);
    EXPECT_EQ(statistics.totals["GameTimeLevel1"], 15000);
    EXPECT_EQ(statistics.totals["RealTimeLevel1"], 600);
}

TEST_F(ContainerFrame, FadeCheckLeavesForTheNextMap)
{
    PassageFake passage;
    GetContainerServices().passage = &passage;
    // A fade that begins now is too young for departure. Moved back by 2100 ms it is old enough,
    // and the same kind of update departs exactly once.
    passage.start = tkx::g_Kernel->GetTimer()->GetTime();
    container->Update(0.1f, 2, false);
    EXPECT_EQ(passage.departures, 0);
    passage.start = tkx::g_Kernel->GetTimer()->GetTime() - 2100;
    container->Update(0.1f, 2, false);
    EXPECT_EQ(passage.departures, 1);
}

TEST_F(ContainerFrame, NetworkPassesPendingChangesAndMovedNodes)
{
    Counted* networked = Add();
    Counted* local = Add();
    // Registration as a server object is what brings in the network passes; local is added to the
    // container but not registered, and its server counter stays 0.
    container->AddServerObject(networked, INVALID_ID);
    container->ServerUpdate(0.1f);
    container->ClientUpdate(0.1f);
    EXPECT_EQ(networked->serverUpdates, 1);
    EXPECT_EQ(networked->clientUpdates, 1);
    EXPECT_TRUE(networked->serverPassSeen);
    EXPECT_FALSE(container->IsInNetworkPass());
    EXPECT_EQ(local->serverUpdates, 0);

    // A queued object destroyed before the changes are applied is skipped.
    Counted* doomed = Add();
    // Both objects wait in both queues when doomed is destroyed. The queues must not lead to the
    // dead object, while local still gets its one call from each.
    container->AddToPendingList(local);
    container->AddToPendingList(doomed);
    container->QueueMovedNode(local->GetId());
    container->QueueMovedNode(doomed->GetId());
    doomed->Remove();
    container->DeleteMarkedObjects();
    container->ApplyPendingChanges();
    container->ProcessQueuedIds();
    // A second application finds the queue already emptied, so pendingApplied stays at 1.
    container->ApplyPendingChanges();
    EXPECT_EQ(local->pendingApplied, 1);
    EXPECT_EQ(local->relinks, 1);

    container->AddToPendingList(local);
    container->QueueMovedNode(local->GetId());
    // The forced clear comes while local is still queued. Nothing is expected afterwards: the two
    // calls just have to run without reaching an object from before the clear, and local is not
    // read again.
    container->Clear(true);
    container->ApplyPendingChanges();
    container->ProcessQueuedIds();
}

TEST(GameTime, CalendarClock)
{
    GameTime clock;
    // Months have 30 days and years 360. 14.9.1211 is 1211 * 360 + 8 * 30 + 13 = 436213 days after
    // 1.1.0; times 86400000 ms, plus 8 hours (28800000), gives this number.
    EXPECT_EQ(clock.GetMs(), 37'688'832'000'000);
    EXPECT_EQ(clock.GetDate(), (tkx::Vector<int>{8, 0, 14, 9, 1211}));
    EXPECT_EQ(clock.GetElapsedSeconds(), 0.0f);
    // 61.5 seconds carry into one minute and one second; the time of day drops the half second,
    // the elapsed time keeps it.
    clock.Advance(61'500);
    EXPECT_EQ(clock.Get24HourTime(), (tkx::Vector<int>{8, 1, 1}));
    EXPECT_FLOAT_EQ(clock.GetElapsedSeconds(), 61.5f);

    struct Case {
        int hour, minute, day, month, year;
        tkx::Vector<int> date;
    };
    // Each field is clamped to its own range without carrying into the next: hour 25 becomes 23
    // and not 1 o'clock of the following day, day 31 becomes 30, month 0 or -4 becomes 1.
    const Case cases[] = {
        {0, 0, 1, 1, 0, {0, 0, 1, 1, 0}},      {10, 30, 5, 0, 3, {10, 30, 5, 1, 3}},
        {10, 30, 5, -4, 3, {10, 30, 5, 1, 3}}, {25, -5, 31, 13, 3, {23, 0, 30, 12, 3}},
        {-1, 60, 0, 2, 3, {0, 59, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        clock.SetTime(c.hour, c.minute, c.day, c.month, c.year);
        EXPECT_EQ(clock.GetDate(), c.date) << c.hour << ":" << c.minute << " " << c.day << "/" << c.month;
        // SetTime moves the start along with the current time, so nothing has elapsed after it.
        EXPECT_EQ(clock.GetElapsedSeconds(), 0.0f);
    }
    clock.SetTime(0, 0, 1, 1, 0);
    EXPECT_EQ(clock.GetMs(), 0);
}

TEST(GameTime, SavedAttributesHoldSixtyFourBits)
{
    GameTime clock;
    clock.Advance(5'000);
    auto document = test::NewDocument();
    auto node = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "GameTime");
    clock.SaveToXml(document.get(), node.get());
    // Both attributes hold milliseconds, whatever their names say: the start plus 5000, and the
    // start itself. Neither fits in 32 bits, so a narrower conversion on either side would show
    // here.
    EXPECT_STREQ(node->GetAttribute("Seconds"), "37688832005000");
    EXPECT_STREQ(node->GetAttribute("Seconds0"), "37688832000000");

    GameTime loaded;
    // Moved to zero first, so that the equal times below can come only from the attributes and not
    // from the default start.
    loaded.SetTime(0, 0, 1, 1, 0);
    loaded.LoadFromXml(document.get(), node.get());
    EXPECT_EQ(loaded.GetMs(), clock.GetMs());
    EXPECT_EQ(loaded.GetStartMs(), clock.GetStartMs());

    // An empty attribute and a missing one both leave the clock as it is. The single millisecond
    // added before loading tells the kept current time from the kept start.
    node->SetAttribute("Seconds", "");
    node->RemoveAttribute("Seconds0");
    GameTime kept;
    kept.Advance(1);
    kept.LoadFromXml(document.get(), node.get());
    EXPECT_EQ(kept.GetMs(), 37'688'832'000'001);
    EXPECT_EQ(kept.GetStartMs(), 37'688'832'000'000);
}

TEST_F(ContainerFrame, DumpWritesEveryTable)
{
    Counted* first = Add();
    first->SetName("first");
    Counted* second = Add();
    container->AddServerObject(second, INVALID_ID);
    // Capturing starts after the objects are in place, so the comparison sees the dump's lines and
    // nothing from the setup.
    test::LogCapture log;
    container->Dump();
    // The object lines come from Describe, so this test fixes the order and framing of the three
    // tables, not the wording of a description. Only second is in the server table, hence its
    // count of 1.
    const std::string a = first->Describe().c_str();
    const std::string b = second->Describe().c_str();
    const std::vector<std::string> expected = {
        "**************** Dumping all objects *************************************",
        "Total objects count: 2",
        a,
        b,
        "**************** End dumping all objects *********************************",
        "**************** Dumping updating objects ********************************",
        "Updating objects count: 2",
        a,
        b,
        "**************** End dumping updating objects ****************************",
        "**************** Dumping server objects ********************************",
        "Updating objects count: 1",
        b,
        "**************** End dumping server objects ****************************",
    };
    EXPECT_EQ(log.texts(), expected);
}

TEST_F(ContainerFrame, PhysicsDumpIsAnXmlFile)
{
    Add();
    test::TempFolder folder;
    const std::string path = folder / "physics.xml";
    container->DumpPhysicInfo(path.c_str());
    EXPECT_NE(test::ReadWholeFile(path).find("<Root"), std::string::npos);
    test::LogCapture log;
    // The parent folder does not exist, so the file cannot be created; the failure has to show up
    // in the log.
    container->DumpPhysicInfo((folder / "missing/folder/physics.xml").c_str());
    EXPECT_FALSE(log.texts().empty());
}

}  // namespace
}  // namespace gltest
