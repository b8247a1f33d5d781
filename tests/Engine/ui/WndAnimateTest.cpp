// Windows playing their show and hide animations through the station's update walk: movement,
// delay, stopping, removal waiting for the hide animation, reset and sounds.
#include "Engine/ui/Wnd.h"
#include "tests/Engine/ui/UiHostDouble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests add a window carrying a show or hide record, then advance a scripted clock and check where
// the window stands. Frames drives this: it moves host.now, runs the station's update, then
// delivers what was posted. The host, station and sounds doubles are linked by the constructor
// before the first window is added. A test that gets a window fully detached deletes it itself.
class WndAnimateTest : public ::testing::Test {
protected:
    WndAnimateTest()
    {
        host.station = &station;
        station.SetSounds(&sounds);
    }
    // Members are destroyed in reverse order, so sounds goes before the station that was given its
    // address; Done runs while all three still exist.
    ~WndAnimateTest() override { station.Done(); }

    static WndAnimation Record(int type, float speed, float accel = 0)
    {
        WndAnimation record;
        record.type = type;
        record.speed = speed;
        record.accel = accel;
        return record;
    }
    static WndAnimation User(CVector2 from, CVector2 to, float speed)
    {
        WndAnimation record = Record(WA_USER, speed);
        record.startPt = from;
        record.endPt = to;
        return record;
    }
    // A window at (100, 50) that plays the record when it is added to the station.
    Wnd* Show(const WndAnimation& show)
    {
        Wnd* window = new Wnd;
        window->Create(CStr("panel"), 0, {100, 50, 200, 100}, 0);
        // The record must be in place before AddChild, which starts the show animation.
        window->SetShowAnimation(show);
        station.AddChild(window);
        return window;
    }
    // Frames of the given length, each followed by the delivery of what was posted.
    void Frames(int count, int frameMs)
    {
        for (int i = 0; i < count; ++i) {
            host.now += frameMs;
            station.UpdateWindows(host.now, frameMs);
            host.Dispatch();
        }
    }
    static CVector2 At(const Wnd* window) { return {window->GetRect().x, window->GetRect().y}; }

    uitest::LoopHost host;
    uitest::Station station {&host};
    uitest::SoundsDouble sounds;
};

#define EXPECT_AT(window, px, py)                   \
    do {                                            \
        const CVector2 at = At(window);             \
        EXPECT_FLOAT_EQ(at.x, px);                  \
        EXPECT_FLOAT_EQ(at.y, py);                  \
    } while (0)

TEST_F(WndAnimateTest, SlidesInAtItsSpeedAndLandsExactlyOnTheEnd)
{
    // The window starts at x 1024 and travels left to its base x of 100. At 500 units/s a 250 ms
    // frame is 125 units: 1024, 899, 774.
    Wnd* window = Show(Record(WA_TO_LEFT, 500));
    EXPECT_TRUE(window->IsAnimating());
    EXPECT_AT(window, 1024, 50);
    Frames(1, 250);
    EXPECT_AT(window, 899, 50);
    Frames(1, 250);
    EXPECT_AT(window, 774, 50);
    // The step that would pass the base origin ends on it.
    Frames(1, 2000);
    EXPECT_AT(window, 100, 50);
    EXPECT_FALSE(window->IsAnimating());
    EXPECT_EQ(host.Count(UE_ANIMATION_ENDED), 1u);
    Frames(3, 100);
    EXPECT_AT(window, 100, 50);
}

TEST_F(WndAnimateTest, NoSpeedNeverMovesAndEqualPointsStopAtOnce)
{
    // With speed 0 the window sits at its start point and keeps running, so it posts no end event;
    // the only one comes from the window whose points are equal.
    Wnd* still = Show(User({10, 20}, {300, 300}, 0));
    Wnd* equal = Show(User({40, 40}, {40, 40}, 100));
    Frames(10, 100);
    EXPECT_AT(still, 10, 20);
    EXPECT_TRUE(still->IsAnimating());
    EXPECT_AT(equal, 40, 40);
    EXPECT_FALSE(equal->IsAnimating());
    ASSERT_EQ(host.Count(UE_ANIMATION_ENDED), 1u);
    EXPECT_EQ(host.posted.back().i0, equal->GetSerial());
}

TEST_F(WndAnimateTest, DelayHoldsTheStartPointAndAccelerationAddsSpeed)
{
    WndAnimation delayed = Record(WA_TO_TOP, 100, 1000);
    delayed.delay = 1000;
    Wnd* window = Show(delayed);
    // 9 x 111 = 999 ms, one short of the delay, so the window is still at its start, y 768. The
    // next 1 ms completes the delay and already moves it.
    Frames(9, 111);
    EXPECT_AT(window, 100, 768);
    Frames(1, 1);
    // speed 100 + 1000 x 0.001 = 101 units/s for 1 ms.
    EXPECT_NEAR(At(window).y, 768 - 0.101f, 1e-3);
}

TEST_F(WndAnimateTest, ImmediateJumpsToTheStoredEndPoint)
{
    WndAnimation jump = Record(WA_TO_RIGHT, 500);
    jump.immediate = true;
    jump.endPt = {7, 8};
    // No frame runs here: adding the window puts it on endPt and posts the end event, and the base
    // (100, 50) plays no part.
    Wnd* window = Show(jump);
    EXPECT_AT(window, 7, 8);
    EXPECT_FALSE(window->IsAnimating());
    EXPECT_EQ(host.Count(UE_ANIMATION_ENDED), 1u);
}

TEST_F(WndAnimateTest, RemovalWaitsForTheHideAnimationAndReAddingShowsFromThere)
{
    Wnd* window = Show(Record(WA_TO_LEFT, 1000));
    window->SetHideAnimation(Record(WA_TO_BEYOND_RIGHT, 1000));
    Frames(1, 2000);
    EXPECT_AT(window, 100, 50);

    // False means not removed yet: the window stays a child, marked as pending, while the hide
    // animation runs. 100 ms at 1000 units/s takes it from 100 to 200.
    EXPECT_FALSE(station.RemoveChild(window));
    EXPECT_EQ(window->GetParent(), &station);
    EXPECT_TRUE(window->IsPendingRemoval());
    Frames(1, 100);
    EXPECT_AT(window, 200, 50);

    // Back before the end: the show animation runs from where the window is.
    EXPECT_TRUE(station.AddChild(window));
    // Adding it again cancels the removal, and the show starts from 200 rather than from 1024.
    EXPECT_FALSE(window->IsPendingRemoval());
    EXPECT_AT(window, 200, 50);
    Frames(1, 50);
    EXPECT_AT(window, 150, 50);
    Frames(1, 1000);
    EXPECT_EQ(window->GetParent(), &station);

    EXPECT_FALSE(station.RemoveChild(window));
    Frames(1, 2000);
    EXPECT_EQ(window->GetParent(), nullptr);
    EXPECT_FALSE(window->IsPendingRemoval());
    delete window;
}

TEST_F(WndAnimateTest, APanelLeavesOnlyOnceEveryHideAnimationInsideItEnded)
{
    Wnd* panel = Show(WndAnimation());
    panel->SetHideAnimation(Record(WA_TO_BEYOND_RIGHT, 100000));
    Wnd* label = new Wnd;
    label->Create(CStr("label"), 0, {10, 10, 50, 20}, 0);
    label->SetHideAnimation(Record(WA_TO_BEYOND_BOTTOM, 100));
    panel->AddChild(label);

    // Removing the panel also starts the label's hide animation. In the first 100 ms the panel can
    // cover 10000 units and ends, while the label gets only 10 and holds the panel in the station
    // until it has finished too.
    EXPECT_FALSE(station.RemoveChild(panel));
    EXPECT_TRUE(panel->IsAnimating() && label->IsAnimating());
    Frames(1, 100);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_TRUE(label->IsAnimating());
    EXPECT_EQ(panel->GetParent(), &station);
    Frames(1, 2000);
    EXPECT_FALSE(label->IsAnimating());
    EXPECT_EQ(panel->GetParent(), nullptr);
    delete panel;
}

TEST_F(WndAnimateTest, ResetPutsEveryWindowBackAtItsBase)
{
    Wnd* first = Show(Record(WA_TO_BOTTOM, 100));
    Wnd* second = Show(Record(WA_TO_LEFTTOP, 100));
    Frames(1, 100);
    // The reset arrives while both animations are under way: the 100 ms frame gave them just 10
    // units of travel.
    host.PostEvent(UE_RESET_LAYOUT, 0, 0, 0, 0, CStr(), tkx::AIParam());
    host.Dispatch();
    EXPECT_AT(first, 100, 50);
    EXPECT_AT(second, 100, 50);
    EXPECT_FALSE(first->IsAnimating() || second->IsAnimating());
    // Sent at once, not posted.
    EXPECT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.Count(UE_ANIMATION_ENDED), 0u);
}

TEST_F(WndAnimateTest, MoveAndStopSoundsPlayThroughTheInterfaceSounds)
{
    WndAnimation record = Record(WA_TO_RIGHT, 1000);
    record.soundMoveEnabled = true;
    record.soundStopEnabled = true;
    record.soundStopName = CStr("clunk");
    Wnd* window = Show(record);
    // The move sound has no name set, so a default name is used. It starts with the animation and
    // is stopped at the end, when the named stop sound plays.
    EXPECT_EQ(sounds.played, std::vector<std::string> {"CONTROL_SOUND_ANIMATION_MOVE_DEFAULT own"});
    Frames(1, 2000);
    // The extra parentheses keep the comma in the list from splitting the macro's arguments.
    EXPECT_EQ(sounds.played, (std::vector<std::string> {"CONTROL_SOUND_ANIMATION_MOVE_DEFAULT own", "clunk once"}));
    EXPECT_EQ(sounds.stopped, std::vector<int> {1});
    EXPECT_AT(window, 100, 50);
}

TEST_F(WndAnimateTest, DisabledAnimationsAndDetachedWindowsDoNotPlay)
{
    station.EnableAnimations(false);
    Wnd* window = Show(Record(WA_TO_LEFT, 500));
    EXPECT_AT(window, 100, 50);
    EXPECT_FALSE(window->IsAnimating());

    Wnd loose;
    loose.Create(CStr("loose"), 0, {5, 5, 10, 10}, 0);
    // Without a parent the start is refused and the running record stays without a type.
    EXPECT_FALSE(loose.StartAnimation(Record(WA_TO_LEFT, 500), false));
    EXPECT_FALSE(loose.GetRunningAnimation()->HasType());
}

}  // namespace
