// Putting things on the ground: the height under a point, of the landscape alone or of the first
// surface met with the live world's objects, and the nearest place around a point where a sphere
// touches no object, optionally also free on the navigation map (Map.h). Spawners, vehicles,
// quests, locations, bosses and zones use them when they create or move objects; the map passage
// places the arriving vehicle through LevelServices::findFreePosition, which is FindFreePosition.
#pragma once
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"

#include <cstdint>

class CVector;

namespace ai {

// The point with y replaced by the ground height: without objects the current level's landscape
// (without a game level the live world's terrain height, 0 without one); with objects the first surface met straight down, from 0.5 above the
// point when fromPointHeight is set (the landscape where nothing is met), else from height 3000
// (0 where nothing is met). A non-zero categoryMask limits the ray to masked transforms.
CVector GetGroundPosition(const CVector& point, bool withObjects, int categoryMask, bool fromPointHeight);
// (x, ground height, z): with objects the first surface met from height 3000, else the landscape.
CVector PlaceOnGround(float x, float z, bool withObjects);

// The point itself when a sphere of the radius there touches nothing the filter accepts
// (IntersectionManager::IsSphereFree with the filter and checkPassCells) and, with useMap, the
// current map has no cell above the threshold in the square of the radius around it; otherwise
// the first such point in eight directions on rings at 1, 2, 3 ... times the radius up to 100
// (none when the radius is above 100). out is untouched and the result false when there is none.
bool FindFreePosition(const CVector& point, uint8_t threshold, float radius, CVector& out, bool useMap,
                      const ClassFilter& filter = {}, bool checkPassCells = false);

}  // namespace ai
