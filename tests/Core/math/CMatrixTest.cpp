/*
 * The tests check matrix building, products and the several inverses by their algebra: a product
 * with an inverse must give the identity, and a round trip must return its input. Vectors are
 * rows, so translation sits in m41 to m43 and the left factor of a product acts first. The inverse
 * functions differ in what they accept and in what they return for a singular matrix. Small
 * helpers build the sample matrices and compare them element by element.
 */
#include "Core/math/CMatrix.h"

#include "Core/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(CMatrix, EulerRoundTrip)
{
    float yaw, pitch, roll;
    CMatrix::FromEuler(0.3f, 0.2f, 0.1f).ToEuler(yaw, pitch, roll);
    EXPECT_NEAR(yaw, 0.3f, 1e-5f);
    EXPECT_NEAR(pitch, 0.2f, 1e-5f);
    EXPECT_NEAR(roll, 0.1f, 1e-5f);

    // With a pitch of 90 degrees yaw and roll turn about the same axis, so the angles cannot be
    // told apart. ToEuler then sets roll to exactly 0.
    CMatrix::FromEuler(0.4f, std::numbers::pi_v<float> / 2, 0.0f).ToEuler(yaw, pitch, roll);
    EXPECT_EQ(roll, 0.0f);
    EXPECT_NEAR(pitch, std::numbers::pi_v<float> / 2, 1e-5f);
}

TEST(CMatrix, LookAtAlongZIsIdentity)
{
    const CMatrix m = CMatrix::LookAt(CVector(0, 0, 0), CVector(0, 0, 1), CVector(0, 1, 0));
    const CMatrix identity = CMatrix::Identity();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.Data()[i], identity.Data()[i], 1e-6f) << i;
}

TEST(CMatrix, LookAtPutsTheEyeAtTheOrigin)
{
    const CVector eye(3, 2, -5);
    const CMatrix m = CMatrix::LookAt(eye, CVector(1, 0, 4), CVector(0, 1, 0));
    // TransformNormal applies only the 3x3 part, so the translation row is added by hand.
    const CVector moved = m.TransformNormal(eye) + CVector(m.m41, m.m42, m.m43);
    EXPECT_NEAR(moved.Length(), 0.0f, 1e-4f);
}

TEST(CMatrix, PerspectiveMapsTheDepthRangeToZeroOneAndScalesAcross)
{
    const CMatrix m = CMatrix::Perspective(2.0f, 3.0f, 1.0f, 101.0f);
    // The third case, worked out: x = 2 * 1 / 2 = 1, y = 3 * 1 / 2 = 1.5, depth = 101 / 100 * (1 -
    // 1 / 2) = 0.505. The first two are the near and far planes, which must land on 0 and 1.
    const struct {
        CVector view;
        float x, y, depth;  // after the divide by w
    } cases[] = {
        {{0, 0, 1}, 0, 0, 0},
        {{0, 0, 101}, 0, 0, 1},
        {{1, 1, 2}, 1, 1.5f, 101.0f / 100.0f * 0.5f},
    };
    for (const auto& c : cases) {
        const float view[4] = {c.view.x, c.view.y, c.view.z, 1.0f};
        float clip[4];
        m.TransformVec4(clip, view);
        EXPECT_NEAR(clip[0] / clip[3], c.x, 1e-5f) << c.view.z;
        EXPECT_NEAR(clip[1] / clip[3], c.y, 1e-5f) << c.view.z;
        EXPECT_NEAR(clip[2] / clip[3], c.depth, 1e-5f) << c.view.z;
    }
}

TEST(CMatrix, MultiplyAppliesTheLeftFirst)
{
    CMatrix translate = CMatrix::Identity();
    translate.m41 = 5;
    const CMatrix rotate = CMatrix::RotationZ(std::numbers::pi_v<float> / 2);
    // Translate then rotate: the translation turns from +X to +Y.
    const CMatrix m = CMatrix::Multiply(translate, rotate);
    EXPECT_NEAR(m.m41, 0.0f, 1e-5f);
    EXPECT_NEAR(m.m42, 5.0f, 1e-5f);
    EXPECT_EQ(m.Transposed().m14, m.m41);
}

// For a pure rotation the transpose is the inverse, so the vector comes back. This would not hold
// with scale in the matrix.
TEST(CMatrix, TransposedNormalUndoesARotation)
{
    const CMatrix m = CMatrix::FromEuler(0.7f, -0.3f, 1.1f);
    const CVector v(1, 2, 3);
    const CVector back = m.TransformNormalTransposed(m.TransformNormal(v));
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.z, 3.0f, 1e-5f);
    CVector right, up, forward;
    m.GetAxes(right, up, forward);
    EXPECT_NEAR(right.Length(), 1.0f, 1e-5f);
    // The axes are the columns of the 3x3 part: forward starts with m13, not with m31.
    EXPECT_NEAR(forward.x, m.m13, 1e-5f);
}

namespace {
// A tolerance of 0 asks for equal values, which the singular cases below rely on.
void ExpectNear(const CMatrix& expected, const CMatrix& actual, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.Data()[i], actual.Data()[i], tolerance) << "element " << i;
}
}  // namespace

TEST(CMatrix, AffineInverseUndoesRotationScaleAndTranslation)
{
    CMatrix m = CMatrix::Multiply(CMatrix::FromEuler(0.7f, -0.3f, 1.1f), CMatrix::Identity());
    // Changing one element makes the 3x3 part more than a rotation, so its transpose would not
    // pass as the inverse.
    m.m11 *= 2.0f;
    m.m41 = 3;
    m.m42 = -4;
    m.m43 = 5;
    // A fourth column other than (0, 0, 0, 1) is ignored.
    m.m14 = 9;
    // The product needs a copy with a clean fourth column, or the 9 would show up in the result.
    // The inverse is still taken from m, with the 9 in place.
    CMatrix affine = m;
    affine.m14 = 0;
    ExpectNear(CMatrix::Identity(), CMatrix::Multiply(affine, m.AffineInverse()), 1e-5f);
    EXPECT_EQ(0.0f, m.AffineInverse().m14);

    // A zero on the diagonal leaves no inverse. AffineInverse then returns a default matrix, while
    // Inverse returns the identity, so callers cannot test both in the same way.
    CMatrix flat = CMatrix::Identity();
    flat.m22 = 0;
    flat.m41 = 7;
    ExpectNear(CMatrix {}, flat.AffineInverse(), 0.0f);
}

TEST(CMatrix, InverseOfGeneralAndSingularMatrices)
{
    // A perspective projection (w taken from z) and a permutation that needs row exchanges.
    const CMatrix projection = {1.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1.001f, 1, 0, 0, -0.1001f, 0};
    // The first element is 0, so elimination cannot start without exchanging rows.
    const CMatrix permutation = {0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 4, 0, 3, 0, 0};
    for (const CMatrix& m : {projection, permutation, CMatrix::FromEuler(0.2f, 0.4f, 0.6f)}) {
        ExpectNear(CMatrix::Identity(), CMatrix::Multiply(m, m.Inverse()), 1e-4f);
        // Compared without tolerance: InverseTranspose must give exactly the transposed result of
        // Inverse.
        ExpectNear(m.Inverse().Transposed(), m.InverseTranspose(), 0.0f);
    }
    const CMatrix zeroRow = {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 1, 0, 0, 1};
    // The second row is twice the first, so elimination turns it into zeros although no row starts
    // out empty.
    const CMatrix dependentRows = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 1};
    ExpectNear(CMatrix::Identity(), zeroRow.Inverse(), 0.0f);
    ExpectNear(CMatrix::Identity(), dependentRows.Inverse(), 0.0f);
}

namespace {
// Scales rows 1 and 3 by different factors and leaves row 2, so neither a transpose nor one common
// factor can undo it.
CMatrix RotationScaleTranslation()
{
    CMatrix m = CMatrix::FromEuler(0.5f, -0.8f, 2.0f);
    m.m11 *= 3.0f;
    m.m12 *= 3.0f;
    m.m13 *= 3.0f;
    m.m31 *= 0.25f;
    m.m32 *= 0.25f;
    m.m33 *= 0.25f;
    m.m41 = 10;
    m.m42 = -20;
    m.m43 = 7;
    return m;
}

// Rotation and translation without scale, the form GetRigidInverse relies on.
CMatrix Rigid(float yaw, float pitch, float roll, const CVector& t)
{
    CMatrix m = CMatrix::FromEuler(yaw, pitch, roll);
    m.m41 = t.x;
    m.m42 = t.y;
    m.m43 = t.z;
    return m;
}
}  // namespace

TEST(CMatrix, InverseTimesOriginalIsIdentity)
{
    // Its last column is not (0, 0, 0, 1), so this matrix is not affine and needs the full 4x4
    // elimination.
    const CMatrix general = {2, -1, 0, 3, 1, 4, -2, 0, 0.5f, 0, 5, -1, 7, 2, 1, 1};
    for (const CMatrix& m : {RotationScaleTranslation(), general}) {
        // Both orders are checked, with the inverse on the left and on the right.
        ExpectNear(CMatrix::Identity(), CMatrix::Multiply(m.Inverse(), m), 1e-5f);
        ExpectNear(CMatrix::Identity(), CMatrix::Multiply(m, m.Inverse()), 1e-5f);
    }
    // The last row falls to zero during elimination: the last pivot is 0.
    const CMatrix lastRowsEqual = {1, 2, 0, 1, 0, 1, 3, 2, 4, 0, 1, 1, 4, 0, 1, 1};
    ExpectNear(CMatrix::Identity(), lastRowsEqual.Inverse(), 0.0f);
}

TEST(CMatrix, RigidInverseAgreesWithTheGeneralInverse)
{
    for (const CMatrix& m : {Rigid(0, 0, 0, CVector(1, 2, 3)), Rigid(0.3f, 1.2f, -2.5f, CVector(-5, 0.5f, 40)),
                             Rigid(3.0f, -0.1f, 0.7f, CVector(0, 0, 0))}) {
        ExpectNear(m.Inverse(), m.GetRigidInverse(), 1e-5f);
        ExpectNear(CMatrix::Identity(), CMatrix::Multiply(m, m.GetRigidInverse()), 1e-5f);
    }
}

TEST(CMatrix, SetRotationTranslationRoundTripsThroughFromMatrix)
{
    // Each quaternion sends FromMatrix down another branch: a positive trace, then the largest
    // diagonal element in x, in y and in z.
    const float s = std::sin(1.4f), c = std::cos(1.4f);
    const Quaternion quaternions[] = {{0.1f, 0.2f, 0.3f, std::sqrt(0.86f)}, {s, 0, 0, c}, {0, s, 0, c}, {0, 0, s, c},
                                      {0.6f, 0.48f, 0.64f, 0}};
    const CVector t(4, -5, 6);
    for (const Quaternion& q : quaternions) {
        CMatrix m;
        m.SetRotationTranslation(q, t);
        EXPECT_EQ(m.m41, t.x);
        EXPECT_EQ(m.m43, t.z);
        EXPECT_EQ(m.m14, 0.0f);
        EXPECT_EQ(m.m44, 1.0f);
        Quaternion back;
        back.FromMatrix(m);
        // q and -q are the same rotation, and FromMatrix may return either, so the expected values
        // take the sign of the dot product.
        const float sign = Quaternion::Dot(back, q) < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(back.x, sign * q.x, 1e-5f);
        EXPECT_NEAR(back.y, sign * q.y, 1e-5f);
        EXPECT_NEAR(back.z, sign * q.z, 1e-5f);
        EXPECT_NEAR(back.w, sign * q.w, 1e-5f);
    }
}
