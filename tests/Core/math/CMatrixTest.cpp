#include "Core/math/CMatrix.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(CMatrix, EulerRoundTrip)
{
    float yaw, pitch, roll;
    CMatrix::FromEuler(0.3f, 0.2f, 0.1f).ToEuler(yaw, pitch, roll);
    EXPECT_NEAR(yaw, 0.3f, 1e-5f);
    EXPECT_NEAR(pitch, 0.2f, 1e-5f);
    EXPECT_NEAR(roll, 0.1f, 1e-5f);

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
    const CVector moved = m.TransformNormal(eye) + CVector(m.m41, m.m42, m.m43);
    EXPECT_NEAR(moved.Length(), 0.0f, 1e-4f);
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
    EXPECT_NEAR(forward.x, m.m13, 1e-5f);
}

namespace {
void ExpectNear(const CMatrix& expected, const CMatrix& actual, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.Data()[i], actual.Data()[i], tolerance) << "element " << i;
}
}  // namespace

TEST(CMatrix, AffineInverseUndoesRotationScaleAndTranslation)
{
    CMatrix m = CMatrix::Multiply(CMatrix::FromEuler(0.7f, -0.3f, 1.1f), CMatrix::Identity());
    m.m11 *= 2.0f;
    m.m41 = 3;
    m.m42 = -4;
    m.m43 = 5;
    // A fourth column other than (0, 0, 0, 1) is ignored.
    m.m14 = 9;
    CMatrix affine = m;
    affine.m14 = 0;
    ExpectNear(CMatrix::Identity(), CMatrix::Multiply(affine, m.AffineInverse()), 1e-5f);
    EXPECT_EQ(0.0f, m.AffineInverse().m14);

    CMatrix flat = CMatrix::Identity();
    flat.m22 = 0;
    flat.m41 = 7;
    ExpectNear(CMatrix {}, flat.AffineInverse(), 0.0f);
}

TEST(CMatrix, InverseOfGeneralAndSingularMatrices)
{
    // A perspective projection (w taken from z) and a permutation that needs row exchanges.
    const CMatrix projection = {1.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1.001f, 1, 0, 0, -0.1001f, 0};
    const CMatrix permutation = {0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 4, 0, 3, 0, 0};
    for (const CMatrix& m : {projection, permutation, CMatrix::FromEuler(0.2f, 0.4f, 0.6f)}) {
        ExpectNear(CMatrix::Identity(), CMatrix::Multiply(m, m.Inverse()), 1e-4f);
        ExpectNear(m.Inverse().Transposed(), m.InverseTranspose(), 0.0f);
    }
    const CMatrix zeroRow = {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 1, 0, 0, 1};
    const CMatrix dependentRows = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 1};
    ExpectNear(CMatrix::Identity(), zeroRow.Inverse(), 0.0f);
    ExpectNear(CMatrix::Identity(), dependentRows.Inverse(), 0.0f);
}
