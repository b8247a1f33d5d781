/*
 * Drives the impulse object through OnKey, without events, and checks how binding tables, held
 * keys and impulse states act on each other. A press or release is looked up in the table of the
 * host's current mode, may switch impulses on or off, and reaches OnImpulse of the double as a
 * record. TakeSwitches turns those records into texts such as IM_FWD+ and empties the list, so a
 * check sees just the switches since the one before. Other tests query or reset the states
 * directly, or compare the changes posted to the host.
 */
#include "Engine/impulses/GameImpulse.h"

#include "Core/Kernel.h"
#include "Engine/ApplicationEvent.h"
#include "platform/input/KeyCodes.h"
#include "support/LogCapture.h"
#include "tests/Engine/impulses/ImpulseTestDoubles.h"

#include <gtest/gtest.h>

namespace {

using Switches = std::vector<std::string>;

using test::kBk;
using test::kFwd;
using test::kLeft;
using test::kMouseMove;

class GameImpulseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_impulses.SetHost(&m_host);
        ASSERT_EQ(m_impulses.Init(), 1);
        // Drops whatever was posted during Init, so that tests compare only the posts of their own
        // calls.
        m_host.m_posted.clear();
    }

    // The third argument is false, so the key stays down until Release; the motion test passes
    // true and gets on and off from a single call.
    int Press(int key) { return m_impulses.OnKey(key, true, false, 0, 0, 0, 0, test::ImpulseHostDouble::Root()); }
    int Release(int key) { return m_impulses.OnKey(key, false, false, 0, 0, 0, 0, test::ImpulseHostDouble::Root()); }

    test::ImpulseHostDouble m_host;
    test::TestImpulse m_impulses;
};

TEST_F(GameImpulseTest, InitPublishesTheGlobalObjectOnceAndDoneWithdrawsIt)
{
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject("IMPULSES"), &m_impulses);
    test::LogCapture log;
    EXPECT_EQ(m_impulses.Init(), 0);
    // Done unbinds everything on its way, which is why the unbind message is expected before the
    // one that says it is done.
    EXPECT_EQ(m_impulses.Done(), 1);
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject("IMPULSES"), nullptr);
    // From here on the object must refuse work without crashing: binds give 0, a name lookup -1, a
    // state reads off and a press is not handled. Only two messages are expected for these five
    // calls.
    EXPECT_EQ(m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_FWD"), 0);
    EXPECT_EQ(m_impulses.BindKey3("CS_VEHICLE", "KEY_W", "", "", "IM_FWD"), 0);
    EXPECT_EQ(m_impulses.KeyCodeFromName("KEY_W"), -1);
    EXPECT_FALSE(m_impulses.IsImpulseOn(kFwd));
    EXPECT_EQ(Press(tkx::KEY_W), 0);
    EXPECT_EQ(log.texts(), (Switches {"Key bindings: fail to init because already is inited",
                                      "Key bindings: unbind all is done", "Key bindings: is done",
                                      "Key bindings: error bind key cause impulses were not inited",
                                      "Key bindings: error unbind key cause impulses were not inited"}));
}

TEST_F(GameImpulseTest, FailedBindsLogTheirReasonAndCreateNothing)
{
    test::LogCapture log;
    EXPECT_EQ(m_impulses.BindKey1("CS_NOWHERE", "KEY_W", "IM_FWD"), 0);
    EXPECT_EQ(m_impulses.BindKey1("CS_VEHICLE", "KEY_NOTHING", "IM_FWD"), 0);
    EXPECT_EQ(m_impulses.BindKey1("CS_VEHICLE", "key_w", "IM_FWD"), 0);
    EXPECT_EQ(m_impulses.UnbindKey2("CS_VEHICLE", "KEY_W", "KEY_A", "IM_NOTHING"), 0);
    // The text says UnbindKey for a failed bind as well. The key message joins three names with
    // blanks, so one name and two empty ones end in two blanks.
    EXPECT_EQ(log.texts(), (Switches {"UnbindKey failed because invalid game mode was specified: CS_NOWHERE",
                                      "UnbindKey failed because not any valid keys were specified: KEY_NOTHING  ",
                                      "UnbindKey failed because not any valid keys were specified: key_w  ",
                                      "UnbindKey failed because invalid impulse was specified: IM_NOTHING"}));
    // A refused call must leave no trace: the names are checked before a table or state is created
    // or a change is posted.
    EXPECT_TRUE(m_impulses.GetTables().empty());
    EXPECT_TRUE(m_impulses.GetImpulseStates().empty());
    EXPECT_TRUE(m_host.m_posted.empty());
}

TEST_F(GameImpulseTest, KeyNamesAreExact)
{
    EXPECT_EQ(m_impulses.KeyCodeFromName("KEY_W"), tkx::KEY_W);
    EXPECT_EQ(m_impulses.KeyCodeFromName("key_w"), -1);
    EXPECT_EQ(m_impulses.KeyCodeFromName(""), -1);
    EXPECT_EQ(m_impulses.KeyCodeFromName("JOY_X_AXIS_+"), tkx::JOY_X_AXIS_PLUS);
    EXPECT_STREQ(m_impulses.KeyName(tkx::KEY_SHIFT).c_str(), "KEY_SHIFT");
    // A code without a name gives an empty string, and so does a negative one.
    EXPECT_STREQ(m_impulses.KeyName(275).c_str(), "");
    EXPECT_STREQ(m_impulses.KeyName(-1).c_str(), "");
}

TEST_F(GameImpulseTest, BindingsPostTheirChangeAndUnbindAllClearsEverything)
{
    // The same key given twice counts once; the query below finds the single key KEY_W.
    EXPECT_EQ(m_impulses.BindKey2("CS_VEHICLE", "KEY_W", "KEY_W", "IM_BK"), 1);
    // Taking away a binding that was not there still succeeds: it creates the table of mode 1 and
    // the state of IM_LEFT and posts the change. That is why two tables and two states are
    // expected below.
    EXPECT_EQ(m_impulses.UnbindKey1("CS_CINEMATIC", "KEY_S", "IM_LEFT"), 1);
    EXPECT_EQ(m_host.m_posted, (std::vector<std::pair<int, int>> {{tkx::AE_KEY_BINDINGS_CHANGED, kBk},
                                                                  {tkx::AE_KEY_BINDINGS_CHANGED, kLeft}}));
    tkx::Vector<tkx::Vector<int>> bindings;
    m_impulses.GetBindings(bindings, kBk, 0);
    EXPECT_EQ(bindings, (tkx::Vector<tkx::Vector<int>> {{tkx::KEY_W}}));
    EXPECT_EQ(m_impulses.GetTables().size(), 2u);
    EXPECT_EQ(m_impulses.GetImpulseStates().size(), 2u);

    // Puts a key into the held set, so that finding the set empty after UnbindAll means something.
    ASSERT_EQ(Press(tkx::KEY_W), 1);
    m_host.m_posted.clear();
    m_impulses.UnbindAll();
    EXPECT_TRUE(m_impulses.GetTables().empty());
    EXPECT_TRUE(m_impulses.GetImpulseStates().empty());
    EXPECT_TRUE(m_impulses.GetHeldKeys().empty());
    // UnbindAll posts one change with -1 in place of an impulse id, not one post for each impulse.
    EXPECT_EQ(m_host.m_posted, (std::vector<std::pair<int, int>> {{tkx::AE_KEY_BINDINGS_CHANGED, -1}}));
}

TEST_F(GameImpulseTest, BindingsAnswerConflictQueries)
{
    // KEY_W is used both alone and with KEY_SHIFT; the queries must keep the two combinations
    // apart.
    m_impulses.BindKey2("CS_VEHICLE", "KEY_W", "KEY_SHIFT", "IM_FWD");
    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_BK");
    m_impulses.BindKey1("CS_VEHICLE", "KEY_UPARROW", "IM_BK");
    m_impulses.BindKeysToScript("KEY_F5", "x = 1");
    tkx::Vector<tkx::Vector<int>> bindings;
    m_impulses.GetBindings(bindings, kBk, 0);
    EXPECT_EQ(bindings, (tkx::Vector<tkx::Vector<int>> {{tkx::KEY_W}, {tkx::KEY_UPARROW}}));
    m_impulses.GetBindings(bindings, kFwd, 0);
    EXPECT_EQ(bindings, (tkx::Vector<tkx::Vector<int>> {{tkx::KEY_W, tkx::KEY_SHIFT}}));
    // Mode 1 has no table. The vector still holds the result of the query before, so GetBindings
    // has to empty it.
    m_impulses.GetBindings(bindings, kFwd, 1);
    EXPECT_TRUE(bindings.empty());
    // Order and repeats do not matter: Shift, W, W matches the binding made as W, Shift.
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_SHIFT, tkx::KEY_W, tkx::KEY_W}, 0), kFwd);
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_F5}, 0), tkx::kScriptImpulse);
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_A}, 0), -1);
    // KEY_W is bound in mode 0 only, so asking in mode 2 finds nothing.
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_W}, 2), -1);
}

// Such a binding is accepted, but a press of either side is matched under the common code,
// KEY_CONTROL or KEY_SHIFT, so a binding to one side has nothing to match.
TEST_F(GameImpulseTest, SideModifierBindingsNeverFire)
{
    EXPECT_EQ(m_impulses.BindKey1("CS_VEHICLE", "KEY_LCONTROL", "IM_FWD"), 1);
    EXPECT_EQ(m_impulses.BindKey1("CS_VEHICLE", "KEY_RSHIFT", "IM_BK"), 1);
    Press(tkx::KEY_LCONTROL);
    Press(tkx::KEY_RSHIFT);
    Release(tkx::KEY_RSHIFT);
    Release(tkx::KEY_LCONTROL);
    EXPECT_TRUE(m_impulses.TakeSwitches().empty());
}

TEST_F(GameImpulseTest, ModifierCombinationSwitchesTheModifierImpulseAround)
{
    m_impulses.BindKey1("CS_VEHICLE", "KEY_CONTROL", "IM_FWD");
    m_impulses.BindKey2("CS_VEHICLE", "KEY_CONTROL", "KEY_W", "IM_BK");
    Press(tkx::KEY_RCONTROL);
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_FWD+"}));
    // The longer combination takes over from the shorter one it contains, and the old impulse goes
    // off before the new one comes on.
    Press(tkx::KEY_W);
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_FWD-", "IM_BK+"}));
    // Control is still down, so its own impulse comes back without a new press.
    Release(tkx::KEY_W);
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_BK-", "IM_FWD+"}));
    Release(tkx::KEY_RCONTROL);
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_FWD-"}));
    EXPECT_TRUE(m_impulses.GetHeldKeys().empty());
}

TEST_F(GameImpulseTest, SecondSideOfAModifierAndAutoRepeatSwitchNothing)
{
    m_impulses.BindKey1("CS_VEHICLE", "KEY_SHIFT", "IM_FWD");
    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_BK");
    EXPECT_EQ(Press(tkx::KEY_LSHIFT), 1);
    EXPECT_EQ(Press(tkx::KEY_RSHIFT), 1);
    EXPECT_EQ(Press(tkx::KEY_LSHIFT), 1);
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_FWD+"}));
    // The right Shift is still down, so the common KEY_SHIFT counts as held and the impulse stays
    // on until the last side is let go.
    Release(tkx::KEY_LSHIFT);
    EXPECT_TRUE(m_impulses.TakeSwitches().empty());
    Release(tkx::KEY_RSHIFT);
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_FWD-"}));

    // Three presses without a release stand for auto-repeat and switch on once; the second release
    // finds the key already up and switches nothing.
    Press(tkx::KEY_W);
    Press(tkx::KEY_W);
    Press(tkx::KEY_W);
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_BK+"}));
    Release(tkx::KEY_W);
    Release(tkx::KEY_W);
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_BK-"}));
}

TEST_F(GameImpulseTest, MotionSwitchesOnAndOffInOneCall)
{
    m_impulses.BindKey1("CS_VEHICLE", "KEY_MOUSE_MOVE", "IM_GAME_MS_MOVE");
    EXPECT_EQ(m_impulses.OnKey(tkx::KEY_MOUSE_MOVE, true, true, 100, 200, -3, 4, test::ImpulseHostDouble::Window()),
              1);
    ASSERT_EQ(m_impulses.m_dispatched.size(), 2u);
    const tkx::ImpulseRecord& on = m_impulses.m_dispatched[0].m_record;
    EXPECT_TRUE(on.m_on);
    EXPECT_EQ(on.m_mode, 0);
    float x, y, dx, dy;
    on.GetMouseData(&x, &y, &dx, &dy);
    EXPECT_EQ((std::vector<float> {x, y, dx, dy}), (std::vector<float> {100, 200, -3, 4}));
    EXPECT_EQ(m_impulses.m_dispatched[0].m_context, test::ImpulseHostDouble::Window());
    EXPECT_FALSE(m_impulses.m_dispatched[1].m_record.m_on);
    // Unlike a key tapped by separate press and release calls, motion leaves nothing behind for a
    // later query to read.
    EXPECT_FALSE(m_impulses.IsImpulseOn(kMouseMove));
    EXPECT_TRUE(m_impulses.GetHeldKeys().empty());
}

TEST_F(GameImpulseTest, EventsNeedATableOfTheCurrentMode)
{
    EXPECT_EQ(Press(tkx::KEY_W), 0);
    // Unbinding creates an empty table, and that is enough for events to be handled: the calls
    // return 1 though no impulse is dispatched.
    m_impulses.UnbindKey1("CS_VEHICLE", "KEY_W", "IM_FWD");
    EXPECT_EQ(Press(tkx::KEY_W), 1);
    EXPECT_EQ(Release(tkx::KEY_W), 1);
    EXPECT_TRUE(m_impulses.m_dispatched.empty());
    m_impulses.BindKey1("CS_CINEMATIC", "KEY_A", "IM_LEFT");
    m_host.m_mode = 1;
    Press(tkx::KEY_A);
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_LEFT+"}));
    // The key went down in mode 1, but the release is looked up in the current mode, and -1 has no
    // table.
    m_host.m_mode = -1;
    EXPECT_EQ(Release(tkx::KEY_A), 0);
}

TEST_F(GameImpulseTest, UnboundImpulsesNeverDispatchAndReadOff)
{
    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_FWD");
    // A state exists only for an impulse that was named in a binding call; records for others are
    // dropped, whether processed or fired.
    EXPECT_EQ(m_impulses.ProcessImpulse(tkx::ImpulseRecord(kLeft, true, 0, 0, 0, 0, 0), nullptr), 0);
    m_impulses.FireImpulse(tkx::ImpulseRecord(kMouseMove, true, -1, 0, 0, 0, 0));
    EXPECT_FALSE(m_impulses.IsImpulseOn(kLeft));
    EXPECT_FALSE(m_impulses.IsImpulseOn(kMouseMove));
    EXPECT_FALSE(m_impulses.ConsumeImpulse(kMouseMove));
    EXPECT_TRUE(m_impulses.m_dispatched.empty());
}

TEST_F(GameImpulseTest, FiredImpulseReadsOnOnce)
{
    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_FWD");
    // The record says off, yet firing switches the impulse on. It reads on for one query, and the
    // queries send the switch off.
    m_impulses.FireImpulse(tkx::ImpulseRecord(kFwd, false, 0, 0, 0, 0, 0));
    EXPECT_TRUE(m_impulses.IsImpulseOn(kFwd));
    EXPECT_FALSE(m_impulses.IsImpulseOn(kFwd));
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_FWD+", "IM_FWD-"}));
}

TEST_F(GameImpulseTest, StateQueriesCarryTheRootUnlessAModalRuns)
{
    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_FWD");
    m_impulses.FireImpulse(tkx::ImpulseRecord(kFwd, true, -1, 0, 0, 0, 0));
    // Raised between the two dispatches: the switch on has already gone out with the root, while
    // the switch off made by ConsumeImpulse goes out with a null context.
    m_host.m_hasModal = true;
    EXPECT_TRUE(m_impulses.ConsumeImpulse(kFwd));
    ASSERT_EQ(m_impulses.m_dispatched.size(), 2u);
    EXPECT_EQ(m_impulses.m_dispatched[0].m_context, test::ImpulseHostDouble::Root());
    EXPECT_EQ(m_impulses.m_dispatched[1].m_context, nullptr);
    EXPECT_EQ(m_impulses.m_dispatched[1].m_record.m_mode, -1);
}

TEST_F(GameImpulseTest, ConsumeAndResetsSwitchOff)
{
    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_FWD");
    m_impulses.BindKey1("CS_VEHICLE", "KEY_S", "IM_BK");
    Press(tkx::KEY_W);
    // Consuming dispatches the switch off and the impulse then reads off, even though W is still
    // down.
    EXPECT_TRUE(m_impulses.ConsumeImpulse(kFwd));
    EXPECT_FALSE(m_impulses.IsImpulseOn(kFwd));
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_FWD+", "IM_FWD-"}));

    Press(tkx::KEY_S);
    // A reset is silent: the final check finds IM_BK+ with no IM_BK- after it.
    m_impulses.ResetImpulse(kBk);
    EXPECT_FALSE(m_impulses.IsImpulseOn(kBk));
    // With false the held keys survive, and W and S were not let go; with true they are forgotten
    // too.
    m_impulses.ResetAllImpulses(false);
    EXPECT_EQ(m_impulses.GetHeldKeys(), (tkx::KeySet {tkx::KEY_W, tkx::KEY_S}));
    m_impulses.ResetAllImpulses(true);
    EXPECT_TRUE(m_impulses.GetHeldKeys().empty());
    EXPECT_EQ(m_impulses.TakeSwitches(), (Switches {"IM_BK+"}));
}

// The game asks once a frame: a key pressed and let go between two frames reads on once, as a
// held key reads on at every query; a reset forgets the tap.
TEST_F(GameImpulseTest, AKeyTappedBetweenTwoQueriesReadsOnOnce)
{
    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_FWD");
    Press(tkx::KEY_W);
    Release(tkx::KEY_W);
    EXPECT_TRUE(m_impulses.IsImpulseOn(kFwd));
    EXPECT_FALSE(m_impulses.IsImpulseOn(kFwd));
    Press(tkx::KEY_W);
    Release(tkx::KEY_W);
    EXPECT_TRUE(m_impulses.ConsumeImpulse(kFwd));
    EXPECT_FALSE(m_impulses.ConsumeImpulse(kFwd));

    Press(tkx::KEY_W);
    EXPECT_TRUE(m_impulses.IsImpulseOn(kFwd));
    EXPECT_TRUE(m_impulses.IsImpulseOn(kFwd));
    // The press was already read while the key was down, so its release leaves no extra reading,
    // unlike the taps above.
    Release(tkx::KEY_W);
    EXPECT_FALSE(m_impulses.IsImpulseOn(kFwd));

    Press(tkx::KEY_W);
    Release(tkx::KEY_W);
    m_impulses.ResetImpulse(kFwd);
    EXPECT_FALSE(m_impulses.IsImpulseOn(kFwd));
    Press(tkx::KEY_W);
    Release(tkx::KEY_W);
    m_impulses.ResetAllImpulses(false);
    EXPECT_FALSE(m_impulses.IsImpulseOn(kFwd));
}

TEST_F(GameImpulseTest, ScriptBindingsGoToExistingTablesOnly)
{
    test::LogCapture log;
    // Succeeds with no table to write to, and creates none.
    EXPECT_EQ(m_impulses.BindKeysToScript("KEY_F5", "x = 1"), 1);
    EXPECT_TRUE(m_impulses.GetTables().empty());
    EXPECT_EQ(m_impulses.BindKeysToScript("(nothing, here)", "x = 1"), 0);
    // Brackets and the comma separate names as blanks do. Two names and one empty third leave a
    // single blank at the end.
    EXPECT_EQ(log.texts(), (Switches {"UnbindKey failed because not any valid keys were specified: nothing here "}));

    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_FWD");
    m_impulses.BindKey1("CS_MAINMENU", "KEY_W", "IM_FWD");
    m_host.m_posted.clear();
    // A semicolon and a tab separate the names here. The binding goes into the tables of both
    // modes bound above, 0 and 2, and posts no change to the host.
    EXPECT_EQ(m_impulses.BindKeysToScript("KEY_CONTROL;\tKEY_F5", "x = 1"), 1);
    EXPECT_TRUE(m_host.m_posted.empty());
    for (int mode : {0, 2})
        EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_CONTROL, tkx::KEY_F5}, mode), tkx::kScriptImpulse);
    EXPECT_EQ(m_impulses.GetImpulseStates().count(tkx::kScriptImpulse), 1u);
}

}  // namespace
