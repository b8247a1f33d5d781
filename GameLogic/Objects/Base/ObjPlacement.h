// Where any game object is and where it moves: the position, velocity and direction of an
// object whatever its class (a physical object answers with its body's, any other object with
// the defaults below), and a list of object ids sorted by the distance of their objects from a
// point. The game's own code reads the placement of objects it does not know the class of
// through these.
#pragma once
#include "Core/math/CVector.h"
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/ObjId.h"

namespace ai {

class Obj;

// A physical object's position; (0, 0, 0) for any other object or none.
void GetObjPosition(CVector& out, const Obj* obj);
// A physical object's linear velocity; (0, 0, 0) for any other object or none.
void GetObjVelocity(CVector& out, const Obj* obj);
// A physical object's direction; (0, 0, 1) for any other object or none.
void GetObjDirection(CVector& out, const Obj* obj);
// Sorts the ids, nearest object first, by the distance of their physical objects from the point
// (an unstable sort: ties keep no defined order). An id that names no live physical object
// sorts after all the others.
void SortObjectsByDistance(tkx::Vector<ObjId>& ids, const CVector& point);

}  // namespace ai
