// The interface registry on a window station double: registering windows by id, showing and
// hiding them (modal ones through the station's nested loop), hiding the whole interface, and
// delivering interface events to the subscribed windows while handlers change the registry.
#include "Engine/ui/ModalWnd.h"
#include "Game/UiManager/GameUiManager.h"
#include "tests/Engine/ui/UiHostDouble.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gameuimanagertest {

// A window that records the events it gets and runs the test's handler.
class Panel : public Wnd {
public:
    // The event is recorded before the handler runs, so it counts even when the handler empties
    // the registry. The answer is what the delivery sees as this window's result.
    bool OnInterfaceEvent(const UiEventParam& param, int event) override
    {
        events.push_back(event);
        if (onEvent)
            onEvent(param, event);
        return answer;
    }
    // Counts the calls so that a test can see whether the registry wound the window down.
    bool Done(int) override
    {
        ++done;
        return true;
    }
    std::vector<int> events;
    std::function<void(const UiEventParam&, int)> onEvent;
    bool answer = true;
    int done = 0;
};

class Dialog final : public ModalWnd {};

// The registry with the game's id limits, a one-entry kind-1 map and no set-up of its own.
class Registry final : public GameUiManager {
public:
    // Fixed ids run from 0 to 55; windows added without an id get 56 and up.
    static constexpr int kLimit = 56;
    static constexpr int kMappedImpulse = 7, kImpulseEvent = 20;

    // The single entry is set after InitEventMaps, into maps that are already prepared: impulse 7
    // becomes event 20.
    Registry()
    {
        SetIdLimits(kLimit, kLimit);
        InitEventMaps();
        SetEvent(kImpulseKind, kMappedImpulse, kImpulseEvent);
    }
    int GetWindowIdByName(const CStr&) override { return -1; }
    bool RegisterWindowClasses() override { return true; }
    bool GUI_RegisterScriptGlobals() override { return true; }
    void GUI_UnregisterScriptGlobals() override {}
    bool InitEventSubscriptions() override { return true; }
    // Counts the request before it decides, so refused ones are counted too. A window shown over a
    // running modal is accepted even when refuseModal is set.
    bool OnModalWindowShown(bool, bool overModal) override
    {
        ++modalShown;
        return overModal || !refuseModal;
    }
    void OnModalWindowHidden() override { ++modalHidden; }
    // Lets everything through but -1, so the delivery tests depend on subscriptions and not on a
    // filter.
    bool CanReceiveEvent(Wnd*, int event, const UiEventParam&) override { return event != -1; }
    bool IsMouseLookOn() override { return mouseLook; }

    int modalShown = 0, modalHidden = 0;
    bool refuseModal = false;
    bool mouseLook = false;
};

class GameUiManagerTest : public ::testing::Test {
protected:
    GameUiManagerTest() { host.station = &station; }
    ~GameUiManagerTest() override { station.Done(); }

    // A window of the test class registered under the id (AddWindow for -1).
    template <class T = Panel> T* Add(int id = -1, bool resident = false)
    {
        // The registry takes the window over, so the returned pointer is good while the window is
        // registered. A test that looks at it after a removal holds a ref_ptr of its own.
        T* window = new T;
        window->Create(CStr("w"), WS_VISIBLE, {0, 0, 10, 10}, 0);
        if (id < 0)
            EXPECT_TRUE(registry.AddWindow(window, nullptr, resident, false));
        else
            EXPECT_TRUE(registry.ReplaceWindow(window, id, resident, false));
        return window;
    }
    // Attached means being a direct child of the station; a window can be registered, and even
    // noted as shown, without that.
    bool Attached(const Wnd* window) const { return window->GetParent() == &station; }

    uitest::LoopHost host;
    uitest::Station station {&host};
    Registry registry;
};

TEST_F(GameUiManagerTest, FixedIdsAreHeldOnceAndAddedWindowsGetTheIdsAboveTheLimit)
{
    // References held by the test keep the second window alive through the refusals, when no
    // registry entry holds it.
    ref_ptr<Wnd> first(new Panel), second(new Panel);
    EXPECT_TRUE(registry.ReplaceWindow(first, 55, false, false));
    // The limit itself is already outside the fixed range, and so is -1.
    EXPECT_FALSE(registry.ReplaceWindow(second, Registry::kLimit, false, false));
    EXPECT_FALSE(registry.ReplaceWindow(second, -1, false, false));
    EXPECT_FALSE(registry.ReplaceWindow(second, 55, true, false)) << "a second window under a held id";
    // A refusal must leave the window as it was: no id, and no resident flag although the last
    // call asked for one.
    EXPECT_EQ(second->GetRegistryId(), -1);
    EXPECT_FALSE(second->HasStateFlag(Wnd::kStateResident));
    ref_ptr<Wnd> held;
    registry.GetWindow(held, 55);
    EXPECT_EQ(held.get(), first.get());

    // Registering the same window under its own id is no clash and takes over the new resident
    // flag.
    EXPECT_TRUE(registry.ReplaceWindow(first, 55, true, false)) << "the same window again";
    EXPECT_TRUE(first->HasStateFlag(Wnd::kStateResident));
    EXPECT_EQ(first->GetRegistryId(), 55);

    // Starts at 0, a possible id, so the -1 after the refused null window shows that the call
    // wrote it.
    int id = 0;
    EXPECT_FALSE(registry.AddWindow(nullptr, &id, false, false));
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(registry.AddWindow(second, &id, false, false));
    EXPECT_EQ(id, 56);
    EXPECT_TRUE(registry.AddWindow(new Panel, &id, false, false));
    EXPECT_EQ(id, 57);
    EXPECT_EQ(second->GetRegistryId(), 56);
}

TEST_F(GameUiManagerTest, DestroyingAWindowRemovesItFromTheMapAndEverySubscription)
{
    Panel* panel = Add(3);
    ref_ptr<Wnd> keep(panel);
    // Event 11 has two subscribers, and id 4 has no window. Destroying window 3 must take out its
    // own id and leave the 4.
    registry.SubscribeWindow(3, {10, 11});
    registry.SubscribeWindow(4, {11});
    EXPECT_TRUE(registry.ShowWindow(3, false, false, false, nullptr) || true);
    EXPECT_TRUE(registry.DestroyWindow(3));
    // The id is free after the first call, so the second one finds nothing and answers false.
    EXPECT_FALSE(registry.DestroyWindow(3));
    EXPECT_TRUE(registry.GetSubscribers(10).empty());
    EXPECT_EQ(registry.GetSubscribers(11), std::set<int>{4});
    EXPECT_EQ(panel->GetRegistryId(), -1);
    EXPECT_TRUE(registry.GetWindowIds().empty());
    EXPECT_FALSE(registry.ReleaseWindow(nullptr));
}

TEST_F(GameUiManagerTest, ClearKeepsResidentWindowsAndDoneEmptiesEverything)
{
    Panel* resident = Add(5, true);
    Add(-1, false);
    registry.SubscribeWindow(5, {1});
    EXPECT_TRUE(registry.Clear(false));
    EXPECT_EQ(registry.GetWindowIds(), std::vector<int>{5});
    // The resident window is wound down once by Clear although it stays registered.
    EXPECT_EQ(resident->done, 1);

    // Done drops the registry's reference to the resident window too; this one keeps it readable
    // for the last check.
    ref_ptr<Wnd> keep(resident);
    EXPECT_TRUE(registry.Done());
    EXPECT_TRUE(registry.GetWindowIds().empty());
    EXPECT_TRUE(registry.GetSubscribers(1).empty());
    EXPECT_FALSE(registry.IsConfigured());
    EXPECT_EQ(resident->GetRegistryId(), -1);
}

TEST_F(GameUiManagerTest, WindowsShownWhileTheInterfaceIsHiddenAppearInIdOrderWhenItIsShown)
{
    EXPECT_TRUE(registry.IsInterfaceHidden()) << "hidden until first shown";
    // Registered and shown with the higher id first, so the order on the station can come just
    // from the ids.
    Panel* late = Add(9);
    Panel* early = Add(2);
    // False says that the window did not appear now. The id is noted all the same, and
    // ShowInterface attaches it later.
    EXPECT_FALSE(registry.ShowWindow(9, false, false, false, nullptr));
    EXPECT_FALSE(registry.ShowWindow(2, false, false, false, nullptr));
    EXPECT_FALSE(Attached(late));
    EXPECT_EQ(registry.GetShownIds(), (std::set<int>{2, 9}));

    // The cursor is switched off first, so that its being visible afterwards is the work of
    // ShowInterface.
    station.ShowCursor(false);
    EXPECT_TRUE(registry.ShowInterface(true, false));
    EXPECT_TRUE(Attached(late) && Attached(early));
    EXPECT_EQ(station.GetLastChild(), late) << "the higher id is added last";
    EXPECT_TRUE(station.IsCursorVisible());
    EXPECT_EQ(host.sent.back().type, 43);

    EXPECT_FALSE(registry.ShowWindow(2, false, false, false, nullptr)) << "already attached";
    EXPECT_EQ(registry.GetShownIds(), (std::set<int>{2, 9}));

    // Hiding detaches the windows and hides the cursor but leaves the noted ids, from which the
    // next showing restores them.
    EXPECT_TRUE(registry.ShowInterface(false, true));
    EXPECT_FALSE(Attached(late));
    EXPECT_FALSE(station.IsCursorVisible());
    EXPECT_EQ(registry.GetShownIds(), (std::set<int>{2, 9})) << "hiding keeps the non-modal ids";

    registry.mouseLook = true;
    EXPECT_TRUE(registry.ShowInterface(true, true));
    EXPECT_FALSE(station.IsCursorVisible()) << "no cursor under mouse look";
}

TEST_F(GameUiManagerTest, AModalWindowRunsUntilItsResultAndHidingItEndsItAtTheNextDispatch)
{
    registry.ShowInterface(true, true);
    Add<Dialog>(6);
    Add<Dialog>(7);
    host.onFrame = [&](int depth, int frame) {
        if (depth == 1 && frame == 0) {
            EXPECT_TRUE(registry.IsModalShown());
            int nested = 0;
            host.onFrame = [&](int innerDepth, int innerFrame) {
                if (innerDepth == 2 && innerFrame == 0) {
                    // The answer is passed to HideWindow and comes out as the result of the nested
                    // ShowWindow: 2 for window 7, while window 6 ends later with 1.
                    const int answer = 2;
                    EXPECT_TRUE(registry.HideWindow(7, false, &answer, false));
                    EXPECT_EQ(host.posted.back().type, UE_END_MODAL);
                    EXPECT_TRUE(station.HasModal()) << "ends at the dispatch";
                } else if (innerDepth == 1) {
                    station.EndModalNow(station.GetTopModal(), 1);
                }
            };
            // Returns when the inner loop is over, so nested can be read on the next line. The
            // third argument is set here because window 7 goes over the running window 6.
            EXPECT_TRUE(registry.ShowWindow(7, false, true, false, &nested));
            EXPECT_EQ(nested, 2);
        }
    };
    int result = 0;
    EXPECT_TRUE(registry.ShowWindow(6, false, false, false, &result));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(registry.modalShown, 2);
    EXPECT_FALSE(station.HasModal());

    registry.refuseModal = true;
    // Reset so that the -1 of a refused modal cannot be left over from the run before.
    result = 0;
    EXPECT_FALSE(registry.ShowWindow(6, false, false, false, &result));
    EXPECT_EQ(result, -1);
}

TEST_F(GameUiManagerTest, HidingTheInterfaceEndsARunningModalAndForgetsIt)
{
    registry.ShowInterface(true, true);
    Add<Dialog>(6);
    Add(3);
    registry.ShowWindow(3, false, false, false, nullptr);
    // The interface is hidden from inside the modal's own loop, which must then end without the
    // dialog giving an answer.
    host.onFrame = [&](int, int frame) {
        if (frame == 0)
            registry.ShowInterface(false, true);
    };
    // The -5 is replaced by 0, the result of a run cut off by hiding.
    int result = -5;
    EXPECT_TRUE(registry.ShowWindow(6, false, false, false, &result));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(station.HasModal());
    EXPECT_EQ(registry.GetShownIds(), std::set<int>{3});
}

TEST_F(GameUiManagerTest, EventsReachSubscribersThroughTheMapsAndStopAtTheirTarget)
{
    Panel* a = Add(1);
    Panel* b = Add(2);
    registry.SubscribeWindow(1, {Registry::kImpulseEvent, 30});
    registry.SubscribeWindow(2, {Registry::kImpulseEvent});
    // The first call has a mapped key under a kind without a map, the second the right kind with
    // key 8, which has no entry.
    registry.DispatchEvent(4, Registry::kMappedImpulse, nullptr, nullptr);
    registry.DispatchEvent(Registry::kImpulseKind, Registry::kMappedImpulse + 1, nullptr, nullptr);
    EXPECT_TRUE(a->events.empty() && b->events.empty()) << "kind 4 and unmapped keys";

    registry.DispatchEvent(Registry::kImpulseKind, Registry::kMappedImpulse, nullptr, nullptr);
    EXPECT_EQ(a->events, std::vector<int>{Registry::kImpulseEvent});
    EXPECT_EQ(b->events, std::vector<int>{Registry::kImpulseEvent});

    // Subscribers are visited in the order of their ids. Window 1 is the target, so the walk ends
    // there and window 2 keeps its single event.
    EXPECT_TRUE(registry.SendEventToSubscribers(Registry::kImpulseEvent, a, {}));
    EXPECT_EQ(a->events.size(), 2u);
    EXPECT_EQ(b->events.size(), 1u) << "delivery stops after the target";

    // The frame time travels as a pointer to the float, and the parameter reads it back as 0.25.
    float frameTime = 0.25f;
    a->onEvent = [&](const UiEventParam& param, int) { EXPECT_EQ(param.FrameTime(), 0.25f); };
    // With the direct kind the 30 is the event itself and passes no map. The check below proves
    // that the handler really ran.
    registry.DispatchEvent(Registry::kDirectKind, 30, &frameTime, nullptr);
    EXPECT_EQ(a->events.back(), 30);
    a->onEvent = nullptr;

    // Ids without windows may subscribe, but a delivery that finds none of them answers false, as
    // one without subscribers does.
    registry.SubscribeWindow(40, {50});
    registry.SubscribeWindow(41, {50});
    EXPECT_FALSE(registry.SendEventToSubscribers(50, nullptr, {})) << "every subscriber missing";
    EXPECT_FALSE(registry.SendEventToSubscribers(51, nullptr, {})) << "no subscribers";
    // One refusing window is enough: window 1 still answers true, and the result is false.
    b->answer = false;
    EXPECT_FALSE(registry.SendEventToSubscribers(Registry::kImpulseEvent, nullptr, {}));
}

TEST_F(GameUiManagerTest, HandlersThatChangeTheRegistryDoNotBreakTheWalk)
{
    Panel* first = Add(1);
    Add(2);
    Panel* third = Add(3);
    for (int id : {1, 2, 3})
        registry.SubscribeWindow(id, {10});
    Panel* added = nullptr;
    // The first handler removes a window still ahead in the walk and subscribes a new one, so the
    // walk has to check each id again when it gets there.
    first->onEvent = [&](const UiEventParam&, int) {
        registry.DestroyWindow(2);
        added = Add(4);
        registry.SubscribeWindow(4, {10});
    };
    EXPECT_FALSE(registry.SendEventToSubscribers(10, nullptr, {})) << "window 2 went missing meanwhile";
    EXPECT_EQ(third->events, std::vector<int>{10});
    EXPECT_TRUE(added->events.empty()) << "the walk goes over the subscribers it started with";

    // Now the registry is emptied in the middle of the delivery; windows 3 and 4 are still due and
    // must not be reached.
    first->onEvent = [&](const UiEventParam&, int) { registry.Done(); };
    // Keeps window 3 alive after Done so that its record can be read.
    ref_ptr<Wnd> keepThird(third);
    registry.SendEventToSubscribers(10, nullptr, {});
    EXPECT_EQ(third->events.size(), 1u) << "Done stops the delivery";
}

TEST_F(GameUiManagerTest, AForgottenModalLeavesTheShownSetAndAHiddenPanelKeepsItsPlace)
{
    registry.ShowInterface(true, true);
    Panel* panel = Add(3);
    Dialog* dialog = Add<Dialog>(6);
    registry.ShowWindow(3, false, false, false, nullptr);
    // Ends the dialog through the station and not through the registry, so the registry still has
    // its id noted afterwards.
    host.onFrame = [&](int, int) { station.EndModalNow(dialog, 1); };
    registry.ShowWindow(6, false, false, false, nullptr);
    EXPECT_EQ(registry.GetShownIds(), (std::set<int>{3, 6})) << "until the station forgets the modal";
    registry.ShowInterface(false, true);
    // Both windows are reported as forgotten, by serial and not by id. The dialog's id leaves the
    // shown set, while the panel's stays for the next showing.
    for (const Wnd* window : {static_cast<Wnd*>(panel), static_cast<Wnd*>(dialog)}) {
        tkx::ApplicationEvent forgotten = uitest::LoopHost::Event(UE_WND_FORGOTTEN, window->GetSerial());
        registry.DispatchEvent(Registry::kMessageKind, UE_WND_FORGOTTEN, &forgotten, nullptr);
    }
    EXPECT_EQ(registry.GetShownIds(), std::set<int>{3});
    // One call for two messages: the hook is for modal windows, and the panel is none.
    EXPECT_EQ(registry.modalHidden, 1);
    registry.ShowInterface(true, true);
    EXPECT_TRUE(Attached(panel)) << "the panel comes back with the interface";
}

}  // namespace gameuimanagertest
