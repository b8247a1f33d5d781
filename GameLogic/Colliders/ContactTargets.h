// What the contact handlers (SimpleContacts.h, MonsterContacts.h, WheelContacts.h,
// PartContacts.h) ask of classes that later subsystems build: a breakable object checks whether it
// rests, zombies and physic units take hits, the owners of member geometry objects (jointed
// objects, debris) say whether their members meet vehicles, a ram names its collision effect. A class implements the interface of its kind; the handlers find it
// with dynamic_cast and treat an object without it as having none of these operations.
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>

class CStr;

namespace ai {

class IRestingObject {
public:
    // Switches the object off once it has come to rest.
    virtual void CheckRest() = 0;

protected:
    ~IRestingObject() = default;
};

class IJointedObject {
public:
    // Only while just created do its members meet wheels and vehicle parts.
    virtual bool IsJustCreated() const = 0;

protected:
    ~IJointedObject() = default;
};

class IDebrisObject {
public:
    // Its dead timer runs and its time to collide with NPC vehicles is over.
    virtual bool IsExpiredForNpcVehicles() const = 0;

protected:
    ~IDebrisObject() = default;
};

class IAppendix {
public:
    // The prototype's CollisionEffectName, played where the appendix hits.
    virtual const CStr& GetCollisionEffectName() const = 0;

protected:
    ~IAppendix() = default;
};

enum ZombieState : int32_t {
    ZS_RISE = 0,
    ZS_GETUP = 1,
    ZS_IDLE = 2,
    ZS_WANDER = 3,
    ZS_CHASE = 4,
    ZS_ATTACK = 5,
    ZS_DOWN = 6,
    ZS_DEAD = 7,
};

class IZombie {
public:
    virtual int GetState() const = 0;
    virtual void SetState(int state) = 0;
    // The point and strength of the knock that floors it; the rag doll takes the push.
    virtual void SetCause(const CVector& position, float force, bool initVelocities) = 0;
    // Burns for its prototype's burn time, with its prototype's burn effect.
    virtual void Ignite() = 0;

protected:
    ~IZombie() = default;
};

// The animation parameter of a physic unit's model that chooses its death animation.
constexpr int kPhysicUnitDeathParam = 8708;

class IPhysicUnit {
public:
    // Sets the hit flag and keeps the point and strength of the hit.
    virtual void SetHit(const CVector& position, float strength) = 0;
    // The flinch of a light touch.
    virtual void Touch() = 0;
    virtual void SetDead(bool dead) = 0;
    virtual void SetAnimationParam(int id, int value) = 0;

protected:
    ~IPhysicUnit() = default;
};

}  // namespace ai
