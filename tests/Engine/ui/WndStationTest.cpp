// Window base and window station on a scripted host: routing, clicks, tooltips, removal,
// the registry, tab order, dragging and the deferred queues.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/WndStation.h"
#include "tests/support/CVarOverride.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs a window station without an application: HostDouble stands in for the loop, the clock and
// the cursor, Probe windows log the input they get, and the fixture feeds events in and delivers
// queued ones through Dispatch. Time moves only where a test changes host.now or passes a frame
// length. An event is kept here with its type and first three integers; the rest of its arguments
// are dropped.
struct Posted {
    int type, i0, i1, i2;
};

class HostDouble final : public IWndHost {
public:
    void PostEvent(int type, int i0, int i1, int i2, int, const CStr&, const tkx::AIParam&) override
    {
        queue.push_back({type, i0, i1, i2});
        posted.push_back({type, i0, i1, i2});
    }
    // A sent event is logged but not queued, so Dispatch does not deliver it, and the sender gets
    // 0.
    int SendEvent(int type, int i0, int i1, int i2, int, const CStr&, const tkx::AIParam&) override
    {
        posted.push_back({type, i0, i1, i2});
        return 0;
    }
    // Stands for the nested loop of a modal window: onRun plays the user's part and has to end the
    // modal itself. Without onRun it returns at once.
    void RunNested() override
    {
        if (onRun)
            onRun();
    }
    void RequestQuit() override {}
    int GetMouseX() override { return mouseX; }
    int GetMouseY() override { return mouseY; }
    bool IsSystemCursor() override { return true; }
    void ScreenToUi(float&, float&) override {}
    uint32_t GetFrameStart() override { return now; }
    int GetFrameLength() override { return frame; }
    tkx::IDevice* GetDevice() override { return nullptr; }
    tkx::GameImpulse* GetImpulses() override { return nullptr; }
    void DrawUiSpriteRect(float, float, float, float, uint32_t) override {}

    std::function<void()> onRun;
    // Waiting for Dispatch, which empties it; posted keeps its entries until a test clears them.
    std::deque<Posted> queue;
    std::vector<Posted> posted;
    // Mouse() does not change these; the tooltip test sets them to choose where a tooltip is
    // placed.
    int mouseX = 0, mouseY = 0;
    uint32_t now = 1000;
    int frame = 0;
};

class TestStation final : public WndStation {
public:
    explicit TestStation(IWndHost* host) : WndStation(host) {}
    int OnUnhandledEvent(const tkx::ApplicationEvent& event) override
    {
        unhandled.push_back(event.m_type);
        return 0;
    }
    std::vector<int> unhandled;
};

// Records the input and notifications it receives.
class Probe final : public Wnd {
public:
    bool OnLeftButton(int state, const CVector2& point) override
    {
        log.push_back("left" + std::to_string(state));
        return Wnd::OnLeftButton(state, point);
    }
    bool OnKey(int key, int, bool down) override
    {
        log.push_back("key" + std::to_string(key) + (down ? "d" : "u"));
        return handlesKeys;
    }
    bool OnEvent(Wnd* sender, int, int type, const tkx::AIParam* param) override
    {
        log.push_back("event" + std::to_string(type) + ":" + sender->GetCaption().c_str());
        return Wnd::OnEvent(sender, 0, type, param);
    }
    bool OnSingleClick(const CVector2& point) override
    {
        log.push_back("single");
        return Wnd::OnSingleClick(point);
    }
    bool OnDoubleClick(const CVector2& first, const CVector2& point) override
    {
        log.push_back("double");
        return Wnd::OnDoubleClick(first, point);
    }
    std::vector<std::string> log;
    bool handlesKeys = false;
};

class WndStationTest : public ::testing::Test {
protected:
    // Style 0 still gives a window that is visible and can be hit; the tests that pass their own
    // flags include WS_VISIBLE. The parent is handed the raw pointer, so a test deletes a window
    // only after removing it.
    Probe* Add(Wnd* parent, const char* name, UiRect rect, uint32_t style = 0)
    {
        Probe* w = new Probe;
        w->Create(CStr(name), style, rect, 0);
        parent->AddChild(w);
        return w;
    }
    int Mouse(int type, int x, int y, int a = 0, int b = 0)
    {
        return station.OnEvent(dlgtest::MouseEvent(type, float(x), float(y), a, b));
    }
    void Click(int x, int y)
    {
        Mouse(tkx::AE_LBUTTON, x, y, 1);
        Mouse(tkx::AE_LBUTTON, x, y, 0);
    }
    // Delivers the queued events to the station, as the application's loop does.
    void Dispatch()
    {
        while (!host.queue.empty()) {
            // Copied and popped before delivery, as handling it may post more; the loop delivers
            // those too.
            const Posted p = host.queue.front();
            host.queue.pop_front();
            tkx::ApplicationEvent event;
            event.m_type = p.type;
            event.m_payload.i[0] = p.i0;
            event.m_payload.i[1] = p.i1;
            event.m_payload.i[2] = p.i2;
            station.OnEvent(event);
        }
    }
    // Goes through a move event, so the hover changes with its effects, such as a tooltip closing.
    Wnd* HitAt(float x, float y)
    {
        Mouse(tkx::AE_MOUSE_MOVE, int(x), int(y));
        return station.GetCursorWindow();
    }

    HostDouble host;
    TestStation station {&host};
};

TEST_F(WndStationTest, MouseRoutingTable)
{
    // Children are placed relative to their parent, so child covers 110 to 160 in both directions,
    // outside 290 to 340 in x, hidden 200 to 250 in both, and passive 110 to 150 in x and 200 to
    // 240 in y. The table's points are in station coordinates.
    Probe* top = Add(&station, "top", {100, 100, 200, 200});
    Probe* under = Add(&station, "under", {100, 100, 200, 200});
    Probe* child = Add(top, "child", {10, 10, 50, 50});
    Probe* outside = Add(top, "outside", {190, 10, 50, 50});  // reaches past top's right edge
    Probe* hidden = Add(top, "hidden", {100, 100, 50, 50});
    Probe* hiddenChild = Add(hidden, "hiddenChild", {0, 0, 50, 50});
    hidden->Show(false);
    Probe* passive = Add(top, "passive", {10, 100, 40, 40}, WS_VISIBLE | WS_NOT_TARGET);

    struct Case {
        float x, y;
        Wnd* expected;
    } cases[] = {
        {250, 250, top},           // first child in list order wins over the one below
        {115, 115, child},         // deepest window
        {295, 115, outside},       // inside top and inside the child
        {305, 115, &station},      // inside the child's rectangle but outside its parent
        {205, 205, top},           // a hidden window and its children are not hit
        {115, 205, top},           // never a target itself
        {400, 400, &station},      // nothing under the mouse
        {300, 150, &station},      // x = x + width is outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
    (void)under;
    (void)hiddenChild;
    (void)passive;

    // With the capture set, the point (500, 500), outside all these windows, still gives child.
    // The capture is released afterwards, or the press below would go to child as well.
    station.SetCapture(child);
    EXPECT_EQ(HitAt(500, 500), child);
    station.SetCapture(nullptr);

    // Unclaimed input reaches the station's unhandled operation, also with style 0x102.
    station.SetStyle(WS_DISABLED | WS_NOT_TARGET);
    station.unhandled.clear();
    Mouse(tkx::AE_LBUTTON, 600, 600, 1);
    EXPECT_EQ(station.GetCursorWindow(), &station);
    EXPECT_EQ(station.unhandled, std::vector<int> {tkx::AE_LBUTTON});
}

TEST_F(WndStationTest, ModalWindowTakesKeysAndMouseFromOutside)
{
    Probe* dialog = Add(&station, "dialog", {0, 0, 100, 100});
    Probe* field = Add(dialog, "field", {0, 0, 50, 50});
    Probe* modal = Add(&station, "modal", {500, 500, 100, 100});
    // The focus is inside another dialog on purpose: the key must reach the modal window all the
    // same.
    station.SetFocus(field);
    // Runs inside DoModal. 'a' is 97, hence key97d in the log; the press at (10, 10) lies over
    // field, yet modal gets it as left1. The 7 given to EndModalNow becomes DoModal's result.
    host.onRun = [&] {
        tkx::ApplicationEvent key;
        key.m_type = tkx::AE_KEY_DOWN;
        key.m_payload.s[0] = 'a';
        station.OnEvent(key);
        Mouse(tkx::AE_LBUTTON, 10, 10, 1);
        station.EndModalNow(modal, 7);
    };
    EXPECT_EQ(station.DoModal(modal), 7);
    EXPECT_FALSE(station.HasModal());
    EXPECT_EQ(modal->log, (std::vector<std::string> {"key97d", "left1"}));
    EXPECT_TRUE(field->log.empty());
    EXPECT_TRUE(dialog->log.empty());
}

TEST_F(WndStationTest, PressMoveOffReleaseGivesNoClick)
{
    Probe* parent = Add(&station, "parent", {0, 0, 400, 400});
    Probe* button = Add(parent, "button", {10, 10, 100, 30});
    // Pressed on the button, moved off to the parent, moved back and released: leaving cancels the
    // press, and coming back does not restore it. event1 is the click notification.
    Mouse(tkx::AE_LBUTTON, 20, 20, 1);
    Mouse(tkx::AE_MOUSE_MOVE, 200, 200);
    Mouse(tkx::AE_MOUSE_MOVE, 20, 20);
    Mouse(tkx::AE_LBUTTON, 20, 20, 0);
    Dispatch();
    for (const std::string& line : parent->log)
        EXPECT_NE(line, "event1:button");

    Click(20, 20);
    Dispatch();
    EXPECT_EQ(std::count(parent->log.begin(), parent->log.end(), "event1:button"), 1);
    // x = width is outside the window.
    EXPECT_FALSE(button->OnLeftButton(1, {100, 5}));
    EXPECT_TRUE(button->OnLeftButton(1, {99, 5}));
}

TEST_F(WndStationTest, SingleClickComesLateAndDoubleClickCancelsIt)
{
    test::CVarOverride delay(CVAR(ui_dblClickDelay), "300");
    Probe* parent = Add(&station, "parent", {0, 0, 400, 400});
    Probe* box = Add(parent, "box", {10, 10, 100, 30}, WS_VISIBLE | WS_NOTIFY | WS_DBLCLICKS);

    Click(20, 20);
    // Exactly 300 ms after the click is still too early; the single click comes at 301.
    host.now += 300;
    station.UpdateWindows(host.now, 300);
    EXPECT_TRUE(box->log.end() == std::find(box->log.begin(), box->log.end(), "single"));
    host.now += 1;
    station.UpdateWindows(host.now, 1);
    EXPECT_EQ(std::count(box->log.begin(), box->log.end(), "single"), 1);

    box->log.clear();
    host.now += 1000;
    Click(20, 20);
    host.now += 100;
    Mouse(tkx::AE_LBUTTON, 20, 20, 1);
    Mouse(tkx::AE_LBUTTON, 20, 20, 0);
    EXPECT_EQ(std::count(box->log.begin(), box->log.end(), "double"), 1);
    // The window becomes the click window again long after: no late single click.
    host.now += 2000;
    Mouse(tkx::AE_LBUTTON, 20, 20, 1);
    station.UpdateWindows(host.now, 16);
    // The log was cleared before the double click, so this also shows that the first click of the
    // pair gave no single click.
    EXPECT_EQ(std::count(box->log.begin(), box->log.end(), "single"), 0);
}

TEST_F(WndStationTest, TooltipTimingAndPlacement)
{
    Probe* parent = Add(&station, "parent", {0, 0, 1024, 768});
    Probe* tipped = Add(parent, "tipped", {10, 10, 100, 30});
    const CStr tip("tip");
    tipped->SetParam(Wnd::kTooltipParam, &tip);

    HitAt(20, 20);
    // The tooltip counts frame lengths, not host.now, which stands still here: 499 + 1 = 500 ms
    // makes it appear, 2999 + 1 = 3000 ms ends it.
    station.UpdateWindows(host.now, 499);
    EXPECT_EQ(tipped->GetTooltipWnd(), nullptr);
    station.UpdateWindows(host.now, 1);
    ASSERT_NE(tipped->GetTooltipWnd(), nullptr);
    Dispatch();
    EXPECT_EQ(station.GetTooltipOwner(), tipped);
    EXPECT_EQ(station.GetFirstChild(), tipped->GetTooltipWnd());
    station.UpdateWindows(host.now, 2999);
    Dispatch();
    EXPECT_NE(tipped->GetTooltipWnd(), nullptr);
    station.UpdateWindows(host.now, 1);
    Dispatch();
    EXPECT_EQ(tipped->GetTooltipWnd(), nullptr);

    // Leaving while it shows destroys it at once.
    station.UpdateWindows(host.now, 0);
    // Leave and enter are called by hand to start the wait again while the mouse stays over the
    // window.
    tipped->OnMouseLeave();
    tipped->OnMouseEnter();
    station.UpdateWindows(host.now, 500);
    Dispatch();
    ASSERT_NE(tipped->GetTooltipWnd(), nullptr);
    HitAt(500, 500);
    EXPECT_EQ(tipped->GetTooltipWnd(), nullptr);
    EXPECT_EQ(station.GetTooltipOwner(), nullptr);

    // Kept on screen.
    host.mouseX = 1020;
    host.mouseY = 760;
    // Only 4 units are left to the right of the mouse at 1020, so the tooltip is shifted to end at
    // 1024.
    Wnd* right = tipped->CreateTooltip();
    EXPECT_FLOAT_EQ(right->GetRect().x + right->GetRect().width, 1024);
    host.mouseX = host.mouseY = 0;
    Wnd* corner = tipped->CreateTooltip();
    EXPECT_FLOAT_EQ(corner->GetRect().x, 0);
    EXPECT_FLOAT_EQ(corner->GetRect().y, 0);
    tipped->DestroyTooltip();

    // No parent: no tooltip.
    Wnd lonely;
    lonely.SetParam(Wnd::kTooltipParam, &tip);
    lonely.OnMouseEnter();
    EXPECT_EQ(lonely.GetTooltipTimer(), -1);
}

TEST_F(WndStationTest, RemovalClearsEveryReferenceAndSerialsCatchReuse)
{
    Probe* parent = Add(&station, "parent", {0, 0, 400, 400});
    Probe* w = Add(parent, "w", {10, 10, 100, 100});
    const CStr tip("tip");
    w->SetParam(Wnd::kTooltipParam, &tip);
    HitAt(20, 20);
    station.UpdateWindows(host.now, 500);
    Dispatch();
    // With this and the capture, w holds the hover, the tooltip, the focus and the capture at
    // once, so one removal has to give up all four.
    station.SetFocus(w);
    station.SetCapture(w);
    ASSERT_EQ(station.GetTooltipOwner(), w);
    const int serial = w->GetSerial();
    // Emptied so that the first entry afterwards is what the removal posts.
    host.posted.clear();

    parent->RemoveChild(w);
    EXPECT_EQ(station.GetCapture(), nullptr);
    // The focus falls back to the station and the hover to the parent, which lies under the mouse,
    // without a mouse move.
    EXPECT_EQ(station.GetFocus(), &station);
    EXPECT_EQ(station.GetCursorWindow(), parent);
    EXPECT_EQ(station.GetTooltipOwner(), nullptr);
    ASSERT_FALSE(host.posted.empty());
    EXPECT_EQ(host.posted[0].type, UE_WND_FORGOTTEN);
    EXPECT_EQ(host.posted[0].i0, serial);

    // Removed is not dead: the window stays registered until it is deleted.
    EXPECT_TRUE(station.IsAlive(w, serial));
    delete w;
    EXPECT_FALSE(station.IsAlive(w, serial));
    EXPECT_EQ(station.GetWindowBySerial(serial), nullptr);
    // A new window may get the freed address; its new serial keeps the old serial from matching
    // it.
    Probe* again = Add(parent, "again", {0, 0, 1, 1});
    EXPECT_NE(again->GetSerial(), serial);
    EXPECT_FALSE(station.IsAlive(again, serial));
    EXPECT_TRUE(station.IsAlive(again, again->GetSerial()));
}

TEST_F(WndStationTest, NotificationsToADeadTargetAreDropped)
{
    Probe* parent = Add(&station, "parent", {0, 0, 400, 400});
    Add(parent, "button", {10, 10, 100, 30});
    Click(20, 20);
    host.queue.erase(std::remove_if(host.queue.begin(), host.queue.end(),
                                    [](const Posted& p) { return p.type != UE_WND_EVENT; }),
                     host.queue.end());
    ASSERT_EQ(host.queue.size(), 2u);  // mouse entered, click
    station.RemoveChild(parent);
    delete parent;
    // Nothing is compared afterwards: the test is that the delivery gets through without using the
    // deleted parent.
    Dispatch();  // the target's serial resolves to nothing
}

TEST_F(WndStationTest, TabOrderDragAndClientRect)
{
    Probe* dialog = Add(&station, "dialog", {100, 100, 300, 200});
    Probe* a = Add(dialog, "a", {0, 0, 10, 10}, WS_VISIBLE | WS_TABSTOP);
    Probe* b = Add(dialog, "b", {0, 20, 10, 10}, WS_VISIBLE | WS_TABSTOP);
    Probe* c = Add(dialog, "c", {0, 40, 10, 10}, WS_VISIBLE | WS_TABSTOP);
    a->SetOrder(0);
    b->SetOrder(1);
    // Order 2 is left out: the search forward from b (1) finds nothing rather than skipping to c,
    // while from c, the last, it wraps to a, and backwards from a to c.
    c->SetOrder(3);
    EXPECT_EQ(dialog->FindNextFocusable(b, false), nullptr);
    EXPECT_EQ(dialog->FindNextFocusable(c, false), a);
    EXPECT_EQ(dialog->FindNextFocusable(a, true), c);

    // Dragged to the right, stopped at the parent's edge, released outside: keeps the capture.
    Probe* drag = Add(dialog, "drag", {10, 10, 50, 50}, WS_VISIBLE | WS_DRAGGABLE | WS_DRAG_INSIDE_PARENT);
    Mouse(tkx::AE_LBUTTON, 120, 120, 1);
    EXPECT_EQ(station.GetCapture(), drag);
    // A shift of 780 would put the right edge at 940; the dialog ends at 400, so drag stops with x
    // at 350.
    Mouse(tkx::AE_MOUSE_MOVE, 900, 120);
    EXPECT_FLOAT_EQ(drag->GetRect().x + drag->GetRect().width, 100 + 300);
    Mouse(tkx::AE_LBUTTON, 900, 120, 0);
    EXPECT_EQ(station.GetCapture(), drag);
    EXPECT_TRUE(drag->IsDragging());

    Wnd narrow;
    narrow.SetRect({0, 0, 10, 10}, false);
    // 8 + 8 is more than the width of 10; the client width is cut to 0 instead of becoming -6.
    narrow.SetClientEdges(8, 0, 8, 0);
    EXPECT_FLOAT_EQ(narrow.GetClientRect().width, 0);
}

TEST_F(WndStationTest, DeleteLaterRunsAtTheNextDeferredPassAndRecomputesHover)
{
    Probe* w = Add(&station, "w", {0, 0, 100, 100});
    HitAt(50, 50);
    ASSERT_EQ(station.GetCursorWindow(), w);
    station.RemoveChild(w);
    station.DeleteLater(w);
    EXPECT_EQ(station.GetCursorWindow(), &station);
    // The mouse has not moved, so it is the deferred pass that finds the new window under it.
    Probe* next = Add(&station, "next", {0, 0, 100, 100});
    station.ProcessDeferred();
    EXPECT_EQ(station.GetCursorWindow(), next);
    EXPECT_EQ(station.GetWindowBySerial(1), nullptr);

    station.SetDestroyAtOnce(true);
    Probe* gone = new Probe;
    gone->Create(CStr("gone"), 0, {}, 0);
    // Read now, since gone is deleted by the next call.
    const int serial = gone->GetSerial();
    station.DeleteLater(gone);
    EXPECT_EQ(station.GetWindowBySerial(serial), nullptr);
}

}  // namespace
