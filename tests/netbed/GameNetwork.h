// The game-network roles of net_peer: the game's network object over the game folder's game
// logic without rendering, its "/map" bringing the level up headless (support/demos/
// HeadlessLevel.h), as a server on a port or a client of an address or of the first server the
// LAN locator finds. Each prints the "net: " lines of the console and the connection table once
// a second, and ends at its deadline (a client also when its game ends). At the game's end (66579)
// each prints a "vehicle " line for every vehicle it holds under a server id: the id, the
// position and the health.
#pragma once
#include <cstdint>
#include <string>

namespace netbed {

struct GameOptions {
    // Empty: the build tree's game folder.
    std::string gameFolder;
    // The application's log; empty: none kept.
    std::string logFile;
    double deadlineSeconds = 85;
    std::string password;
    // A chaos proxy between the client and its server (ChaosProxy.h), run in the client.
    std::string proxy;
    uint32_t seed = 1;
    // A server's death-match.
    uint8_t bots = 0;
    uint32_t timeLimitMinutes = 0;
    // Scripted driving: a steady throttle and steering on the local player's vehicle, firing at
    // the next participant's.
    bool drive = false;
    // A server's measurement window from that many seconds after its start to its deadline: one
    // "measured: " line at the end (NetMeasure.h); 0: none.
    double measureFromSeconds = 0;
    // From that wall-clock time (seconds since 1970) on, the vehicles this process drives (its
    // own; a server's also its bots') brake to a stand-still and the scripted fire stops; 0: never.
    double standStillFrom = 0;
    // A server, that many seconds after its start: each playing client's vehicle loses health,
    // ten times the client's connection index, as a hit the server applies (the damage and its
    // notification to the clients); 0: none.
    double damageAtSeconds = 0;
    // A server spawns the network dummy and announces it once that many clients play
    // (NetworkDummy.h); every client prints each dummy it was announced; 0: none.
    int spawnDummyClients = 0;
    // A server's vehicle prototype for the participants.
    std::string vehicle = "dustHauler";
    // The local player holds every weapon group's fire button one second in two, its guns
    // aimed straight ahead, as a player's keys do (its weapon updates go out).
    bool holdFire = false;
    // Each second a "rockets: " line counts the rockets in flight (of the local player's
    // vehicle, made on a client's request, of the other vehicles) and the shell requests and
    // weapon updates received.
    bool countRockets = false;
    // A client asks to watch and then to play, this many pairs a second, as a modified client
    // can (its requests go out whatever the game's teams); 0: never.
    double switchTeamsPerSecond = 0;
    // Each second a server prints "wrecks: N", the splinters of vehicles in its world.
    bool countWrecks = false;
    // A client connects and then answers none of the handshake, as a modified client can: its
    // host is serviced, so that the connection stands, and the game's packets are dropped unread.
    bool holdAdmission = false;
    // Once it plays, a client sends each second a state of its own vehicle outside the level and
    // one past the format's range, as a modified client can.
    bool forgeFarStates = false;
};

int RunGameServer(uint16_t port, const GameOptions& options);
// address is HOST:PORT; an empty address broadcasts locator requests once a second, prints every
// server that answers ("locator: ...") and connects to the first.
int RunGameClient(const std::string& address, const GameOptions& options);

}  // namespace netbed
