// The multiplayer setup in the running game, driven as players drive it: three processes of the
// game on a private bridge (two_players/lan_dialogs.cpp), each with its own profile. The server
// ("alpha", 198.51.100.1) opens the dialog from the main menu's Multiplayer button, names its
// game, picks the map and the death match and starts it; the client ("bravo") finds it on the
// client page's list and joins it; a third player ("tester") joins it by its address on the
// direct page. They meet through the network and through marker files in the output folders of
// the scenarios below the --out they share: the server's "open" once it plays, each client's
// "joined" once it plays beside the server's vehicle. All run on the wall clock; the main menu
// stands without its level, so that the dialog's pictures hold still.
#include "GameLogic/Net/Network.h"
#include "LanDialogs.h"

#include <SDL.h>

#include <string>

namespace gamerun {

namespace {

constexpr const char* kServerScenario = "UiMultiplayerServer";
constexpr const char* kListClientScenario = "UiMultiplayerClient";
constexpr const char* kDirectClientScenario = "UiMultiplayerDirect";
// The passes the interface steps may take; the waits on the other processes are the steps' own.
constexpr int kDialogFrames = 600;
// A server answers a query within this many passes.
constexpr int kAnswerFrames = 300;

}  // namespace

TEST_F(LanDialogs, UiMultiplayerServer)
{
    ASSERT_NO_FATAL_FAILURE(StartFrontEndAs("alpha"));
    UiSteps steps;
    OpenDialog(steps);
    steps.Frames(5)
        .Shot("page")
        .Click(Server("editGameDescription"));
    for (int i = 0; i < 8; ++i)
        steps.Key(SDL_SCANCODE_BACKSPACE);
    steps.Type("Arena night")
        .WaitUntil("the description is typed",
                   [&] { return Caption(Server("editGameDescription")) == "Arena night"; }, 10)
        .Frames(2);
    PickEntry(steps, Server("cbGameMap"), "Small arena");
    PickEntry(steps, Server("cbGameType"), "Death match");
    steps.Frames(2)
        .Check("the start is enabled", [&] { return IsEnabled(Server("btnStartGame")); })
        .Click(Server("btnStartGame"));
    RunUi(steps, kDialogFrames);
    ASSERT_TRUE(StepFor([&] { return !PlayerVehicle(); }, kMeetingSeconds)) << "the server's player does not play";
    LogVehicle("the server's", *PlayerVehicle());
    Mark(kServerScenario, "open");
    const bool joined = StepFor(
        [&] { return !Marked(kListClientScenario, "joined") || !Marked(kDirectClientScenario, "joined"); },
        kMeetingSeconds * 2);
    EXPECT_TRUE(joined) << "both clients did not play";
    ai::Network* network = GameNetwork();
    ASSERT_NE(network, nullptr);
    EXPECT_TRUE(StepFor([&] { return network->GetConnections().size() > 1; }, kLeavingSeconds))
        << "the clients did not leave";
    Finish();
    EXPECT_TRUE(LoggedInOrder({"net: server opened at port 23456", "net: map mp_arena loaded",
                               "scenario: the server's vehicle", "net: client bravo ("}));
    const std::string profile = ReadText(Folder() / "data" / "profiles" / "alpha" / "profile.xml");
    EXPECT_EQ(ProfileValue(profile, "PP_NETOPT_GAME_DESCR"), "Arena night");
    EXPECT_EQ(ProfileValue(profile, "PP_NETOPT_GAME_TYPE"), "0");
    EXPECT_EQ(ProfileValue(profile, "PP_NETOPT_MAP"), "mp_arena");
    ExpectNoErrors();
}

TEST_F(LanDialogs, UiMultiplayerClient)
{
    ASSERT_NO_FATAL_FAILURE(StartFrontEndAs("bravo"));
    ASSERT_TRUE(WaitForServer(kServerScenario)) << "no server opened";
    UiSteps steps;
    OpenDialog(steps);
    steps.Click(Tab("tabBtnClient"))
        .WaitUntil("the server answers", [&] { return ServersList() && ServersList()->GetCount() == 1; }, kAnswerFrames)
        .Check("Connect waits for a choice", [&] { return !IsEnabled(Client("btnClientConnect")); })
        .ClickAt(Client("wndServersList"), {120, 16})
        .Frames(3)
        .Picture("list")
        .Check("the details name the server's game",
               [&] {
                   const std::string details = Caption(Client("frame_gameDescr"));
                   return details.find("Arena night") != std::string::npos && details.find("DM") != std::string::npos;
               })
        .Check("the line is the server's", [&] {
            const ServerDescr& line = ServersList()->GetItems()[0].value;
            return std::string(line.m_mapName.c_str()) == "mp_arena" && line.m_numPlayers >= 1 &&
                   line.m_maxPlayers == 8;
        })
        .Check("Connect is enabled", [&] { return IsEnabled(Client("btnClientConnect")); })
        .Click(Client("btnClientConnect"))
        .WaitClosed(IW_WND_MULTIPLAYER_OPTIONS, 20);
    RunUi(steps, kDialogFrames);
    ASSERT_NO_FATAL_FAILURE(ExpectToPlayBesideTheServer());
    PlayFor(1000);
    ExpectNoErrors();
}

TEST_F(LanDialogs, UiMultiplayerDirect)
{
    ASSERT_NO_FATAL_FAILURE(StartFrontEndAs("tester"));
    ASSERT_TRUE(WaitForServer(kServerScenario)) << "no server opened";
    UiSteps steps;
    OpenDialog(steps);
    steps.Click(Tab("tabBtnClient"))
        .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_CLIENT, 10)
        .Click(Client("btnClientAdditional"))
        .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_CLIENT_ADD, 10)
        .Check("the fields show their defaults",
               [&] { return Caption(Direct("editServer")).empty() && Caption(Direct("editPort")) == "23456"; })
        .Click(Direct("editServer"))
        .Type(kBridgeServerAddress)
        .Click(Direct("editPort"));
    for (int i = 0; i < 5; ++i)
        steps.Key(SDL_SCANCODE_BACKSPACE);
    steps.Type("23456")
        .WaitUntil("the address and the port are typed",
                   [&] {
                       return Caption(Direct("editServer")) == kBridgeServerAddress &&
                              Caption(Direct("editPort")) == "23456";
                   },
                   10)
        .Frames(5)
        .Shot("page")
        .Click(Direct("btnMaplist"))
        .WaitClosed(IW_WND_MULTIPLAYER_OPTIONS, 20);
    RunUi(steps, kDialogFrames);
    ASSERT_NO_FATAL_FAILURE(ExpectToPlayBesideTheServer());
    PlayFor(1000);
    ExpectNoErrors();
}

}  // namespace gamerun
