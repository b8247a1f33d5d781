// The game's own dialogs and overlays in the running game: the message box that asks every
// question of the game, and the fading messages of play.
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/uiWindows/MainWindows/FadingMsg.h"
#include "GameRun.h"

#include <SDL.h>

namespace gamerun {

namespace {

// The alpha of the oldest message's text; -1 without one.
int OldestAlpha(FadingMsgList* list)
{
    if (!list || list->GetItems().empty())
        return -1;
    return int(list->GetItems().front()->GetTextColor() >> 24);
}

}  // namespace

// Four ordinary messages from a script (the fourth pushes the oldest into its fade) and one
// important message; the clock stands for the first picture, then runs in steps of 40 ms.
TEST_F(GameRun, UiFadingMessages)
{
    Launch launch;
    launch.variables.push_back(kStoppedClock);
    StartTesterOnWithUi("demo", launch);
    StepFramesInTime(kChaseFrames);
    FadingMsgList* ordinary = nullptr;
    FadingMsgList* important = nullptr;
    UiSteps steps;
    steps.WaitOpen(IW_WND_FADING_MSG_LIST, 20)
        .WaitOpen(IW_WND_IMPORTANT_FADING_MSG_LIST, 20)
        .Do("find the lists",
            [&] {
                ordinary = dynamic_cast<FadingMsgList*>(UiWindow(IW_WND_FADING_MSG_LIST));
                important = dynamic_cast<FadingMsgList*>(UiWindow(IW_WND_IMPORTANT_FADING_MSG_LIST));
            })
        .Script("for i = 1, 4 do AddFadingMsgFormatted(\"Crates %1s\", \"4\") end "
                "AddImportantFadingMsgByStrIdFormatted(\"fm_perk_given\", \"perk_demo\")")
        .Check("four ordinary messages held, the oldest fading",
               [&] {
                   return ordinary && ordinary->GetItems().size() == 4 &&
                          ordinary->GetItems().front()->GetState() == FadingMsgItem::kFading;
               })
        .Check("formatted", [&] { return ordinary->GetItems().back()->GetCaption() == CStr("Crates 4"); })
        .Check("one important message", [&] { return important && important->GetItems().size() == 1; })
        .Frames(kShotFrames)
        .Shot("t0")
        .Console("/timer_timestepvalue 40")
        .WaitUntil("the second message half faded",
                   [&] { return ordinary->GetItems().size() == 3 && OldestAlpha(ordinary) <= 128; }, 200)
        .Picture("half")
        .Check("about half alpha", [&] { return OldestAlpha(ordinary) >= 100; })
        .WaitUntil("every message gone", [&] { return ordinary->GetItems().empty() && important->GetItems().empty(); },
                   100)
        .Console("/timer_timestepvalue 0")
        .Frames(3)
        .Picture("empty");
    RunUi(steps, 600);
    EXPECT_EQ(CountInLog("BrakkUiManager::AddFadingMsg() error: FadingMsgList not found"), 0);
}

}  // namespace gamerun
