// The enemies of the hunt and destroy quests (DynamicQuestHunt.h, DynamicQuestDestroy.h): made by
// the vehicles generator of the infection team prototype that the quest's zone names, set down at
// the zone's drop-out points in a team of their own ("team", named after the quest), each one's
// death watched by the quest.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <cstdint>

class CVector;

namespace ai {

class DynamicQuest;
class InfectionZone;
class Team;
class Vehicle;

// The zone when the quest's target is one.
InfectionZone* GetQuestZone(const DynamicQuest& quest);
// count vehicles of the zone's team prototype for the budget, unplaced; none when no prototype
// has the name or the generator made nothing (logged).
tkx::Vector<ObjId> GenerateQuestVehicles(const InfectionZone& zone, uint32_t budget, int count);
// The quest's team of the belong; null when the prototype "team" makes none.
Team* CreateQuestTeam(const DynamicQuest& quest, int belong);
// On the ground at the nearest free spot around the drop-out point, in the team (when there is
// one), its death subscribed by the quest.
void PlaceQuestVehicle(Vehicle& vehicle, const CVector& point, Team* team, const DynamicQuest& quest);
// The drop-out point's place on the ground.
CVector DropOutPosition(const InfectionZone& zone, size_t index);

}  // namespace ai
