// What the live world's ray queries, contacts and splinters ask of subsystems that are not part
// of the game-logic core: the landscape's terrain geom, heights and water, the local player and
// its vehicle, the network mode, the towns' collision layers, the effect helpers and the cursor
// aim. Each subsystem installs its entry when it starts; an entry that is not installed is
// absent, and the callers treat it as "none" (no terrain, height and water level 0, no player
// vehicle, no network game, a town without layers, no effect, no cursor aiming).
#pragma once
#include "Core/math/CVector.h"

#include <ode/common.h>

class CStr;
class SgNode;

namespace ai {

class Obj;

// Where the application's mouse cursor aims: the scene node under it (null for none) and the
// point hit on it, and the view ray through the cursor.
struct CursorAim {
    SgNode* node = nullptr;
    CVector hit{0.0f, 0.0f, 0.0f};
    CVector rayOrigin{0.0f, 0.0f, 0.0f};
    CVector rayDirection{0.0f, 0.0f, 1.0f};
};

struct LiveWorldServices {
    // The level's terrain geom.
    dGeomID (*terrainGeom)() = nullptr;
    // The terrain height at (x, z) and the water surface of the 32-unit water cell; 0 outside
    // the map.
    float (*terrainHeight)(float x, float z) = nullptr;
    float (*waterLevel)(int column, int row) = nullptr;
    // The vehicle of the first player.
    Obj* (*playerVehicle)() = nullptr;
    // The first player, the local one.
    Obj* (*localPlayer)() = nullptr;
    // A network game runs; this process is its server.
    bool (*isNetworkGame)() = nullptr;
    bool (*isNetworkServer)() = nullptr;
    // "NumCollisionLayersBelowVehicle" of the town's prototype.
    int (*townCollisionLayers)(const Obj* town) = nullptr;
    // An effect of the scene servers at the point, identity orientation, uniform scale 1,
    // removed when finished; an empty name creates nothing.
    void (*createOrientedEffect)(const CStr& name, const CVector& position) = nullptr;
    // False while the application does not aim with the mouse cursor; else where it aims.
    bool (*cursorAim)(CursorAim& aim) = nullptr;
    // Exchanges the player's steering and throttle controls (true) or puts them back.
    void (*setControlsSwapped)(bool swapped) = nullptr;
};

LiveWorldServices& GetLiveWorldServices();
// The isNetworkGame entry; false while it is not installed.
bool IsLiveNetworkGame();
// A network game runs and this process is not its server.
bool IsLiveNetworkClient();
// The playerVehicle entry; null while it is not installed.
Obj* GetLivePlayerVehicle();
// The terrainHeight and waterLevel entries; 0 while they are not installed.
float GetLiveTerrainHeight(float x, float z);
float GetLiveWaterLevel(int column, int row);

}  // namespace ai
