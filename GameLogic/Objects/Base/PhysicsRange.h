// What a body can take of the numbers a file, a peer or a script gives: the physics library ends
// the game on coordinates, sizes or scales beyond its reach, and the engine's cell and grid
// indices overflow on them. Readers check a value here before it reaches a body or a geom.
#pragma once

class CVector;

namespace ai {

// No coordinate of a body lies farther from the origin.
constexpr float kPhysicsCoordinateLimit = 1e5f;
// No extent or radius of a geom is larger.
constexpr float kPhysicsSizeLimit = 1e4f;
// No model is scaled by more.
constexpr float kPhysicsScaleLimit = 1e3f;

// Finite, within kPhysicsCoordinateLimit on each axis and, once a level is loaded, within its
// square grown by its own size on each side.
bool IsPlaceablePosition(const CVector& position);
// Finite, above 0 and up to kPhysicsSizeLimit.
bool IsPhysicalSize(float size);
// Finite, above 0 and up to kPhysicsScaleLimit.
bool IsPhysicalScale(float scale);

}  // namespace ai
