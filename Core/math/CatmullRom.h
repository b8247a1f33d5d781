// The uniform Catmull-Rom spline through four keys: the curve runs from p1 at t = 0 to p2 at
// t = 1, p0 and p3 shaping its tangents. Network replay of vehicles and camera paths smooth
// sampled positions, velocities and single values with it.
#pragma once
#include "Core/math/CVector.h"

CVector CatmullRom(const CVector& p0, const CVector& p1, const CVector& p2, const CVector& p3, float t);
float CatmullRomScalar(float p0, float p1, float p2, float p3, float t);
