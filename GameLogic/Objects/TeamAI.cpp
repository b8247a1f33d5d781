// The team's AI functions, which its decision matrix names as state functions, and their
// registration with the team's property name.
#include "Core/AIParam.h"
#include "GameLogic/Formations/Formation.h"
#include "GameLogic/Map.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/PathRequest.h"

#include <cmath>

namespace ai {

namespace {

constexpr float kSearchRadius = 10.0f;
constexpr uint8_t kSearchPassLimit = 250;
// Milliseconds one call may spend on advancing a search.
constexpr uint32_t kSearchBudgetMs = 2;
constexpr float kFarTargets = 250.0f;

// The number a state function hands back to the decision matrix, so its meaning is particular to
// each function.
tkx::AIParam Code(int code)
{
    return tkx::AIParam(code);
}

}  // namespace

// The functions reach the team's private steps through this friend.
struct TeamAIFunctions {
    // The cast is unchecked: the functions below may be run only on a Team.
    static Team& Of(Obj* obj) { return *static_cast<Team*>(obj); }

    static tkx::AIParam GetCurPos(Obj* obj)
    {
        tkx::AIParam position;
        const Vehicle* first = Of(obj).GetVehicle(0);
        position.SetVector(first ? first->GetPosition() : CVector(0.0f, 0.0f, 0.0f));
        return position;
    }
    // The heading of the first vehicle in the horizontal plane, in radians: direction (1, 0, 0)
    // gives 0 and (0, 0, 1) gives about 1.57. Without a vehicle it is 0.
    static tkx::AIParam GetCurAngle(Obj* obj)
    {
        const Vehicle* first = Of(obj).GetVehicle(0);
        const CVector direction = first ? first->GetDirection() : CVector(1.0f, 0.0f, 0.0f);
        return tkx::AIParam(first ? std::atan2(direction.z, direction.x) : 0.0f);
    }
    static tkx::AIParam Zero(Obj*) { return Code(0); }
    // The old route is dropped first, so the formation no longer follows it while the vehicles
    // take up their attack.
    static tkx::AIParam OnStartAttack(Obj* obj)
    {
        Team& team = Of(obj);
        team.DropPath();
        team.ReissueAttackOrder();
        return Code(1);
    }
    // Gives 1 once no vehicle is attacking, which includes a team without vehicles, and 0 while
    // the attack goes on.
    static tkx::AIParam OnAttackOrder(Obj* obj)
    {
        Team& team = Of(obj);
        const tkx::Vector<Vehicle*> vehicles = team.Vehicles();
        int attacking = 0;
        for (const Vehicle* vehicle : vehicles)
            attacking += vehicle->GetAttackStatus() != 0 ? 1 : 0;
        if (attacking == 0)
            return Code(1);
        // If even one vehicle is idle, the order is given again to the whole team, which deals the
        // targets out afresh.
        if (attacking < int(vehicles.size()))
            team.ReissueAttackOrder();
        CVector targets;
        // Compares the centres of targets and team: 300 apart asks Think to move the team closer,
        // while exactly 250 still goes to the side planner. With no target at all, the planner is
        // used as well.
        if (team.GetTargetsCenter(targets) && (targets - team.GetCenter()).Length() > kFarTargets) {
            for (const Vehicle* vehicle : vehicles)
                if (vehicle->GetNpcMotionControllerId() != INVALID_ID || vehicle->IsMovingAlongExternalPath())
                    return Code(0);
            team.m_gatherPending = true;
        } else if (IAttackSidePlanner* planner = GetObjServices().attackSidePlanner) {
            planner->Plan(&team, team.m_attackSides);
        }
        return Code(0);
    }
    // Starts a search to the point in command parameter 0 and gives 1. It gives 2 for a team
    // without vehicles and 3 when an external path is already in place and no search is needed.
    static tkx::AIParam OnStartSearch(Obj* obj)
    {
        Team& team = Of(obj);
        if (team.m_vehicles.empty())
            return Code(2);
        if (team.m_movingAlongExternalPath) {
            // The flag is used up here, so the next move command searches again in the normal way.
            team.m_movingAlongExternalPath = false;
            return Code(3);
        }
        team.DropRoles();
        const CVector target = team.m_ai.GetCommandParam(0).AsVector();
        // The formation is placed before its position is read below, so the search starts from the
        // middle vehicle and not from where the formation last stood.
        team.PlaceFormationAtMiddleVehicle();
        // Detaches the old request from the formation before the assignment below frees it.
        team.DropPath();
        team.m_path = std::make_unique<PathRequest>();
        const Formation* formation = team.GetFormationObject();
        const CVector from = formation ? formation->GetPosition() : team.GetCenter();
        team.m_path->StartSearch(g_CurrentMap, {from.x, from.z}, {target.x, target.z}, kSearchRadius,
                                 kSearchPassLimit);
        return Code(1);
    }
    // Gives 0 while searching, 1 when the path is found and handed to the formation, and 3 on
    // failure, after OnPathFailed.
    static tkx::AIParam OnPathFind(Obj* obj)
    {
        Team& team = Of(obj);
        if (!team.m_path) {
            team.OnPathFailed();
            return Code(3);
        }
        // A search that finishes within this call is noticed at the next one, because 0 is
        // returned without looking at the result.
        if (team.m_path->IsSearching()) {
            UpdateWithinFrameLimit(*team.m_path, kSearchBudgetMs);
            return Code(0);
        }
        if (team.m_path->GetResult() == PATH_FOUND) {
            if (Formation* formation = team.GetFormationObject())
                formation->SetPath(team.m_path.get(), true);
            return Code(1);
        }
        team.OnPathFailed();
        return Code(3);
    }
    // Gives 1 only when the formation has finished its path and the vehicles have come to rest, so
    // stragglers keep the state going. Otherwise each call sends the vehicles to their current
    // slots, which move on with the formation.
    static tkx::AIParam OnMoveAlongPath(Obj* obj)
    {
        Team& team = Of(obj);
        const tkx::Vector<Vehicle*> vehicles = team.Vehicles();
        Formation* formation = team.GetFormationObject();
        bool moving = formation && formation->IsMovingAlongPath();
        for (const Vehicle* vehicle : vehicles)
            moving = moving || vehicle->GetMoveStatus() != 0;
        if (!moving)
            return Code(1);
        // Vehicles are still moving but there are no slots to send them to, so the function just
        // waits for them to stop.
        if (!formation)
            return Code(0);
        for (size_t k = 0; k < vehicles.size(); ++k) {
            CVector slot, heading;
            formation->GetSlotPosition(int(k), int(vehicles.size()), slot, heading);
            slot.y = 0.0f;
            vehicles[k]->SetDestination(slot);
        }
        return Code(0);
    }
    static tkx::AIParam OnStartDefend(Obj* obj)
    {
        obj->SendEvent(GE_ENEMY_DESTROYED, 0.0f, tkx::AIParam(), tkx::AIParam());
        return Code(1);
    }
    static tkx::AIParam OnTargetReached(Obj* obj)
    {
        // The route is released before the event is sent, so the team no longer has a path when
        // that event is made.
        Of(obj).DropPath();
        obj->SendEvent(GE_TARGET_REACHED, 0.0f, tkx::AIParam(), tkx::AIParam());
        return Code(1);
    }
    static tkx::AIParam OnTargetUnreachable(Obj* obj)
    {
        obj->SendEvent(GE_TARGET_UNREACHED, 0.0f, tkx::AIParam(), tkx::AIParam());
        return Code(1);
    }
};

// The property is registered even without a function registry; only the AI functions need one.
void Team::RegisterAIFunctions(IAIFunctionRegistry* registry)
{
    GetTeamPropertyRegistry().Register("RemoveWhenChildrenDead", kRemoveWhenChildrenDeadId, PK_SAVED_WHEN_CHANGED);
    if (!registry)
        return;
    // The decision matrices refer to these names as text, so a renamed entry is no longer found by
    // them. States that need no work of their own share Zero, which gives 0.
    const struct {
        const char* name;
        AIFunction function;
    } functions[] = {
        {"TeamAIGetCurPos", &TeamAIFunctions::GetCurPos},
        {"TeamAIGetCurAngle", &TeamAIFunctions::GetCurAngle},
        {"TeamAIOnAttack", &TeamAIFunctions::Zero},
        {"TeamAIOnStartAttack", &TeamAIFunctions::OnStartAttack},
        {"TeamAIOnAttackOrder", &TeamAIFunctions::OnAttackOrder},
        {"TeamAIOnDefend", &TeamAIFunctions::Zero},
        {"TeamAIOnEnemyDestroyed", &TeamAIFunctions::Zero},
        {"TeamAIOnIdle", &TeamAIFunctions::Zero},
        {"TeamAIOnMove", &TeamAIFunctions::Zero},
        {"TeamAIOnStartSearch", &TeamAIFunctions::OnStartSearch},
        {"TeamAIOnPathFind", &TeamAIFunctions::OnPathFind},
        {"TeamAIOnMoveAlongPath", &TeamAIFunctions::OnMoveAlongPath},
        {"TeamAIOnStartDefend", &TeamAIFunctions::OnStartDefend},
        {"TeamAIOnTargetReached", &TeamAIFunctions::OnTargetReached},
        {"TeamAIOnTargetUnreachable", &TeamAIFunctions::OnTargetUnreachable},
        {"TeamAIOnMoveFinished", &TeamAIFunctions::Zero},
    };
    for (const auto& entry : functions)
        registry->RegisterFunction(entry.name, entry.function);
}

}  // namespace ai
