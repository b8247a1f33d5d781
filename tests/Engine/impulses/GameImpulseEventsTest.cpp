/*
 * Feeds application events to a test impulse object and compares the impulse records that come out
 * with the expected ones. MakeEvent fills the event, Send passes it to OnEvent with the double's
 * window as context, and TestImpulse keeps the dispatched records in order. A binding has to come
 * first, because OnEvent answers 0 while the current mode has no table. The host double starts in
 * mode 0, which is CS_VEHICLE, the first entry of kGameModes, so the bindings here are made for
 * that mode.
 */
#include "Engine/ApplicationEvent.h"
#include "Engine/impulses/GameImpulse.h"
#include "platform/input/KeyCodes.h"
#include "tests/Engine/impulses/ImpulseTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct EventCase {
    const char* m_name;
    int m_type;
    // The meaning depends on the type: motion gives x, y, dx, dy, a mouse button puts its pressed
    // state in the third word, and a controller button puts it in the first.
    int16_t m_words[4];
    uint8_t m_scanCode;
    const char* m_key;  // bound to the impulse
    bool m_pressed;     // the first record's state
    int m_records;      // 2 when the event switches on and off at once
    int16_t m_expected[4];  // x, y, dx, dy of the first record
};

using test::kFwd;

// Some words hold values that must not come through: the wheel's 7 is expected as a dy of 0, and
// the 9s of the controller button as a position of 0, 0. The last case sends the right Control key
// to a binding of KEY_CONTROL.
const EventCase kCases[] = {
    {"key down", tkx::AE_KEY_DOWN, {'w', 0, 0, 0}, tkx::KEY_W, "KEY_W", true, 1, {0, 0, 0, 0}},
    {"mouse motion", tkx::AE_MOUSE_MOVE, {10, 20, 3, -4}, 0, "KEY_MOUSE_MOVE", true, 2, {10, 20, 3, -4}},
    {"right button", tkx::AE_RBUTTON, {30, 40, 1, 1}, 0, "KEY_RBUTTON", true, 1, {30, 40, 0, 0}},
    {"wheel", tkx::AE_MOUSE_WHEEL, {5, 6, -2, 7}, 0, "KEY_MWHEEL", true, 2, {5, 6, -2, 0}},
    {"controller button", tkx::AE_JOY_BUTTON_0 + 3, {1, 9, 9, 9}, 0, "JOY_BUTTON_3", true, 1, {0, 0, 0, 0}},
    {"motion over the interface", tkx::AE_MOUSE_MOVE_ON_UI, {7, 8, 1, 2}, 0, "KEY_MOUSE_MOVE_ON_UI", true, 2,
     {7, 8, 1, 2}},
    {"right Control", tkx::AE_KEY_DOWN, {5, 0, 0, 0}, tkx::KEY_RCONTROL, "KEY_CONTROL", true, 1, {0, 0, 0, 0}},
};

tkx::ApplicationEvent MakeEvent(int type, const int16_t (&words)[4], uint8_t scanCode)
{
    tkx::ApplicationEvent event;
    event.m_type = type;
    for (int i = 0; i < 4; ++i)
        event.m_payload.s[i] = words[i];
    // Written after the words so that the loop cannot overwrite it. Zero means the event has no
    // scan code, and the words then stay as given.
    if (scanCode)
        event.m_payload.b[3] = scanCode;
    return event;
}

class GameImpulseEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_impulses.SetHost(&m_host);
        m_impulses.Init();
    }

    int Send(int type, const int16_t (&words)[4], uint8_t scanCode = 0)
    {
        return m_impulses.OnEvent(MakeEvent(type, words, scanCode), test::ImpulseHostDouble::Window());
    }

    test::ImpulseHostDouble m_host;
    test::TestImpulse m_impulses;
};

TEST_F(GameImpulseEventsTest, EventsBecomeKeysWithTheirPositionAndMotion)
{
    for (const EventCase& item : kCases) {
        SCOPED_TRACE(item.m_name);
        // Drops the binding and state of the case before, since every case binds the same impulse.
        m_impulses.UnbindAll();
        ASSERT_EQ(m_impulses.BindKey1("CS_VEHICLE", item.m_key, "IM_FWD"), 1);
        m_impulses.m_dispatched.clear();
        EXPECT_EQ(Send(item.m_type, item.m_words, item.m_scanCode), 1);
        // An ASSERT, because the lines below index the first record and an empty list would be
        // read out of bounds.
        ASSERT_EQ(m_impulses.m_dispatched.size(), static_cast<size_t>(item.m_records));
        const tkx::ImpulseRecord& first = m_impulses.m_dispatched[0].m_record;
        EXPECT_EQ(first.m_impulse, kFwd);
        EXPECT_EQ(first.m_on, item.m_pressed);
        EXPECT_EQ(first.m_mode, 0);
        const int16_t got[4] = {first.m_x, first.m_y, first.m_dx, first.m_dy};
        EXPECT_TRUE(std::equal(got, got + 4, item.m_expected));
        EXPECT_EQ(m_impulses.m_dispatched[0].m_context, test::ImpulseHostDouble::Window());
        // Motion and wheel have no release event, so one call must give both records: the motion
        // 10, 20, 3, -4 arrives switched on and is followed by a record that is off.
        if (item.m_records == 2) {
            EXPECT_FALSE(m_impulses.m_dispatched[1].m_record.m_on);
        }
    }
    // The modifier state is the process's: let go of the Control key.
    Send(tkx::AE_KEY_UP, {5, 0, 0, 0}, tkx::KEY_RCONTROL);
    // The last case left IM_FWD bound, so its entry exists and must be back to false.
    EXPECT_FALSE(m_impulses.GetImpulseStates().at(kFwd));
}

// Each source tells a release in its own way: a key by a separate event type, a mouse button by a
// zero third word, a controller button by a zero first word.
TEST_F(GameImpulseEventsTest, ReleasesSwitchOff)
{
    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_FWD");
    m_impulses.BindKey1("CS_VEHICLE", "KEY_LBUTTON", "IM_BK");
    m_impulses.BindKey1("CS_VEHICLE", "JOY_BUTTON_9", "IM_LEFT");
    Send(tkx::AE_KEY_DOWN, {'w', 0, 0, 0}, tkx::KEY_W);
    Send(tkx::AE_KEY_UP, {'w', 0, 0, 0}, tkx::KEY_W);
    Send(tkx::AE_LBUTTON, {1, 2, 1, 0});
    Send(tkx::AE_LBUTTON, {3, 4, 0, 0});
    Send(tkx::AE_JOY_BUTTON_0 + 9, {1, 0, 0, 0});
    Send(tkx::AE_JOY_BUTTON_0 + 9, {0, 0, 0, 0});
    EXPECT_EQ(m_impulses.TakeSwitches(),
              (std::vector<std::string> {"IM_FWD+", "IM_FWD-", "IM_BK+", "IM_BK-", "IM_LEFT+", "IM_LEFT-"}));
}

TEST_F(GameImpulseEventsTest, OtherEventsAreHandledOnlyWithATable)
{
    EXPECT_EQ(Send(tkx::AE_KEY_DOWN, {'w', 0, 0, 0}, tkx::KEY_W), 0);
    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_FWD");
    // Events that are no input still count as handled once the mode has a table, but they dispatch
    // nothing.
    EXPECT_EQ(Send(tkx::AE_ACTIVATE, {1, 0, 0, 0}), 1);
    EXPECT_EQ(Send(tkx::AE_GAME_FIRST, {0, 0, 0, 0}), 1);
    EXPECT_TRUE(m_impulses.m_dispatched.empty());
    // Mode 3 has no table, so the press is refused and must not be remembered as held either.
    m_host.m_mode = 3;
    EXPECT_EQ(Send(tkx::AE_KEY_DOWN, {'w', 0, 0, 0}, tkx::KEY_W), 0);
    EXPECT_TRUE(m_impulses.GetHeldKeys().empty());
}

TEST_F(GameImpulseEventsTest, KeysLetGoInAModeWithoutATableAreNotHeldAfterwards)
{
    const struct {
        const char* name;
        uint8_t scanCode;
    } cases[] = {{"KEY_CONTROL", tkx::KEY_LCONTROL}, {"KEY_W", tkx::KEY_W}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_impulses.UnbindAll();
        m_impulses.BindKey1("CS_VEHICLE", c.name, "IM_FWD");
        m_impulses.TakeSwitches();
        m_host.m_mode = 0;
        Send(tkx::AE_KEY_DOWN, {0, 0, 0, 0}, c.scanCode);
        m_host.m_mode = 3;  // no table: the release reaches no binding
        EXPECT_EQ(Send(tkx::AE_KEY_UP, {0, 0, 0, 0}, c.scanCode), 0);
        EXPECT_TRUE(m_impulses.GetHeldKeys().empty());
        m_impulses.ResetAllImpulses(false);  // as the interface does when the focus moves
        m_host.m_mode = 0;
        Send(tkx::AE_KEY_DOWN, {0, 0, 0, 0}, c.scanCode);
        Send(tkx::AE_KEY_UP, {0, 0, 0, 0}, c.scanCode);
        // The first plus is the press in mode 0. Its release in mode 3 and the reset dispatch
        // nothing, so there is no minus between. The second plus shows that the new press was not
        // taken for auto-repeat of a key still held.
        EXPECT_EQ(m_impulses.TakeSwitches(), (std::vector<std::string> {"IM_FWD+", "IM_FWD+", "IM_FWD-"}));
        EXPECT_TRUE(m_impulses.GetHeldKeys().empty());
    }
}

}  // namespace
