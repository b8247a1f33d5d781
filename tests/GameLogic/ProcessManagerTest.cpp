/*
 * Checks the event queue from posting to delivery, using listeners that note the ids they receive.
 * An event waits until an update finds its time-out run out and its frame delay used up, then goes
 * to its recipient or, for a broadcast, to the registered objects. A simulated frame makes an
 * early and a late update, and only the late one uses up a frame of delay. The fixture's queue is
 * also the global one, so events posted by a handler join the queue under test.
 */
#include "GameObjectFixture.h"

#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <algorithm>
#include <string>

namespace gltest {
namespace {

using namespace ai;

// Records what it receives; on GE_GAME_START it posts a follow-up event to itself.
class Listener : public Thing {
public:
    // The id is noted before the follow-up is posted, so received keeps the delivery order. The
    // follow-up has no time-out, so followUpDelay alone decides whether it arrives within the same
    // update (0) or waits for a late one (1).
    bool ProcessEvent(const GameEvent& event) override
    {
        received.push_back(event.m_eventId);
        if (event.m_eventId == GE_GAME_START)
            theProcessManager->PostEvent(GE_FREE, GetId(), GetId(), 0.0f, tkx::AIParam(), tkx::AIParam(), followUpDelay);
        return Obj::ProcessEvent(event);
    }
    std::vector<int> received;
    int followUpDelay = 0;
};

class Events : public GameObjects {
protected:
    // Listener posts through theProcessManager; without this its follow-ups would not reach the
    // queue the tests update.
    Events() { events.SetGlobal(); }

    Listener* AddListener()
    {
        auto* listener = new Listener();
        listener->SetName(CStr());
        container->AddObject(listener);
        return listener;
    }
    void Post(int eventId, ObjId recipient, float timeOut, int frameDelay)
    {
        events.PostEvent(eventId, recipient, INVALID_ID, timeOut, tkx::AIParam(), tkx::AIParam(), frameDelay);
    }
    // One game-logic update: the early and the late delivery.
    void Frame(float dt)
    {
        // The early pass gets at most 0.0001 s and the late one the full step: Frame(0.1f) passes
        // 0.0001, then 0.1.
        events.Update(std::min(dt, 0.0001f), 0, 0);
        events.Update(dt, 1, 0);
    }

    ProcessManager events;
};

TEST_F(Events, TimeAndFrameDelays)
{
    Listener* listener = AddListener();
    // Two updates of 0.25 s add up to exactly 0.5 s, so an event is due as soon as its time-out is
    // reached, not only once it is exceeded.
    Post(GE_TIME_PERIOD, listener->GetId(), 0.5f, 0);
    events.Update(0.25f, 0, 0);
    EXPECT_TRUE(listener->received.empty());
    events.Update(0.25f, 0, 0);
    EXPECT_EQ(listener->received, std::vector<int>{GE_TIME_PERIOD});

    listener->received.clear();
    // Two whole frames leave 1 of the 3. The third early update does not touch it, and the late
    // update after it delivers.
    Post(GE_FRAMES_PASSED, listener->GetId(), 0.0f, 3);
    for (int frame = 1; frame <= 2; ++frame)
        Frame(0.1f);
    EXPECT_TRUE(listener->received.empty());
    events.Update(0.0001f, 0, 0);
    EXPECT_TRUE(listener->received.empty());
    events.Update(0.1f, 1, 0);
    EXPECT_EQ(listener->received, std::vector<int>{GE_FRAMES_PASSED});

    listener->received.clear();
    // Both conditions must hold: 1.0 s outlasts the 0.5 s time-out, but the frame delay holds the
    // event until the late update, which delivers although it adds no time.
    Post(GE_END_TTL, listener->GetId(), 0.5f, 1);
    events.Update(1.0f, 0, 0);
    EXPECT_TRUE(listener->received.empty());
    events.Update(0.0f, 1, 0);
    EXPECT_EQ(listener->received, std::vector<int>{GE_END_TTL});
    EXPECT_TRUE(events.GetQueue().empty());
    EXPECT_EQ(events.GetNumProcessedEvents(), 3);
}

TEST_F(Events, HandlerQueuedEventsAndMissingRecipients)
{
    Listener* listener = AddListener();
    Post(GE_GAME_START, listener->GetId(), 0.0f, 0);
    events.Update(0.0f, 0, 0);
    EXPECT_EQ(listener->received, (std::vector<int>{GE_GAME_START, GE_FREE}));

    listener->received.clear();
    listener->followUpDelay = 1;
    Post(GE_GAME_START, listener->GetId(), 0.0f, 0);
    events.Update(0.0f, 0, 0);
    EXPECT_EQ(listener->received, std::vector<int>{GE_GAME_START});
    events.Update(0.0f, 1, 0);
    EXPECT_EQ(listener->received, (std::vector<int>{GE_GAME_START, GE_FREE}));

    const ObjId gone = listener->GetId();
    listener->Remove();
    container->DeleteMarkedObjects();
    const int before = events.GetNumProcessedEvents();
    // An event for a deleted object is still queued, and the update discards it yet counts it as
    // processed. One for INVALID_ID is refused when posted, so the queue holds one entry, not two.
    Post(GE_FREE, gone, 0.0f, 0);
    Post(GE_FREE, INVALID_ID, 0.0f, 0);
    EXPECT_EQ(events.GetQueue().size(), 1u);
    events.Update(0.0f, 0, 0);
    EXPECT_EQ(events.GetNumProcessedEvents(), before + 1);
    EXPECT_TRUE(events.GetQueue().empty());
}

TEST_F(Events, BroadcastReachesEveryRegisteredObject)
{
    Listener* alive = AddListener();
    Listener* dead = AddListener();
    Listener* removed = AddListener();
    // Both objects stay registered, since DeleteMarkedObjects is not called here, and so still
    // hear broadcasts.
    dead->Kill();
    removed->Remove();
    events.Update(0.0f, 1, 0);
    test::LogCapture log;
    Post(GE_GAME_LOADED, BROADCAST_ID, 0.0f, 0);
    Post(GE_TIMER_STOPPED, BROADCAST_ID, 0.0f, 0);
    events.Update(0.0f, 0, 0);
    // Nothing clears received in this test, so the exact match also shows that Kill and Remove
    // delivered nothing to the listeners.
    for (Listener* listener : {alive, dead, removed})
        EXPECT_EQ(listener->received, (std::vector<int>{GE_GAME_LOADED, GE_TIMER_STOPPED}));
    const std::vector<std::string> texts = log.texts();
    // The message is logged once per broadcast, not per listener: 2, not 6.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Broadcast event!"), 2);
}

TEST_F(Events, SaveAndLoadKeepTheQueue)
{
    Post(GE_OBJECT_DIE, 5, 1.25f, 4);
    tkx::AIParam first(7);
    tkx::AIParam second(CStr("road"));
    events.PostEvent(GE_NOTICE_ENEMY, 6, 9, 0.5f, first, second, 0);
    events.Update(0.0f, 0, 0);
    auto document = test::NewDocument();
    auto node = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "ProcessManager");
    events.SaveToXml(document.get(), node.get());
    EXPECT_STREQ(node->GetAttribute("EventDebugNum"), "2");

    ProcessManager loaded;
    // This event shows that loading appends: it stays in front of the two restored ones, making 3.
    // The debug number is replaced instead, giving 2 and not 1 + 2.
    loaded.PostEvent(GE_FREE, 3, 3, 9.0f, tkx::AIParam(), tkx::AIParam(), 0);
    loaded.LoadFromXml(document.get(), node.get());
    EXPECT_EQ(loaded.GetEventDebugNum(), 2);
    EXPECT_EQ(loaded.GetNumProcessedEvents(), 0);
    ASSERT_EQ(loaded.GetQueue().size(), 3u);
    auto saved = events.GetQueue().begin();
    auto restored = std::next(loaded.GetQueue().begin());
    EXPECT_EQ(loaded.GetQueue().front().m_eventId, GE_FREE);
    for (; saved != events.GetQueue().end(); ++saved, ++restored) {
        EXPECT_EQ(restored->m_eventId, saved->m_eventId);
        EXPECT_EQ(restored->m_recipient, saved->m_recipient);
        EXPECT_EQ(restored->m_sender, saved->m_sender);
        EXPECT_NEAR(restored->m_timeOut, saved->m_timeOut, 0.0005f);
        EXPECT_NEAR(restored->m_timeStamp, saved->m_timeStamp, 0.0005f);
        EXPECT_EQ(restored->m_debugNum, saved->m_debugNum);
        EXPECT_TRUE(restored->m_param1 == saved->m_param1);
        EXPECT_TRUE(restored->m_param2 == saved->m_param2);
        // The frame delay is not carried over: events posted with 4 and 0 both come back with 1.
        EXPECT_EQ(restored->m_frameDelay, 1);
    }
    EXPECT_TRUE(std::next(loaded.GetQueue().begin())->m_param1.IsUndefined());

    auto unknown = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "ProcessManager");
    auto event = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Event");
    // An unrecognised name does not discard the entry. Without a recipient it is queued for
    // INVALID_ID, which PostEvent would refuse.
    event->SetAttribute("EventID", "GE_NO_SUCH_EVENT");
    unknown->AppendChild(event.get());
    ProcessManager other;
    other.LoadFromXml(document.get(), unknown.get());
    ASSERT_EQ(other.GetQueue().size(), 1u);
    EXPECT_EQ(other.GetQueue().front().m_eventId, GE_UNKNOWN);
    EXPECT_EQ(other.GetQueue().front().m_recipient, INVALID_ID);
}

TEST_F(Events, EventNames)
{
    // Lookup by name is case-sensitive and answers 0 for an unknown or null name.
    EXPECT_EQ(events.GetEventIdByName("GE_OBJECT_DIE"), 8);
    EXPECT_EQ(events.GetEventIdByName("ge_object_die"), 0);
    EXPECT_EQ(events.GetEventIdByName(nullptr), 0);
    EXPECT_EQ(events.GetEventIdByName("GE_TIMER_STOPPED"), 81);
    EXPECT_STREQ(events.GetEventNameById(0), "Unknown");
    EXPECT_STREQ(events.GetEventNameById(82), "Unknown");
    EXPECT_STREQ(events.GetEventNameById(1), "GE_GAME_START");
    EXPECT_STREQ(events.GetEventNameById(59), "GE_SKIP_CINEMATIC");
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Events, SubscriptionsReachSubscribersAndTheParent)
{
    Listener* parent = AddListener();
    Listener* watched = AddListener();
    Listener* watcher = AddListener();
    watched->SetParent(parent->GetId(), false);
    tkx::AIParam dieEvent;
    // A subscription is addressed to the publisher, with the subscriber as sender and the watched
    // event as an id in the first parameter.
    dieEvent.SetId(GE_OBJECT_DIE);
    // The repeated request adds no second entry, and the parent is not recorded at all: it is told
    // of the event anyway, and only once.
    for (Listener* subscriber : {watcher, watcher, parent})
        events.PostEvent(GE_SUBSCRIBE, watched->GetId(), subscriber->GetId(), 0.0f, dieEvent, tkx::AIParam(), 0);
    events.Update(0.0f, 0, 0);
    ASSERT_EQ(watched->GetEventRecipients().size(), 1u);
    EXPECT_EQ(watched->GetEventRecipients()[0].recipients, tkx::Vector<ObjId>{watcher->GetId()});

    watched->SendEvent(GE_OBJECT_DIE, 0.0f, tkx::AIParam(), tkx::AIParam());
    events.Update(0.0f, 0, 0);
    EXPECT_EQ(std::count(watcher->received.begin(), watcher->received.end(), GE_OBJECT_DIE), 1);
    EXPECT_EQ(std::count(parent->received.begin(), parent->received.end(), GE_OBJECT_DIE), 1);

    events.PostEvent(GE_UNSUBSCRIBE, watched->GetId(), watcher->GetId(), 0.0f, dieEvent, tkx::AIParam(), 0);
    events.Update(0.0f, 0, 0);
    // Unsubscribing empties the record but keeps it until the purge. The parent still hears the
    // next event, so its count reaches 2 while the watcher's stays at 1.
    EXPECT_EQ(watched->GetEventRecipients().size(), 1u);
    watched->SendEvent(GE_OBJECT_DIE, 0.0f, tkx::AIParam(), tkx::AIParam());
    events.Update(0.0f, 0, 0);
    EXPECT_EQ(std::count(watcher->received.begin(), watcher->received.end(), GE_OBJECT_DIE), 1);
    EXPECT_EQ(std::count(parent->received.begin(), parent->received.end(), GE_OBJECT_DIE), 2);

    // Purging drops subscribers that are gone and records left empty.
    watched->AddEventRecipient(GE_FREE, watcher->GetId());
    // An id that none of the listeners has. With the watcher deleted too, both new records lose
    // all their subscribers.
    watched->AddEventRecipient(GE_FREE, parent->GetId() + 1000);
    watched->AddEventRecipient(GE_END_TTL, watcher->GetId());
    watcher->Remove();
    container->DeleteMarkedObjects();
    watched->PurgeEventRecipients();
    EXPECT_TRUE(watched->GetEventRecipients().empty());
    EXPECT_TRUE(asserts.texts().empty());
}

}  // namespace
}  // namespace gltest
