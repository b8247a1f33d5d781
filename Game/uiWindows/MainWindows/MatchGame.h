// What the score tables and the team-join window read of the running network game: the network
// object while a network game runs, the number of teams a window shows, the players the
// statistics table names, and the message that tells the application a match window came or went.
// Every count and index that came from the server is clamped here before it indexes: the team
// count to the teams the team list holds and to the eight rows a window has, the records to the
// eight the table holds. Main thread only.
#pragma once
#include "GameLogic/Net/NetPackets.h"

namespace ai {
class INetwork;
class Player;
}  // namespace ai

// Application event: a match window was shown (1) or hidden (0).
inline constexpr int kMatchWindowShownMessage = 65692;
// The teams a match window can show.
inline constexpr int kMaxShownTeams = 8;

// The game logic's network object while a network game runs; null otherwise.
ai::INetwork* RunningNetworkGame();
// The team rows to show: the network's team count, at most the teams its team list holds and
// kMaxShownTeams; 0 without a network game.
int ShownTeamCount();
// The records of the table that may be read.
int StatsRecordCount(const tkx::NetPacketGameStats& stats);
// The player the record names by its server id; null when it names no player any more.
ai::Player* StatsRecordPlayer(const tkx::NetPacketGameStats::Player& record);
// Posts kMatchWindowShownMessage with the flag.
void PostMatchWindowShown(bool shown);
