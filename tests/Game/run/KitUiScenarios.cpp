// The interface manager in the running game, driven through the interface kit: a modal window
// answered by a click inside its own loop, a message box over it, and the interface toggle kept
// in a saved game. The windows are the kit's fixtures (tests/data/ui/registry), copied into the
// game folder and listed by pathToUiWindows.
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/view32_loadsave.h"
#include "GameRun.h"
#include "support/game/ScriptedMsgBox.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <filesystem>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

constexpr int kQuestion = IW_WND_REQUEST_DIFFICULTY_LEVEL;
constexpr int kPanel = IW_WND_MUSIC_PLAYER;
constexpr const char* kSave = R"(profiles\tester\saves\t1\maps)";

// The demo level with the kit's windows.
Launch KitLaunch()
{
    return {.variables = {{"pathToUiWindows", R"(data\if\kit\kit_windows.xml)"}},
            .prepare = [](const fs::path& folder) {
                fs::create_directories(folder / "data/if/kit");
                for (const char* name : {"kit_windows.xml", "kit_modal.xml", "kit_panel.xml"})
                    fs::copy_file(Options().source / "tests/data/ui/registry" / name, folder / "data/if/kit" / name,
                                  fs::copy_options::overwrite_existing);
                // The file server knows the folders of the copy as they were made.
                tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
                files->Reset(R"(data\datasources.txt)");
                files->SetRoot(folder.c_str());
            }};
}

// Ctrl+U, the interface toggle of play.
void ToggleInterface(UiSteps& steps)
{
    steps.KeyDown(SDL_SCANCODE_LCTRL, KMOD_LCTRL).Key(SDL_SCANCODE_U, KMOD_LCTRL).KeyUp(SDL_SCANCODE_LCTRL);
}

}  // namespace

// The front end starts the interface and loads nothing for the main-menu level: the first level's
// resources and the script globals wait for a level of play.
TEST_F(GameRun, UiFrontEndStartsTheInterfaceOnTheMainMenuLevel)
{
    StartFrontEnd({});
    EXPECT_TRUE(LoggedInOrder({"Interface: is initializing...", "Interface: is inited successfully",
                               "BrakkUiManager: was inited successfully", "Interface: is loaded successfully"}));
    EXPECT_EQ(CountInLog("Interface: errors while register script globals"), 0);
    EXPECT_EQ(CountInLog(R"(-- Loading Level: data\maps\MainMenu.ssl --)"), 1);
}

TEST_F(GameRun, UiKitModalAnswered)
{
    StartTesterOnWithUi("demo", KitLaunch());
    EXPECT_TRUE(LoggedInOrder({"Interface: is initializing...", "Interface: loading resource infos ...",
                               "Interface: is inited successfully", "BrakkUiManager: was inited successfully",
                               "Interface: is loaded successfully"}));
    IUiManager* ui = game().GetUiManager();
    ASSERT_NE(ui, nullptr);
    const test::ScriptedMsgBox::Registered box(ModalWnd::kAnswerOk);
    int first = 0, second = 0, boxAnswer = 0;
    UiSteps steps;
    steps.Do("show the question", [&] { ui->ShowWindow(kQuestion, true, false, false, true, &first); })
        .WaitOpen(kQuestion, 20)
        .Check("the question is the top modal", [&] { return TopModalId() == kQuestion; })
        .Frames(3)
        .Click({kQuestion, "no"})
        .WaitClosed(kQuestion, 20)
        .Check("answered no", [&] { return first == ModalWnd::kAnswerNo; })
        .Do("show it again", [&] { ui->ShowWindow(kQuestion, true, false, false, true, &second); })
        .WaitOpen(kQuestion, 20)
        .Do("ask with a message box over it", [&] { boxAnswer = ui->ShowMsgBox("Kit", "Over the question", 1, true); })
        .WaitUntil("the box answered", [&] { return boxAnswer == ModalWnd::kAnswerOk; }, 20)
        .Check("one box was shown", [&] { return test::ScriptedMsgBox::shown == 1; })
        .Click({kQuestion, "yes"})
        .WaitClosed(kQuestion, 20)
        .Frames(5);
    RunUi(steps, 200);
    EXPECT_EQ(second, ModalWnd::kAnswerOk);
    EXPECT_FALSE(ui->IsModalShown());
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_FALSE(game().IsPaused()) << "the game goes on once the question is answered";
}

TEST_F(GameRun, UiInterfaceToggleIsSaved)
{
    Launch launch = KitLaunch();
    // The clock stands: the rain of the pictures is the same on every run.
    launch.variables.push_back(kStoppedClock);
    StartTesterOnWithUi("demo", launch);
    StepFramesInTime(kChaseFrames);
    IUiManager* ui = game().GetUiManager();
    ASSERT_NE(ui, nullptr);
    UiSteps steps;
    steps.WaitOpen(kPanel, 20).Frames(kShotFrames);
    ToggleInterface(steps);
    steps.WaitClosed(kPanel, 20)
        .Check("hidden by the player", [&] { return ui->IsInterfaceHiddenByUser(); })
        .Frames(5)
        .Shot("hidden")
        .Do("save the game", [&] { EXPECT_TRUE(SaveGame(kSave, game(), true)); })
        .Impulse(IM_UI_TOGGLE_INTERFACE)
        .WaitOpen(kPanel, 20)
        .Check("shown by the player", [&] { return !ui->IsInterfaceHiddenByUser(); })
        .Frames(5)
        .Shot("shown")
        .Do("load the game", [&] { EXPECT_TRUE(LoadGame(game(), kSave)); })
        .Frames(5)
        .Check("hidden again by the saved game", [&] { return ui->IsInterfaceHidden() && !IsOpen(kPanel); });
    RunUi(steps, 300);
    const std::string saved = ReadText(Folder() / "profiles/tester/saves/t1/maps/currentmap.xml");
    EXPECT_NE(saved.find("<GUI\n\t\tisHidden=\"1\""), std::string::npos) << saved.substr(0, 600);
}

}  // namespace gamerun
