// What the engine's traces ask of the game's live world: the relation of a scene node's owner to
// the local player (the scene trace's vehicle flags), the owner of a node's physic body (the
// object an occlusion query ignores) and the collision world's segment test with one shared ray
// geometry (the occlusion queries, TraceLineManager.h). The game logic installs its
// implementation in the game interface record (GameInterface.h) at init and clears it at
// shutdown. Without one, no node is transparent to a scene trace and no occlusion query traces.
//
// A body word is a node's user word 4356 as the game sets it; 0 means the node has no body.
#pragma once
#include <cstdint>

class CVector;

namespace tkx {

class ITraceWorld {
public:
    // The relation kind (1 enemy, 2 neutral, 3 ally, 4 own) of the local player's vehicle
    // toward the body's object; 0 without a vehicle or without that object.
    virtual int GetRelationToPlayer(int32_t bodyWord) = 0;
    // The object id of the game object that owns the body; -1 when there is none.
    virtual int32_t GetBodyOwner(int32_t bodyWord) = 0;
    // The shared ray geometry: made once, destroyed and forgotten, and whether it exists.
    virtual void CreateRay() = 0;
    virtual void DestroyRay() = 0;
    virtual bool HasRay() const = 0;
    // Places the shared ray from start towards end over their distance and traces it through
    // the collision world (water skipped; small geometry, the player's vehicle and shells
    // tested; pass cells always skipped), ignoring the object excludedId (-1: nothing); true
    // when something blocks it. Only while the ray exists.
    virtual bool IsSegmentBlocked(const CVector& start, const CVector& end, int32_t excludedId) = 0;

protected:
    virtual ~ITraceWorld() = default;
};

}  // namespace tkx
