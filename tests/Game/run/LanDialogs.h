// The multiplayer dialog's scenarios' frame (LanGame.h): game_run processes on the private bridge
// of two_players/lan_dialogs, each with its own profile, that open the main menu's multiplayer
// dialog and drive its pages as a player does, on the wall clock, the main menu without its
// level, so that the dialog's pictures hold still.
#pragma once
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/FormattedStringsListBoxWnd.h"
#include "Game/GameNames.h"
#include "Game/uiWindows/MiscWindows/ClientOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/MultiplayerOptionsWnd.h"
#include "LanGame.h"

#include <SDL_scancode.h>

#include <string>

namespace gamerun {

inline constexpr const char* kBridgeServerAddress = "198.51.100.1";

inline const UiTarget kMultiplayerButton{IW_MAIN_MENU, "multiplayer"};

inline UiTarget Server(const char* control) { return {IW_WND_MULTIPLAYER_OPTIONS_SERVER, control}; }
inline UiTarget Client(const char* control) { return {IW_WND_MULTIPLAYER_OPTIONS_CLIENT, control}; }
inline UiTarget Direct(const char* control) { return {IW_WND_MULTIPLAYER_OPTIONS_CLIENT_ADD, control}; }
inline UiTarget Tab(const char* name) { return {IW_WND_MULTIPLAYER_OPTIONS, name}; }

class LanDialogs : public LanGame {
protected:
    // The front end as the profile, on the wall clock, the main menu without its level (and so
    // without a loading screen).
    void StartFrontEndAs(const std::string& profile)
    {
        StartFrontEnd({.variables = {{"mus_Enable", "no"},
                                     {"timer_fixedtimestep", "no"},
                                     {"DoNotLoadMainmenuLevel", "yes"},
                                     {"pathToProfiles", "data\\profiles"},
                                     {"profile", profile}}},
                      false);
        ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu) << "no main menu";
    }
    // The main menu's Multiplayer button, then the dialog on its server page.
    void OpenDialog(UiSteps& steps)
    {
        steps.WaitOpen(IW_MAIN_MENU, 50)
            .Click(kMultiplayerButton)
            .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS, 20)
            .Check("the server page shows with its tab selected", [&] {
                const auto* frame = dynamic_cast<MultiplayerOptionsWnd*>(UiWindow(IW_WND_MULTIPLAYER_OPTIONS));
                return frame && frame->GetCurPage() == MultiplayerOptionsWnd::kServerPage &&
                       frame->GetTabButton(0)->IsSelected() && IsOpen(IW_WND_MULTIPLAYER_OPTIONS_SERVER);
            });
    }
    // Once the server scenario's marker "open" is there, at most kMeetingSeconds.
    bool WaitForServer(const char* serverScenario)
    {
        return StepFor([&] { return !Marked(serverScenario, "open"); }, kMeetingSeconds);
    }
    // After the dialog closed: the level loads and the own vehicle plays beside the server's.
    void ExpectToPlayBesideTheServer()
    {
        ASSERT_TRUE(StepFor([&] { return !PlayerVehicle() || !OtherVehicle(PlayerVehicle()); }, kMeetingSeconds))
            << "the client did not play beside the server";
        LogVehicle("the client's", *PlayerVehicle());
        EXPECT_TRUE(LoggedInOrder({std::string("net: connected to ") + kBridgeServerAddress + ", setting up session..."}));
        Mark(::testing::UnitTest::GetInstance()->current_test_info()->name(), "joined");
    }
    // The level's loading screen waits for a key, which the player presses.
    void PassTheLoadingScreen(UiSteps& steps, int cap)
    {
        steps.WaitUntil("the loading screen waits", [this] { return IsLoadingScreenWaiting(); }, cap)
            .Key(SDL_SCANCODE_SPACE);
    }
    // From the main menu, the server page hosts a game of the type on the small arena; the
    // level's loading screen is passed.
    void HostGame(UiSteps& steps, const char* gameType, int cap)
    {
        OpenDialog(steps);
        PickEntry(steps, Server("cbGameMap"), "Small arena");
        PickEntry(steps, Server("cbGameType"), gameType);
        steps.Frames(2).Click(Server("btnStartGame"));
        PassTheLoadingScreen(steps, cap);
    }
    // From the main menu, the direct page joins the bridge's server; the level's loading screen
    // is passed.
    void JoinByAddress(UiSteps& steps, int cap)
    {
        OpenDialog(steps);
        steps.Click(Tab("tabBtnClient"))
            .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_CLIENT, 10)
            .Click(Client("btnClientAdditional"))
            .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_CLIENT_ADD, 10)
            .Click(Direct("editServer"))
            .Type(kBridgeServerAddress)
            .WaitUntil("the address is typed",
                       [this] { return Caption(Direct("editServer")) == kBridgeServerAddress; }, 10)
            .Click(Direct("btnMaplist"));
        PassTheLoadingScreen(steps, cap);
    }
    // The match's end: the score table is the game-over screen, without the HUD, until the main
    // menu comes back, after its time or, with leaveWithEscape, on Escape, which opens no menu
    // over the match's end (MatchUiScenarios.cpp).
    void ExpectTheGameOverScreen(bool leaveWithEscape = false);
    // The client page's list of servers.
    ServerDescrListBoxWnd* ServersList()
    {
        return dynamic_cast<ServerDescrListBoxWnd*>(UiControl(Client("wndServersList")));
    }
};

}  // namespace gamerun
