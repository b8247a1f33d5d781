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
