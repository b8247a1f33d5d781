// A ParticleSplinter is small debris thrown by a "PhysicModel" particle effect (the particle
// system makes it through IParticleSplinter): a dummy object (DummyObject.h) in the live world's
// inner simple space, whose geoms therefore never meet another particle splinter's. Each update
// it checks whether it rests: at rest within 0.2 of the terrain it is switched off for good as
// dead scenery, at rest on anything else only its body stops and it can be hit again. Sunk more
// than 2 below the water surface of its 32-unit water cell it is removed; touching water removes
// it too (its contacts, DynamicSceneContacts.cpp).
#pragma once
#include "Engine/particles/ParticleSplinters.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/DummyObjectPrototypeInfo.h"

namespace ai {

class ParticleSplinter : public DummyObject, public tkx::IParticleSplinter {
public:
    explicit ParticleSplinter(const DummyObjectPrototypeInfo* prototype);

    void Update(float dt, int updateKind) override;
    // While active: a body slower than 0.1 (0.2 in its squared turn rate) comes to rest.
    void CheckRest();

    void ChangeModel(const CStr& modelFile) override { DummyObject::ChangeModel(modelFile); }
    void SetScale(float scale, bool scaleMass) override { DummyObject::SetScale(scale, scaleMass); }
    // The dead timer without the visibility test.
    void SetLifeTimers(float lifeTime, float timeToCollideWithNpcVehicles, float delay) override;
    void SetFadeTimers(float fadeStart, float fadeTime) override { StartFading(fadeStart, fadeTime); }
    void SetMass(float mass) override { DummyObject::SetMass(mass); }
    void SetPosition(const CVector& position) override { DummyObject::SetPosition(position); }
    void SetRotation(const Quaternion& rotation) override { DummyObject::SetRotation(rotation); }
    void SetLinearVelocity(const CVector& velocity) override { DummyObject::SetLinearVelocity(velocity); }
    void SetAngularVelocity(const CVector& velocity) override { DummyObject::SetAngularVelocity(velocity); }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

class ParticleSplinterPrototypeInfo : public DummyObjectPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
