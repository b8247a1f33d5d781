// The server page over the shipped dialog: the lists it builds (the maps of a temporary maps
// folder, the vehicles of two multiplayer types), the profile it reads on every showing and
// writes on every change, the coupled sliders, the game types, and the start through the
// recording network, which hosts only a listed map.
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/uiWindows/MultiplayerPageFixture.h"

#include <algorithm>
#include <filesystem>

namespace multiplayertest {

namespace {

// The numbers under which the fixture's Param, SetParam and StoredParams reach the profile. They
// have to match those that ServerOptionsWnd uses, or the tests would look at other values.
enum Param : int {
    kDescription = 22,
    kGameType = 23,
    kMap = 24,
    kCar = 25,
    kFragLimit = 26,
    kTimeLimit = 27,
    kPlayers = 28,
    kBots = 29,
    kFriendlyFire = 30,
    kPort = 31,
};

class ServerOptionsWndTest : public MultiplayerPageTest {
protected:
    ServerOptionsWndTest()
    {
        // The rocketHauler is listed under both types on purpose: the tests check that it appears
        // twice in the list and which type the start then uses.
        ai::MultiplayerType deathMatch, teams;
        deathMatch.m_name = "Deathmatch";
        deathMatch.m_vehiclesPrototypes = {"dustHauler", "rocketHauler"};
        teams.m_name = "Teamplay";
        teams.m_vehiclesPrototypes = {"rocketHauler"};
        ai::g_GlobalProperties.m_multiplayerTypes = {deathMatch, teams};
        // One map in lower case, one with capitals in name and extension, and one without the mp
        // prefix, which must not be listed.
        for (const char* map : {"data/maps/mp_arena.ssl", "data/maps/MP_Dunes.SSL", "data/maps/x.ssl"})
            folder.Write(map, "");
        // A folder whose name fits the pattern of a map file, to check that only files are listed.
        std::filesystem::create_directories(folder.path() / "data" / "maps" / "mp_dir.ssl");
        // Loaded last, because loading already fills the lists: the types and the map files must
        // be in place by then.
        page = Load<ServerOptionsWnd>("mp_server.xml");
    }
    // On screen, its echoes delivered.
    void Show()
    {
        // Joining the station is what counts as a showing. Deliver then passes on the events that
        // filling the controls has queued, so a test starts with none pending.
        station.AddChild(page.get());
        Deliver();
    }
    template <class T> T* Get(const char* name) { return Control<T>(*page, name); }
    ComboBoxWnd* Combo(const char* name) { return Get<ComboBoxWnd>(name); }
    // The player's choice of the list's entry of the text.
    void Pick(const char* combo, const char* text)
    {
        // Selects by the shown text, so the tests do not depend on the order of the entries.
        // Deliver lets the page handle the change before the test goes on. A text that is not
        // listed fails the test and changes nothing.
        ComboBoxWnd* list = Combo(combo);
        for (int i = 0; i < list->GetCount(); ++i)
            if (std::string(list->GetString(i).c_str()) == text) {
                list->SetCurSel(i);
                Deliver();
                return;
            }
        ADD_FAILURE() << combo << " lists no " << text;
    }
    // The page learns of the move only through Deliver, which is when it stores the value and
    // adjusts the other slider.
    void MoveSlider(const char* name, int position)
    {
        Get<SliderWnd>(name)->SetPos(position);
        Deliver();
    }
    std::vector<std::string> Entries(const char* combo)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < Combo(combo)->GetCount(); ++i)
            entries.push_back(Combo(combo)->GetString(i).c_str());
        return entries;
    }
    void Start()
    {
        // Clicks the start button by sending its event straight to the page. Take then throws away
        // the window requests of the click; the network requests stay for the test to read.
        page->OnEvent(nullptr, ServerOptionsWnd::kStartId, WE_CLICK, nullptr);
        ui->Take();
    }

    ref_ptr<ServerOptionsWnd> page;
};

}  // namespace

TEST_F(ServerOptionsWndTest, TheListsComeFromTheMapsFolderAndTheMultiplayerTypes)
{
    ASSERT_TRUE(page->HasStateFlag(Wnd::kStateValid));
    std::vector<std::string> maps = Entries("cbGameMap");
    // Sorted first, as the order in which a folder lists its files is not fixed.
    std::sort(maps.begin(), maps.end());
    // The list looks up a string by the file name with its extension. The fixture has none for
    // these maps, so the name comes back with "MISSING!" after it.
    EXPECT_EQ(maps, (std::vector<std::string>{"MP_Dunes.SSLMISSING!", "mp_arena.sslMISSING!"}))
        << "the maps' files, not the folder nor x.ssl, under the strings of their file names";
    std::vector<std::string> names;
    for (const CStr& name : page->GetMapNames())
        names.push_back(name.c_str());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MP_Dunes", "mp_arena"})) << "stored without the extension";
    // One entry for each pair of type and vehicle, 2 + 1 = 3, so a vehicle of two types appears
    // twice, told apart by the type in brackets.
    EXPECT_EQ(Entries("cbCarType"), (std::vector<std::string>{"Dust hauler (death match)",
                                                              "Rocket hauler (death match)",
                                                              "Rocket hauler (TeamplayMISSING!)"}));
    EXPECT_EQ(Combo("cbGameType")->GetCount(), 8);
    EXPECT_EQ(Entries("cbTimeLimit").back(), "60 minutes");
}

// The profile's defaults show; showing stores nothing but the first vehicle and map it had to
// choose, as no profile holds one yet.
TEST_F(ServerOptionsWndTest, AShowingStoresOnlyTheFirstVehicleAndMap)
{
    // Reading the list of stored parameters also empties it, so this call drops whatever was
    // stored before the showing.
    StoredParams();
    Show();
    std::vector<int> stored = StoredParams();
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<int>{kMap, kCar}));
    EXPECT_EQ(std::string(Param(kCar).AsString().c_str()), "dustHauler");
    // Compared with the page's own first map, not a fixed name, because the order of the files can
    // differ.
    EXPECT_EQ(Param(kMap).AsString(), page->GetMapNames()[0]);
    EXPECT_STREQ(Get<EditWnd>("editGameDescription")->GetCaption().c_str(), "Game1");
    EXPECT_STREQ(Get<Wnd>("lblNumPlayers")->GetCaption().c_str(), "8");
    EXPECT_STREQ(Combo("cbGameType")->GetCaption().c_str(), "Death match");
    EXPECT_TRUE(Get<CheckWnd>("checkFriendlyFire")->IsChecked());
    // Taken off the screen and added again, so that the page reads the profile a second time.
    station.RemoveChild(page.get());
    Show();
    EXPECT_TRUE(StoredParams().empty()) << "the second showing finds everything stored";
}

TEST_F(ServerOptionsWndTest, TheSlidersKeepTheBotsBelowThePlayers)
{
    Show();
    // With 8 players at the start, 5 bots fit. Lowering the players to 2 pushes the bots down to 2
    // - 1 = 1, in the profile as well as on the slider.
    MoveSlider("sliderNumBots", 5);
    MoveSlider("sliderNumPlayers", 2);
    EXPECT_EQ(Param(kPlayers).AsInt(), 2);
    EXPECT_EQ(Param(kBots).AsInt(), 1);
    EXPECT_EQ(Get<SliderWnd>("sliderNumBots")->GetPos(), 1);
    MoveSlider("sliderNumPlayers", 4);
    // The other direction: 7 bots need 8 players, so the players rise from 4 to 8. That is the top
    // of both ranges, hence the disabled button.
    MoveSlider("sliderNumBots", 7);
    EXPECT_EQ(Get<SliderWnd>("sliderNumPlayers")->GetPos(), 8);
    EXPECT_EQ(Param(kPlayers).AsInt(), 8);
    EXPECT_EQ(Param(kBots).AsInt(), 7);
    EXPECT_FALSE(Get<ButtonWnd>("btnNumBotsNext")->IsEnabled()) << "at the maximum";
    // The button moves the bots one step down, from 7 to 6; the slider's event has to be delivered
    // before the value is stored.
    page->OnEvent(nullptr, ServerOptionsWnd::kBotsPrevId, WE_CLICK, nullptr);
    Deliver();
    EXPECT_EQ(Param(kBots).AsInt(), 6);
}

TEST_F(ServerOptionsWndTest, StoredValuesOutsideTheTablesShowAsTheyAre)
{
    // Set before the showing, since that is when the page reads the profile.
    SetParam(kFragLimit, tkx::AIParam(30));
    SetParam(kPlayers, tkx::AIParam(10));
    SetParam(kGameType, tkx::AIParam(9));
    Show();
    EXPECT_STREQ(Combo("cbFragLimit")->GetCaption().c_str(), "unknown fraglimit type: 30");
    EXPECT_EQ(Combo("cbFragLimit")->GetCurSel(), -1);
    EXPECT_STREQ(Combo("cbGameType")->GetCaption().c_str(), "unknown game type: 9");
    // The slider stops at its end of 8 while the label shows the stored 10. The slider's own
    // correction must not be taken for a move by the player, or it would overwrite the profile
    // with 8.
    EXPECT_EQ(Get<SliderWnd>("sliderNumPlayers")->GetPos(), 8);
    EXPECT_STREQ(Get<Wnd>("lblNumPlayers")->GetCaption().c_str(), "10");
    EXPECT_EQ(Param(kPlayers).AsInt(), 10) << "kept until the player moves the slider";
    Start();
    EXPECT_TRUE(NetworkRequests().empty()) << "no game type, no game";
    EXPECT_EQ(log.texts().back(),
              "ServerOptionsWnd: the game is not started - no game type, frag limit or time limit is chosen");
}

TEST_F(ServerOptionsWndTest, ATeamGameSwitchesTheBotsForFriendlyFire)
{
    Show();
    // Bots are chosen first, so the switch to teams happens with a bot count that is not zero.
    MoveSlider("sliderNumBots", 3);
    Pick("cbGameType", "3 teams");
    EXPECT_EQ(Param(kGameType).AsInt(), 2);
    EXPECT_TRUE(Get<ButtonWnd>("btnTeamOptions")->IsEnabled());
    EXPECT_TRUE(Get<CheckWnd>("checkFriendlyFire")->IsEnabled());
    for (const char* bots : {"sliderNumBots", "btnNumBotsPrev", "btnNumBotsNext", "lblNumBots"})
        EXPECT_FALSE(Get<Wnd>(bots)->IsEnabled()) << bots;
    // The two kinds of game share one label, which changes its text with the game type.
    EXPECT_STREQ(Get<Wnd>("lblFriendlyFire")->GetCaption().c_str(), "Friendly fire:");
    // The event goes straight to the page with the box as its sender.
    page->OnEvent(Get<CheckWnd>("checkFriendlyFire"), ServerOptionsWnd::kFriendlyFireId, WE_CLICK, nullptr);
    EXPECT_EQ(Param(kFriendlyFire).AsInt(), 1);
    Start();
    ASSERT_EQ(NetworkRequests().size(), 1u);
    // Going back to a game without teams must undo the label and the team button too.
    Pick("cbGameType", "Death match");
    EXPECT_STREQ(Get<Wnd>("lblFriendlyFire")->GetCaption().c_str(), "Bots:");
    EXPECT_FALSE(Get<ButtonWnd>("btnTeamOptions")->IsEnabled());
}

// The eleven values in order: the description and the port of the profile, no password, the map,
// the vehicle, its multiplayer type, the teams, the players, the bots and the two limits.
TEST_F(ServerOptionsWndTest, TheStartHostsTheGameOfTheForm)
{
    Show();
    // The first start takes the form untouched, the second after every choice below. Neither
    // request is read in between, so both stand in the list in order.
    Start();
    Pick("cbGameType", "3 teams");
    Pick("cbCarType", "Rocket hauler (death match)");
    Pick("cbFragLimit", "25 frags");
    Pick("cbTimeLimit", "30 minutes");
    MoveSlider("sliderNumPlayers", 6);
    Start();
    const std::string map = page->GetMapNames()[0].c_str();
    // In the second line "1 3 6 0 25 30" are the type, teams, players, bots, frags and minutes.
    // The type is 1, although the entry picked was the one of type 0, because the vehicle is
    // looked up by its name.
    EXPECT_EQ(NetworkRequests(),
              (std::vector<std::string>{"StartServer Game1 23456 '' " + map + " dustHauler 0 1 8 0 0 0",
                                        "StartServer Game1 23456 '' " + map + " rocketHauler 1 3 6 0 25 30"}))
        << "a vehicle of two types plays under the later; a team game has no bots";
    // The requests were emptied by the check above, so the "Stop" found at the front belongs to
    // this start.
    test::Network().mode = ai::SERVER_GAME;
    Start();
    EXPECT_EQ(NetworkRequests().front(), "Stop") << "a running game stops first";
}

TEST_F(ServerOptionsWndTest, TheStartClosesTheDialogOverTheMainMenu)
{
    Show();
    // The click is sent here without the Start helper, which would discard the window requests
    // that this test compares, order included.
    page->OnEvent(nullptr, ServerOptionsWnd::kStartId, WE_CLICK, nullptr);
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{"ShowWindow 16 0 0 0 0 0", "ShowWindow 15 0 0 0 0 0",
                                                    "ShowWindow 42 1 0 0 0 0"}));
}

// The profile file is the player's to edit: a map that is not listed, or a port outside 1 to
// 65535, starts nothing.
TEST_F(ServerOptionsWndTest, TheStartHostsOnlyAListedMapOnAPort)
{
    Show();
    // The name mp_other has the right prefix but no file, so a start must look in the list and not
    // just at the form of the name. The port 70000 cut to 16 bits would become 4464 and seem
    // valid, so the range is checked on the full number.
    const struct {
        int param;
        tkx::AIParam value;
        const char* line;
    } cases[] = {
        {kMap, tkx::AIParam(CStr("..\\..\\evil")),
         "ServerOptionsWnd: the game is not started - the map \"..\\..\\evil\" is not one of data\\maps\\mp*.ssl"},
        {kMap, tkx::AIParam(CStr("mp_other")),
         "ServerOptionsWnd: the game is not started - the map \"mp_other\" is not one of data\\maps\\mp*.ssl"},
        {kPort, tkx::AIParam(70000),
         "ServerOptionsWnd: the game is not started - the port 70000 is outside 1 to 65535"},
        {kPort, tkx::AIParam(0), "ServerOptionsWnd: the game is not started - the port 0 is outside 1 to 65535"},
    };
    for (const auto& c : cases) {
        // The good value is put back after each case, so that each start fails for its own reason
        // only.
        const tkx::AIParam kept = Param(c.param);
        // The page is already on screen and its controls are not touched: the start takes the map
        // and the port from the profile.
        SetParam(c.param, c.value);
        Start();
        EXPECT_TRUE(NetworkRequests().empty()) << c.line;
        EXPECT_EQ(log.texts().back(), c.line);
        SetParam(c.param, kept);
    }
}

TEST_F(ServerOptionsWndTest, AnEmptyDescriptionDisablesTheStartAndDefaultsResetTheForm)
{
    Show();
    auto* description = Get<EditWnd>("editGameDescription");
    description->SetCaption(CStr());
    // Setting the caption from code is followed by the event by hand. The empty text is stored all
    // the same; only the start is blocked.
    page->OnEvent(description, ServerOptionsWnd::kDescriptionId, WE_CHANGED, nullptr);
    EXPECT_FALSE(Get<ButtonWnd>("btnStartGame")->IsEnabled());
    EXPECT_STREQ(Param(kDescription).AsString().c_str(), "");
    // With a fixed width of 10 for each character, the 60 characters below measure 600 and the cut
    // can be checked by counting.
    gfx.charWidth = 10;
    description->SetCaption(CStr(std::string(60, 'w').c_str()));
    page->OnEvent(description, ServerOptionsWnd::kDescriptionId, WE_CHANGED, nullptr);
    EXPECT_LE(description->GetCaption().Length() * 10, int(description->GetClientRect().width))
        << "a pasted text is cut to the box";
    EXPECT_TRUE(Get<ButtonWnd>("btnStartGame")->IsEnabled());
    // Several values are moved away from their defaults first, so that the reset has something to
    // undo.
    Pick("cbGameType", "5 teams");
    Pick("cbFragLimit", "50 frags");
    MoveSlider("sliderNumPlayers", 3);
    Get<CheckWnd>("checkFriendlyFire")->SetChecked(false);
    page->OnEvent(nullptr, ServerOptionsWnd::kDefaultsId, WE_CLICK, nullptr);
    Deliver();
    // The profile must hold the defaults too, not just the controls: the 3 players go back to 8
    // and the 50 frags to 0. The first pair names its type, so that the bare braces after it can
    // follow.
    for (const auto& [param, value] : {std::pair{kGameType, 0}, {kFragLimit, 0}, {kTimeLimit, 0}, {kPlayers, 8},
                                       {kBots, 0}, {kFriendlyFire, 1}})
        EXPECT_EQ(Param(param).AsInt(), value) << param;
}

}  // namespace multiplayertest
