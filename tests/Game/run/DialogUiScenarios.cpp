// The game's own dialogs and overlays in the running game: the message box that asks every
// question of the game, and the fading messages of play.
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiManager/BrakkUiManager.h"
#include "Game/uiWindows/CommonWindows/MsgBox.h"
#include "Game/uiWindows/MainWindows/FadingMsg.h"
#include "GameRun.h"

#include <SDL_scancode.h>

namespace gamerun {

namespace {

// The application event of an ordinary game message, and the kind of the sunrise.
constexpr int kOrdinaryGameMessage = 66563;
constexpr int kSunriseKind = 11;

// The alpha of the oldest message's text; -1 without one.
int OldestAlpha(FadingMsgList* list)
{
    if (!list || list->GetItems().empty())
        return -1;
    return int(list->GetItems().front()->GetTextColor() >> 24);
}

}  // namespace

// The quit question of the main menu, asked by Alt+X and by the exit button: "no" keeps the
// menu, Enter takes the default "yes" and the program ends. The boxes get the registry's free
// ids one after the other.
TEST_F(GameRun, UiQuitQuestion)
{
    Launch launch;
    launch.variables.push_back(kStoppedClock);
    StartFrontEnd(launch);
    const int first = NextUiWindowId();
    const int boxes[] = {first, first + 1, first + 2};
    const auto boxShown = [&](int box) {
        return [this, box] {
            WndStation* root = game().GetRootWindow();
            return TopModalId() == box && dynamic_cast<MsgBox*>(root->GetTopModal()) != nullptr;
        };
    };
    const auto menuAlone = [&] { return TopModalId() == -1 && IsOpen(IW_MAIN_MENU); };
    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .Impulse(IM_EXIT_APP)
        .WaitUntil("Alt+X asks", boxShown(boxes[0]), 20)
        .Check("the question", [&] { return Caption({boxes[0], "wndMsg"}) == "Quit the game?"; })
        .Click({boxes[0], "button_1"})
        .WaitUntil("no keeps the menu", menuAlone, 20)
        .Click({IW_MAIN_MENU, "exit"})
        .WaitUntil("the exit button asks", boxShown(boxes[1]), 20)
        .Check("yes and no",
               [&] { return Caption({boxes[1], "button_0"}) == "Yes" && Caption({boxes[1], "button_1"}) == "No"; })
        .Frames(kShotFrames)
        .Shot("box")
        .Click({boxes[1], "button_1"})
        .WaitUntil("no keeps the menu again", menuAlone, 20)
        .Click({IW_MAIN_MENU, "exit"})
        .WaitUntil("asked once more", boxShown(boxes[2]), 20)
        .Key(SDL_SCANCODE_RETURN);
    RunUi(steps, 400);
    EXPECT_LT(StepWhile([] { return true; }, 5), 5) << "yes ends the loop";
    Finish();
    EXPECT_TRUE(LoggedInOrder({"--- Done Media ---", "--- Done Media: Ok ---"}));
}

// Four ordinary messages from a script (the fourth pushes the oldest into its fade) and one
// important message; the clock stands for the first picture, then runs in steps of 40 ms until
// every message has faded. A game message then reaches the ordinary list only.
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
        .Picture("empty")
        .Do("a game message of sunrise", [&] { game().PostEvent(kOrdinaryGameMessage, kSunriseKind); })
        .WaitUntil("it reaches the ordinary list alone",
                   [&] { return ordinary->GetItems().size() == 1 && important->GetItems().empty(); }, 20)
        .Check("its text", [&] { return ordinary->GetItems().front()->GetCaption() == CStr("Sunrise"); });
    RunUi(steps, 600);
    EXPECT_EQ(CountInLog("BrakkUiManager::AddFadingMsg() error: FadingMsgList not found"), 0);
}

}  // namespace gamerun
