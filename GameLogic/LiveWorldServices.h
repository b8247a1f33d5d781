// What the live world's ray queries and shell handling ask of subsystems that are not part of
// the game-logic core: the landscape's terrain geom, the player's vehicle, the network mode, the
// towns' collision layers and the effect helpers. Each subsystem installs its entry when it
// starts; an entry that is not installed is absent, and the callers treat it as "none" (no
// terrain, no player vehicle, no network game, a town without layers, no effect).
#pragma once
#include "Core/math/CVector.h"

#include <ode/common.h>

class CStr;

namespace ai {

class Obj;

struct LiveWorldServices {
    // The level's terrain geom.
    dGeomID (*terrainGeom)() = nullptr;
    // The vehicle of the first player.
    Obj* (*playerVehicle)() = nullptr;
    // A network game runs; this process is its server.
    bool (*isNetworkGame)() = nullptr;
    bool (*isNetworkServer)() = nullptr;
    // "NumCollisionLayersBelowVehicle" of the town's prototype.
    int (*townCollisionLayers)(const Obj* town) = nullptr;
    // An effect of the scene servers at the point, identity orientation, uniform scale 1,
    // removed when finished; an empty name creates nothing.
    void (*createOrientedEffect)(const CStr& name, const CVector& position) = nullptr;
};

LiveWorldServices& GetLiveWorldServices();

}  // namespace ai
