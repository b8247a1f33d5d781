/*
 * Clamps values, derives angles and tests spheres, and maps between view space and pixels.
 * ProjectPoint and ScreenPointToRay apply opposite mappings, so they need the same view, scales
 * and screen size. The sphere test alone touches shared state, through two optional counters.
 */
#include "Core/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace {
// Borrowed pointers: the installed integers must stay alive until they are replaced or set to
// null.
int32_t* g_sphereTests = nullptr;
int32_t* g_sphereHits = nullptr;
}  // namespace

float ClampFloat(float x, float minimum, float maximum)
{
    ClampInPlace(x, minimum, maximum);
    return x;
}

void ClampInPlace(float& x, float minimum, float maximum)
{
    // With crossed limits the maximum wins: x = 5 with limits 10 and 3 becomes 10, then 3. A NaN
    // fails both tests and passes through.
    if (x < minimum)
        x = minimum;
    if (x > maximum)
        x = maximum;
}

void ClampInPlace(int& x, int minimum, int maximum)
{
    if (x < minimum)
        x = minimum;
    if (x > maximum)
        x = maximum;
}

float FloatSign(float x)
{
    return x < 0.0f ? -1.0f : 1.0f;
}

void EulerFromDirection(const CVector& position, const CVector& target, float& yaw, float& pitch, float& roll)
{
    EulerFromDirection(position, target, CVector(0.0f, 1.0f, 0.0f), yaw, pitch, roll);
}

void EulerFromDirection(const CVector& position, const CVector& target, const CVector& up, float& yaw,
                        float& pitch, float& roll)
{
    // The camera's angles are those of its view rotation: a level look-at has no roll.
    CMatrix::LookAt(position, target, up).ToEuler(yaw, pitch, roll);
}

float GetSignedAngle2D(const CVector2& a, const CVector2& b)
{
    CVector2 u = a, v = b;
    u.Normalize();
    v.Normalize();
    // Rounding can put the cosine a hair outside [-1, 1]; acos would then give NaN.
    const float angle = std::acos(std::clamp(u.x * v.x + u.y * v.y, -1.0f, 1.0f));
    // The cross product gives the side: (1, 0) to (0, 1) yields +pi/2, the reverse -pi/2. A zero
    // vector yields pi/2, as its cosine is 0.
    return u.x * v.y - u.y * v.x < 0.0f ? -angle : angle;
}

bool SpheresIntersect(const CVector& centre1, float radius1, const CVector& centre2, float radius2)
{
    if (g_sphereTests)
        ++*g_sphereTests;
    const float reach = radius1 + radius2;
    // Comparing squares saves the root; radii 1 and 2 at distance 3 give 9 > 9, a miss.
    const bool hit = reach * reach > (centre1 - centre2).LengthSq();
    if (hit && g_sphereHits)
        ++*g_sphereHits;
    return hit;
}

void SetSphereIntersectionCounters(int32_t* tests, int32_t* hits)
{
    g_sphereTests = tests;
    g_sphereHits = hits;
}

CVector ProjectPoint(const CMatrix& view, float scaleX, float scaleY, int width, int height, const CVector& p)
{
    // The translation row is left out because p is already relative to the eye.
    const float z = p.x * view.m13 + p.y * view.m23 + p.z * view.m33;
    const float vx = p.x * view.m11 + p.y * view.m21 + p.z * view.m31;
    const float vy = p.x * view.m12 + p.y * view.m22 + p.z * view.m32;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // With width 640, scaleX 1 and vx equal to z, x is 320 + 320 = 640, the right edge. Check z
    // before using x or y, since both divide by it.
    const float screenX = w * vx * scaleX / (2.0f * z) + static_cast<float>(width / 2);
    const float screenY = static_cast<float>(height / 2) - h * vy * scaleY / (2.0f * z);
    return {screenX, screenY, z};
}

CVector ScreenPointToRay(const CMatrix& view, float scaleX, float scaleY, int width, int height, const CVector2& pixel)
{
    const float a = (2.0f * pixel.x / static_cast<float>(width) - 1.0f) / scaleX;
    const float b = -(2.0f * pixel.y / static_cast<float>(height) - 1.0f) / scaleY;
    // The ray (a, b, 1) in view space goes through the transposed rotation, which is its inverse,
    // back to world axes.
    const CVector direction(view.m11 * a + view.m12 * b + view.m13, view.m21 * a + view.m22 * b + view.m23,
                            view.m31 * a + view.m32 * b + view.m33);
    return direction.Normalized();
}
