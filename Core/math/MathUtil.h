// Small geometric helpers shared by the game, the camera and the renderer: clamping, signs,
// angles from directions, sphere overlap tests and the projection between a view and the screen.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Core/math/CVector2.h"
#include "platform/Truncate.h"

#include <cstdint>

// Degrees times this are radians.
inline constexpr float kDegreesToRadians = 0.017453292f;

// x limited to [minimum, maximum]; the minimum is applied first.
float ClampFloat(float x, float minimum, float maximum);
void ClampInPlace(float& x, float minimum, float maximum);
void ClampInPlace(int& x, int minimum, int maximum);
// -1 for a negative value, +1 otherwise (zero included).
float FloatSign(float x);

// Yaw, pitch and roll of a camera at position that faces target (up (0, 1, 0) in the first
// form): the view rotation FromEuler(yaw, pitch, roll) has the forward axis toward the target as
// its third column, as a camera (Engine/CameraParams.h) takes it. Roll is 0 when the up vector is
// (0, 1, 0): the camera's right axis stays level.
void EulerFromDirection(const CVector& position, const CVector& target, float& yaw, float& pitch, float& roll);
void EulerFromDirection(const CVector& position, const CVector& target, const CVector& up, float& yaw,
                        float& pitch, float& roll);

// Radians from a to b, negative when b lies clockwise of a; a zero vector counts as (0, 0).
float GetSignedAngle2D(const CVector2& a, const CVector2& b);

// True when the two spheres overlap (touching does not count). Every test bumps the first
// counter and every overlap the second, once the object intersection queries have installed them.
bool SpheresIntersect(const CVector& centre1, float radius1, const CVector& centre2, float radius2);
// Installs the two counters (null removes them).
void SetSphereIntersectionCounters(int32_t* tests, int32_t* hits);

// Screen position (x, y) and depth z of a point given relative to the eye; z <= 0 is behind it.
CVector ProjectPoint(const CMatrix& view, float scaleX, float scaleY, int width, int height, const CVector& p);
// Unit world direction through a screen pixel.
CVector ScreenPointToRay(const CMatrix& view, float scaleX, float scaleY, int width, int height, const CVector2& pixel);

namespace tkx {

using platform::TruncateToInt;

}  // namespace tkx
