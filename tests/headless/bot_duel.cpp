// bot_duel: a death-match server with two bots and no client, on the multiplayer arena of the game
// folder. The level comes up headless (support/demos/HeadlessLevel.h) and the server starts
// inside a private loopback-only network namespace (support/PrivateNetwork.h) asking for two
// bots; the network object's updates add them and put each into a dustHauler at a respawn
// location; the host joins the spectators, so the bots have each other alone. Each hauler gets
// the multiplayer base gun haulerMachineGun in its base slot, as the arena's gun pick-ups would
// give it, and the aux gun haulerCannon for 10 s, which the bot's server pass takes back once
// its time is out. Frames of 0.04 s run for 180 s of simulated time; every path a bot draws on
// the arena's bot path graph (the two-way loop through the respawn corners and the one-way cut
// across the middle), every enemy it takes and every burst it fires are printed, with a line on
// each bot every 5 s. The check fails unless both bots drove at least two paths, every path point after
// the start is a point of the graph, each aux gun left its slot, and at least one bot noticed the
// other and fired at it. Where the bots drive, and so when they meet in each other's arcs of fire,
// follows the random sequence and the data: loading the data draws from the sequence too (every
// town article rolls its price), so the duel starts it afresh from the seed a new program starts
// with, and it lasts long enough that the bots meet whatever the sequence (on one seed in four
// they first meet after 90 s).
// Exit 77 (skipped) where no private namespace can be made.
//   bot_duel [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "GameLogic/BotPathCache.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/PathRequest.h"
#include "support/demos/CheckList.h"
#include "support/demos/HeadlessLevel.h"
#include "support/demos/PrivateNetworkLevel.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kGamePort = 23456;
constexpr float kFrame = 0.04f;
constexpr int kFrames = 4500;
constexpr float kGraphTolerance = 0.1f;
constexpr const char* kGun = "haulerMachineGun";
constexpr const char* kSlot = "CABIN_SMALL_GUN";
constexpr const char* kAuxGun = "haulerCannon";
constexpr const char* kAuxSlot = "CABIN_BIG_GUN";
constexpr float kAuxTimeOut = 10.0f;
constexpr unsigned kDuelSeed = 1;

// What the run saw of one bot.
struct BotTrace {
    ai::ObjId id = ai::INVALID_ID;
    std::string name;
    const ai::PathRequest* path = nullptr;
    int paths = 0;
    int pointsOffGraph = 0;
    ai::ObjId enemy = ai::INVALID_ID;
    int enemiesTaken = 0;
    bool firing = false;
    int bursts = 0;
    bool armed = false;
    bool auxGiven = false;
    std::string auxPart;
    bool auxTakenBack = false;
};

bool IsGraphPoint(const ai::BotPathGraph& graph, float x, float z)
{
    for (const ai::BotPathPoint& point : graph)
        if (std::fabs(point.position.x - x) <= kGraphTolerance && std::fabs(point.position.z - z) <= kGraphTolerance)
            return true;
    return false;
}

std::vector<ai::BotPlayer*> Bots(const ai::GameLogic& logic)
{
    std::vector<ai::BotPlayer*> bots;
    for (ai::Obj* player : logic.GetPlayers())
        if (player && player->IsKindOf(ai::BotPlayer::StaticClass()))
            bots.push_back(static_cast<ai::BotPlayer*>(player));
    return bots;
}

BotTrace& TraceOf(std::vector<BotTrace>& traces, const ai::BotPlayer& bot)
{
    for (BotTrace& trace : traces)
        if (trace.id == bot.GetId())
            return trace;
    BotTrace& trace = traces.emplace_back();
    trace.id = bot.GetId();
    trace.name = bot.GetNetName().c_str();
    return trace;
}

// The gun made and mounted in the base slot.
bool Arm(ai::Vehicle& vehicle)
{
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    const int prototype = prototypes ? prototypes->GetPrototypeId(CStr(kGun)) : -1;
    ai::Obj* gun = ai::theObjects->GetEntityByObjId(
        ai::theObjects->CreateNewObject(prototype, "", ai::INVALID_ID, vehicle.GetBelong()));
    if (!gun || !gun->IsKindOf(ai::VehiclePart::StaticClass()))
        return false;
    vehicle.SetPart(CStr(kSlot), static_cast<ai::VehiclePart*>(gun), false);
    return vehicle.GetPartByName(CStr(kSlot)) == gun;
}

void Observe(BotTrace& trace, ai::BotPlayer& bot, const ai::BotPathGraph& graph, float seconds)
{
    ai::Vehicle* vehicle = bot.GetVehicle();
    if (!vehicle)
        return;
    if (!trace.armed) {
        trace.armed = Arm(*vehicle);
        std::printf("%6.2f s %s: hauler at %.1f %.1f, %s %s\n", seconds, trace.name.c_str(), vehicle->GetPosition().x,
                    vehicle->GetPosition().z, trace.armed ? "armed with" : "NOT armed with", kGun);
        const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
        trace.auxGiven = prototypes && vehicle->GiveGun(prototypes->GetPrototypeId(CStr(kAuxGun)), kAuxTimeOut);
        std::printf("%6.2f s %s: aux gun %s %s for %.0f s\n", seconds, trace.name.c_str(), kAuxGun,
                    trace.auxGiven ? "given" : "NOT given", kAuxTimeOut);
    }
    const ai::VehiclePart* aux = vehicle->GetPartByName(CStr(kAuxSlot));
    const std::string auxPart = aux ? aux->GetPrototypeInfo()->GetName().c_str() : "";
    if (auxPart != trace.auxPart) {
        std::printf("%6.2f s %s: aux slot %s\n", seconds, trace.name.c_str(), auxPart.empty() ? "empty" : auxPart.c_str());
        trace.auxTakenBack = trace.auxTakenBack || (trace.auxPart == kAuxGun && auxPart.empty());
    }
    trace.auxPart = auxPart;
    const ai::PathRequest* path = vehicle->GetExternalPath();
    if (path && path != trace.path) {
        std::string points;
        for (uint32_t i = 0; i < path->GetNumPoints(); ++i) {
            float x = 0.0f, z = 0.0f;
            path->GetPoint(i, x, z);
            char text[48];
            std::snprintf(text, sizeof(text), " (%.1f %.1f)", x, z);
            points += text;
            // The first point is where the vehicle stands.
            trace.pointsOffGraph += i == 0 || IsGraphPoint(graph, x, z) ? 0 : 1;
        }
        ++trace.paths;
        std::printf("%6.2f s %s: path%s\n", seconds, trace.name.c_str(), points.c_str());
    }
    trace.path = path;
    if (bot.GetEnemyId() != trace.enemy && bot.GetEnemyId() != ai::INVALID_ID) {
        ++trace.enemiesTaken;
        const ai::Obj* enemy = ai::theObjects->GetEntityByObjId(bot.GetEnemyId());
        const ai::Obj* owner = enemy ? enemy->GetParent() : nullptr;
        std::printf("%6.2f s %s: enemy %s of %s\n", seconds, trace.name.c_str(), enemy ? enemy->GetName().c_str() : "?",
                    owner ? owner->GetName().c_str() : "nobody");
    }
    trace.enemy = bot.GetEnemyId();
    const bool firing = vehicle->IsAnyGunFiring();
    if (firing != trace.firing) {
        trace.bursts += firing ? 1 : 0;
        std::printf("%6.2f s %s: burst %s, health %.1f\n", seconds, trace.name.c_str(), firing ? "starts" : "ends",
                    vehicle->GetHealthValue().GetValue());
    }
    trace.firing = firing;
    if (std::fmod(seconds, 5.0f) < kFrame * 0.5f) {
        const ai::Obj* enemy = ai::theObjects->GetEntityByObjId(bot.GetEnemyId());
        const auto* body = enemy && enemy->IsKindOf(ai::PhysicObj::StaticClass()) ? static_cast<const ai::PhysicObj*>(enemy) : nullptr;
        const ai::VehiclePart* gun = vehicle->GetPartByName(CStr(kSlot));
        std::printf("%6.2f s %s: at %.1f %.1f, enemy %s at %.1f, gun %s\n", seconds, trace.name.c_str(),
                    vehicle->GetPosition().x, vehicle->GetPosition().z, enemy ? enemy->GetName().c_str() : "-",
                    body ? (body->GetPosition() - vehicle->GetPosition()).Length() : -1.0f,
                    gun ? gun->GetPrototypeInfo()->GetName().c_str() : "none");
    }
}

int RunDuel(ai::GameLogic& logic, testsupport::HeadlessLevel& level)
{
    testsupport::CheckList checks;
    auto* network = dynamic_cast<ai::Network*>(logic.GetNetwork());
    const auto* cache = dynamic_cast<const ai::BotPathCache*>(logic.GetBotPathCache());
    checks.Expect(network && cache, "the network object and the bot path cache");
    if (!network || !cache)
        return 1;
    const ai::BotPathGraph& graph = cache->GetGraph();
    std::printf("bot path graph: %zu points\n", graph.size());
    checks.Expect(network->StartServer("bot duel", kGamePort, "", "mp_arena", "dustHauler", 1, 1, 8, 2, 0, 0),
                  "the server started with two bots to come");
    checks.Expect(network->JoinSpectators() && !logic.GetPlayerVehicle(), "the host watches without a vehicle");
    tkx::SRand(kDuelSeed);
    std::vector<BotTrace> traces;
    for (int frame = 0; frame < kFrames; ++frame) {
        level.Step(kFrame);
        for (ai::BotPlayer* bot : Bots(logic))
            Observe(TraceOf(traces, *bot), *bot, graph, float(frame + 1) * kFrame);
    }
    checks.Expect(traces.size() == 2, "two bots joined the game");
    bool fought = false;
    for (const BotTrace& trace : traces) {
        const auto* bot = dynamic_cast<ai::BotPlayer*>(ai::theObjects->GetEntityByObjId(trace.id));
        const ai::Vehicle* vehicle = bot ? bot->GetVehicle() : nullptr;
        std::printf("%s: %d paths, %d points off the graph, %d enemies taken, %d bursts, health %.1f\n",
                    trace.name.c_str(), trace.paths, trace.pointsOffGraph, trace.enemiesTaken, trace.bursts,
                    vehicle ? vehicle->GetHealthValue().GetValue() : 0.0f);
        checks.Expect(trace.armed, trace.name + " was given its gun");
        checks.Expect(trace.auxGiven && trace.auxTakenBack, trace.name + "'s time-limited aux gun left its slot");
        checks.Expect(trace.paths >= 2 && trace.pointsOffGraph == 0, trace.name + " drove paths on the graph");
        fought = fought || (trace.enemiesTaken > 0 && trace.bursts > 0);
    }
    checks.Expect(fought, "a bot noticed the other and fired at it");
    checks.Expect(network->Stop(), "Stop ends the game");
    return checks.Passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<const char*> models = {"hauler_chassis",        "hauler_cabin",  "hauler_basket",
                                             "hauler_wheel",          "hauler_cannon", "hauler_cannongun",
                                             "hauler_shock_absorber", "demo_hauler",   "hauler_machinegun",
                                             "hauler_machinegungun"};
    return testsupport::RunOnLevelInPrivateNetwork(argc, argv, "bot_duel", models, "mp_arena", RunDuel);
}
