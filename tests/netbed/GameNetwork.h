// The game-network roles of net_peer: the game's network object over a game logic with the
// tests' doubles (a "/map" command that loads no level, a plain local player, a level file of
// its own), as a server on a port or a client of an address. Each prints the "net: " lines of
// the console and the connection table once a second, and ends at its deadline (a client also
// when its game ends).
#pragma once
#include <cstdint>
#include <string>

namespace netbed {

int RunGameServer(uint16_t port, double deadlineSeconds);
// address is HOST:PORT.
int RunGameClient(const std::string& address, double deadlineSeconds);

}  // namespace netbed
