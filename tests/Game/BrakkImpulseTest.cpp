// The game's key bindings as the application makes them, fed key presses that reach the root
// window or a focused window, with the recording interface manager taking them first.
#include "Game/GameNames.h"
#include "Game/UiManager/BrakkImpulse.h"
#include "Engine/ui/WndStation.h"
#include "GameFixture.h"
#include "platform/input/KeyCodes.h"

#include <algorithm>

namespace brakkimpulsetest {

class BrakkImpulseTest : public gametest::GameTest {
protected:
    BrakkImpulseTest()
    {
        EXPECT_TRUE(game.InitImpulses());
        impulses = dynamic_cast<BrakkImpulse*>(game.GetImpulses());
        EXPECT_NE(impulses, nullptr);
        EXPECT_TRUE(StartMedia());
        // The start-up's control mode picks the table.
        impulses->BindKey1("CS_INITIALIZATION", "KEY_P", "IM_PAUSE");
        impulses->BindKey1("CS_INITIALIZATION", "KEY_Q", "IM_EXIT_APP");
        game.FlushEvents();
    }

    // The message boxes the interface manager was asked for since the last take.
    int Questions() const
    {
        const std::vector<std::string>& calls = ui->calls;
        return int(std::count_if(calls.begin(), calls.end(),
                                 [](const std::string& call) { return call.rfind("ShowMsgBox ", 0) == 0; }));
    }

    // Presses and releases the key with the window as the context of the input.
    void Tap(int key, Wnd* context)
    {
        impulses->OnKey(key, true, false, 0, 0, 0, 0, context);
        impulses->OnKey(key, false, false, 0, 0, 0, 0, context);
    }
    Wnd* Root() const { return game.GetRootWindow(); }
    bool StateOf(int impulse) const
    {
        const auto found = impulses->GetImpulseStates().find(impulse);
        return found != impulses->GetImpulseStates().end() && found->second;
    }

    BrakkImpulse* impulses = nullptr;
};

TEST_F(BrakkImpulseTest, NamesAreTheGameTablesCaseAndRangeIncluded)
{
    EXPECT_EQ(impulses->ImpulseFromName(CStr("IM_PAUSE")), IM_PAUSE);
    EXPECT_EQ(impulses->ImpulseFromName(CStr("im_pause")), -1);
    EXPECT_EQ(impulses->ImpulseFromName(CStr()), -1);
    EXPECT_EQ(impulses->ModeFromName(CStr("CS_MAINMENU")), CS_MAINMENU);
    EXPECT_EQ(impulses->ModeFromName(CStr("")), -1);
    EXPECT_STREQ(impulses->ImpulseName(IM_EXIT_APP).c_str(), "IM_EXIT_APP");
    EXPECT_STREQ(impulses->ImpulseName(77).c_str(), "");
    EXPECT_STREQ(impulses->ModeName(CS_NET_GAME_OVER).c_str(), "CS_NET_GAME_OVER");
    EXPECT_STREQ(impulses->ModeName(-1).c_str(), "");
    EXPECT_EQ(impulses->OnImpulse(tkx::ImpulseRecord(77, true, 0, 0, 0, 0, 0), Root()), 0);
    EXPECT_EQ(ui->impulses, 0) << "an impulse outside the table reaches nothing";
}

// A modal window takes every impulse: none reaches a handler, and each one's state is cleared at
// once, so that it counts as released.
TEST_F(BrakkImpulseTest, AModalInterfaceTakesEveryImpulseAndClearsItsState)
{
    ui->modalShown = true;
    impulses->OnKey(tkx::KEY_P, true, false, 0, 0, 0, 0, Root());
    EXPECT_FALSE(StateOf(IM_PAUSE));
    Tap(tkx::KEY_Q, Root());
    EXPECT_EQ(Questions(), 0);
    EXPECT_EQ(ui->impulses, 2) << "the presses; the releases changed nothing";

    ui->modalShown = false;
    impulses->OnKey(tkx::KEY_P, false, false, 0, 0, 0, 0, Root());
    impulses->OnKey(tkx::KEY_P, true, false, 0, 0, 0, 0, Root());
    EXPECT_TRUE(StateOf(IM_PAUSE));
}

TEST_F(BrakkImpulseTest, AFocusedWindowKeepsTheHandlersOut)
{
    char focused = 0;
    Wnd* window = reinterpret_cast<Wnd*>(&focused);
    const tkx::ImpulseRecord quit(IM_EXIT_APP, true, 0, 0, 0, 0, 0);
    EXPECT_EQ(impulses->OnImpulse(quit, window), 0);
    EXPECT_EQ(Questions(), 0);
    EXPECT_EQ(impulses->OnImpulse(tkx::ImpulseRecord(IM_PAUSE, true, 0, 0, 0, 0, 0), Root()), 1)
        << "an impulse without a handler is taken";
}

// The game logic is paused while the question is asked; a yes unpauses it and quits, anything
// else leaves the pause as it was.
TEST_F(BrakkImpulseTest, TheQuitQuestionQuitsOnYesAndElseKeepsThePause)
{
    test::ProfileGameLogic logic;
    const struct {
        int answer;
        bool pausedBefore;
        bool pausedAfter;
        int quits;
    } cases[] = {{1, false, false, 1}, {1, true, false, 1}, {2, false, false, 0}, {2, true, true, 0}, {3, true, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        logic.logic->SetPaused(c.pausedBefore);
        ui->msgBoxAnswer = c.answer;
        bool pausedWhileAsked = false;
        ui->onQuestion = [&] { pausedWhileAsked = ai::g_GameLogic->IsPaused(); };
        ui->Take();
        Tap(tkx::KEY_Q, Root());
        EXPECT_EQ(Questions(), 1) << "asked in the interface manager's box";
        EXPECT_TRUE(pausedWhileAsked);
        EXPECT_EQ(logic.logic->IsPaused(), c.pausedAfter);
        EXPECT_EQ(game.QueuedEventCount(), c.quits);
        game.FlushEvents();
    }
}

TEST_F(BrakkImpulseTest, TheProfilePathIsTheCurrentProfilesFolder)
{
    EXPECT_STREQ(impulses->GetProfilePath().c_str(), "");
    test::ProfileGameLogic logic;
    EXPECT_STREQ(impulses->GetProfilePath().c_str(), "");
    logic.SelectNewProfile("tester");
    EXPECT_STREQ(impulses->GetProfilePath().c_str(), R"(data\profiles\tester)");
}

}  // namespace brakkimpulsetest
