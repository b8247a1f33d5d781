// A Zombie is a walking monster about its home point: it idles, wanders within its walk radius,
// chases the player's vehicle once it sees it, strikes the vehicle's cabin on reaching it, is
// knocked down into a rag doll (prototype "RagDoll", made once and reused) by hits, gets up while
// it has lives left, can burn (an "SgNodeObject" effect object it keeps) and dies with its death
// animation. A zombie whose side is not hostile to the player's vehicle's stands still. Spawners
// (ZombieSpawn.h) revive dead zombies by ZS_RISE.
//
// It is kinematic (WalkingFigure.h). The contact handlers (MonsterContacts.h) reach it through
// IZombie: the state, the knock's cause, and Ignite. A kill whose last damage source is the
// local player's vehicle gives the player the bonus of GetBonusKind (4; the detonating zombie's
// 5).
//
// As data (ZombieData.cpp): the runtime keys InitialPosition, WalkRadius, Health, LifeCount,
// RunSpeed, State, Time, TargetPosition, InitVelocities, CausePos, CauseForce, BurnTime,
// RagDollId and RagDolled, the debug lines and the script method GetDeadState. Objects come only
// from prototypes (ZombiePrototypeInfo.h).
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

namespace ai {

class RagDollObj;
class SgNodeObj;
struct ZombieSettings;
class ZombiePrototypeInfo;

class Zombie : public SimplePhysicObj, public IZombie {
public:
    explicit Zombie(const ZombiePrototypeInfo* prototype);

    // SimplePhysicObj's, then the rag doll and the burn effect.
    void Remove() override;
    // Health down by the amount; at 0 or below the zombie is knocked down.
    void TakeDamage(const DamageInfo& damage) override;
    void Update(float dt, int updateKind) override;
    // Obj's, then the home point is the loaded position.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // The contact distance; a loaded knock-down back in its rag doll, a loaded fire burning again.
    void Build() override;
    // The contact distance and the model's action chain.
    void PostBuild() override;
    // A line per state while the node was drawn in this frame.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;
    // The rag doll's position while it stands in, else 1.5 above the body.
    void GetPositionOut(CVector& out) const override;
    void SetDirection(const CVector& direction) override;
    void _SetPosition(const CVector& position) override;

    // IZombie.
    int GetState() const override { return m_zombieState; }
    void SetState(int state) override;
    void SetCause(const CVector& position, float force, bool initVelocities) override;
    void Ignite() override;

    virtual CVector GetBodyPosition() const;
    virtual float GetActionLength(int action) const;
    // Dead and off the updating list.
    virtual bool IsDeadState() const;
    virtual int GetBonusKind() const { return 4; }

    // Burns for the time unless it burns longer already.
    void Ignite(float time);
    void UpdateBurning(float dt);
    void SetSpawnArea(const CVector& position, float radius);

    const CVector& GetInitialPosition() const { return m_initialPosition; }
    const CVector& GetTargetPosition() const { return m_targetPosition; }
    float GetWalkRadius() const { return m_walkRadius; }
    float GetTime() const { return m_time; }
    float GetHealth() const { return m_health; }
    int GetLifeCount() const { return m_lifeCount; }
    float GetRunSpeed() const { return m_runSpeed; }
    float GetContactDistance() const { return m_contactDistance; }
    ObjId GetRagDollId() const { return m_ragDollId; }
    bool IsRagDolled() const { return m_ragDolled; }
    float GetBurnTime() const { return m_burnTime; }
    ObjId GetBurnEffectId() const { return m_burnEffectId; }
    bool IsBurning() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The state steps.
    virtual void StepRise(float dt);
    virtual void StepGetUp(float dt);
    virtual void StepIdle(float dt);
    virtual void StepWander(float dt);
    virtual void StepChase(float dt);
    virtual void StepAttack(float dt);
    virtual void StepDown(float dt);
    virtual void StepDead(float dt);
    // One strike at the player's vehicle's cabin.
    virtual void Strike();

    const ZombieSettings& Settings() const;
    void SetTime(float time) { m_time = time; }

private:
    void Step(float dt);
    void EnterRise();
    void EnterGetUp();
    void EnterDown();
    void EnterDead();
    void PlayAction(int action);
    void SinkUnderBody();
    void PlayHideEffect() const;
    void GiveKillBonus() const;
    void ComputeContactDistance();
    // Steps of the knock-down.
    void TakeOverByRagDoll();
    void GetUpFromRagDoll();
    RagDollObj* GetRagDoll() const;
    SgNodeObj* GetBurnEffect() const;
    void StopBurnEffect();
    // The player's vehicle as a physical object; null without one.
    static const PhysicObj* PlayerVehicle();

    int32_t m_zombieState = ZS_IDLE;
    CVector m_initialPosition{0.0f, 0.0f, 0.0f};
    CVector m_targetPosition{0.0f, 0.0f, 0.0f};
    float m_walkRadius = 0.0f;
    float m_time = 0.0f;
    float m_health = 0.0f;
    int32_t m_lifeCount = 0;
    float m_runSpeed = 0.0f;
    float m_contactDistance = 0.0f;
    ObjId m_ragDollId = INVALID_ID;
    bool m_ragDolled = false;
    float m_burnTime = 0.0f;
    ObjId m_burnEffectId = INVALID_ID;
    CVector m_causePosition{0.0f, 0.0f, 0.0f};
    float m_causeForce = 0.0f;
    bool m_initVelocities = false;
};

}  // namespace ai
