// The profile windows in the running game, driven as a player drives them: a first start asks
// for a name before the main menu, and the main menu's profile button opens the chooser, which
// creates, chooses and deletes profiles.
#include "Engine/ui/EditWnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/BrakkUiManager.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "GameRun.h"

#include <SDL.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace gamerun {

namespace {

// The main menu's profile label before the name, in the menu's profile colour.
constexpr const char* kPlayerLabel = "Player: @ffffd040";
// A point inside the first item of the profile list.
constexpr CVector2 kFirstProfileItem{40, 10};

std::string CurrentProfileName()
{
    const ai::Profile* profile = ai::GetCurrentProfile();
    return profile ? profile->GetName().c_str() : "";
}

}  // namespace

// A start without profiles: the name is asked first, with the proposed name selected so that
// typing replaces it; then the chooser refuses a name taken, makes a second profile, chooses the
// first by a double click and deletes the second after its question.
TEST_F(GameRun, UiFirstStart)
{
    Launch launch;
    launch.variables = {kStoppedClock, {"profile", ""}};
    launch.prepare = [](const fs::path& folder) { fs::remove_all(folder / "profiles"); };
    const auto profileFile = [this](const char* name) { return Folder() / "profiles" / name / "profile.xml"; };
    UiSteps start;
    start.WaitOpen(IW_WND_NEW_PROFILE, 200)
        .Check("the proposed name is offered whole",
               [&] {
                   auto* edit = dynamic_cast<EditWnd*>(UiControl({IW_WND_NEW_PROFILE, "editName"}));
                   return edit && std::string(edit->GetCaption().c_str()) == "Player" && edit->GetSelectAll();
               })
        .Check("no way out without a profile", [&] { return !IsEnabled({IW_WND_NEW_PROFILE, "btnCancel"}); })
        .Frames(kShotFrames)
        .Shot("new_profile")
        .Type("Pilot")
        .Key(SDL_SCANCODE_RETURN)
        .WaitClosed(IW_WND_NEW_PROFILE, 20)
        .Check("Pilot is on disk and current", [&] { return fs::exists(profileFile("Pilot")) && CurrentProfileName() == "Pilot"; });
    StartFrontEndWithUi(launch, start, 400);

    const int existsBox = BrakkUiManager::kFixedIdLimit, deleteBox = BrakkUiManager::kFixedIdLimit + 1;
    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .WaitUntil("the menu names Pilot", [&] { return Caption({IW_MAIN_MENU, "curProfile"}) == std::string(kPlayerLabel) + "Pilot"; }, 20)
        .Click({IW_MAIN_MENU, "profile"})
        .WaitOpen(IW_WND_CHANGE_PROFILE, 20)
        .Click({IW_WND_CHANGE_PROFILE, "btnNew"})
        .WaitOpen(IW_WND_NEW_PROFILE, 20)
        .Type("Pilot")
        .Key(SDL_SCANCODE_RETURN)
        .WaitUntil("the name is taken", [&] { return TopModalId() == existsBox; }, 20)
        .Check("its message", [&] { return Caption({existsBox, "wndMsg"}) == "A player of this name exists already."; })
        .Frames(kShotFrames)
        .Shot("exists")
        .Key(SDL_SCANCODE_RETURN)
        .WaitUntil("back in the dialog", [&] { return TopModalId() == IW_WND_NEW_PROFILE; }, 20)
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitUntil("cancelled into the chooser", [&] { return TopModalId() == IW_WND_CHANGE_PROFILE; }, 20)
        .Click({IW_WND_CHANGE_PROFILE, "btnNew"})
        .WaitOpen(IW_WND_NEW_PROFILE, 20)
        .Type("Second")
        .Key(SDL_SCANCODE_RETURN)
        .WaitUntil("both closed", [&] { return !IsOpen(IW_WND_NEW_PROFILE) && !IsOpen(IW_WND_CHANGE_PROFILE); }, 20)
        .Check("Second is current", [&] { return CurrentProfileName() == "Second" && fs::exists(profileFile("Second")); })
        .Click({IW_MAIN_MENU, "profile"})
        .WaitOpen(IW_WND_CHANGE_PROFILE, 20)
        .DoubleClickAt({IW_WND_CHANGE_PROFILE, "wndProfileList"}, kFirstProfileItem)
        .WaitClosed(IW_WND_CHANGE_PROFILE, 20)
        .Check("Pilot is current again", [&] { return CurrentProfileName() == "Pilot"; })
        .Click({IW_MAIN_MENU, "profile"})
        .WaitOpen(IW_WND_CHANGE_PROFILE, 20)
        .Key(SDL_SCANCODE_DOWN)
        .WaitUntil("Second selected", [&] { return Selection({IW_WND_CHANGE_PROFILE, "wndProfileList"}) == 1; }, 10)
        .Click({IW_WND_CHANGE_PROFILE, "btnDelete"})
        .WaitUntil("the delete question", [&] { return TopModalId() == deleteBox; }, 20)
        .Click({deleteBox, "button_0"})
        .WaitUntil("Second's folder is gone", [&] { return !fs::exists(Folder() / "profiles/Second"); }, 20)
        .WaitUntil("the list follows", [&] { return Caption({IW_WND_CHANGE_PROFILE, "lblCurProfileName"}) == "Current player: @ffffffffPilot"; }, 20)
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitClosed(IW_WND_CHANGE_PROFILE, 20);
    RunUi(steps, 600);
    Finish();
    EXPECT_NE(ReadText(Folder() / "data/config.cfg").find("profile=\"Pilot\""), std::string::npos);
}

}  // namespace gamerun
