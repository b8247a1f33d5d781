// Quaternion holds a rotation as (x, y, z, w) with w the scalar part; rotations are unit
// quaternions and the default value is the identity (0, 0, 0, 1). It converts to and from the
// row-vector rotation matrices of CMatrix (Direct3D conventions), interpolates for animation and
// camera paths (Slerp, Squad) and prints itself for logs and data files.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"

#include <cmath>

class CStr;

class Quaternion {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    Quaternion() = default;
    constexpr Quaternion(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}

    void Set(float qx, float qy, float qz, float qw) { x = qx; y = qy; z = qz; w = qw; }

    Quaternion& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    Quaternion operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Quaternion& operator+=(const Quaternion& q) { x += q.x; y += q.y; z += q.z; w += q.w; return *this; }
    Quaternion operator+(const Quaternion& q) const { return {x + q.x, y + q.y, z + q.z, w + q.w}; }

    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // The axis is used as given: it must have unit length.
    void FromAxisAngle(const CVector& axis, float angle);
    // Axis (1, 0, 0) and angle 0 when the vector part is zero.
    void ToAxisAngle(CVector& axis, float& angle) const;
    // The conjugate divided by the norm; the identity for a zero quaternion.
    Quaternion GetInverse() const;

    CMatrix ToMatrix() const;
    // From the rotation part of the matrix.
    void FromMatrix(const CMatrix& m);
    void FromEuler(float yaw, float pitch, float roll);
    // The row vector v times the rotation matrix.
    CVector Rotate(const CVector& v) const;

    // Along the shorter great arc (b is negated when a·b < 0); not renormalised.
    static Quaternion Slerp(const Quaternion& a, Quaternion b, float t);
    static Quaternion SlerpNoFlip(const Quaternion& a, const Quaternion& b, float t);
    // Exponential of a pure quaternion and logarithm of a unit quaternion.
    Quaternion Exp() const;
    Quaternion Log() const;
    static Quaternion Squad(const Quaternion& q1, const Quaternion& a, const Quaternion& b, const Quaternion& q2, float t);
    static Quaternion SquadControlPoint(const Quaternion& previous, const Quaternion& q, const Quaternion& next);
    // Smooth interpolation from p1 to p2 through the four keys p0..p3.
    static Quaternion SquadSpline(const Quaternion& p0, const Quaternion& p1, const Quaternion& p2,
                                  const Quaternion& p3, float t);

    // "x y z w" with four decimals each.
    CStr ToStr() const;
};

// The Hamilton product a·b, left operand first.
Quaternion operator*(const Quaternion& a, const Quaternion& b);

// Inline for the transform walks (as in CMatrix.h: the same operations, the same bits).
inline CMatrix Quaternion::ToMatrix() const
{
    CMatrix m {};
    m.m11 = 1.0f - 2.0f * (y * y + z * z);
    m.m12 = 2.0f * (x * y + z * w);
    m.m13 = 2.0f * (x * z - y * w);
    m.m21 = 2.0f * (x * y - z * w);
    m.m22 = 1.0f - 2.0f * (x * x + z * z);
    m.m23 = 2.0f * (y * z + x * w);
    m.m31 = 2.0f * (x * z + y * w);
    m.m32 = 2.0f * (y * z - x * w);
    m.m33 = 1.0f - 2.0f * (x * x + y * y);
    m.m44 = 1.0f;
    return m;
}

inline void Quaternion::FromMatrix(const CMatrix& m)
{
    const float trace = m.m11 + m.m22 + m.m33;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f);
        const float f = 0.5f / s;
        Set((m.m23 - m.m32) * f, (m.m31 - m.m13) * f, (m.m12 - m.m21) * f, s * 0.5f);
        return;
    }
    const float element[3][3] = {{m.m11, m.m12, m.m13}, {m.m21, m.m22, m.m23}, {m.m31, m.m32, m.m33}};
    constexpr int kNext[3] = {1, 2, 0};
    int i = element[1][1] > element[0][0] ? 1 : 0;
    if (element[2][2] > element[i][i])
        i = 2;
    const int j = kNext[i];
    const int k = kNext[j];
    const float s = std::sqrt(element[i][i] - (element[j][j] + element[k][k]) + 1.0f);
    const float f = 0.5f / s;
    float q[3];
    q[i] = s * 0.5f;
    q[j] = (element[i][j] + element[j][i]) * f;
    q[k] = (element[i][k] + element[k][i]) * f;
    Set(q[0], q[1], q[2], (element[j][k] - element[k][j]) * f);
}

inline CVector Quaternion::Rotate(const CVector& v) const
{
    return ToMatrix().TransformNormal(v);
}
