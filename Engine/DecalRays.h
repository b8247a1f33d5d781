// The rays with which a decal set re-projects its decals onto a replaced mesh: the game's live
// world casts a short ray against the collision geometry of a mesh's owner (the object a decal
// mesh key points to). The game installs its caster in the game interface record
// (GameInterface.h); without one a ray meets nothing.
#pragma once
#include "Core/math/CVector.h"

struct DecalRayContact {
    CVector position;
    CVector normal;
};

class IDecalRays {
public:
    // The contacts (at most maxContacts) of the ray from start along the unit direction over
    // length with the collision geometry of the mesh key's owner; returns their number.
    virtual int CastRay(const void* meshKey, const CVector& start, const CVector& direction, float length,
                        DecalRayContact* contacts, int maxContacts) = 0;

protected:
    virtual ~IDecalRays() = default;
};
