// The quantised numbers of the game packets: Unit16 (a value in [-1, 1]) and Angle16 (an angle
// in radians) as 16-bit steps; NetVector, a direction of three Unit16 with its length rounded up
// to a whole number; NetQuaternion, a rotation's four components as Unit16 in the order x, y, z, w.
// All travel as little-endian uint16.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

#include <cstdint>

namespace tkx {

// The longest vector a NetVector holds; longer ones keep their direction and this length.
constexpr int NET_VECTOR_MAX_LEN = 32767;

// Values outside [-1, 1] (or [-pi, pi]) clamp to the ends of the range; NaN gives 0.
uint16_t EncodeUnit16(float value);
float DecodeUnit16(uint16_t q);
uint16_t EncodeAngle16(float radians);
float DecodeAngle16(uint16_t q);

struct NetVector {
    static constexpr int kSize = 8;

    uint16_t x = 32768, y = 32768, z = 32768, length = 0;

    NetVector() = default;
    explicit NetVector(const CVector& v);
    CVector ToVector() const;
    // Whether the length is one a NetVector is made with: the field holds up to 65,535, but a
    // peer's longer vector could be sent on by no writer.
    bool InRange() const { return length <= NET_VECTOR_MAX_LEN; }

    void Store(uint8_t* at) const;
    static NetVector Load(const uint8_t* at);
};

struct NetQuaternion {
    static constexpr int kSize = 8;

    uint16_t x = 32768, y = 32768, z = 32768, w = 65535;

    NetQuaternion() = default;
    explicit NetQuaternion(const Quaternion& q);
    // Normalised, whatever a peer sent; four components near zero give the identity.
    Quaternion ToQuaternion() const;

    void Store(uint8_t* at) const;
    static NetQuaternion Load(const uint8_t* at);
};

}  // namespace tkx
