// A map passage carries the player, its vehicle and a chosen set of other objects from one level
// to the next. ObjContainer::PassToMap starts it (a passage location, the script native or the
// front end): the player's vehicle is in god mode while the screen fades. When the fade is over
// the departure (ObjContainer::_PassToMapAfterFading) picks the objects to carry, lets the quest
// states check the destination and asks the application for the next map; the level end keeps
// the carried objects alive outside every id table. While the new level's live world loads, the
// arrival registers them under their old ids before the level's own objects and, once those are
// built, puts the player's vehicle and an escort at the arrival location.
//
// One passage is pending at a time (g_PassageData); a second start replaces and frees the first.
// The live world reaches the arrival through LevelServices::passage, the container's fade
// check through ContainerServices::passage; the game logic installs both. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace ai {

class Obj;

// Application events of a passage: the fade began, the next map is due, the carried objects
// are registered in the new map.
constexpr int AE_MAP_PASSAGE_STARTED = 66566;
constexpr int AE_NEXT_MAP = 66549;
constexpr int AE_PASSED_OBJECTS_RESTORED = 66544;
// Where an escort goes, behind the player's vehicle, when no free place is found near it.
constexpr float kEscortDistanceBehind = 10.0f;

class PassageData : public tkx::KernelHeap {
public:
    PassageData(const CStr& mapName, const CStr& locationName, int angle, uint32_t startTime);
    // A placement alone (the profile's start location): no map, no carried objects.
    PassageData(const CStr& locationName, int angle);

    // The objects flagged to pass, after the dynamic quests are abandoned and the player and the
    // escorts' controllers flag theirs.
    void CollectPassedObjects();
    // Into the empty container of the new map, under their old ids; the player heads the list
    // of players again.
    void RestorePassedObjects();
    // The player's vehicle at a free place near the arrival location, facing by the angle (or,
    // for -1, away from the location's exit); the first carried escort near it.
    void PlacePassedVehicle();

    const CStr& GetMapName() const { return m_mapName; }
    const CStr& GetLocationName() const { return m_locationName; }
    int GetAngle() const { return m_angle; }
    // The kernel timer's milliseconds at the start; 0 once departed.
    uint32_t GetStartTime() const { return m_startTime; }
    bool HasDeparted() const { return m_departed; }
    void MarkDeparted();
    const tkx::Vector<Obj*>& GetPassedObjects() const { return m_passedObjects; }

private:
    CVector ArrivalDirection(Obj* vehicle, Obj* location) const;
    void PlaceEscort(const CVector& target, const CVector& direction) const;

    CStr m_mapName;
    CStr m_locationName;
    int32_t m_angle;
    uint32_t m_startTime;
    // Kept apart from the start time, which may read 0 at a timer's first frame.
    bool m_departed = false;
    tkx::Vector<Obj*> m_passedObjects;
};

// The pending passage; null while none is.
extern PassageData* g_PassageData;

// Frees the pending passage and the carried objects that no table holds.
void DiscardPendingPassage();
// The passage's entries of the container and level services; the game logic installs them
// while it lives.
void InstallPassageServices();
void RemovePassageServices();

}  // namespace ai
