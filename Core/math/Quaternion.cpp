/*
 * Converts rotations between axis-angle, Euler and quaternion form, and interpolates them. Slerp
 * blends two keys; Squad nests three Slerps, with control points that SquadControlPoint derives
 * through Log and Exp. The interpolation expects unit quaternions, and most functions do not
 * normalise their input.
 */
#include "Core/math/Quaternion.h"

#include "Core/math/CMatrix.h"
#include "Core/stringtkx.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this the arc formula of Slerp loses precision; the linear form takes over.
constexpr float kSlerpLinearZone = 0.06f;
constexpr float kSineEpsilon = 0.00001f;

Quaternion NormalizedOrIdentity(const Quaternion& q)
{
    const float length = std::sqrt(Quaternion::Dot(q, q));
    if (length == 0.0f)
        return {};
    return q * (1.0f / length);
}

Quaternion SlerpWithoutFlip(const Quaternion& a, const Quaternion& b, float t)
{
    const float d = Quaternion::Dot(a, b);
    // Keeping d away from 1 and -1 keeps 1 - d * d above zero. At d = 0 and t = 0.5 both weights
    // are 0.7071. A dot product beyond 1.06 would make acos return NaN, hence the need for unit
    // inputs.
    if (std::fabs(d + 1.0f) > kSlerpLinearZone && std::fabs(d - 1.0f) > kSlerpLinearZone) {
        const float theta = std::acos(d);
        const float k = 1.0f / std::sqrt(1.0f - d * d);
        return a * (std::sin((1.0f - t) * theta) * k) + b * (std::sin(t * theta) * k);
    }
    // For nearly opposite inputs the weight of a turns negative, since -a is the same rotation;
    // otherwise the two would cancel near t = 0.5.
    const float g = d > 0.0f ? 1.0f - t : t - 1.0f;
    return NormalizedOrIdentity(a * g + b * t);
}
}  // namespace

void Quaternion::FromAxisAngle(const CVector& axis, float angle)
{
    // The result has unit length only if the axis does.
    const float s = std::sin(angle * 0.5f);
    Set(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

void Quaternion::ToAxisAngle(CVector& axis, float& angle) const
{
    const CVector vector(x, y, z);
    // No vector part means no axis to recover, so X with angle 0 stands in.
    if (vector.LengthSq() == 0.0f) {
        axis.Set(1.0f, 0.0f, 0.0f);
        angle = 0.0f;
        return;
    }
    // Rounding can put w a hair above 1; acos would then give NaN.
    angle = 2.0f * std::acos(std::clamp(w, -1.0f, 1.0f));
    axis = vector.Normalized();
}

Quaternion Quaternion::GetInverse() const
{
    const float normSq = Dot(*this, *this);
    // Written as a negation so that a NaN norm also takes this exit.
    if (!(normSq > 0.0f))
        return {};
    const float inverseNorm = 1.0f / std::sqrt(normSq);
    return {-x * inverseNorm, -y * inverseNorm, -z * inverseNorm, w * inverseNorm};
}

void Quaternion::FromEuler(float yaw, float pitch, float roll)
{
    FromMatrix(CMatrix::FromEuler(yaw, pitch, roll));
}

Quaternion Quaternion::Slerp(const Quaternion& a, Quaternion b, float t)
{
    // q and -q are the same rotation; negating the copy of b selects the shorter arc.
    if (Dot(a, b) < 0.0f)
        b *= -1.0f;
    return SlerpWithoutFlip(a, b, t);
}

Quaternion Quaternion::SlerpNoFlip(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpWithoutFlip(a, b, t);
}

Quaternion Quaternion::Exp() const
{
    const float theta = std::sqrt(x * x + y * y + z * z);
    const float sine = std::sin(theta);
    Quaternion result = *this;
    // Near theta = 0 the ratio tends to 1, so the vector part stays unscaled and 0 / 0 is avoided.
    // The incoming w is ignored.
    if (std::fabs(sine) > kSineEpsilon) {
        const float scale = sine / theta;
        result.x *= scale;
        result.y *= scale;
        result.z *= scale;
    }
    result.w = std::cos(theta);
    return result;
}

Quaternion Quaternion::Log() const
{
    Quaternion result = *this;
    // Outside this range acos has no answer, or the angle leaves no axis; the vector part then
    // stays as it is.
    if (std::fabs(w) < 1.0f) {
        const float theta = std::acos(w);
        const float sine = std::sin(theta);
        if (sine > kSineEpsilon) {
            const float scale = theta / sine;
            result.x *= scale;
            result.y *= scale;
            result.z *= scale;
        }
    }
    result.w = 0.0f;
    return result;
}

Quaternion Quaternion::Squad(const Quaternion& q1, const Quaternion& a, const Quaternion& b, const Quaternion& q2, float t)
{
    // The outer weight is 0 at both ends and 0.5 at t = 0.5, so the curve meets q1 and q2 while a
    // and b bend its middle.
    return Slerp(Slerp(q1, q2, t), Slerp(a, b, t), 2.0f * t * (1.0f - t));
}

Quaternion Quaternion::SquadControlPoint(const Quaternion& previous, const Quaternion& q, const Quaternion& next)
{
    const Quaternion inverse = q.GetInverse();
    // Both neighbours are measured relative to q; when they lie symmetrically around it the
    // logarithms cancel and the control point is q itself.
    const Quaternion sum = (inverse * next).Log() + (inverse * previous).Log();
    return q * (sum * -0.25f).Exp();
}

Quaternion Quaternion::SquadSpline(const Quaternion& p0, const Quaternion& p1, const Quaternion& p2,
                                   const Quaternion& p3, float t)
{
    // The curve runs from p1 to p2; p0 and p3 only shape the control points.
    return Squad(p1, SquadControlPoint(p0, p1, p2), SquadControlPoint(p1, p2, p3), p2, t);
}

CStr Quaternion::ToStr() const
{
    return FormatStr("%.4f %.4f %.4f %.4f", static_cast<double>(x), static_cast<double>(y), static_cast<double>(z),
                     static_cast<double>(w));
}

Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    // Order matters: unit x times unit y gives unit z, and swapping them gives its negative.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
