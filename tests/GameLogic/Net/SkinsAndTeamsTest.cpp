// The skin numbers of a network game and the teams of a team game: handing out and back, the
// live-world attribute, the profile element and the teams packet.
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/SkinManager.h"
#include "platform/CodePages.h"
#include "support/AssertRecorder.h"
#include "support/ProfileGameLogic.h"
#include "support/XmlTestUtil.h"
#include "support/game/RecordingNetwork.h"

#include <gtest/gtest.h>

namespace {

using ai::NetTeamManager;
using ai::SkinManager;

// Bot skins are the server's: a game logic whose network is a server.
class Skins : public ::testing::Test {
protected:
    // TakeNetSkin and FreeNetSkin assert that the network is a server, so the mode is set before a
    // test runs. The members are already built when this body is entered.
    Skins() { test::Network().mode = ai::SERVER_GAME; }
    // Declared ahead of the game logic, so it is constructed first and destroyed last.
    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic game;
    test::AssertRecorder asserts;
    SkinManager skins;
};

// Takes bot skins one after another and keeps the order. A -1 in the result means that none was
// left.
std::vector<int> Take(SkinManager& skins, int count)
{
    std::vector<int> taken;
    for (int i = 0; i < count; ++i)
        taken.push_back(skins.TakeNetSkin());
    return taken;
}

TEST_F(Skins, BotSkinsGoOutLowestFirstAndComeBackOnce)
{
    EXPECT_EQ(Take(skins, 3), (std::vector<int>{0, 1, 2}));
    skins.FreeNetSkin(1);
    // The second return of the same number has to be ignored. If 1 were listed twice, one of them
    // would still be in the free list checked below.
    skins.FreeNetSkin(1);
    EXPECT_EQ(skins.TakeNetSkin(), 1);
    // The skins are numbered 0 to 8, so 9 is the first number past the end. Such numbers are
    // dropped without an assert.
    for (const int outside : {9, -1, 100})
        skins.FreeNetSkin(outside);
    // The next skin to go out stands last in the list: after 0, 1 and 2 are taken, 3 is at the
    // end.
    EXPECT_EQ(skins.GetFreeBotSkins(), (tkx::Vector<int>{8, 7, 6, 5, 4, 3}));
    skins.Reset();
    // Ten are asked for but there are nine, so the tenth is -1.
    EXPECT_EQ(Take(skins, 10), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, -1}));
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Skins, BotSkinsAreTheServersOnly)
{
    test::Network().mode = ai::CLIENT_GAME;
    skins.TakeNetSkin();
    skins.FreeNetSkin(0);
    // One assert comes from the take and one from the return.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "NETWORK->GetNetworkMode() == SERVER_GAME"));
    // The player skins have no such check, so on a client the number of asserts stays at two.
    skins.TakeSkin();
    skins.FreeSkin(0);
    EXPECT_EQ(asserts.texts().size(), 2u);
}

TEST_F(Skins, FreePlayerSkinsRoundTripAndSavedNumbersAreFiltered)
{
    auto document = test::NewDocument();
    auto element = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "SkinManager"));
    EXPECT_EQ(skins.TakeSkin(), 0);
    EXPECT_EQ(skins.TakeSkin(), 1);
    skins.SaveToXml(document.get(), element.get());
    // The saved text keeps the list's order, highest first. With 0 and 1 taken, 2 is last and
    // would be the next to go out.
    EXPECT_STREQ(element->GetAttribute("FreeSkins"), "8 7 6 5 4 3 2");

    struct Case {
        const char* saved;
        tkx::Vector<int> free;
    };
    // In the second row 9, 12 and -1 lie outside 0 to 8 and the later 3 and 1 are repeats, so {3,
    // 1} remains in the order first read. Punctuation and tabs separate numbers as spaces do.
    const Case cases[] = {
        {"8 7 6 5 4 3 2", {8, 7, 6, 5, 4, 3, 2}},
        {"3;9,(1)\t-1 3 1 12", {3, 1}},
        {"", {}},
    };
    for (const Case& c : cases) {
        element->SetAttribute("FreeSkins", c.saved);
        skins.LoadFromXml(document.get(), element.get());
        EXPECT_EQ(skins.GetFreeSkins(), c.free) << c.saved;
        // Loading player skins leaves the separate list of bot skins full.
        EXPECT_EQ(skins.GetFreeBotSkins().size(), 9u);
    }
    // A null element stands for no saved state and makes all nine skins free again.
    skins.LoadFromXml(document.get(), nullptr);
    EXPECT_EQ(skins.GetFreeSkins().size(), 9u);
}

class NetTeams : public ::testing::Test {
protected:
    NetTeamManager teams;
    test::AssertRecorder asserts;
};

TEST_F(NetTeams, AFreshSetupNamesEightTeamsWithTheirBelongsAndSchemeColours)
{
    teams.SetUpTeams(8);
    ASSERT_EQ(teams.GetTeamCount(), 8);
    for (int k = 0; k < 8; ++k) {
        // Belongs count down from 1098, so the eighth team has 1091.
        EXPECT_EQ(teams.GetTeam(k).belong, 1098 - k);
        EXPECT_EQ(teams.GetTeam(k).name, CStr(("Team" + std::to_string(k + 1)).c_str()));
        // There may be fewer colour schemes than teams, so colours are compared only where a
        // scheme exists.
        if (k < static_cast<int>(ai::g_GlobalProperties.m_teamColorSchemes.size()))
            EXPECT_EQ(teams.GetTeam(k).skinColors[2], ai::g_GlobalProperties.m_teamColorSchemes[k].m_colors[2]);
    }
    // 1096 is 1098 - 2, hence index 2. 1099 lies above the first team's belong and gives -1.
    EXPECT_EQ(teams.FindTeamByBelong(1096), 2);
    EXPECT_EQ(teams.FindTeamByBelong(1099), -1);
    // Nine teams exceed the packet's limit. The call asserts and leaves the eight teams as they
    // were.
    teams.SetTeams(9, nullptr);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"teamCount <= NetPacketTeamsInfo::SC_MAX_TEAMS"});
    EXPECT_EQ(teams.GetTeamCount(), 8);
}

TEST_F(NetTeams, TheProfileElementLoadsAtMostItsCount)
{
    // The count of 3 wins over the five elements present. The third element has no attributes, yet
    // it still takes a place and a belong.
    auto document = test::ParseDocument(
        "<Profile><NetTeamManager count='3'>"
        "<NetTeam Name='Reds' SkinColors='4294901760 65280'/><NetTeam Name='Blues' SkinColors='1 2 3 4'/>"
        "<NetTeam/><NetTeam Name='Fourth'/><NetTeam Name='Fifth'/>"
        "</NetTeamManager></Profile>");
    auto profile = test::NewHandle(*document);
    document->FirstChild(profile.get());
    teams.LoadFromXml(document.get(), profile.get());
    ASSERT_EQ(teams.GetTeamCount(), 3);
    EXPECT_EQ(teams.GetTeam(0).belong, 1098);
    EXPECT_EQ(teams.GetTeam(1).belong, 1097);
    EXPECT_EQ(teams.GetTeam(2).belong, 1096);
    EXPECT_EQ(teams.GetTeam(0).name, "Reds");
    // 4294901760 is 0xFFFF0000 and 65280 is 0xFF00. The third colour is not given and becomes 0;
    // in the next team the fourth number is ignored.
    EXPECT_EQ(teams.GetTeam(0).skinColors, (std::array<uint32_t, 3>{0xFFFF0000u, 0xFF00u, 0}));
    EXPECT_EQ(teams.GetTeam(1).skinColors, (std::array<uint32_t, 3>{1, 2, 3}));

    // Saved and read back into a fresh manager, in place of the old element.
    teams.SaveToXml(document.get(), profile.get());
    NetTeamManager again;
    again.LoadFromXml(document.get(), profile.get());
    ASSERT_EQ(again.GetTeamCount(), 3);
    EXPECT_EQ(again.GetTeam(0).skinColors, teams.GetTeam(0).skinColors);
    EXPECT_EQ(again.GetTeam(1).name, "Blues");
    // "Fifth" was never loaded, so finding it here would mean the old element had survived beside
    // the new one.
    EXPECT_EQ(test::SaveToString(*document).find("Fifth"), std::string::npos);

    // Without the element the teams stay.
    auto bare = test::ParseDocument("<Profile/>");
    auto empty = test::NewHandle(*bare);
    bare->FirstChild(empty.get());
    again.LoadFromXml(bare.get(), empty.get());
    EXPECT_EQ(again.GetTeamCount(), 3);
}

TEST_F(NetTeams, TheTeamsPacketCarriesNamesBelongsAndColoursUpToEight)
{
    // Team names are text in a code page, so writing and reading have to use the same one.
    platform::CodePageInfo codePage;
    ASSERT_TRUE(platform::GetCodePageInfo(0, codePage));
    NetTeamManager server;
    server.SetUpTeams(2);
    tkx::NetPacketTeamsInfo packet;
    server.FillTeamsInfo(packet);
    const tkx::NetPacketBytes bytes = packet.Write(codePage);
    ASSERT_EQ(bytes.size(), 435u);
    const std::optional<tkx::NetPacketTeamsInfo> read = tkx::NetPacketTeamsInfo::Read(bytes, codePage);
    ASSERT_TRUE(read);
    teams.ReadTeamsInfo(*read);
    ASSERT_EQ(teams.GetTeamCount(), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(teams.GetTeam(k).belong, server.GetTeam(k).belong);
        EXPECT_EQ(teams.GetTeam(k).name, server.GetTeam(k).name);
        EXPECT_EQ(teams.GetTeam(k).skinColors, server.GetTeam(k).skinColors);
    }

    tkx::NetPacketBytes nine = bytes;
    // The byte at index 2 holds the number of teams. A packet claiming 9 is still read, and the
    // manager takes 8 without an assert, unlike a direct SetTeams(9).
    nine[2] = 9;
    teams.ReadTeamsInfo(*tkx::NetPacketTeamsInfo::Read(nine, codePage));
    EXPECT_EQ(teams.GetTeamCount(), 8);
    // One byte short of the full 435 and the reader returns nothing.
    EXPECT_FALSE(tkx::NetPacketTeamsInfo::Read(std::span(bytes).first(434), codePage));
    EXPECT_TRUE(asserts.texts().empty());
}

}  // namespace
