// Encoding and decoding of the quantised packet numbers, in single precision as the peers do.
#include "Engine/net/NetQuantized.h"

#include "Core/Assert.h"
#include "Engine/net/NetByteOrder.h"

#include <cmath>
#include <numbers>

namespace tkx {

namespace {

// The step of a Unit16, as a single-precision value.
constexpr float kUnitStep = static_cast<float>(2.0 / 65535.0);
// Shorter decoded rotations are taken for the wire's zero (each component is off by up to a step).
constexpr float kLeastRotationLength = 0.001f;

// u in [0, 1] as the nearest of 65536 steps; out-of-range and NaN inputs clamp.
uint16_t QuantiseFraction(float u)
{
    if (!(u > 0.0f))
        return 0;
    if (u >= 1.0f)
        return 65535;
    return static_cast<uint16_t>(static_cast<long double>(u) * 65535.0L + 0.5L);
}

// Four 16-bit fields, little-endian, one after the other.
void StoreFields(uint8_t* at, uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    NetStoreLittle16(at, a);
    NetStoreLittle16(at + 2, b);
    NetStoreLittle16(at + 4, c);
    NetStoreLittle16(at + 6, d);
}

void LoadFields(const uint8_t* at, uint16_t& a, uint16_t& b, uint16_t& c, uint16_t& d)
{
    a = NetLoadLittle16(at);
    b = NetLoadLittle16(at + 2);
    c = NetLoadLittle16(at + 4);
    d = NetLoadLittle16(at + 6);
}

}  // namespace

uint16_t EncodeUnit16(float value)
{
    return QuantiseFraction((value + 1.0f) * 0.5f);
}

float DecodeUnit16(uint16_t q)
{
    return q * kUnitStep - 1.0f;
}

uint16_t EncodeAngle16(float radians)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    return QuantiseFraction((radians + kPi) * (1.0f / (2.0f * kPi)));
}

float DecodeAngle16(uint16_t q)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    return q * (2.0f * kPi / 65535.0f) - kPi;
}

NetVector::NetVector(const CVector& v)
{
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (!std::isfinite(squared)) {
        TKX_ASSERT(!"NetVector of a vector that is not finite");
        return;
    }
    float fw = static_cast<float>(std::ceil(std::sqrt(static_cast<double>(squared))));
    float scale = fw > 0.0f ? 1.0f / fw : 0.0f;
    if (!TKX_ASSERT(fw - NET_VECTOR_MAX_LEN < 0.001f)) {
        fw = static_cast<float>(NET_VECTOR_MAX_LEN);
        scale = static_cast<float>(1.0 / std::sqrt(static_cast<double>(squared)));
    }
    length = static_cast<uint16_t>(fw);
    x = EncodeUnit16(v.x * scale);
    y = EncodeUnit16(v.y * scale);
    z = EncodeUnit16(v.z * scale);
}

CVector NetVector::ToVector() const
{
    const float l = static_cast<float>(length);
    return {(x * kUnitStep - 1.0f) * l, (y * kUnitStep - 1.0f) * l, (z * kUnitStep - 1.0f) * l};
}

void NetVector::Store(uint8_t* at) const
{
    StoreFields(at, x, y, z, length);
}

NetVector NetVector::Load(const uint8_t* at)
{
    NetVector v;
    LoadFields(at, v.x, v.y, v.z, v.length);
    return v;
}

NetQuaternion::NetQuaternion(const Quaternion& q)
    : x(EncodeUnit16(q.x)), y(EncodeUnit16(q.y)), z(EncodeUnit16(q.z)), w(EncodeUnit16(q.w))
{
}

Quaternion NetQuaternion::ToQuaternion() const
{
    Quaternion q;
    q.x = DecodeUnit16(x);
    q.y = DecodeUnit16(y);
    q.z = DecodeUnit16(z);
    q.w = DecodeUnit16(w);
    const float length = std::sqrt(Quaternion::Dot(q, q));
    if (length < kLeastRotationLength)
        return {};
    return q * (1.0f / length);
}

void NetQuaternion::Store(uint8_t* at) const
{
    StoreFields(at, x, y, z, w);
}

NetQuaternion NetQuaternion::Load(const uint8_t* at)
{
    NetQuaternion q;
    LoadFields(at, q.x, q.y, q.z, q.w);
    return q;
}

}  // namespace tkx
