// What a "PhysicModel" particle system needs of the game to throw physical splinters instead
// of particles. The game logic installs its host with SetParticleSplinterHost: it answers the
// network mode, makes objects of the prototype "particleSplinter" and hands out the splinter
// interface of such an object. Without a host (no game running) the system spawns nothing, as
// on a network client.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

class CStr;

namespace tkx {

// A splinter object right after its creation.
class IParticleSplinter {
public:
    virtual void ChangeModel(const CStr& modelFile) = 0;
    // Uniform scale; with scaleMass the mass is scaled by the cube of the scale.
    virtual void SetScale(float scale, bool scaleMass) = 0;
    // The two timer calls of a new splinter: (life time, time before it collides with NPC
    // vehicles, 0), then (life time - fade time, fade time).
    virtual void SetLifeTimers(float lifeTime, float timeToCollideWithNpcVehicles, float delay) = 0;
    virtual void SetFadeTimers(float fadeStart, float fadeTime) = 0;
    virtual void SetMass(float mass) = 0;
    virtual void SetPosition(const CVector& position) = 0;
    virtual void SetRotation(const Quaternion& rotation) = 0;
    virtual void SetLinearVelocity(const CVector& velocity) = 0;
    virtual void SetAngularVelocity(const CVector& velocity) = 0;

protected:
    virtual ~IParticleSplinter() = default;
};

// The global properties "SplintersLifeTime", "SplintersFadeTime", "TimeToCollideWithNpcVehicles".
struct SplinterTimes {
    float lifeTime = 0.0f;
    float fadeTime = 0.0f;
    float timeToCollideWithNpcVehicles = 0.0f;
};

class IParticleSplinterHost {
public:
    // Network modes: 0 none, 1 server game, 2 client game.
    static constexpr int kClientGame = 2;

    virtual int GetNetworkMode() = 0;
    virtual int GetPrototypeId(const char* name) = 0;
    // A new object of the prototype (empty name, no parent, no owner); its id or -1.
    virtual int CreateNewObject(int prototypeId) = 0;
    // The splinter interface of the object, null when it has none.
    virtual IParticleSplinter* GetSplinter(int objectId) = 0;
    virtual SplinterTimes GetSplinterTimes() = 0;

protected:
    virtual ~IParticleSplinterHost() = default;
};

// Not owned; null removes it.
void SetParticleSplinterHost(IParticleSplinterHost* host);
IParticleSplinterHost* GetParticleSplinterHost();

}  // namespace tkx
