// The plain records of the particle system: a random range (one axis of a random vector), the
// emission timing of a template, the particle and its trail points. Times are seconds, colours
// ARGB words, vectors in the template's space (y up).
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>

namespace tkx {

inline constexpr float kParticlePi = 3.1415927f;

// One axis of a random vector: a number between min and max (mode 0) or a sine of the time
// (mode 1) with the angular frequency pi / period.
struct RandomRange {
    static constexpr int32_t kRandom = 0;
    static constexpr int32_t kSine = 1;

    float min = 0.0f;
    float max = 0.0f;
    float frequency = 0.0f;
    int32_t mode = kRandom;
};

// When and how many particles a template emits.
struct EmitterParams {
    // The exact value of emitLength that means: emit everything at once at time 0.
    static constexpr float kBurst = 0.1f;
    // The largest maxParticles kept from a file; also every instance's live limit.
    static constexpr uint32_t kMaxParticles = 200;

    float emitAtPeriod = 10.0f;  // particles per emission window
    float phase = 0.0f;          // lower bound of the random start delay, never negative
    float emitLength = 1.0f;     // length of the emission window, never negative
    float repeatPeriod = 1.0f;   // period of the window, never below emitLength
    uint32_t maxParticles = 0;
    float particleAgeMin = 0.0f;
    float particleAgeMax = 0.0f;
    float resetTime = 0.0f;  // non-zero: the instance restarts after this many seconds
    uint8_t localStop = 0;   // stopTime counts from the particle's birth (1) or the start (0)
    float stopTime = 0.0f;   // non-zero: particles stop moving at this time
    float phaseMax = 0.0f;   // upper bound of the random start delay

    // The number of particles to emit in the step of dt seconds that starts at the instance
    // time t. A window or period of 0 emits nothing after t = 0.
    int GetEmitCount(float t, float dt) const;
};

// What a trail records of a particle; the particle begins with the same fields. A trail point
// sets position, origin, size and color only.
struct TrailPoint {
    CVector position{0.0f, 0.0f, 0.0f};  // relative to origin, or local with updateXForm
    CVector origin{0.0f, 0.0f, 0.0f};    // the instance's translation at emission
    CVector angularVelocity{0.0f, 0.0f, 0.0f};
    CVector angularAcceleration{0.0f, 0.0f, 0.0f};
    CVector velocity{0.0f, 0.0f, 0.0f};
    CVector acceleration{0.0f, 0.0f, 0.0f};
    CVector direction{0.0f, 0.0f, 0.0f};  // unit direction of the emission point
    float size = 0.0f;
    uint32_t color = 0;
};

// The points of one particle's trail, taken from the trail pool.
struct TrailBuffer {
    static constexpr int kPoints = 15;

    TrailPoint points[kPoints];
    int m_poolIndex = -1;
};

struct Particle : TrailPoint {
    CVector startPosition{0.0f, 0.0f, 0.0f};
    int32_t trailCount = 0;
    TrailBuffer* trail = nullptr;
    float birthTime = 0.0f;  // instance time at emission
    float life = 0.0f;       // remaining seconds
    float lifeTotal = 0.0f;
    Particle* next = nullptr;
    int32_t renderOwned = 0;  // made under the render-side rule (every pooled particle is)
    int m_poolIndex = -1;
};

}  // namespace tkx
