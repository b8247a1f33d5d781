// A running network game for the benchmarks of the match windows: the game folder entered, the
// recording network in a client's game with the teams "Team 1".. and a statistics table of
// eight players, each in the team of its index modulo the players' teams, with kills and deaths
// of its own; the match windows' classes registered.
#pragma once
#include "Core/Kernel.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/UiClasses.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "support/ProfileGameLogic.h"
#include "support/demos/DemoGameFolder.h"
#include "support/game/RecordingNetwork.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace testsupport {

class StatsTableGame {
public:
    StatsTableGame(int teams, int playerTeams, std::initializer_list<tkx::Class*> windowClasses)
    {
        if (!EnterGameFolder(DefaultGameFolder(), "match windows"))
            std::exit(1);
        RegisterUiClasses();
        for (tkx::Class* cl : windowClasses)
            tkx::g_Kernel->RegisterClass(cl);
        tkx::NetPacketTeamsInfo list;
        list.count = uint8_t(teams);
        for (int i = 0; i < teams; ++i)
            list.teams[i] = {ai::kFirstTeamBelong - i, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}, CStr("Team ") + CStr(i + 1)};
        test::RecordingTeams().ReadTeamsInfo(list);
        for (int i = 0; i < tkx::NetPacketGameStats::kMaxPlayers; ++i) {
            auto* player = new ai::Player(nullptr);
            ai::theObjects->AddObject(player);
            ai::theObjects->AddServerObject(player, ai::INVALID_ID);
            player->SetBelong(ai::kFirstTeamBelong - i % playerTeams);
            test::Network().stats.players[i] = {uint32_t(player->GetServerId()), 0, 20, uint16_t(i % 3), uint16_t(7 - i)};
        }
        test::Network().stats.count = tkx::NetPacketGameStats::kMaxPlayers;
        test::Network().mode = ai::CLIENT_GAME;
        test::Network().teams = teams;
    }
    // The window of the class read from the game folder's dialog and initialised; exits when
    // it can't be.
    template <class T> static ref_ptr<T> Window(const char* dialog)
    {
        ref_ptr<T> window(new T);
        if (!LoadExistingDialog(window.get(), dialog) || !window->Init())
            std::exit(1);
        return window;
    }

private:
    test::RecordingNetworkClass m_networkClass;
    test::ProfileGameLogic m_logic;
};

}  // namespace testsupport
