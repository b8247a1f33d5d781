/*
 * Gives the match windows checked access to the running network game and its statistics, so that
 * the windows need not test globals or received counts themselves.
 */
#include "Game/uiWindows/MainWindows/MatchGame.h"

#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"

#include <algorithm>
#include <limits>

ai::INetwork* RunningNetworkGame()
{
    if (!ai::g_GameLogic || !ai::g_GameLogic->IsNetworkGame())
        return nullptr;
    return ai::g_GameLogic->GetNetwork();
}

int ShownTeamCount()
{
    const ai::INetwork* network = RunningNetworkGame();
    if (!network)
        return 0;
    // Counts of 10 and 9 give 8 rows; a negative count gives 0.
    return std::clamp(std::min(network->GetTeamCount(), network->GetTeams().GetTeamCount()), 0, kMaxShownTeams);
}

int StatsRecordCount(const tkx::NetPacketGameStats& stats)
{
    return std::min<int>(stats.count, tkx::NetPacketGameStats::kMaxPlayers);
}

ai::Player* StatsRecordPlayer(const tkx::NetPacketGameStats::Player& record)
{
    // Checked before the cast, because an id too large for ObjId would be cut down and could name
    // another object.
    if (!ai::theObjects || record.serverId > uint32_t(std::numeric_limits<ai::ObjId>::max()))
        return nullptr;
    return dynamic_cast<ai::Player*>(ai::theObjects->GetServerObjects().Get(static_cast<ai::ObjId>(record.serverId)));
}

void PostMatchWindowShown(bool shown)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(kMatchWindowShownMessage, shown ? 1 : 0);
}
