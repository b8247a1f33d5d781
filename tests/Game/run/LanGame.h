// The LAN game scenarios' frame: game_run processes, a server and its clients, each in its own
// copy of the game folder on the wall clock, as the game runs (the vehicles' states are stamped
// and replayed on it). They meet only through the network (port 23500 of the loopback of the
// private namespace the driver two_players/lan_two_players makes, or the private bridge of
// two_players/lan_dialogs) and through marker files in the scenarios' output folders ("Server"
// and "Client", ...) below the --out they share.
#pragma once
#include "GameRun.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ai {
class Network;
class Vehicle;
}  // namespace ai

namespace gamerun {

inline constexpr uint16_t kLanPort = 23500;
// Bounds of every wait on the other process, in seconds of the wall clock.
inline constexpr double kMeetingSeconds = 60.0;
inline constexpr double kLeavingSeconds = 20.0;

// The output folder of the role: the scenario of that name ("Server", "Client").
std::filesystem::path LanOutputOf(const std::string& role);
uint32_t GameMilliseconds();
// The game's network object, null before the game logic.
ai::Network* GameNetwork();
// A live vehicle other than this one (mp_arena has no vehicle of its own), or null.
ai::Vehicle* OtherVehicle(const ai::Vehicle* own);
// The pixels of the rows first to last (inclusive) of the picture that match.
int CountPixels(const Picture& picture, int firstRow, int lastRow, bool (*matches)(const uint8_t* rgb));
// "scenario: <whose> vehicle <name> plays at x y z".
void LogVehicle(const char* whose, const ai::Vehicle& vehicle);

class LanGame : public GameRun {
protected:
    // The game on the wall clock as the profile, once its main-menu level is up.
    void StartAs(const std::string& profile);
    // As "alpha", a death match on mp_arena opened under the description, without password or
    // bots: difficulty 1, one team, at most 4 players, 10 frags or 5 minutes; one pass run. The
    // player plays through the chase camera, which drives.
    void OpenServer(const char* description);
    // As "bravo", once the server's marker "open" is there, joined at 127.0.0.1 until the own
    // vehicle plays beside another, through the chase camera.
    void JoinServer();
    // Passes while the condition holds, at most for seconds of the wall clock; whether it ended.
    bool StepFor(const std::function<bool()>& condition, double seconds);
    // Passes for the game milliseconds.
    void PlayFor(uint32_t milliseconds);

    void Mark(const std::string& role, const char* marker) const;
    // Only a marker written since this process began counts: one left by an earlier run does not.
    bool Marked(const std::string& role, const char* marker) const;

    // The log's failed assertions.
    std::vector<std::string> Assertions() const;
    // The network's error lines (the console shows them as "net_err: ").
    std::vector<std::string> NetworkErrors() const;
    // Neither network errors nor failed assertions in the log.
    void ExpectNoErrors() const;

private:
    const std::filesystem::file_time_type m_begun = std::filesystem::file_time_type::clock::now();
};

}  // namespace gamerun
