// The profile windows and the save and load windows in the running game, driven as a player
// drives them: a first start asks for a name before the main menu, and the main menu's profile
// button opens the chooser, which creates, chooses and deletes profiles; during play the save
// window saves, sorts and deletes, and the main menu's load window loads a save.
#include "Engine/ui/EditWnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/BrakkUiManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/UiWindows_kq/LoadingScreen.h"
#include "Game/uiWindows/MiscWindows/SaveList.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "GameRun.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace gamerun {

namespace {

// The main menu's profile label before the name, in the menu's profile colour.
constexpr const char* kPlayerLabel = "Player: @ffffd040";
// A point inside the first item of the profile list.
constexpr CVector2 kFirstProfileItem{40, 10};

// The application events of the in-game menu's save item and of the escape menu's exit, and the
// one the save and load windows post as they leave the menu mode.
constexpr int kOpenSaveWindow = 65644, kLeaveForMainMenu = 65650, kLeaveMenuMode = 65689;
// A point inside the first entry of the save list.
constexpr CVector2 kFirstSaveEntry{60, 20};

std::string CurrentProfileName()
{
    const ai::Profile* profile = ai::GetCurrentProfile();
    return profile ? profile->GetName().c_str() : "";
}

// The save names of a save or load window's list, first to last.
std::vector<std::string> SaveNames(Wnd* window)
{
    std::vector<std::string> names;
    const auto* list = window ? dynamic_cast<const SaveList*>(window->FindChild("wndSaveList")) : nullptr;
    for (int i = 0; list && i < list->GetCount(); ++i)
        names.push_back(list->GetEntry(i)->GetSaveName().c_str());
    return names;
}

}  // namespace

// A start without profiles: the name is asked first, with the proposed name selected so that
// typing replaces it, and the new profile's difficulty after it; then the chooser refuses a name
// taken, makes a second profile, chooses the first by a double click and deletes the second after
// its question.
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
        .WaitUntil("the difficulty is asked", [&] { return TopModalId() == IW_WND_REQUEST_DIFFICULTY_LEVEL; }, 20)
        .Key(SDL_SCANCODE_RETURN)
        .WaitClosed(IW_WND_NEW_PROFILE, 20)
        .Check("Pilot is on disk and current", [&] { return fs::exists(profileFile("Pilot")) && CurrentProfileName() == "Pilot"; });
    StartFrontEndWithUi(launch, start, 400);

    const int existsBox = NextUiWindowId(), deleteBox = existsBox + 1;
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
        .WaitUntil("the difficulty is asked", [&] { return TopModalId() == IW_WND_REQUEST_DIFFICULTY_LEVEL; }, 20)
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

// During play the in-game menu's save item opens the save window with the level's name offered:
// a typed name saves into a new numbered folder. Reopened, the window lists the save after the
// new-save entry; the name sort button clicked twice sorts by name the other way round; a second
// save is deleted after its question. Back in the main menu, the load window lists the save in
// that order and a double click loads it: the vehicle stands where it was saved.
TEST_F(GameRun, UiSaveAndLoad)
{
    StartTesterOnWithUi("demo", {.variables = {kStoppedClock}});
    StepFramesInTime(kChaseFrames);
    const fs::path saves = Folder() / "profiles/tester/saves";
    ai::Vehicle* vehicle = PlayerVehicle();
    ASSERT_NE(vehicle, nullptr);
    const CVector savedAt = vehicle->GetPosition();
    const auto saveFolders = [&] {
        std::vector<std::string> names;
        if (fs::is_directory(saves))
            for (const auto& entry : fs::directory_iterator(saves))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto posted = [&](int type) {
        return std::any_of(game().events.begin(), game().events.end(), [type](const auto& e) { return e.type == type; });
    };
    const auto edit = [&] { return dynamic_cast<EditWnd*>(UiControl({IW_WND_SAVE, "editSaveName"})); };
    const auto saveList = [&] { return dynamic_cast<SaveList*>(UiControl({IW_WND_SAVE, "wndSaveList"})); };
    // The escape menu takes the picture of the game before it opens; the in-game menu's save item
    // then opens the save window.
    const auto captureGame = [&] {
        if (SavesManager* manager = game().GetUiManager() ? game().GetUiManager()->GetSavesManager() : nullptr)
            manager->CaptureScreenshot();
    };
    UiSteps steps;
    steps.Do("the escape menu's picture", captureGame)
        .Do("the in-game menu's save item", [&] { game().PostEvent(kOpenSaveWindow); })
        .WaitOpen(IW_WND_SAVE, 20)
        .Check("the level's name is offered whole",
               [&] { return edit() && std::string(edit()->GetCaption().c_str()) == "Demo valley" && edit()->GetSelectAll(); })
        .Check("only the new-save entry", [&] { return SaveNames(UiWindow(IW_WND_SAVE)) == std::vector<std::string>{"Demo valley"}; })
        .Frames(kShotFrames)
        .Shot("save")
        .Type("Bridge run")
        .Key(SDL_SCANCODE_RETURN)
        .WaitClosed(IW_WND_SAVE, 20)
        .Check("a numbered save with its files",
               [&] {
                   const std::vector<std::string> folders = saveFolders();
                   return folders.size() == 1 && fs::exists(saves / folders[0] / "SaveInfo.xml") &&
                          fs::exists(saves / folders[0] / "screenshot.tga") && fs::exists(saves / folders[0] / "maps");
               })
        .Check("the menu mode ended", [&] { return posted(kLeaveMenuMode); })
        .WaitUntil("the saving screen waits", [&] { return IsLoadingScreenWaiting(); }, 50)
        .Key(SDL_SCANCODE_SPACE)
        .WaitClosed(LoadingScreen::kWindowId, 50)
        .Do("open it again", [&] { game().PostEvent(kOpenSaveWindow); })
        .WaitOpen(IW_WND_SAVE, 20)
        .Check("the save follows the new-save entry",
               [&] { return SaveNames(UiWindow(IW_WND_SAVE)) == std::vector<std::string>{"Demo valley", "Bridge run"}; })
        .Click({IW_WND_SAVE, "btnSortName"})
        .WaitUntil("by name", [&] { return saveList() && saveList()->GetSortKey() == SaveList::kSortByName; }, 10)
        .Click({IW_WND_SAVE, "btnSortName"})
        .WaitUntil("the other way round",
                   [&] { return saveList() && saveList()->GetSortDescending() == SaveList::kAscending; }, 10)
        .Click({IW_WND_SAVE, "editSaveName"})
        .Check("the field offers its name whole", [&] { return edit()->GetSelectAll(); })
        .Type("Spare")
        .Key(SDL_SCANCODE_RETURN)
        .WaitClosed(IW_WND_SAVE, 20)
        .WaitUntil("the saving screen waits again", [&] { return IsLoadingScreenWaiting(); }, 50)
        .Key(SDL_SCANCODE_SPACE)
        .WaitClosed(LoadingScreen::kWindowId, 50)
        .Check("two saves", [&] { return saveFolders().size() == 2; })
        .Do("open it once more", [&] { game().PostEvent(kOpenSaveWindow); })
        .WaitOpen(IW_WND_SAVE, 20)
        .Check("sorted by name, new save first",
               [&] { return SaveNames(UiWindow(IW_WND_SAVE)) == std::vector<std::string>{"Demo valley", "Bridge run", "Spare"}; })
        .Key(SDL_SCANCODE_DOWN)
        .Key(SDL_SCANCODE_DOWN)
        .Click({IW_WND_SAVE, "btnDelete"})
        .WaitUntil("the delete question", [&] { return Caption({TopModalId(), "wndMsg"}) == "Delete this saved game?"; }, 20)
        .Key(SDL_SCANCODE_RETURN)
        .WaitUntil("Spare is gone",
                   [&] { return SaveNames(UiWindow(IW_WND_SAVE)) == std::vector<std::string>{"Demo valley", "Bridge run"}; }, 20)
        .Check("its folder too", [&] { return saveFolders().size() == 1; })
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitClosed(IW_WND_SAVE, 20)
        .Do("move the vehicle", [&] { vehicle->SetPosition(savedAt + CVector(30.0f, 0.0f, 30.0f)); })
        .Do("the escape menu's exit", [&] { game().PostEvent(kLeaveForMainMenu); })
        .WaitUntil("the main menu level waits", [&] { return IsLoadingScreenWaiting(); }, 300)
        .Key(SDL_SCANCODE_SPACE)
        .WaitOpen(IW_MAIN_MENU, 200)
        .Click({IW_MAIN_MENU, "load"})
        .WaitOpen(IW_WND_LOAD, 20)
        .Check("the save alone", [&] { return SaveNames(UiWindow(IW_WND_LOAD)) == std::vector<std::string>{"Bridge run"}; })
        .Check("sorted by name", [&] {
            const auto* list = dynamic_cast<SaveList*>(UiControl({IW_WND_LOAD, "wndSaveList"}));
            return list && list->GetSortKey() == SaveList::kSortByName && list->GetSortDescending() == SaveList::kAscending;
        })
        .Frames(kShotFrames)
        .Shot("load")
        .DoubleClickAt({IW_WND_LOAD, "wndSaveList"}, kFirstSaveEntry)
        .WaitUntil("the saved game loads", [&] { return IsLoadingScreenWaiting(); }, 300)
        .Key(SDL_SCANCODE_SPACE)
        .WaitClosed(LoadingScreen::kWindowId, 200)
        .Frames(2)
        .Check("the vehicle stands where it was saved",
               [&] { return PlayerVehicle() && (PlayerVehicle()->GetPosition() - savedAt).Length() < kLoadedPlaceTolerance; });
    RunUi(steps, 2000);
    EXPECT_TRUE(LoggedInOrder({"Begin saving game 'profiles/tester\\saves\\", "Game loaded: \"profiles/tester\\saves\\"}))
        << "the application's save and load of the save window's folder";
    Finish();
    const std::string profile = ReadText(Folder() / "profiles/tester/profile.xml");
    EXPECT_EQ(ProfileValue(profile, "PP_SAVE_SORT_ARG"), "0") << "by name";
    EXPECT_EQ(ProfileValue(profile, "PP_SAVE_SORT_DIR"), "0") << "the first direction turned round";
}

}  // namespace gamerun
