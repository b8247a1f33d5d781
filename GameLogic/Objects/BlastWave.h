// A BlastWave is the invisible sphere an explosion leaves for two frames (BlastWavePrototypeInfo.h).
// Made in frame n, its own space waits in the second collision space (the one that takes new geoms
// while the main space is collided); the update of frame n+1 moves it into the main space and the
// update of frame n+2 removes the wave. Every collision pass in between calls Apply for each object
// the sphere touches: vehicle parts take a share of the damage and the push, breakables break or
// wear down, geometry objects and dummies are pushed, mines go off. Nothing collides physically
// with a wave. Force and damage fall off exponentially with the distance d from the centre over
// the radius R: damage x exp(-2.3 d / R), force x exp((-2.3 d - 0.69 R) / R).
//
// The first update that has no effect yet starts the prototype's Effect at the centre and the application's camera shake
// (radius BlastWaveCameraShakeRadiusCoeff x R, strength the damage intensity). Properties 79 and
// 80 (no names) change the force and damage intensity of one wave. A saved wave never comes back:
// loading its entry removes it. Objects come only from prototypes.
#pragma once
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

#include <ode/common.h>

class Object;
class SgNode;

namespace ai {

class BlastWavePrototypeInfo;

class BlastWave : public SimplePhysicObj, public IBlastWave {
public:
    explicit BlastWave(const BlastWavePrototypeInfo* prototype);

    // The effect and the shake once, then the two-frame life; the body never moves.
    void Update(float dt, int updateKind) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    void SetSourceId(ObjId id) override { m_sourceId = id; }
    ObjId GetSourceId() const { return m_sourceId; }
    // The explosion kind of the shell's gun prototype; nothing for -1, a gone shell or no gun.
    void SetShellId(ObjId shellId);
    void SetExplosionKind(uint16_t kind) override { m_explosionKind = int16_t(kind); }
    int16_t GetExplosionKind() const { return m_explosionKind; }
    // The owner of the source when that is a gun with an owner; INVALID_ID otherwise.
    ObjId GetShooterId() const override;
    float GetDamage() const override { return m_damageIntensity; }
    CVector GetCentre() const override { return GetPosition(); }
    float GetRadius() const override;
    float GetForce() const override { return m_forceIntensity; }
    float GetForceIntensity() const { return m_forceIntensity; }
    float GetDamageIntensity() const { return m_damageIntensity; }
    float GetFalloff(float distance) const;
    float GetDamageAt(float distance) const;
    float GetForceAt(float distance) const;
    int GetCreationFrame() const { return m_creationFrame; }
    SgNode* GetEffectNode() const { return m_effectNode; }

    // The contact handler of the wave with a touched object (BlastWaveApply.cpp); always 0: no
    // contact joints.
    static int Apply(Object* wave, Object* other, dContact* contacts, int* count, bool swapped);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const BlastWavePrototypeInfo* GetWavePrototype() const;
    void StartEffect();

    float m_forceIntensity = 0.0f;
    float m_damageIntensity = 0.0f;
    int32_t m_creationFrame = 0;
    int16_t m_explosionKind = 0;
    SgNode* m_effectNode = nullptr;
    ObjId m_sourceId = INVALID_ID;
};

}  // namespace ai
