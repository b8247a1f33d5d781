// team_move: a team of three dustHaulers crosses the demo level's navigation wall. The demo
// level comes up headless (support/demos/HeadlessLevel.h) on a flat ground with its external
// paths and navigation grid, whose north-south wall at x 320..336 has a single gap at z
// 384..416. The check makes a "guardTeam" (a plain team, matrix data\ai\team_default.lua,
// formation "caravanFormation"; a caravan starts no fight on sight) of three haulers west of the wall, sends it to a point east of it and
// steps frames of 0.04 s for at most 150 s of simulated time. It checks that the search finds a
// route through the gap, that the formation drives the route to its end with the haulers in
// their slots, that the team reports GE_TARGET_REACHED and goes back to Idle; then a raiders'
// hauler stands in the team's way and the team turns to attack it. The states (AIDump lines),
// the route and the figures are printed; the check fails unless every one holds. The matrices'
// reader data\scripts\ai\ReadMatrix.lua, which the game's start-up script runs, is run first.
//   team_move [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Core/script/ScriptServer.h"
#include "Engine/world/World.h"
#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/Formations/Formation.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/PathRequest.h"
#include "support/demos/CheckList.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr float kGround = 0.0f;
constexpr unsigned kSeed = 158;
constexpr float kMostSeconds = 150.0f;
constexpr int kTeamSide = 1000, kRaiders = 1001;
const CVector kStarts[] = {{200.0f, 0.0f, 180.0f}, {230.0f, 0.0f, 180.0f}, {260.0f, 0.0f, 180.0f}};
const CVector kDestination(420.0f, 0.0f, 200.0f);
// The wall of the demo navigation grid and its gap.
constexpr float kWallWest = 320.0f, kWallEast = 336.0f, kGapSouth = 384.0f, kGapNorth = 416.0f;
// The raiders' hauler on the far side of the gap, where the team's route passes.
const CVector kRaiderSpot(350.0f, 0.0f, 390.0f);

// Forwards every event to the game's queue and keeps the team's GE_TARGET_REACHED.
class TeamEvents : public ai::IGameEventQueue {
public:
    TeamEvents(ai::IGameEventQueue* queue, ai::ObjId team) : m_queue(queue), m_team(team) {}
    void AddEvent(const ai::GameEvent& event) override
    {
        if (event.m_sender == m_team && event.m_eventId == ai::GE_TARGET_REACHED)
            ++m_reached;
        if (m_queue)
            m_queue->AddEvent(event);
    }
    int GetReached() const { return m_reached; }
    ai::IGameEventQueue* GetQueue() const { return m_queue; }

private:
    ai::IGameEventQueue* m_queue;
    ai::ObjId m_team;
    int m_reached = 0;
};

ai::Obj* Create(const char* prototype, const char* name, int belong)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(prototype);
    return ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, name, ai::INVALID_ID, belong));
}

// Whether a leg of the route crosses the wall inside the gap.
bool CrossesInTheGap(const ai::PathRequest& path)
{
    CVector a(0, 0, 0), b(0, 0, 0);
    for (uint32_t i = 1; i < path.GetNumPoints(); ++i) {
        ai::GetPathPoint(&path, i - 1, a);
        ai::GetPathPoint(&path, i, b);
        if ((a.x - kWallWest) * (b.x - kWallEast) >= 0.0f || b.x == a.x)
            continue;
        const float z = a.z + (b.z - a.z) * ((kWallWest + kWallEast) * 0.5f - a.x) / (b.x - a.x);
        if (z >= kGapSouth && z <= kGapNorth)
            return true;
    }
    return false;
}

const char* StateOf(const ai::Team& team)
{
    return team.GetAI()->GetCurState().m_name.c_str();
}

bool MoveTeam(ai::GameLogic& logic)
{
    testsupport::CheckList checks;
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("demo", "team_move"))
        return false;
    // The game's start-up script defines ReadMatrix, which the team's prototype needs.
    if (ScriptServer* scripts = tkx::g_Kernel->GetScriptServer())
        scripts->ExecuteScriptFile("data\\scripts\\ai\\ReadMatrix.lua");
    level.Start(kGround);
    tkx::SRand(kSeed);
    auto* team = dynamic_cast<ai::Team*>(Create("guardTeam", "Caravan", kTeamSide));
    checks.Expect(team && team->GetFormationObject(), "the team and its formation");
    if (!team || !team->GetFormationObject())
        return false;
    for (const CVector& start : kStarts)
        if (ai::Vehicle* hauler = testsupport::NewDemoHauler(start, kGround)) {
            hauler->SetBelong(kTeamSide);
            team->AddChild(hauler);
        }
    checks.Expect(team->GetNumVehicles() == 3, "three haulers in the team");
    TeamEvents events(ai::GetObjServices().events, team->GetId());
    ai::GetObjServices().events = &events;
    team->SetDestination(kDestination);

    std::string state = StateOf(*team), states = state;
    bool crossed = false, found = false;
    float time = 0.0f, reachedAt = -1.0f;
    int routePoints = 0;
    while (time < kMostSeconds && reachedAt < 0.0f) {
        level.Step(kFrame);
        time += kFrame;
        if (state != StateOf(*team)) {
            state = StateOf(*team);
            states += " > " + state;
            team->GetAI()->AIDump();
        }
        if (const ai::PathRequest* path = team->GetPath(); path && !found && path->GetResult() == ai::PATH_FOUND) {
            found = true;
            crossed = CrossesInTheGap(*path);
            routePoints = int(path->GetNumPoints());
            CVector p(0, 0, 0);
            for (uint32_t i = 0; i < path->GetNumPoints(); ++i) {
                ai::GetPathPoint(path, i, p);
                std::printf("route point %u (%.1f, %.1f)\n", i, double(p.x), double(p.z));
            }
        }
        if (events.GetReached() > 0)
            reachedAt = time;
    }
    for (float t = 0.0f; t < 3.0f && state != "Idle"; t += kFrame) {
        level.Step(kFrame);
        state = StateOf(*team);
    }
    states += " > " + state;
    const CVector formation = team->GetFormationObject()->GetPosition();
    float farthest = 0.0f;
    for (int i = 0; i < team->GetNumVehicles(); ++i) {
        CVector slot, heading;
        team->GetFormationObject()->GetSlotPosition(i, team->GetNumVehicles(), slot, heading);
        const CVector at = team->GetVehicle(i)->GetPosition();
        farthest = std::max(farthest, std::hypot(at.x - slot.x, at.z - slot.z));
    }
    std::printf("states %s; route of %d points; GE_TARGET_REACHED at %.2f s; the formation at (%.1f, %.1f); "
                "the farthest hauler %.1f from its slot\n",
                states.c_str(), routePoints, double(reachedAt), double(formation.x), double(formation.z),
                double(farthest));
    checks.Expect(found && crossed, "the search found a route through the gap of the wall");
    checks.Expect(reachedAt > 0.0f && std::string(StateOf(*team)) == "Idle", "GE_TARGET_REACHED, then Idle");
    checks.Expect(std::hypot(formation.x - kDestination.x, formation.z - kDestination.z) < 1.0f,
                  "the formation at the destination");
    checks.Expect(farthest < 30.0f, "every hauler within 30 of its slot");

    ai::Obj* raider = testsupport::NewDemoHauler(kRaiderSpot, kGround);
    if (raider)
        raider->SetBelong(kRaiders);
    team->SetDestination(CVector(300.0f, 0.0f, 440.0f));
    bool attacked = false;
    for (float t = 0.0f; t < 60.0f && !attacked; t += kFrame) {
        level.Step(kFrame);
        attacked = std::string(StateOf(*team)) == "Attack";
    }
    if (attacked)
        team->GetAI()->AIDump();
    checks.Expect(raider && attacked, "the team turns to attack the raiders' hauler on its way");
    ai::GetObjServices().events = events.GetQueue();
    return checks.Passed();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<const char*> models = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                             "hauler_shock_absorber"};
    return testsupport::RunHeadlessCheck(argc, argv, "team_move", models, MoveTeam,
                                         {"the team crossed the wall", "the team did not cross the wall"});
}
