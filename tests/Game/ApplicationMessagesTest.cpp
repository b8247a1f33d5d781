// The game's application messages as the root window hands them over, and the settings the
// current profile keeps, with the recording interface manager, a recording network and the real
// profile manager.
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/music/BlockMusicManager.h"
#include "GameFixture.h"
#include "GameLogic/PassageData.h"
#include "support/CVarOverride.h"
#include "support/ConsolePrints.h"
#include "support/game/RecordingNetwork.h"
#include "support/sound/FakeSoundManager.h"

namespace applicationmessagestest {

using gametest::SentEvent;
using Calls = std::vector<std::string>;

constexpr int kProfileSettings = 66572;
constexpr int kNetworkGameOver = 66579;
constexpr int kMusicType = 66554;

class ApplicationMessages : public gametest::GameTest {
protected:
    ApplicationMessages()
    {
        EXPECT_TRUE(StartMedia());
        ui->Take();
        game.events.clear();
    }

    // The message as the interface root hands it over.
    int Message(int type, int p1 = 0, int p2 = 0)
    {
        tkx::ApplicationEvent event;
        event.m_type = type;
        event.m_payload.i[0] = p1;
        event.m_payload.i[1] = p2;
        return game.GetRootWindow()->OnUnhandledEvent(event);
    }

    float StoredSensitivity() const
    {
        tkx::AIParam value;
        EXPECT_TRUE(logic.profiles().GetCurProfile()->GetParam(4, value));
        return value.AsFloat();
    }

    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;
};

// Input reaches the interface through the station: this hook never offers it; game messages go
// to the interface first, and what it takes the game leaves alone.
TEST_F(ApplicationMessages, OnlyGameMessagesAreOfferedToTheInterfaceFirst)
{
    for (int type : {tkx::AE_KEY_DOWN, tkx::AE_KEY_UP, tkx::AE_MOUSE_MOVE, tkx::AE_LBUTTON, tkx::AE_RBUTTON,
                     tkx::AE_MBUTTON, tkx::AE_MOUSE_WHEEL, tkx::AE_MOUSE_MOVE_ON_UI})
        EXPECT_EQ(Message(type), 0);
    EXPECT_TRUE(ui->appMessages.empty());
    EXPECT_EQ(Message(70000), 0) << "an id of nobody";
    EXPECT_EQ(ui->appMessages, std::vector<int>{70000});

    ui->takeAppMessages = true;
    EXPECT_EQ(Message(CTessark3d::AE_MAIN_MENU), 1);
    EXPECT_TRUE(ui->Take().empty()) << "the interface took the main-menu message";
}

TEST_F(ApplicationMessages, BothMainMenuMessagesCloseTheMenusOfPlayAndOpenTheMainMenu)
{
    for (int type : {CTessark3d::AE_MAIN_MENU, CTessark3d::AE_BACK_TO_MAIN_MENU}) {
        SCOPED_TRACE(type);
        game.SetGameMode(CTessark3d::kGameModeGame, CS_VEHICLE);
        EXPECT_EQ(Message(type), 0);
        const Calls calls = ui->Take();
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[0], "ShowWindow 44 0 0 0 0 0");
        EXPECT_EQ(calls[1], "ShowWindow 45 0 0 0 0 0");
        EXPECT_EQ(calls.back(), "ShowWindow 42 1 0 0 0 0");
        EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeMainMenu);
    }
}

// The pick-up messages play their interface sounds by name; money only when some was added.
TEST_F(ApplicationMessages, PickUpMessagesPlayTheirInterfaceSounds)
{
    const char* names[] = {"SOUND_ADD_PLAYER_MONEY", "SOUND_TELEPORTATION", "SOUND_GUN_IN_SLOT",
                           "SOUND_ADD_FUEL",         "SOUND_ADD_HEALTH",    "SOUND_ADD_DURABILITY"};
    std::string items;
    for (const char* name : names)
        items += std::string("<SoundInfo Name=\"") + name + "\" File=\"" + name + ".wav\"/>";
    CStr error;
    ref_ptr<tkx::cmn::XmlFile> document(
        tkx::cmn::ReadXmlFile(folder.Write("sounds.xml", "<Sounds>" + items + "</Sounds>").c_str(), &error));
    ASSERT_TRUE(document);
    ref_ptr<tkx::cmn::XmlNode> node(document->CreateNode(tkx::cmn::XML_EMPTY));
    ASSERT_TRUE(document->FirstChild(node.get(), "Sounds"));
    test::FakeSoundManager sounds;
    game.UseSound(&sounds);
    tkx::GfxServer server(nullptr);
    ASSERT_TRUE(server.LoadSoundsFromXml(document.get(), node.get()));
    game.UseUiServer(&server);
    test::CVarOverride soundOn(CVAR(snd_Enable), "yes");

    for (int money : {0, -1})
        EXPECT_EQ(Message(66559, money), 0);
    EXPECT_TRUE(sounds.played.empty()) << "no money, no sound";
    for (int type : {66559, 66577, 66578, 66580, 66581, 66582})
        EXPECT_EQ(Message(type, 5), 0);
    // The sounds' ids count from 1 in the order of the file.
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}, {4, false},
                                                                {5, false}, {6, false}}));
    game.UseUiServer(nullptr);
    server.ClearSounds();
    game.UseSound(nullptr);
}

// The network game's end shows the table of its kind: of teams with more than one team.
TEST_F(ApplicationMessages, TheNetworkGameOverShowsTheTableOfItsKind)
{
    const struct {
        int teams;
        const char* window;
    } cases[] = {{1, "ShowWindow 30 1 0 1 0 0"}, {2, "ShowWindow 32 1 0 1 0 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.teams);
        test::Network().mode = ai::SERVER_GAME;
        test::Network().teams = c.teams;
        game.SetGameMode(CTessark3d::kGameModeMainMenu, CS_MAINMENU);
        game.events.clear();
        EXPECT_EQ(Message(kNetworkGameOver), 0);
        EXPECT_EQ(ui->Take(), Calls{c.window});
        EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeGame);
        EXPECT_EQ(game.GetControlMode(), CS_NET_GAME_OVER);
        EXPECT_EQ(game.events, (std::vector<SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, 0, 2}}));
    }
}

TEST_F(ApplicationMessages, TheNextMapMessageAsksTheConsoleForThePassagesTarget)
{
    ai::g_PassageData = new ai::PassageData(CStr("canyon"), CStr("arrive"), 0, 1);
    test::ConsolePrints prints;
    EXPECT_EQ(Message(ai::AE_NEXT_MAP), 0);
    const std::vector<std::string> lines = prints.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Map canyon not found"), lines.end());
    ai::DiscardPendingPassage();
}

// A type the music blocks do not know is refused, not stored.
TEST_F(ApplicationMessages, AnUnknownMusicTypeIsAssertedAndKeepsTheType)
{
    const int before = game.GetBlockMusic()->GetMusicType();
    for (int type : {3, -1}) {
        EXPECT_EQ(Message(kMusicType, type), 0);
        EXPECT_EQ(game.GetBlockMusic()->GetMusicType(), before);
    }
    EXPECT_EQ(asserts.texts().size(), 2u);
    asserts.clear();
}

// The settings change the application and are stored in the profile, clamped as the application
// clamps them; the profile's values come back with the settings message.
TEST_F(ApplicationMessages, SettingsAreStoredInTheProfileAndReadBack)
{
    game.SetMouseSensitivity(0.7f);
    EXPECT_FLOAT_EQ(game.GetMouseSensitivity(), 0.7f) << "no profile: the application changes, nothing is stored";

    logic.SelectNewProfile("tester");
    game.SetMouseSensitivity(0.01f);
    EXPECT_FLOAT_EQ(StoredSensitivity(), CVAR(mouseMinSensitivity).GetF());
    game.SetMouseYAxisFlip(true);
    tkx::AIParam flip;
    ASSERT_TRUE(logic.profiles().GetCurProfile()->GetParam(5, flip));
    EXPECT_EQ(flip.AsInt(), 1);

    ai::Profile& profile = *logic.profiles().GetCurProfile();
    profile.SetParam(4, tkx::AIParam(0.9f));
    profile.SetParam(5, tkx::AIParam(0));
    profile.SetParam(6, tkx::AIParam(1));
    EXPECT_EQ(Message(kProfileSettings), 0);
    EXPECT_FLOAT_EQ(game.GetMouseSensitivity(), 0.9f);
    EXPECT_FALSE(game.GetMouseYAxisFlip());
    EXPECT_TRUE(game.GetMouseXAxisFlip());
    EXPECT_FLOAT_EQ(StoredSensitivity(), 0.9f);
}

}  // namespace applicationmessagestest
