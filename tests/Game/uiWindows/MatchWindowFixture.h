// The match windows inside the game application on a station of doubles: the recording
// interface manager and network, a game logic whose object container holds the players that the
// statistics table names, and the match texts.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/DialogFile.h"
#include "Game/GameFixture.h"
#include "Game/uiWindows/MainWindows/DeathMatchStatsWnd.h"
#include "Game/uiWindows/MainWindows/PlayerRecordWnd.h"
#include "Game/uiWindows/MainWindows/TeamDeathMatchStatsWnd.h"
#include "Game/uiWindows/MainWindows/TeamForJoinRecordWnd.h"
#include "Game/uiWindows/MainWindows/TeamForJoinWnd.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/Player.h"
#include "support/ProfileGameLogic.h"
#include "support/RepositoryFile.h"
#include "support/game/RecordingNetwork.h"
#include "support/ui/UiDoubles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace matchtest {

class MatchWindowTest : public gametest::GameTest {
protected:
    MatchWindowTest()
    {
        EXPECT_TRUE(game.InitImpulses());
        EXPECT_TRUE(StartMedia());
        RegisterUiClasses();
        for (tkx::Class* cl :
             {DeathMatchStatsWnd::StaticClass(), PlayerRecordWnd::StaticClass(), TeamForJoinRecordWnd::StaticClass(),
              TeamForJoinWnd::StaticClass(), TeamRecordWnd::StaticClass(), TeamDeathMatchStatsWnd::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        host.sendTo = &station;
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
        EXPECT_TRUE(station.Create(CStr(test::RepositoryFile("data/if/strings/ui_match.xml").c_str())));
        ui->Take();
        game.FlushEvents();
        game.events.clear();
    }
    ~MatchWindowTest() override
    {
        for (Object* child = station.GetFirstChild(); child; child = station.GetFirstChild())
            station.RemoveChild(child);
        ui->windows.clear();
        game.DoneMedia();
    }

    // A dialog read into a plain window.
    ref_ptr<Wnd> LoadDialog(const std::string& path)
    {
        ref_ptr<Wnd> dialog(new Wnd);
        EXPECT_TRUE(LoadExistingDialog(dialog.get(), CStr(test::RepositoryFile(path).c_str())));
        return dialog;
    }
    // A player with a server id, in the team of the belong; a bot when asked.
    ai::Player* AddPlayer(const char* name, int belong, bool bot = false)
    {
        ai::Player* player = bot ? new ai::BotPlayer(nullptr) : new ai::Player(nullptr);
        ai::theObjects->AddObject(player);
        ai::theObjects->AddServerObject(player, ai::INVALID_ID);
        player->SetNetName(name);
        player->SetBelong(belong);
        return player;
    }
    // The player's record appended to the statistics table; its number.
    int AddRecord(const ai::Player& player, int16_t kills, uint16_t deaths = 0, uint16_t ping = 0, uint8_t status = 0)
    {
        tkx::NetPacketGameStats& stats = test::Network().stats;
        stats.players[stats.count] = {uint32_t(player.GetServerId()), status, ping, uint16_t(kills), deaths};
        return stats.count++;
    }
    // The events of the type the application was sent or posted, taken from its record.
    std::vector<gametest::SentEvent> Sent(int type)
    {
        game.DispatchEvents();
        std::vector<gametest::SentEvent> sent;
        std::erase_if(game.events, [&](const gametest::SentEvent& event) {
            if (event.type == type)
                sent.push_back(event);
            return event.type == type;
        });
        return sent;
    }
    // The network's teams, "Team 1".. with belongs 1098 down.
    static void SetTeams(int count)
    {
        tkx::NetPacketTeamsInfo packet;
        packet.count = uint8_t(count);
        for (int i = 0; i < count && i < tkx::NetPacketTeamsInfo::SC_MAX_TEAMS; ++i)
            packet.teams[i] = {ai::kFirstTeamBelong - i, {0xFF000000u + uint32_t(i), 0xFF000100u, 0xFF000200u},
                               CStr("Team ") + CStr(i + 1)};
        test::RecordingTeams().ReadTeamsInfo(packet);
    }
    static int Belong(int team) { return ai::kFirstTeamBelong - team; }

    dlgtest::HostDouble host;
    dlgtest::GfxDouble gfx;
    dlgtest::TestStation station{&host};
    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;
};

}  // namespace matchtest
