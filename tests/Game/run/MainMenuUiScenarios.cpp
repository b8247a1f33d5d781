// The main menu in the running game, driven as a player drives it: the title screen over the
// main-menu level, decals left by presses in its lower half, the profile label following a
// change of profile, and the buttons whose windows are not there yet.
#include "Engine/ui/Wnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "GameLogic/ProfileManager.h"
#include "GameRun.h"
#include "UiScenario.h"

namespace gamerun {

namespace {

// The profile colour of the menu's dialog.
constexpr const char* kProfileColour = "@ffffd040";

Launch StoppedClock()
{
    Launch launch;
    launch.variables.push_back(kStoppedClock);
    return launch;
}

}  // namespace

TEST_F(GameRun, UiMainMenuOnStart)
{
    StartFrontEnd(StoppedClock());
    // The profile's name as the label shows it after "Player: " in the profile colour; the whole
    // caption when it has another form.
    const auto ProfileLabel = [&] {
        const std::string caption = Caption({IW_MAIN_MENU, "curProfile"});
        const std::string prefix = std::string("Player: ") + kProfileColour;
        return caption.rfind(prefix, 0) == 0 ? caption.substr(prefix.size()) : caption;
    };
    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .Check("the version is the build caption",
               [&] { return Caption({IW_MAIN_MENU, "version"}) == game().GetTitle(); })
        .Check("the profile label names the tester", [&] { return ProfileLabel() == "tester"; })
        .Frames(kShotFrames)
        .Shot("menu")
        .ClickAt({IW_MAIN_MENU, ""}, {200, 520})
        .ClickAt({IW_MAIN_MENU, ""}, {520, 640})
        .ClickAt({IW_MAIN_MENU, ""}, {820, 450})
        .Frames(10)
        .Shot("decals")
        .Do("make alpha the current profile",
            [&] {
                ai::ProfileManager* profiles = ai::GetProfileManager();
                ASSERT_NE(profiles, nullptr);
                ASSERT_NE(profiles->CreateNewProfile("alpha"), nullptr);
                ASSERT_TRUE(profiles->SetCurProfile("alpha"));
            })
        .WaitUntil("the label reads alpha", [&] { return ProfileLabel() == "alpha"; }, 10)
        .Check("the menu stayed open", [&] { return IsOpen(IW_MAIN_MENU); });
    RunUi(steps, 200);
}

}  // namespace gamerun
