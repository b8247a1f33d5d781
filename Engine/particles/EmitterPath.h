// The emitter path: points that successive particles are emitted from, in turn. An instance has
// one or more paths (a circle or a straight line that BuildEmitterPath makes, or the vertices of
// a model's meshes that the host supplies) and uses its current one. The cursor that walks the
// path lives in the template, so that all its instances share it: it wraps at the ends, or with
// pathBounce runs back and forth. A path of fewer than two points is not used.
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>

namespace tkx {

class ParticleSystem;
struct ParticleSystemInstance;

// Replaces the instance's own path by one of the given points: a horizontal circle of the radius
// about the origin, or with radius 0 the straight line from start to end.
void BuildEmitterPath(ParticleSystemInstance& instance, int32_t points, float radius, const CVector& start,
                      const CVector& end);
// The point count of the instance's current path, 0 without one.
int32_t GetPathPointCount(const ParticleSystemInstance& instance);
// At a restart: the first point going forward, or with pathForward off the last going backward.
void PlacePathCursor(ParticleSystem& system, const ParticleSystemInstance& instance);
// Before an emission: brings the cursor back onto the path (wrap or bounce) and gives its point;
// false when the instance has no usable path.
bool StepPathCursor(ParticleSystem& system, const ParticleSystemInstance& instance, CVector& point);
// After an emission, with or without a path: one point on in the cursor's direction.
void MovePathCursor(ParticleSystem& system);

}  // namespace tkx
