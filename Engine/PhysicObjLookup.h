// The game's physic objects as engine code reads them: where a live physic object stands and how
// it is turned, by its object id. The cinematic camera aims at such objects and plays paths
// relative to them. The game installs its lookup in the game interface record (GameInterface.h);
// without one no object is found.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

class IPhysicObjLookup {
public:
    // False for -1, an id of no live object and an object that is not a physic object.
    virtual bool GetPlacement(int objectId, CVector& position, Quaternion& rotation) = 0;

protected:
    virtual ~IPhysicObjLookup() = default;
};
