// CMatrix is the 4x4 float matrix of the renderer and the scene, in Direct3D conventions: a point
// is the row vector (x, y, z, 1) times the matrix, the translation lies in m41 m42 m43, products
// compose left to right (A x B applies A first), and the rows of a rotation matrix are the images
// of the X, Y and Z axes. Matrices go to the render device unchanged.
#pragma once
#include "Core/math/CVector.h"

class Quaternion;

class CMatrix {
public:
    float m11, m12, m13, m14;
    float m21, m22, m23, m24;
    float m31, m32, m33, m34;
    float m41, m42, m43, m44;

    // The 16 floats row by row, as the render device takes them.
    const float* Data() const { return &m11; }

    void Zero();
    static CMatrix Identity();
    CMatrix Transposed() const;
    // a x b.
    static CMatrix Multiply(const CMatrix& a, const CMatrix& b);
    // a - b, element by element.
    static CMatrix Subtract(const CMatrix& a, const CMatrix& b);
    // The inverse of a matrix whose fourth column is taken as (0, 0, 0, 1): the upper 3x3 by
    // cofactors, the translation row moved back through it. Zero when the 3x3 is singular.
    CMatrix AffineInverse() const;
    // The general inverse (Gauss-Jordan with scaled partial pivoting); the identity when the
    // matrix is singular (a row of zeros among them).
    CMatrix Inverse() const;
    // Inverse() transposed: it carries planes taken as row vectors through the matrix.
    CMatrix InverseTranspose() const;
    // The inverse of a rotation followed by a translation, without elimination: the rotation
    // transposed and the translation carried back through it. Scale or shear gives a wrong result.
    CMatrix GetRigidInverse() const;
    // The rotation of q (used as it is, not normalised) with the translation t in the last row.
    void SetRotationTranslation(const Quaternion& q, const CVector& t);

    static CMatrix RotationX(float angle);
    static CMatrix RotationY(float angle);
    static CMatrix RotationZ(float angle);
    // RotationY(yaw) x RotationX(pitch) x RotationZ(roll).
    static CMatrix FromEuler(float yaw, float pitch, float roll);
    // The inverse of FromEuler; roll 0 at a pitch of +-pi/2.
    void ToEuler(float& yaw, float& pitch, float& roll) const;
    // Left-handed view matrix looking from eye at target.
    static CMatrix LookAt(const CVector& eye, const CVector& target, const CVector& up);
    // Left-handed perspective projection for row vectors: x and y times their scales (the
    // cotangents of the half angles), view depth nearPlane..farPlane to clip depth 0..1, w = z.
    static CMatrix Perspective(float xScale, float yScale, float nearPlane, float farPlane);

    // out = v x M for the row vector v = (x, y, z, w).
    void TransformVec4(float out[4], const float v[4]) const;
    // The point v (w = 1) times the matrix, without the division by w.
    CVector TransformPoint(const CVector& v) const
    {
        return {v.x * m11 + v.y * m21 + v.z * m31 + m41, v.x * m12 + v.y * m22 + v.z * m32 + m42,
                v.x * m13 + v.y * m23 + v.z * m33 + m43};
    }
    // v times the upper 3x3, without translation.
    CVector TransformNormal(const CVector& v) const;
    // v times the transposed upper 3x3: the inverse rotation of an orthonormal matrix.
    CVector TransformNormalTransposed(const CVector& v) const;
    // The first three columns of the upper 3x3.
    void GetColumns(CVector& a, CVector& b, CVector& c) const;
    // The same columns, normalised.
    void GetAxes(CVector& right, CVector& up, CVector& forward) const;
};

// The small products of every transform walk are inline: the same operations in the same
// order as out of line, so the results are the same to the bit.
inline CMatrix CMatrix::Identity()
{
    CMatrix m {};
    m.m11 = m.m22 = m.m33 = m.m44 = 1.0f;
    return m;
}

inline CMatrix CMatrix::Multiply(const CMatrix& a, const CMatrix& b)
{
    const float* left = a.Data();
    const float* right = b.Data();
    CMatrix product {};
    float* out = &product.m11;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += left[row * 4 + k] * right[k * 4 + column];
            out[row * 4 + column] = sum;
        }
    return product;
}

inline CVector CMatrix::TransformNormal(const CVector& v) const
{
    return {v.x * m11 + v.y * m21 + v.z * m31, v.x * m12 + v.y * m22 + v.z * m32, v.x * m13 + v.y * m23 + v.z * m33};
}
