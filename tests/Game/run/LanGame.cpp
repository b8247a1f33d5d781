/*
 * Starts a game process as the server or the client of a network match and steps it until the two
 * meet. The processes coordinate through marker files in per-role output folders: one side writes
 * a marker with Mark, the other polls for it with Marked inside StepFor. OpenServer and JoinServer
 * both begin with StartAs, which must reach the main menu before the network is used. The
 * remaining helpers find vehicles, count pixels and collect errors from the log.
 */
#include "LanGame.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/LogCapture.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace gamerun {

namespace fs = std::filesystem;

fs::path LanOutputOf(const std::string& role)
{
    return Options().out / role;
}

uint32_t GameMilliseconds()
{
    return tkx::g_Kernel->GetTimer()->GetRealTime();
}

// Null before the game logic exists, and also when its network is not an ai::Network, so callers
// check the result.
ai::Network* GameNetwork()
{
    return ai::g_GameLogic ? dynamic_cast<ai::Network*>(ai::g_GameLogic->GetNetwork()) : nullptr;
}

// The first living vehicle other than own. With own null, any living vehicle would match, which is
// why the waits test PlayerVehicle() first.
ai::Vehicle* OtherVehicle(const ai::Vehicle* own)
{
    if (!ai::theObjects)
        return nullptr;
    for (ai::Vehicle* vehicle : ai::ObjectsOf<ai::Vehicle>())
        if (vehicle != own && vehicle->IsAlive())
            return vehicle;
    return nullptr;
}

// Both rows are inclusive, and lastRow may lie past the bottom of the picture; firstRow must not
// be negative. Pixels take three bytes each: at width 640, row 2 and column 5 is pixel 1285, which
// starts at byte 3855.
int CountPixels(const Picture& picture, int firstRow, int lastRow, bool (*matches)(const uint8_t* rgb))
{
    int count = 0;
    for (int y = firstRow; y <= lastRow && y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            count += matches(&picture.rgb[size_t(y * picture.width + x) * 3]) ? 1 : 0;
    return count;
}

void LogVehicle(const char* whose, const ai::Vehicle& vehicle)
{
    const CVector at = vehicle.GetPosition();
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: ") + whose + " vehicle " + vehicle.GetName() + " plays at " +
                                    CStr(at.x) + " " + CStr(at.y) + " " + CStr(at.z));
}

void LanGame::StartAs(const std::string& profile)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"},
                                     {"mus_Enable", "no"},
                                     {"timer_fixedtimestep", "no"},
                                     {"pathToProfiles", "data\\profiles"},
                                     {"profile", profile}},
                       .arguments = {"-con"}}));
    // The order matters: "Load server end" counts only after the line for the main menu's level.
    const auto menuUp = [&] { return LoggedInOrder({"-- Loading Level: data\\maps\\MainMenu.ssl --", "Load server end"}); };
    ASSERT_TRUE(StepFor([&] { return !menuUp(); }, kMeetingSeconds)) << "no main-menu level";
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
    Step();
}

void LanGame::OpenServer(const char* description)
{
    ASSERT_NO_FATAL_FAILURE(StartAs("alpha"));
    ai::Network* network = GameNetwork();
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(network->StartServer(description, kLanPort, "", "mp_arena", "dustHauler", 1, 1, 4, 0, 10, 5));
    // The server's own vehicle must exist after this single step, whereas the client has to wait
    // for its vehicle.
    Step();
    ASSERT_NE(PlayerVehicle(), nullptr);
    EXPECT_EQ(game().GetCameraMode(), GameCameraState::kFollowMode) << "the server's player plays without the chase camera";
}

void LanGame::JoinServer()
{
    ASSERT_NO_FATAL_FAILURE(StartAs("bravo"));
    // OpenServer does not write this marker itself; the server's scenario has to Mark "open" under
    // the role "Server" once clients may connect.
    ASSERT_TRUE(StepFor([&] { return !Marked("Server", "open"); }, kMeetingSeconds)) << "no server opened";
    ai::Network* network = GameNetwork();
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(network->ConnectToServer({tkx::kNetHostAny, kLanPort}, "127.0.0.1", ""));
    // Both vehicles must be present: the client's own and another living one beside it.
    ASSERT_TRUE(StepFor([&] { return !PlayerVehicle() || !OtherVehicle(PlayerVehicle()); }, kMeetingSeconds))
        << "the client did not play beside the server";
    EXPECT_EQ(game().GetCameraMode(), GameCameraState::kFollowMode) << "the client's player plays without the chase camera";
}

// Steps while the condition holds, so waiting for something means passing its negation. True means
// that the condition ended, at once and without a step if it did not hold to begin with; false
// means that time ran out or Step failed.
bool LanGame::StepFor(const std::function<bool()>& condition, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (condition()) {
        if (std::chrono::steady_clock::now() > end || !Step())
            return false;
    }
    return true;
}

void LanGame::PlayFor(uint32_t milliseconds)
{
    const uint32_t start = GameMilliseconds();
    // The unsigned difference stays right when the counter wraps: from 4294967290 to 10 it gives
    // 16. The kMeetingSeconds limit still applies.
    StepFor([&] { return GameMilliseconds() - start < milliseconds; }, kMeetingSeconds);
}

void LanGame::Mark(const std::string& role, const char* marker) const
{
    // The temporary stream closes at the end of the statement, so the marker is written out by
    // then. The role's folder must already exist, as a stream creates no folders.
    std::ofstream(LanOutputOf(role) / marker) << marker;
}

bool LanGame::Marked(const std::string& role, const char* marker) const
{
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(LanOutputOf(role) / marker, error);
    // A missing file sets error instead of throwing and counts as not marked yet. A marker older
    // than m_begun is ignored, so one left by an earlier run does not release a wait.
    return !error && written >= m_begun;
}

std::vector<std::string> LanGame::Assertions() const
{
    std::vector<std::string> expressions;
    const std::vector<std::string> lines = Log();
    // The expression stands on the line after the message, so i + 1 must be a valid index; written
    // this way, the test also holds for an empty log, where size() - 1 would wrap.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind("Assertion failed at ", 0) == 0)
            expressions.push_back(lines[i + 1]);
    return expressions;
}

void LanGame::ExpectNoErrors() const
{
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // offending lines.
    EXPECT_EQ(NetworkErrors(), std::vector<std::string>{});
    EXPECT_EQ(Assertions(), std::vector<std::string>{});
}

std::vector<std::string> LanGame::NetworkErrors() const
{
    std::vector<std::string> errors;
    std::istringstream lines(ReadText(Folder() / CTessark3d::kLogFileName));
    // Works on the raw lines of the log file, because the leading "E " is needed to choose them;
    // LogLineText then gives the text that must begin with "net: ".
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("E ", 0) == 0 && test::LogLineText(line).rfind("net: ", 0) == 0)
            errors.push_back(test::LogLineText(line));
    return errors;
}

}  // namespace gamerun
