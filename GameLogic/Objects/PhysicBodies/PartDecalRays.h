// The rays with which the decal sets of vehicle parts move their decals onto a part's new mesh
// (Engine/DecalRays.h): a part's decal mesh key is the triangle mesh geom of the mesh's collision
// copy (CollisionMeshCache.h), which the ray meets directly. The game logic installs the one
// caster in the game interface record while it runs.
#pragma once
#include "Engine/DecalRays.h"

namespace ai {

class PartDecalRays final : public IDecalRays {
public:
    int CastRay(const void* meshKey, const CVector& start, const CVector& direction, float length,
                DecalRayContact* contacts, int maxContacts) override;
};

}  // namespace ai
