// CVector is the engine's three-component float vector: positions, directions, velocities and
// sizes in the world, in the renderer, the physics and the scripts. The world's up axis is +Y.
// It is a plain value: copied freely, no constructor that allocates, all arithmetic in float.
// Normalisation adds a tiny epsilon under the square root, so a zero vector stays zero instead
// of dividing by zero.
#pragma once
#include <cmath>

class CVector {
public:
    // Added under the square root of every normalisation (2^-23).
    static constexpr float kNormalizeEpsilon = 1.1920929e-7f;
    // A squared length not above this counts as zero where a direction is rescaled.
    static constexpr float kZeroLengthSq = 1e-5f;

    float x, y, z;

    CVector() = default;
    constexpr CVector(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

    void Set(float vx, float vy, float vz) { x = vx; y = vy; z = vz; }
    void Zero() { x = y = z = 0.0f; }

    CVector& operator+=(const CVector& v) { x += v.x; y += v.y; z += v.z; return *this; }
    CVector& operator-=(const CVector& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    CVector& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }

    CVector operator+(const CVector& v) const { return {x + v.x, y + v.y, z + v.z}; }
    CVector operator-(const CVector& v) const { return {x - v.x, y - v.y, z - v.z}; }
    CVector operator-() const { return Negate(); }
    CVector operator*(float s) const { return {x * s, y * s, z * s}; }
    // One reciprocal and three products.
    CVector operator/(float s) const { return *this * (1.0f / s); }
    CVector Negate() const { return {-x, -y, -z}; }

    float Dot(const CVector& v) const { return x * v.x + y * v.y + z * v.z; }
    CVector Cross(const CVector& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    float LengthSq() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSq()); }

    CVector Normalized() const { return *this * (1.0f / std::sqrt(LengthSq() + kNormalizeEpsilon)); }
    void Normalize() { *this = Normalized(); }

    // The vector rescaled to the given length; zero when it is too short to have a direction.
    static CVector SetLength(const CVector& v, float length)
    {
        const float lengthSq = v.LengthSq();
        if (lengthSq <= kZeroLengthSq)
            return {0.0f, 0.0f, 0.0f};
        return v * (length / std::sqrt(lengthSq));
    }

    static CVector Lerp(const CVector& a, const CVector& b, float t) { return a + (b - a) * t; }

    // A random direction times a random length up to the maximum, from the game's generator.
    void SetRandom(float maximumLength);
};

inline CVector operator*(float s, const CVector& v) { return v * s; }
