/*
 * Checks Quaternion against known angles and against the CMatrix functions that describe the same
 * rotations. Most tests build their inputs with AxisAngle and compare through ExpectSameRotation,
 * which accepts either sign. SlerpNoFlip is compared component by component instead, because there
 * the sign is part of the result.
 */
#include "Core/math/Quaternion.h"

#include "Core/math/CMatrix.h"
#include "Core/stringtkx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// q and -q are the same rotation.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b)
{
    // Flips b when the two point into opposite halves. For w = 1 and w = -1 the dot product is -1,
    // so b is negated and the components match.
    const float sign = Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, sign * b.x, 1e-5f);
    EXPECT_NEAR(a.y, sign * b.y, 1e-5f);
    EXPECT_NEAR(a.z, sign * b.z, 1e-5f);
    EXPECT_NEAR(a.w, sign * b.w, 1e-5f);
}

// Normalises the axis, so callers can pass one of any length but zero, such as (1, 2, 3).
Quaternion AxisAngle(float x, float y, float z, float angle)
{
    Quaternion q;
    q.FromAxisAngle(CVector(x, y, z).Normalized(), angle);
    return q;
}
}  // namespace

TEST(Quaternion, DefaultIsIdentityAndInverseOfZeroIsIdentity)
{
    const Quaternion q;
    EXPECT_EQ(q.w, 1.0f);
    // A zero quaternion has no inverse, and dividing by its squared length would give NaN.
    const Quaternion inverse = Quaternion(0, 0, 0, 0).GetInverse();
    EXPECT_EQ(inverse.x, 0.0f);
    EXPECT_EQ(inverse.w, 1.0f);
}

TEST(Quaternion, MatrixRoundTripGivesBackTheRotation)
{
    // Half turns have w = cos(pi / 2), nearly 0, so a conversion that divides by w would break
    // down on them. There is one about each axis, and the last case makes x and y equally large.
    const Quaternion cases[] = {
        AxisAngle(1, 0, 0, kPi), AxisAngle(0, 1, 0, kPi), AxisAngle(0, 0, 1, kPi),
        AxisAngle(1, 2, 3, 0.7f), AxisAngle(-1, 0.5f, 2, 2.9f), AxisAngle(0, 1, 0, -1.2f), Quaternion(),
        AxisAngle(1, 1, 0, kPi),
    };
    for (const Quaternion& q : cases) {
        Quaternion back;
        back.FromMatrix(q.ToMatrix());
        ExpectSameRotation(back, q);
    }
}

TEST(Quaternion, RotateMatchesTheMatrixRows)
{
    const Quaternion q = AxisAngle(0, 1, 0, kPi / 2);
    const CVector v = q.Rotate(CVector(1, 0, 0));
    // Left-handed rotation about +Y turns +X towards -Z.
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.z, -1.0f, 1e-6f);
    // The matrix made directly from the angle has to turn the same way; its transpose would give z
    // = +1.
    const CMatrix m = CMatrix::RotationY(kPi / 2);
    const CVector w = m.TransformNormal(CVector(1, 0, 0));
    EXPECT_NEAR(w.z, v.z, 1e-6f);
}

TEST(Quaternion, EulerMatchesTheMatrixForm)
{
    Quaternion q;
    // Three different angles make a swapped argument or another order of rotation show up.
    q.FromEuler(0.3f, 0.2f, 0.1f);
    Quaternion fromMatrix;
    fromMatrix.FromMatrix(CMatrix::FromEuler(0.3f, 0.2f, 0.1f));
    ExpectSameRotation(q, fromMatrix);
}

TEST(Quaternion, SlerpTakesTheShorterArc)
{
    const Quaternion q = AxisAngle(1, 2, 0, 0.8f);
    // Both ends are the same rotation with a dot product of -1. Unless one end is flipped, the
    // halfway blend 0.5 q - 0.5 q cancels to zero.
    const Quaternion minus = q * -1.0f;
    ExpectSameRotation(Quaternion::Slerp(q, minus, 0.5f), q);
    const Quaternion half = Quaternion::Slerp(Quaternion(), AxisAngle(0, 0, 1, 1.0f), 0.5f);
    ExpectSameRotation(half, AxisAngle(0, 0, 1, 0.5f));
}

TEST(Quaternion, SlerpNoFlipOfNearlyOppositeUsesTheLinearWeight)
{
    const Quaternion a;
    const Quaternion b(0.01f, 0, 0, -1.0f);  // a·b = -1: the linear branch
    const float t = 0.25f;
    const Quaternion r = Quaternion::SlerpNoFlip(a, b, t);
    // normalise(a (t - 1) + b t)
    const Quaternion sum = a * (t - 1.0f) + b * t;
    // Here sum is -0.75 a + 0.25 b, so w = -0.75 - 0.25 = -1 and x = 0.0025. The two parts add up
    // instead of cancelling, and the length stays close to 1.
    const float length = std::sqrt(Quaternion::Dot(sum, sum));
    EXPECT_NEAR(r.w, sum.w / length, 1e-6f);
    EXPECT_NEAR(r.x, sum.x / length, 1e-6f);
}

TEST(Quaternion, SquadSplinePassesThroughItsKeys)
{
    // The curve runs from p1 to p2; p0 and p3 shape it on the way but must not move its ends.
    const Quaternion p0 = AxisAngle(0, 1, 0, 0.0f), p1 = AxisAngle(0, 1, 0, 0.5f);
    const Quaternion p2 = AxisAngle(0, 1, 0, 1.0f), p3 = AxisAngle(0, 1, 0, 1.5f);
    ExpectSameRotation(Quaternion::SquadSpline(p0, p1, p2, p3, 0.0f), p1);
    ExpectSameRotation(Quaternion::SquadSpline(p0, p1, p2, p3, 1.0f), p2);
    // Evenly spaced keys about one axis: the middle is the middle angle.
    ExpectSameRotation(Quaternion::SquadSpline(p0, p1, p2, p3, 0.5f), AxisAngle(0, 1, 0, 0.75f));
}

TEST(Quaternion, AxisAngleOfIdentityIsXAxisAndZero)
{
    CVector axis;
    // Starts away from 0, so the check shows that ToAxisAngle wrote the angle even though the
    // identity has no axis of its own.
    float angle = 1;
    Quaternion().ToAxisAngle(axis, angle);
    EXPECT_EQ(axis.x, 1.0f);
    EXPECT_EQ(angle, 0.0f);
    AxisAngle(0, 0, 1, 1.0f).ToAxisAngle(axis, angle);
    EXPECT_NEAR(axis.z, 1.0f, 1e-5f);
    EXPECT_NEAR(angle, 1.0f, 1e-5f);
}

TEST(Quaternion, PrintsFourDecimals)
{
    // The components print in the order x, y, z, w.
    EXPECT_STREQ(Quaternion(0, 0.5f, -1, 1).ToStr().c_str(), "0.0000 0.5000 -1.0000 1.0000");
}
