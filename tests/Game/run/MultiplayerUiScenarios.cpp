// The multiplayer setup in the running game, driven as players drive it: three processes of the
// game on a private bridge (two_players/lan_dialogs.cpp), each with its own profile. The server
// ("alpha", 198.51.100.1) opens the dialog from the main menu's Multiplayer button, names its
// game, picks the map and the death match and starts it; the client ("bravo") finds it on the
// client page's list and joins it; a third player ("tester") joins it by its address on the
// direct page. They meet through the network and through marker files in the output folders of
// the scenarios below the --out they share: the server's "open" once it plays, each client's
// "joined" once it plays beside the server's vehicle. All run on the wall clock; the main menu
// stands without its level, so that the dialog's pictures hold still.
#include "Game/uiWindows/CommonWindows/ComplexModelWnd.h"
#include "Game/uiWindows/CommonWindows/ContextModelWnd.h"
#include "Game/uiWindows/MiscWindows/ColorBoxWnd.h"
#include "Game/uiWindows/MiscWindows/LogoWnd.h"
#include "Game/uiWindows/MiscWindows/PlayerOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ShemeBoxWnd.h"
#include "Game/uiWindows/MiscWindows/TeamsOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ViewCarWnd.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjIdTable.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/SkinManager.h"
#include "LanDialogs.h"

#include <SDL_scancode.h>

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

// The passes the single-process pages' steps may take.
constexpr int kPageFrames = 400;

UiTarget Player(const char* control) { return {IW_WND_MULTIPLAYER_OPTIONS_OPTIONS, control}; }
UiTarget Teams(const char* control) { return {IW_WND_MULTIPLAYER_OPTIONS_TEAMS, control}; }
UiTarget MapPage(const char* control) { return {IW_WND_MULTIPLAYER_VIEW_MAP, control}; }
UiTarget CarPage(const char* control) { return {IW_WND_MULTIPLAYER_VIEW_CAR, control}; }
UiTarget PickerPart(const UiTarget& picker, int id) { return {picker.window, picker.path + "/#" + std::to_string(id)}; }

// The objects of the name in the container.
int ObjectsNamed(const char* name)
{
    int count = 0;
    const ai::ObjIdTable& objects = ai::theObjects->GetAllObjects();
    for (int32_t slot = 0; slot < ai::MAX_OBJECTS; ++slot) {
        const ai::ObjIdTable::Record& record = objects.GetRecord(slot);
        if (record.used && record.obj && record.obj->GetName() == CStr(name))
            ++count;
    }
    return count;
}

// The middle of the colour square in the picker's list, in the list's coordinates.
CVector2 SquarePoint(Wnd* picker, int square)
{
    auto* box = dynamic_cast<ColorBoxWnd*>(picker);
    if (!box || !box->GetList())
        return {-1, -1};
    const UiRect rect = box->GetList()->GetItemRect(square);
    const UiRect client = box->GetList()->GetClientRect();
    return {client.x + rect.x + rect.width / 2, client.y + rect.y + rect.height / 2};
}

// A point on the scheme's row in the picker's list, in the list's coordinates.
CVector2 RowPoint(Wnd* picker, int row)
{
    auto* box = dynamic_cast<ShemeBoxWnd*>(picker);
    if (!box || !box->GetList())
        return {-1, -1};
    const UiRect rect = box->GetList()->GetItemRect(row);
    const UiRect client = box->GetList()->GetClientRect();
    return {client.x + rect.x + 20, client.y + rect.y + rect.height / 2};
}

// The scheme the picker's face shows.
std::string SchemeName(Wnd* picker)
{
    auto* box = dynamic_cast<ShemeBoxWnd*>(picker);
    return box && box->GetTitle() ? box->GetTitle()->GetCaption().c_str() : "(no picker)";
}

std::array<uint32_t, 3> TeamScheme(int index)
{
    std::array<uint32_t, 3> colours {};
    const uint32_t* scheme = ai::g_GlobalProperties.m_teamColorSchemes[index].m_colors;
    std::copy(scheme, scheme + colours.size(), colours.begin());
    return colours;
}

// The front end over its main-menu level (a world, so that the player's page shows its turning
// vehicle), on the stopped clock; the multiplayer dialog opens from the main menu's button on
// the server page, whose showing stores the first vehicle and map into the profile.
Launch PagesLaunch() { return {.variables = {kStoppedClock}}; }

void OpenMultiplayerDialog(UiSteps& steps)
{
    steps.WaitOpen(IW_MAIN_MENU, 50).Click(kMultiplayerButton).WaitOpen(IW_WND_MULTIPLAYER_OPTIONS, 20);
}

}  // namespace

// The player's page: the nickname typed over the stored one, the first colour picked from its
// grid (the open grid is the first picture), the combat mask and the second logo; the hauler
// turns painted with them beside the logo's picture (the second). Apply stores them, and the
// profile written at shutdown holds them; the preview vehicle went with the page.
TEST_F(GameRun, UiPlayerOptions)
{
    StartFrontEnd(PagesLaunch());
    const UiTarget firstColour = Player("clrColorBox");
    const auto preview = [&] {
        const auto* page = dynamic_cast<PlayerOptionsWnd*>(UiWindow(IW_WND_MULTIPLAYER_OPTIONS_OPTIONS));
        const ComplexModelWnd* view = page ? page->GetPreview() : nullptr;
        return view ? dynamic_cast<ai::Vehicle*>(view->GetObject()) : nullptr;
    };
    const auto* palette = &ai::g_GlobalProperties.m_playerColors;
    const auto freeSkins = [] {
        const auto* skins = dynamic_cast<ai::SkinManager*>(ai::g_GameLogic->GetSkinManager());
        return skins ? int(skins->GetFreeSkins().size()) : -1;
    };
    const int skinsBefore = freeSkins();
    UiSteps steps;
    OpenMultiplayerDialog(steps);
    // Each showing makes a preview vehicle and each leaving removes it with its skin number.
    for (int cycle = 0; cycle < 3; ++cycle)
        steps.Click(Tab("tabBtnOptions"))
            .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_OPTIONS, 10)
            .Click(Tab("tabBtnServer"))
            .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_SERVER, 10)
            .Check("no preview vehicle stays", [&] { return ObjectsNamed("a") == 0 && freeSkins() == skinsBefore; });
    steps.Click(Tab("tabBtnOptions"))
        .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_OPTIONS, 10)
        .Check("the profile's hauler turns in the view", [&] { return preview() && ObjectsNamed("a") == 1; })
        .Check("nothing to apply", [&] { return !IsEnabled(Player("btnApply")); })
        .Click(Player("editPlayerName"))
        .Type("Ace")
        .WaitUntil("the nickname is typed", [&] { return Caption(Player("editPlayerName")) == "Ace"; }, 10)
        .Click(PickerPart(firstColour, PickerBoxWnd::kToggleId))
        .WaitUntil("the grid is open", [&] {
            auto* box = dynamic_cast<ColorBoxWnd*>(UiControl(firstColour));
            return box && box->IsOpen();
        }, 10)
        .Frames(2)
        .Shot("picker_open")
        .ClickAt(PickerPart(firstColour, PickerBoxWnd::kListId), [&] { return SquarePoint(UiControl(firstColour), 0); })
        .Check("red is chosen and the grid closed", [&] {
            auto* box = dynamic_cast<ColorBoxWnd*>(UiControl(firstColour));
            return box && !box->IsOpen() && box->GetSelected() == 0 && box->GetColorField()->GetWndColor() == (*palette)[0];
        });
    PickEntry(steps, Player("cbSheme"), "Combat");
    PickEntry(steps, Player("cbLogo"), "Green disc");
    steps.Check("the hauler wears the choice", [&] {
            const ai::Vehicle* vehicle = preview();
            return vehicle && vehicle->GetLogo() == 2;
        })
        .Check("the logo's picture shows", [&] {
            auto* logo = dynamic_cast<LogoWnd*>(UiControl(Player("frame_logoPicture")));
            return logo && logo->GetLogoTexture() >= 0;
        })
        .Frames(5)
        .Shot("page")
        .Check("apply is enabled", [&] { return IsEnabled(Player("btnApply")); })
        .Click(Player("btnApply"))
        .WaitUntil("applied", [&] { return !IsEnabled(Player("btnApply")); }, 10)
        .Click(Tab("btnClose"))
        .WaitClosed(IW_WND_MULTIPLAYER_OPTIONS, 20)
        .Check("the preview vehicle went with the page, its skin number given back",
               [&] { return ObjectsNamed("a") == 0 && freeSkins() == skinsBefore; });
    RunUi(steps, kPageFrames);
    Finish();
    const std::string profile = ReadText(Folder() / "profiles" / "tester" / "profile.xml");
    EXPECT_EQ(ProfileValue(profile, "PP_NET_NICKNAME"), "Ace");
    EXPECT_EQ(ProfileValue(profile, "PP_NETOPT_PLAYER_SHEME"), "1");
    EXPECT_EQ(ProfileValue(profile, "PP_NETOPT_PLAYER_LOGO"), "2");
    const std::string colours = ProfileValue(profile, "PP_NETOPT_PLAYER_COLORS");
    EXPECT_EQ(colours.substr(0, colours.find(' ')), std::to_string(int((*palette)[0]))) << colours;
    EXPECT_EQ(CountInLog("Error: Unable to set custom skin on model"), 0);
}

// The teams' page from the server page's Teams: team 1 takes team 2's scheme from its picker's
// list and team 2 gets team 1's (the picture), both in the profile's team list; Back returns to
// the server page.
TEST_F(GameRun, UiTeamOptions)
{
    StartFrontEnd(PagesLaunch());
    const UiTarget firstTeam = Teams("clrShemeBox1");
    const auto teamColours = [&](int team) {
        const ai::NetTeamManager* teams = ProfileTeams();
        return teams && team < teams->GetTeamCount() ? teams->GetTeam(team).skinColors : std::array<uint32_t, 3> {};
    };
    UiSteps steps;
    OpenMultiplayerDialog(steps);
    PickEntry(steps, Server("cbGameType"), "2 teams");
    steps.Click(Server("btnTeamOptions"))
        .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_TEAMS, 10)
        .Check("the teams are on their schemes",
               [&] {
                   const ai::NetTeamManager* teams = ProfileTeams();
                   return teams && Caption(Teams("editBox2")) == teams->GetTeam(1).name.c_str() &&
                          SchemeName(UiControl(firstTeam)) == "Red";
               })
        .Click(PickerPart(firstTeam, PickerBoxWnd::kToggleId))
        .Frames(2)
        .ClickAt(PickerPart(firstTeam, PickerBoxWnd::kListId), [&] { return RowPoint(UiControl(firstTeam), 1); })
        .WaitUntil("the teams swapped their schemes",
                   [&] { return teamColours(0) == TeamScheme(1) && teamColours(1) == TeamScheme(0); }, 10)
        .Check("the pickers show the swap", [&] {
            return SchemeName(UiControl(firstTeam)) == "Green" && SchemeName(UiControl(Teams("clrShemeBox2"))) == "Red";
        })
        .Frames(3)
        .Shot("swapped")
        .Click(Teams("btnTeamsBack"))
        .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_SERVER, 10)
        .Click(Tab("btnClose"))
        .WaitClosed(IW_WND_MULTIPLAYER_OPTIONS, 20);
    RunUi(steps, kPageFrames);
    Finish();
    // The first two teams of the profile's "NetTeamManager" element, in their order.
    const std::string profile = ReadText(Folder() / "profiles" / "tester" / "profile.xml");
    const auto colours = [](const std::array<uint32_t, 3>& scheme) {
        return std::to_string(scheme[0]) + " " + std::to_string(scheme[1]) + " " + std::to_string(scheme[2]);
    };
    const size_t teams = profile.find("NetTeamManager");
    ASSERT_NE(teams, std::string::npos);
    const size_t first = profile.find("SkinColors=\"" + colours(TeamScheme(1)) + "\"", teams);
    const size_t second = profile.find("SkinColors=\"" + colours(TeamScheme(0)) + "\"", teams);
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(first, second) << "team 1 holds team 2's scheme and team 2 team 1's";
}

// The map page from the server page's button: the second map's picture and description (the
// picture); Back, and the server page lists it as chosen. The vehicle page: the rocket hauler's
// icon, description and the hauler turning in the context view (a kept picture); Back, and the
// server page lists it; the view's temporary vehicle went with the page.
TEST_F(GameRun, UiMapDescription)
{
    StartFrontEnd(PagesLaunch());
    UiSteps steps;
    OpenMultiplayerDialog(steps);
    steps.Click(Server("btnMapDescription")).WaitOpen(IW_WND_MULTIPLAYER_VIEW_MAP, 10);
    PickEntry(steps, MapPage("cbSelector"), "Dune basin");
    steps.Check("the map's picture shows", [&] {
            auto* picture = dynamic_cast<LogoWnd*>(UiControl(MapPage("frame_imagePicture")));
            return picture && picture->GetLogoTexture() >= 0;
        })
        .Frames(3)
        .Shot("page")
        .Click(MapPage("btnBack"))
        .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_SERVER, 10)
        .Check("the server page shows the map", [&] { return Caption(Server("cbGameMap")) == "Dune basin"; })
        .Click(Server("btnCarDescription"))
        .WaitOpen(IW_WND_MULTIPLAYER_VIEW_CAR, 10);
    PickEntry(steps, CarPage("cbSelector"), "Rocket hauler (death match)");
    steps.Check("the hauler turns in the view", [&] {
            const auto* page = dynamic_cast<ViewCarWnd*>(UiWindow(IW_WND_MULTIPLAYER_VIEW_CAR));
            const ContextModelWnd* view = page ? page->GetModelPreview() : nullptr;
            return view && view->GetComplexView()->GetNodeCount() > 0 && ObjectsNamed("TempObj") == 1;
        })
        .Frames(3)
        .Picture("car")
        .Click(CarPage("btnBack"))
        .WaitOpen(IW_WND_MULTIPLAYER_OPTIONS_SERVER, 10)
        .Check("the server page shows the vehicle",
               [&] { return Caption(Server("cbCarType")) == "Rocket hauler (death match)"; })
        .Check("the view's vehicle went with the page", [&] { return ObjectsNamed("TempObj") == 0; })
        .Click(Tab("btnClose"))
        .WaitClosed(IW_WND_MULTIPLAYER_OPTIONS, 20);
    RunUi(steps, kPageFrames);
    Finish();
}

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
