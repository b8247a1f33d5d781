// The live state of one particle effect in the world. Every scene node of the particles server
// owns one instance; the node's ParticleSystem (the template) drives it: the template's per-frame
// operations take the instance as an argument and keep their state here. The server makes the
// instance, calls Init when the node is attached and Clear when it is detached.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"

#include <cstdint>

namespace tkx {

class ITraceLine;
struct Particle;

struct ParticleSystemInstance {
    // The defaults of a fresh instance (live limit 200, size keys on), no particles.
    void Init();
    // Returns every particle (with its trail buffer) to the pools under the render-side rule,
    // frees the emitter path when the instance owns it and empties the path lists.
    void Clear();
    // The emitter's own motion over dt seconds; its accelerations are used up.
    void Integrate(float dt);
    // The world matrix without its translation (what attractors rotate by), and the translation.
    CMatrix GetOrientation() const;
    CVector GetTranslation() const { return {world.m41, world.m42, world.m43}; }

    uint32_t maxParticles = 0;
    uint32_t count = 0;
    Particle* head = nullptr;  // newest first
    CMatrix world = CMatrix::Identity();  // the node's world matrix, copied in before each update
    float time = 0.0f;                    // seconds since the last restart
    float spriteRotation = 0.0f;
    uint8_t ownsPath = 0;
    uint8_t rendered = 0;
    uint8_t updated = 0;
    uint8_t useSizeKeys = 1;

    // Emission paths: per path its vertex array (kernel heap when ownsPath), vertex format,
    // stride in bytes and point count; currentPath selects one.
    Vector<uint8_t*> pathVertices;
    Vector<int32_t> pathFormats;
    Vector<int32_t> pathStrides;
    Vector<int32_t> pathPointCounts;
    int32_t currentPath = 0;

    CVector velocity{0.0f, 0.0f, 0.0f};  // the emitter's own motion
    CVector acceleration{0.0f, 0.0f, 0.0f};
    CVector offset{0.0f, 0.0f, 0.0f};  // added to every emission point
    CVector rotation{0.0f, 0.0f, 0.0f};
    CVector angularVelocity{0.0f, 0.0f, 0.0f};
    CVector angularAcceleration{0.0f, 0.0f, 0.0f};
    CVector parentVelocity{0.0f, 0.0f, 0.0f};  // the node's velocity, set by the host
    float delayElapsed = 0.0f;
    float startDelay = 0.0f;
    CVector pathEndSample{0.0f, 0.0f, 0.0f};  // the straight path's end drawn at the last restart
    // The visibility query of the glow class, set by the host after Init (not owned); null
    // while there is none, and then nothing hides a glow.
    ITraceLine* traceLine = nullptr;
};

}  // namespace tkx
