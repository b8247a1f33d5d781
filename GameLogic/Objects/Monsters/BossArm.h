// A boss arm is a vehicle part that makes its owner a thrower of explosive loads. While the
// player's vehicle is an enemy it repeats the charge-and-throw cycle (LoadThrowCycle.h), its rest
// direction taken in the owner's frame and its loads from its own list. At the prototype's
// CriticalNumExplodedLoads of loads that died in the grip the arm sends
// GE_BOSS_CRITICAL_LOADS_EXPLODED to its owner. A friendly, neutral or missing vehicle freezes
// the arm. The owner starts and stops the cycle (SetAttackState) and fills the load list
// (SetLoadPrototypes); Boss02Arm.h drives it further.
//
// The saved state keeps "LoadId", "AttackState", "CurAttackAction", "NumExplodedLoads",
// "CurLoadExploded", "CurLoadVelocity" and "LoadPrototypes" (names). Objects come from
// prototypes only (BossArmPrototypeInfo.h).
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Monsters/LoadThrowCycle.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

namespace ai {

class BossArmPrototypeInfo;
class BossMetalArmLoad;

enum BossArmState {
    ARM_IDLE = 0,
    ARM_CUSTOM = 1,
    ARM_CHARGING = LOAD_THROW_CHARGING,
    ARM_ATTACKING = LOAD_THROW_ATTACKING,
};

class BossArm : public VehiclePart, private LoadThrowCycle::Arm {
public:
    explicit BossArm(const BossArmPrototypeInfo* prototype);

    void Update(float dt, int updateKind) override;
    // Obj's, then a dead load of the grip (GE_OBJECT_DIE) to OnLoadDied.
    bool ProcessEvent(const GameEvent& event) override;
    // Obj's; the facing then becomes the rest direction, level.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // The state's entry: idle drops the held load, charging plays action 1, attacking a random
    // attack (none, with CurAttackAction -1, for a prototype without attacks).
    void SetAttackState(int state);
    void SetLoadPrototypes(const tkx::Vector<int32_t>& ids) { m_loadPrototypeIds = ids; }
    // The held load onto the load point, its velocity kept when dt > 0.001; a vanished load is
    // forgotten.
    void CarryLoad(float dt) { m_cycle.CarryLoad(dt); }
    // About the vertical, by the turning speed at most; nothing for a direction straight behind.
    void TurnTo(const CVector& direction, float dt);
    // A load died in the grip: counted, no new load until the next charge, the owner told at
    // the critical count.
    void OnLoadDied(const GameEvent& event);

    ObjId GetLoadId() const { return m_cycle.loadId; }
    int GetAttackState() const { return m_cycle.attackState; }
    const CVector& GetRestDirection() const { return m_restDirection; }
    int GetCurAttackAction() const { return m_cycle.curAttackAction; }
    int GetNumExplodedLoads() const { return m_cycle.numExplodedLoads; }
    bool IsCurLoadExploded() const { return m_cycle.curLoadExploded; }
    const CVector& GetCurLoadVelocity() const { return m_cycle.curLoadVelocity; }
    const tkx::Vector<int32_t>& GetLoadPrototypes() const { return m_loadPrototypeIds; }
    const BossArmPrototypeInfo* GetArmPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    LoadThrowCycle m_cycle;

private:
    PhysicBody* ThrowingBody() const override { return const_cast<BossArm*>(this); }
    void TurnArm(const CVector& direction, float dt) override { TurnTo(direction, dt); }
    void OnLoadTaken(BossMetalArmLoad&) override {}
    void OutlineHeldLoad();

    float m_turningSpeed = 0.5f;
    CVector m_restDirection{0.0f, 0.0f, 1.0f};
    tkx::Vector<int32_t> m_loadPrototypeIds;
};

}  // namespace ai
