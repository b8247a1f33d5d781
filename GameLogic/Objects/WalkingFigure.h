// What walking figures (physic units, zombies) share: they are kinematic, keep a horizontal
// facing and stand on the ground under them at every placement. Their model's first physics
// shape, when it is a box, is their only collision shape.
#pragma once
#include "Core/math/CVector.h"

class CStr;

namespace tkx {
class AnimatedModel;
}

namespace ai {

class Obj;
class SimplePhysicObj;

// The direction with y = 0, normalised (2^-23 under the root, so zero stays finite).
CVector HorizontalDirection(const CVector& direction);
float HorizontalDistance(const CVector& a, const CVector& b);
// The point on the first masked surface or the terrain straight under (x, z).
CVector GroundUnder(const CVector& point);
// The model of the animated-models item of that name; null when there is none.
tkx::AnimatedModel* FindFigureModel(const CStr& modelFile);
// The prototype's model looked up: a missing one logs "Error: no model for <className>: '<file>'
// is missing" at error level and gives null. When the model's first physics shape is a box, the
// body's geoms become that box and the body's mass the prototype's Mass as a box of its lengths.
tkx::AnimatedModel* TakeModelBox(SimplePhysicObj& figure, const char* className);
// A new object of the named prototype (no name, no parent, belong -1); null when it cannot be
// made.
Obj* CreateObjectOfPrototype(const char* prototypeName);
// Seconds of the action's animation: (frames - 1) x frame time; 0 when the model has none.
float ActionLength(const tkx::AnimatedModel* model, int action);

}  // namespace ai
