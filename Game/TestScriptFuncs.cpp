/*
 * Registers a set of testing natives with the script server and implements them: a self-test that
 * shoots a ray at the collision meshes of vehicle parts, and commands that run a network game. The
 * network natives share one path: count and take the arguments, check their ranges, fetch the
 * network through GameNetwork, then call it. Numbers stay floats until they have been checked and
 * are truncated only when handed to the network. Some wrong values also print a message to the
 * console, if there is one.
 */
#include "Game/TestScriptFuncs.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/math/MathUtil.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Engine/EngineConsole.h"
#include "Engine/net/NetAddress.h"
#include "Engine/tkxapp.h"
#include "Game/Natives/NativeArguments.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <ode/collision.h>

namespace {

// The self-test's ray: its length, start and direction.
constexpr float kStabRayLength = 8.0f;
constexpr float kStabRayStart[3] = {-3.1838989f, -2.6864014f, -1.3719482f};
constexpr float kStabRayDirection[3] = {0.6993946f, 0.6736873f, 0.2387315f};
// The most contacts a mesh record gives.
constexpr int kStabContacts = 3;

// Application event: a network game was closed from a script.
constexpr int AE_NETWORK_GAME_STOPPED = 65650;

constexpr int kHighestPort = 65535;
// The longest time limit, in minutes, whose milliseconds fit the network's 32-bit clock.
constexpr int kLongestTimeLimit = int(UINT32_MAX / 60000u);

// ODE's dReal is float or double depending on how the library is built; the casts give Format the
// same argument type either way. Only the first three elements are read, as a dVector3 has a
// fourth for padding.
CStr StabVector(const dReal* v)
{
    CStr text;
    text.Format("%.3f %.3f %.3f", float(v[0]), float(v[1]), float(v[2]));
    return text;
}

// Prints only; refusing the call is left to the caller. Without a console the text is dropped.
void PrintNetworkRefusal(const char* text)
{
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->Print(CStr(text));
}

// Null covers three cases alike: no game logic, no network object, or one that is not an
// ai::Network, since dynamic_cast gives null both for a null pointer and for a wrong type.
ai::Network* GameNetwork()
{
    return ai::g_GameLogic ? dynamic_cast<ai::Network*>(ai::g_GameLogic->GetNetwork()) : nullptr;
}

bool NumberIn(float value, float least, float most)
{
    return std::isfinite(value) && value >= least && value <= most;
}

// The text of a string argument, empty for a null string.
bool TakeText(NativeArguments& in, CStr& text)
{
    const char* taken = nullptr;
    if (!in.TakeString(taken))
        return false;
    text = CStr(taken ? taken : "");
    return true;
}

// The numbers are kept as the floats scripts pass, so that range checks see the value before any
// fraction is cut off.
struct ServerSettings {
    CStr gameName, password, mapName, vehicle;
    float port = 0, difficulty = 0, teams = 0, maxPlayers = 0, bots = 0, fragLimit = 0, timeLimit = 0;
};

// Each argument taken and checked in order; false refuses (after its message, if it has one).
bool TakeServerSettings(NativeArguments& in, ServerSettings& s)
{
    if (!TakeText(in, s.gameName))
        return false;
    if (s.gameName.IsEmpty())
        PrintNetworkRefusal("Game name cannot be empty!\n");
    if (!in.TakeNumber(s.port))
        return false;
    // This check is what lets n_NetOpenServer narrow the port to 16 bits without losing any of it.
    if (!NumberIn(s.port, 0, kHighestPort)) {
        PrintNetworkRefusal("Wrong server port!\n");
        return false;
    }
    if (!TakeText(in, s.password) || !TakeText(in, s.mapName))
        return false;
    if (s.mapName.IsEmpty()) {
        PrintNetworkRefusal("Map name cannot be empty!\n");
        return false;
    }
    if (!TakeText(in, s.vehicle) || !in.TakeNumber(s.difficulty))
        return false;
    if (!NumberIn(s.difficulty, 0, 2)) {
        PrintNetworkRefusal("Wrong difficulty level (can be 0..2)!\n");
        return false;
    }
    if (!in.TakeNumber(s.teams))
        return false;
    if (!NumberIn(s.teams, 1, 8)) {
        PrintNetworkRefusal("Wrong team count (can be 1..8)!\n");
        return false;
    }
    if (!in.TakeNumber(s.maxPlayers))
        return false;
    if (!NumberIn(s.maxPlayers, 2, 8)) {
        PrintNetworkRefusal("Wrong max number of players (can be 2..8)!\n");
        return false;
    }
    if (!in.TakeNumber(s.bots))
        return false;
    // The limit comes from the player count taken just before, so the order of these two matters.
    // With 4 players 0 to 3 bots pass, which leaves room for at least one player.
    if (!NumberIn(s.bots, 0, s.maxPlayers - 1)) {
        PrintNetworkRefusal("Wrong max number of bots (can be 0..numPlayers-1)!\n");
        return false;
    }
    // These two are checked for kind only; n_NetOpenServer clamps the time limit afterwards.
    return in.TakeNumber(s.fragLimit) && in.TakeNumber(s.timeLimit);
}

// The network for a native without arguments; null refuses.
ai::Network* NetworkWithoutArguments(sArgStack& stack)
{
    // Arguments that should not be there and a missing network give the same null, so a caller
    // needs a single test to refuse.
    return NativeArguments(stack).CountIs(0) ? GameNetwork() : nullptr;
}

}  // namespace

void RegisterGlobalTestingNatives()
{
    // One row of the table below, with its fields in the order in which RegisterNative takes them.
    struct TestingNative {
        ScriptNative function;
        const char* name;
        const char* returnType;
        const char* arguments;
        const char* description;
    };
    // The argument text describes a native but does not replace its own checks: n_NetOpenServer
    // counts its 11 arguments itself, so a changed parameter list must be changed in both places.
    static const TestingNative kTestingNatives[] = {
        {&TestSegmentStab, "TestSegmentStab", "void", "",
         "Launches collision of rays with all loaded VehiclePart models, in order to test crashless of collider"},
        {&n_NetOpenServer, "NetOpenServer", "bool",
         "string gameName, int port, string password, string map, string vehicle, int difficulty, int teams, "
         "int maxPlayers, int bots, int fragLimit, int timeLimit",
         "Opens a network game server"},
        {&n_NetConnectToServer, "NetConnectToServer", "bool", "string address, int port, string password",
         "Connects to a network game server"},
        {&n_NetStop, "NetStop", "void", "", "Stops the running network game"},
        {&n_NetJoinTeam, "NetJoinTeam", "bool", "int team", "Asks to join a team of the network game"},
        {&n_NetAddBot, "NetAddBot", "bool", "", "Asks for a bot in the network game"},
        {&n_NetRemoveBot, "NetRemoveBot", "bool", "", "Asks to remove a bot from the network game"},
        {&n_NetChangeVehicleSkin, "NetChangeVehicleSkin", "void", "int mask, int color1, int color2, int color3",
         "Sets the local player's custom skin in the network game"},
        {&n_NetPlay, "NetPlay", "bool", "", "The local player enters play in the network game"},
        {&n_NetFinishGame, "NetFinishGame", "void", "", "The server finishes the network game for everyone"},
    };
    // Without a script server nothing is registered, and no error is reported.
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    if (!scripts)
        return;
    for (const TestingNative& native : kTestingNatives)
        scripts->RegisterNative(native.function, native.name, native.returnType, native.arguments,
                                native.description);
}

int TestSegmentStab(sArgStack& stack)
{
    if (NativeArguments(stack).Count() != 0)
        return kNativeRefused;
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    // With no prototypes there is nothing to test, which counts as a run and not as a refusal.
    if (!prototypes)
        return kNativeRan;
    for (int id = 0; id < prototypes->GetCount(); ++id) {
        const ai::PrototypeInfo* prototype = prototypes->GetPrototypeInfo(id);
        // Ids without a prototype and prototypes of other kinds are skipped; the kind test is also
        // what the cast below relies on.
        if (!prototype || !prototype->IsKindOf(ai::VehiclePart::StaticClass()))
            continue;
        const auto& meshes = static_cast<const ai::VehiclePartPrototypeInfo*>(prototype)->GetCollisionMeshes();
        for (size_t mesh = 0; mesh < meshes.size(); ++mesh) {
            // The parts' shared hit ray: made on first use, freed before the physics library closes.
            const dGeomID ray = ai::SharedHitRay();
            // The ray is shared with the parts, so its length and pose are set again for each
            // mesh. From the start point, 8 units along the direction end near (2.41, 2.70, 0.54).
            dGeomRaySetLength(ray, kStabRayLength);
            dGeomRaySet(ray, kStabRayStart[0], kStabRayStart[1], kStabRayStart[2], kStabRayDirection[0],
                        kStabRayDirection[1], kStabRayDirection[2]);
            dVector3 start, direction;
            // Read back from the geometry so that the log shows the ray ODE really holds; ODE
            // normalises the direction when it is set.
            dGeomRayGet(ray, start, direction);
            // Written before the collision, so that the log already names the prototype and mesh
            // being tried if the collider fails on it.
            tkx::LogLine(tkx::LOG_INFO, CStr("Colliding prototype ") + prototype->GetDescription() + ", mesh " +
                                            CStr(int(mesh)) + ", rayPos = " + StabVector(start) +
                                            ", rayDir = " + StabVector(direction));
            dContactGeom contacts[kStabContacts];
            // The contacts themselves are not used. The test is that the call returns for each
            // mesh, and the count is only logged.
            const int count = ai::CollideRayWithMesh(ray, meshes[mesh], contacts);
            tkx::LogLine(tkx::LOG_INFO, CStr("Num contacts: ") + CStr(count));
        }
    }
    return kNativeRan;
}

int n_NetOpenServer(sArgStack& stack)
{
    NativeArguments in(stack);
    ServerSettings s;
    // The count comes first, as TakeServerSettings takes up to eleven slots without looking at how
    // many there are; a wrong count therefore refuses with no message.
    if (!in.CountIs(11) || !TakeServerSettings(in, s))
        return kNativeRefused;
    ai::Network* network = GameNetwork();
    if (!network)
        return kNativeRefused;
    // Out-of-range limits are pulled in, not refused: -5 becomes 0 and 80000 becomes 71582, since
    // 71582 minutes are 4294920000 milliseconds and one minute more would pass 4294967295.
    const int timeLimit = std::clamp(tkx::TruncateToInt(s.timeLimit), 0, kLongestTimeLimit);
    // The narrowing casts lose only fractions, because the settings were range-checked: the port
    // is at most 65535, and teams, players and bots are at most 8.
    const bool started = network->StartServer(
        s.gameName, uint16_t(tkx::TruncateToInt(s.port)), s.password, s.mapName, s.vehicle,
        tkx::TruncateToInt(s.difficulty), uint8_t(tkx::TruncateToInt(s.teams)),
        uint8_t(tkx::TruncateToInt(s.maxPlayers)), uint8_t(tkx::TruncateToInt(s.bots)),
        tkx::TruncateToInt(s.fragLimit), uint32_t(timeLimit));
    // 1 equals kNativeRan and 0 equals kNativeNoResult, so a server that did not start is told
    // apart from a refused call, which gives -1.
    return started ? 1 : 0;
}

int n_NetConnectToServer(sArgStack& stack)
{
    NativeArguments in(stack);
    CStr address, password;
    float port = 0.0f;
    if (!in.CountIs(3) || !TakeText(in, address))
        return kNativeRefused;
    // Tested before the other slots are taken, so an empty address is the first thing reported.
    if (address.IsEmpty()) {
        PrintNetworkRefusal("Server address cannot be empty!\n");
        return kNativeRefused;
    }
    if (!in.TakeNumber(port))
        return kNativeRefused;
    if (!NumberIn(port, 0, kHighestPort))
        PrintNetworkRefusal("Wrong server port!\n");
    if (!TakeText(in, password))
        return kNativeRefused;
    ai::Network* network = GameNetwork();
    if (!network)
        return kNativeRefused;
    // The NetAddress carries only the port; the host goes along separately as the address text.
    const tkx::NetAddress server{tkx::kNetHostAny, uint16_t(tkx::TruncateToInt(port) & 0xFFFF)};
    return network->ConnectToServer(server, address, password) ? 1 : 0;
}

int n_NetStop(sArgStack&)
{
    ai::Network* network = GameNetwork();
    // The event is posted only when Stop answers true and the application exists. The native
    // itself reports a run in every case, even with no network.
    if (network && network->Stop() && tkx::APP0)
        tkx::APP0->PostEvent(AE_NETWORK_GAME_STOPPED);
    return kNativeRan;
}

int n_NetJoinTeam(sArgStack& stack)
{
    NativeArguments in(stack);
    float team = 0.0f;
    ai::Network* network = GameNetwork();
    if (!in.CountIs(1) || !in.TakeNumber(team) || !network)
        return kNativeRefused;
    // The range depends on the running game, which is why the network is tested before this line:
    // with 3 teams, 0 to 2 pass.
    if (!NumberIn(team, 0, float(network->GetTeamCount() - 1))) {
        PrintNetworkRefusal("Wrong team id!\n");
        return kNativeRefused;
    }
    return network->JoinTeam(tkx::TruncateToInt(team)) ? 1 : 0;
}

int n_NetAddBot(sArgStack& stack)
{
    ai::Network* network = NetworkWithoutArguments(stack);
    if (!network)
        return kNativeRefused;
    return network->RequestAddBot(false) ? 1 : 0;
}

int n_NetRemoveBot(sArgStack& stack)
{
    ai::Network* network = NetworkWithoutArguments(stack);
    if (!network)
        return kNativeRefused;
    return network->RequestRemoveBot() ? 1 : 0;
}

int n_NetChangeVehicleSkin(sArgStack& stack)
{
    NativeArguments in(stack);
    float mask = 0.0f;
    float colors[3] = {};
    // All four slots must be numbers, but only the mask has a range, tested after the last slot is
    // taken.
    if (!in.CountIs(4) || !in.TakeNumber(mask) || !in.TakeNumber(colors[0]) || !in.TakeNumber(colors[1]) ||
        !in.TakeNumber(colors[2]) || !NumberIn(mask, 0, 255))
        return kNativeRefused;
    ai::Network* network = GameNetwork();
    // A skin change that the network turns down becomes a refusal here, whereas a failed JoinTeam
    // or Play gives 0.
    if (!network || !network->ChangeVehicleSkin(tkx::TruncateToInt(mask), platform::TruncateToWord(colors[0]),
                                                platform::TruncateToWord(colors[1]),
                                                platform::TruncateToWord(colors[2])))
        return kNativeRefused;
    return kNativeRan;
}

int n_NetPlay(sArgStack& stack)
{
    ai::Network* network = NetworkWithoutArguments(stack);
    if (!network)
        return kNativeRefused;
    return network->Play() ? 1 : 0;
}

int n_NetFinishGame(sArgStack& stack)
{
    ai::Network* network = NetworkWithoutArguments(stack);
    if (!network)
        return kNativeRefused;
    // The call's outcome is not examined, so the native reports a run whenever there is a network.
    network->FinishGame();
    return kNativeRan;
}
