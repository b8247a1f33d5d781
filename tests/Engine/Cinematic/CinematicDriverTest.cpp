// The cinematic's state word as the game's per-frame driver advances it: the driver here follows
// the game's table (fades, the cinema panel, the player's events, the next item) and records
// what it would do.
#include "CinematicDoubles.h"

#include <algorithm>

namespace cinematictest {
namespace {

// One state change: the state clock in milliseconds when it happened, the state entered, and how
// many seconds of the shot had elapsed.
struct Transition {
    int stateTime;
    int state;
    float elapsed;
};

class CinematicDriver {
public:
    CinematicDriver(Cinematic& cinematic, CameraParams& camera) : m_cinematic(cinematic), m_camera(camera) {}

    // The camera moves first, then the clock advances, and then the states are examined, so a
    // change sees this frame's time. Examination repeats while it returns true, which lets states
    // of zero duration pass within one frame.
    void Frame(float dt)
    {
        if (m_cinematic.IsStateActive())
            m_cinematic.Update(m_camera, dt);
        m_cinematic.AddStateTime(int(dt * 1000.0f));
        while (Examine()) {
        }
    }

    // The skip key.
    void Skip()
    {
        // The request is made just for a skippable item, but EndItem runs either way, so the
        // current shot ends while the queue is dropped only after a request.
        if (m_cinematic.IsSkippable())
            m_cinematic.SetSkipRequested(true);
        EndItem();
    }

    std::vector<std::string> events;
    std::vector<Transition> transitions;

private:
    // Leaves the clock's start alone; callers that want the new state timed from now call
    // RestartClock first.
    void Enter(int state)
    {
        m_cinematic.SetState(state);
        transitions.push_back({m_cinematic.GetStateTime(), state, m_cinematic.GetElapsed()});
    }

    void RestartClock() { m_cinematic.SetStateStart(m_cinematic.GetStateTime()); }

    void EndItem()
    {
        switch (m_cinematic.GetState()) {
        case Cinematic::CINE_STARTING:
            // Nothing is cut short yet. The request makes Examine treat both fades as used up once
            // they are reached, so the shot is passed over without playing.
            m_cinematic.SetEndRequested(true);
            break;
        case Cinematic::CINE_START_FADE: {
            const int elapsed = m_cinematic.GetStateTime() - m_cinematic.GetStateStart();
            // Backdates the fade-out so that it lasts as long as the fade-in has run. With a fade
            // of 1000 ms stopped after 250, the start becomes now - 750, which leaves 250 ms to
            // fade back.
            m_cinematic.SetStateStart(m_cinematic.GetStateTime() + elapsed - Duration(Cinematic::CINE_START_FADE));
            Enter(Cinematic::CINE_END_FADE);
            break;
        }
        case Cinematic::CINE_PLAYING:
            RestartClock();
            Enter(Cinematic::CINE_END_FADE);
            break;
        default:
            break;
        }
    }

    int Duration(int state) const { return int(m_cinematic.GetStateDuration(state) * 1000.0f); }

    // One step of the frame's examination; true when the new state is examined again.
    bool Examine()
    {
        const int state = m_cinematic.GetState();
        const int duration = Duration(state);
        int elapsed = m_cinematic.GetStateTime() - m_cinematic.GetStateStart();
        // Makes the duration checks below pass at once for a fade whose end was requested.
        if ((state == Cinematic::CINE_START_FADE || state == Cinematic::CINE_END_FADE) && m_cinematic.IsEndRequested())
            elapsed = duration;
        switch (state) {
        case Cinematic::CINE_STARTING:
            if (elapsed < duration)
                return false;
            events.push_back((m_cinematic.GetFlags() & CinematicItem::kNoCinemaPanel) ? "no panel" : "panel");
            if (m_cinematic.GetFlags() & CinematicItem::kFadeAtStart)
                events.push_back("fade in");
            events.push_back("GE_CINEMATIC_ENTER_FADE_IN");
            events.push_back("GE_START_CINEMATIC_FLY " + std::string(m_cinematic.GetItemName().c_str()));
            RestartClock();
            Enter(Cinematic::CINE_START_FADE);
            return true;
        case Cinematic::CINE_START_FADE:
            if (elapsed < duration)
                return false;
            if (m_cinematic.IsEndRequested()) {
                RestartClock();
                Enter(Cinematic::CINE_END_FADE);
                return true;
            }
            // The clock is not restarted, and returning false puts off the first GE_IN_CINEMATIC
            // to the next frame.
            Enter(Cinematic::CINE_PLAYING);
            return false;
        case Cinematic::CINE_PLAYING: {
            events.push_back("GE_IN_CINEMATIC");
            const float left = std::max(m_cinematic.IsPlaying() ? m_cinematic.GetTimeLeft() : 0.0f, 0.0f);
            // The fade-out starts when the time left has shrunk to its own length, so fade and
            // shot finish together. With a fade of 1 s and a shot of 7 s, that is at 6 s. An item
            // that waits when it stops stays here until it is skipped.
            if (m_cinematic.GetWaitWhenStop() || m_cinematic.GetStateDuration(Cinematic::CINE_END_FADE) < left)
                return false;
            EndItem();
            return true;
        }
        case Cinematic::CINE_END_FADE:
            if (elapsed < duration)
                return false;
            m_cinematic.Stop();
            if (m_cinematic.IsSkipRequested()) {
                events.push_back("GE_SKIP_CINEMATIC");
                // Starts queued items one after another until none is left, so that the ending
                // state below finds an empty queue and goes idle.
                while (m_cinematic.StartIfQueued()) {
                }
                m_cinematic.SetSkipRequested(false);
            } else if (!m_cinematic.HasQueuedItems()) {
                // Sent after the last shot only; between queued shots there is no end event.
                events.push_back("GE_END_CINEMATIC");
            }
            RestartClock();
            Enter(Cinematic::CINE_ENDING);
            return true;
        case Cinematic::CINE_ENDING:
            if (elapsed < duration)
                return false;
            // Both restart the state clock.
            transitions.push_back({m_cinematic.GetStateTime(),
                                   m_cinematic.HasQueuedItems() ? Cinematic::CINE_STARTING : Cinematic::CINE_IDLE, 0.0f});
            // The transition is recorded before this point because the old clock value is gone
            // afterwards.
            if (m_cinematic.HasQueuedItems())
                m_cinematic.Start();
            else
                m_cinematic.LoadDefaults();
            return false;
        default:
            return false;
        }
    }

    Cinematic& m_cinematic;
    CameraParams& m_camera;
};

class CinematicTimeline : public CinematicTest {
protected:
    // The base class is constructed first, so the cinematic and the camera exist when the driver
    // binds to them.
    CinematicTimeline() : driver(cinematic, camera)
    {
        const std::string path = folder.Write(
            "paths.xml", PathsFile({PathElement("intro", "3", {{"0 0 0"}, {"70 0 0"}}),
                                    PathElement("second", "3", {{"0 0 0"}, {"0 0 10"}})}));
        EXPECT_TRUE(cinematic.LoadFromFile(path.c_str()));
        cinematic.LoadDefaults();
    }

    // The flags and the path are chosen before Play, which queues the item with them for the given
    // number of seconds.
    void Queue(const char* name, int flags, float seconds)
    {
        cinematic.SetFlags(flags);
        ASSERT_TRUE(cinematic.SelectPath(name));
        cinematic.Play(seconds);
    }

    // Frames of 1/8 s (exact in floats) until idle, at most the given number.
    int RunUntilIdle(int maxFrames)
    {
        // The limit keeps a cinematic that does not finish from hanging the test; the count
        // returned then equals maxFrames and fails the comparison.
        int frames = 0;
        while (cinematic.GetState() != Cinematic::CINE_IDLE && frames < maxFrames) {
            driver.Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    static constexpr float kFrame = 0.125f;
    CinematicDriver driver;
};

void ExpectTransitions(const std::vector<Transition>& expected, const std::vector<Transition>& actual)
{
    // Stops this helper on a size mismatch, before the loop could index past the shorter list.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].stateTime, actual[i].stateTime) << i;
        EXPECT_EQ(expected[i].state, actual[i].state) << i;
        EXPECT_FLOAT_EQ(expected[i].elapsed, actual[i].elapsed) << i;
    }
}

TEST_F(CinematicTimeline, SevenSecondShotWithBothFades)
{
    Queue("intro", CinematicItem::kFadeAtStart | CinematicItem::kFadeAtEnd, 7.0f);
    ASSERT_TRUE(cinematic.Start());
    // 9000 ms in frames of 125 ms makes 72.
    EXPECT_EQ(72, RunUntilIdle(100));
    // One second of nothing, the fade-in while the camera starts, the shot, the fade-out from
    // 6 s of the shot on while the camera goes on to its end, one more second, idle.
    ExpectTransitions({{1000, Cinematic::CINE_START_FADE, 0.0f},
                       {2000, Cinematic::CINE_PLAYING, 1.0f},
                       {7000, Cinematic::CINE_END_FADE, 6.0f},
                       {8000, Cinematic::CINE_ENDING, 7.0f},
                       {9000, Cinematic::CINE_IDLE, 0.0f}},
                      driver.transitions);
    // 70 units in 7 s is 10 units a second. One frame before the end, at 6.875 s, x is 68.75,
    // within the 68.5 to 69.5 allowed.
    EXPECT_NEAR(69.0f, camera.WorldOrigin.x, 0.5f);
    const std::vector<std::string> start{"panel", "fade in", "GE_CINEMATIC_ENTER_FADE_IN", "GE_START_CINEMATIC_FLY intro"};
    ASSERT_GT(driver.events.size(), start.size());
    EXPECT_EQ(start, std::vector<std::string>(driver.events.begin(), driver.events.begin() + 4));
    EXPECT_EQ("GE_END_CINEMATIC", driver.events.back());
    // The playing state is examined from 2125 ms to 7000 ms, one event per frame: 5000 / 125 = 40.
    EXPECT_EQ(40, std::count(driver.events.begin(), driver.events.end(), "GE_IN_CINEMATIC"));
    EXPECT_FLOAT_EQ(1.0f, application.gameSpeed);
}

TEST_F(CinematicTimeline, WithoutFadesTheShotEndsInTheFrameItsTimeIsUsedUp)
{
    Queue("intro", CinematicItem::kNoCinemaPanel, 1.0f);
    ASSERT_TRUE(cinematic.Start());
    // The first frame passes through the start and the fade-in, both of zero length, into playing.
    // Eight more frames use up the second, and the ninth frame also runs through the end states to
    // idle.
    EXPECT_EQ(9, RunUntilIdle(100));
    ExpectTransitions({{125, Cinematic::CINE_START_FADE, 0.0f},
                       {125, Cinematic::CINE_PLAYING, 0.0f},
                       {1125, Cinematic::CINE_END_FADE, 1.0f},
                       {1125, Cinematic::CINE_ENDING, 1.0f},
                       {1125, Cinematic::CINE_IDLE, 0.0f}},
                      driver.transitions);
    EXPECT_EQ("no panel", driver.events.front());
}

TEST_F(CinematicTimeline, SkipFadesOutAndDropsTheQueuedShots)
{
    Queue("intro", 0, 5.0f);
    Queue("second", 0, 5.0f);
    ASSERT_TRUE(cinematic.Start());
    // Playing begins in the first of these frames, so the skip comes in mid-shot with two
    // transitions recorded.
    for (int frame = 0; frame < 8; ++frame)
        driver.Frame(kFrame);
    ASSERT_EQ(Cinematic::CINE_PLAYING, cinematic.GetState());
    // Acts between frames: the end fade is entered at once, without waiting for the next Frame.
    driver.Skip();
    ASSERT_EQ(3u, driver.transitions.size());
    EXPECT_EQ(Cinematic::CINE_END_FADE, driver.transitions[2].state);
    // The skip makes the end fade last the fade period, 8 frames.
    EXPECT_EQ(8, RunUntilIdle(100));
    EXPECT_FALSE(cinematic.HasQueuedItems());
    EXPECT_EQ("GE_SKIP_CINEMATIC", driver.events.back());
    EXPECT_EQ(driver.events.end(), std::find(driver.events.begin(), driver.events.end(), "GE_START_CINEMATIC_FLY second"));
}

}  // namespace
}  // namespace cinematictest
