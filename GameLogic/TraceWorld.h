// The live world as the engine's traces see it (Engine/ITraceWorld.h): relations to the local
// player's vehicle, body owners, and the occlusion queries' shared ray through DynamicScene's
// ray query. The game logic installs one in the game interface record while it is initialised.
//
// A node's body word (user word 4356) holds the object id of its physic body.
#pragma once
#include "Engine/ITraceWorld.h"

#include <memory>

namespace ai {

class RayGeom;

class TraceWorld final : public tkx::ITraceWorld {
public:
    TraceWorld();
    ~TraceWorld() override;
    TraceWorld(const TraceWorld&) = delete;
    TraceWorld& operator=(const TraceWorld&) = delete;

    int GetRelationToPlayer(int32_t bodyWord) override;
    // The owner of the body part (GetPartOwner, DynamicScene.h).
    int32_t GetBodyOwner(int32_t bodyWord) override;
    void CreateRay() override;
    void DestroyRay() override;
    bool HasRay() const override { return m_ray != nullptr; }
    bool IsSegmentBlocked(const CVector& start, const CVector& end, int32_t excludedId) override;

private:
    std::unique_ptr<RayGeom> m_ray;
};

}  // namespace ai
