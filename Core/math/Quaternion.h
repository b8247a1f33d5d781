// Quaternion holds a rotation as (x, y, z, w) with w the scalar part; rotations are unit
// quaternions and the default value is the identity (0, 0, 0, 1). It converts to and from the
// row-vector rotation matrices of CMatrix (Direct3D conventions), interpolates for animation and
// camera paths (Slerp, Squad) and prints itself for logs and data files.
#pragma once
#include "Core/math/CVector.h"

class CMatrix;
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
