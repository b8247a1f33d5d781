/*
 * Builds, inverts and applies 4x4 matrices for row vectors: the vector stands on the left and the
 * translation sits in m41, m42 and m43. Subtract and Inverse treat the elements as 16 consecutive
 * floats, row by row, so their order in the type matters. Inverse takes a general matrix,
 * AffineInverse ignores the fourth column, and GetRigidInverse also needs rows of unit length at
 * right angles.
 */
#include "Core/math/CMatrix.h"

#include "Core/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kHalfPi = 1.5707964f;
}  // namespace

void CMatrix::Zero()
{
    *this = CMatrix {};
}

CMatrix CMatrix::Transposed() const
{
    return {m11, m21, m31, m41, m12, m22, m32, m42, m13, m23, m33, m43, m14, m24, m34, m44};
}

CMatrix CMatrix::Subtract(const CMatrix& a, const CMatrix& b)
{
    CMatrix difference {};
    float* out = &difference.m11;
    for (int i = 0; i < 16; ++i)
        out[i] = a.Data()[i] - b.Data()[i];
    return difference;
}

// Divides the cofactors of the 3x3 part by its determinant, then carries the negated translation
// through the result. A uniform scale of 2 with m41 = 6 gives m11 = 0.5 and m41 = -3. A zero
// determinant returns the matrix that Zero sets, not the identity that Inverse falls back to.
CMatrix CMatrix::AffineInverse() const
{
    const float c11 = m22 * m33 - m23 * m32, c12 = m23 * m31 - m21 * m33, c13 = m21 * m32 - m22 * m31;
    const float determinant = m11 * c11 + m12 * c12 + m13 * c13;
    if (determinant == 0.0f)
        return CMatrix {};
    const float f = 1.0f / determinant;
    CMatrix r {};
    r.m11 = c11 * f;
    r.m12 = (m13 * m32 - m12 * m33) * f;
    r.m13 = (m12 * m23 - m13 * m22) * f;
    r.m21 = c12 * f;
    r.m22 = (m11 * m33 - m13 * m31) * f;
    r.m23 = (m13 * m21 - m11 * m23) * f;
    r.m31 = c13 * f;
    r.m32 = (m12 * m31 - m11 * m32) * f;
    r.m33 = (m11 * m22 - m12 * m21) * f;
    r.m41 = -(m41 * r.m11 + m42 * r.m21 + m43 * r.m31);
    r.m42 = -(m41 * r.m12 + m42 * r.m22 + m43 * r.m32);
    r.m43 = -(m41 * r.m13 + m42 * r.m23 + m43 * r.m33);
    r.m44 = 1.0f;
    return r;
}

// Gauss-Jordan elimination: the row steps that turn a into the identity turn inverse into the
// result. A zero row or a column without a pivot means that no inverse exists, and the identity is
// returned.
CMatrix CMatrix::Inverse() const
{
    float a[4][4], inverse[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, scale[4];
    const float* source = Data();
    for (int row = 0; row < 4; ++row) {
        scale[row] = 0.0f;
        for (int column = 0; column < 4; ++column) {
            a[row][column] = source[row * 4 + column];
            scale[row] = std::max(scale[row], std::fabs(a[row][column]));
        }
        if (scale[row] == 0.0f)
            return Identity();
    }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        float best = 0.0f;
        for (int row = column; row < 4; ++row) {
            // Sizes are relative to the row's largest element: 1 in a row reaching 1000 rates
            // 0.001, while 0.5 in a row reaching 0.5 rates 1 and becomes the pivot.
            const float size = std::fabs(a[row][column]) / scale[row];
            if (size > best) {
                best = size;
                pivot = row;
            }
        }
        if (best == 0.0f)
            return Identity();
        if (pivot != column) {
            std::swap(a[pivot], a[column]);
            std::swap(inverse[pivot], inverse[column]);
            std::swap(scale[pivot], scale[column]);
        }
        const float f = 1.0f / a[column][column];
        for (int k = 0; k < 4; ++k) {
            a[column][k] *= f;
            inverse[column][k] *= f;
        }
        for (int row = 0; row < 4; ++row) {
            if (row == column || a[row][column] == 0.0f)
                continue;
            // Copied first, because the loop overwrites a[row][column] when k reaches column.
            const float g = a[row][column];
            for (int k = 0; k < 4; ++k) {
                a[row][k] -= g * a[column][k];
                inverse[row][k] -= g * inverse[column][k];
            }
        }
    }
    CMatrix r;
    std::copy(&inverse[0][0], &inverse[0][0] + 16, &r.m11);
    return r;
}

CMatrix CMatrix::InverseTranspose() const
{
    return Inverse().Transposed();
}

CMatrix CMatrix::GetRigidInverse() const
{
    CMatrix r = Transposed();
    // Transposing moved the translation into the fourth column, so it is cleared here.
    r.m14 = r.m24 = r.m34 = 0.0f;
    r.m41 = -(m41 * m11 + m42 * m12 + m43 * m13);
    r.m42 = -(m41 * m21 + m42 * m22 + m43 * m23);
    r.m43 = -(m41 * m31 + m42 * m32 + m43 * m33);
    r.m44 = 1.0f;
    return r;
}

void CMatrix::SetRotationTranslation(const Quaternion& q, const CVector& t)
{
    *this = q.ToMatrix();
    // Must follow the assignment, which replaces the whole matrix.
    m41 = t.x;
    m42 = t.y;
    m43 = t.z;
}

CMatrix CMatrix::RotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    CMatrix m = Identity();
    m.m22 = c;
    m.m23 = s;
    m.m32 = -s;
    m.m33 = c;
    return m;
}

CMatrix CMatrix::RotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    CMatrix m = Identity();
    m.m11 = c;
    m.m13 = -s;
    m.m31 = s;
    m.m33 = c;
    return m;
}

CMatrix CMatrix::RotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    CMatrix m = Identity();
    m.m11 = c;
    m.m12 = s;
    m.m21 = -s;
    m.m22 = c;
    return m;
}

CMatrix CMatrix::FromEuler(float yaw, float pitch, float roll)
{
    return Multiply(Multiply(RotationY(yaw), RotationX(pitch)), RotationZ(roll));
}

// Reads back FromEuler's product, where m23 is sin(pitch), m13 is -sin(yaw) * cos(pitch) and m21
// is -cos(pitch) * sin(roll). At a pitch of ±90 degrees the cosine is 0 and only yaw + roll or yaw
// - roll can be recovered, so yaw takes all of it and roll is 0.
void CMatrix::ToEuler(float& yaw, float& pitch, float& roll) const
{
    // Rounding can put the sine a hair outside [-1, 1]; asin would then give NaN.
    const float p = std::asin(std::clamp(m23, -1.0f, 1.0f));
    float y, r;
    if (p > -kHalfPi && p < kHalfPi) {
        y = std::atan2(-m13, m33);
        r = std::atan2(-m21, m22);
    } else if (p >= kHalfPi) {
        y = std::atan2(m12, m11);
        r = 0.0f;
    } else {
        y = -std::atan2(m12, m11);
        r = 0.0f;
    }
    yaw = y;
    pitch = p;
    roll = r;
}

// up must not be parallel to the view direction, or the cross product gives no right axis. Looking
// from (0, 0, -5) at the origin, m43 is 5, the target's depth.
CMatrix CMatrix::LookAt(const CVector& eye, const CVector& target, const CVector& up)
{
    const CVector forward = (target - eye).Normalized();
    const CVector right = up.Cross(forward).Normalized();
    const CVector upward = forward.Cross(right);
    CMatrix m {};
    m.m11 = right.x;
    m.m21 = right.y;
    m.m31 = right.z;
    m.m12 = upward.x;
    m.m22 = upward.y;
    m.m32 = upward.z;
    m.m13 = forward.x;
    m.m23 = forward.y;
    m.m33 = forward.z;
    m.m41 = -eye.Dot(right);
    m.m42 = -eye.Dot(upward);
    m.m43 = -eye.Dot(forward);
    m.m44 = 1.0f;
    return m;
}

// The division by w, here the view z, maps the near plane to 0 and the far plane to 1. With planes
// 1 and 101, m33 is 1.01 and m43 is -1.01, so z = 101 gives (102.01 - 1.01) / 101 = 1. The planes
// must differ.
CMatrix CMatrix::Perspective(float xScale, float yScale, float nearPlane, float farPlane)
{
    CMatrix m {};
    m.m11 = xScale;
    m.m22 = yScale;
    m.m33 = farPlane / (farPlane - nearPlane);
    m.m34 = 1.0f;
    m.m43 = -nearPlane * farPlane / (farPlane - nearPlane);
    return m;
}

// Multiplies by the transposed 3x3 part, which undoes a pure rotation.
CVector CMatrix::TransformNormalTransposed(const CVector& v) const
{
    return {v.x * m11 + v.y * m12 + v.z * m13, v.x * m21 + v.y * m22 + v.z * m23, v.x * m31 + v.y * m32 + v.z * m33};
}

void CMatrix::GetColumns(CVector& a, CVector& b, CVector& c) const
{
    a.Set(m11, m21, m31);
    b.Set(m12, m22, m32);
    c.Set(m13, m23, m33);
}

// The columns are where LookAt puts its axes; normalizing removes scale from them.
void CMatrix::GetAxes(CVector& right, CVector& up, CVector& forward) const
{
    GetColumns(right, up, forward);
    right.Normalize();
    up.Normalize();
    forward.Normalize();
}

void CMatrix::TransformVec4(float out[4], const float v[4]) const
{
    // Copied first so that out and v may be the same array.
    const float x = v[0], y = v[1], z = v[2], w = v[3];
    out[0] = x * m11 + y * m21 + z * m31 + w * m41;
    out[1] = x * m12 + y * m22 + z * m32 + w * m42;
    out[2] = x * m13 + y * m23 + z * m33 + w * m43;
    out[3] = x * m14 + y * m24 + z * m34 + w * m44;
}
