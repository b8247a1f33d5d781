// The metal arm boss: a crane sunk 3.5 units into the ground that wakes when the player's vehicle
// comes within 100 units and then repeats the charge-and-throw cycle (LoadThrowCycle.h) while the
// player is hostile, its loads from its prototype's list. Loads that die in its grip count; at
// NumExplodedLoadsToDie the arm dies into a broken model of its own. Scripts kill it with "Die".
//
// The arm is not simulated. Its target outline goes to the load it holds, never to itself. The
// saved state keeps "LoadId", "AttackState", "CurAttackAction", "NumExplodedLoads" and
// "CurLoadExploded".
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/Monsters/LoadThrowCycle.h"

namespace ai {

class BossMetalArmLoad;
class BossMetalArmPrototypeInfo;

enum MetalArmState {
    MA_IDLE = 0,
    MA_NOTICED = 1,
    MA_CHARGING = LOAD_THROW_CHARGING,
    MA_ATTACKING = LOAD_THROW_ATTACKING,
};

class BossMetalArm : public SimplePhysicObj, private LoadThrowCycle::Arm {
public:
    explicit BossMetalArm(const BossMetalArmPrototypeInfo* prototype);

    void Update(float dt, int updateKind) override;
    // Obj's, then a dead load of the grip (GE_OBJECT_DIE) to OnLoadDestroyed.
    bool ProcessEvent(const GameEvent& event) override;
    // Obj's; the facing then becomes the rest direction, level.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // 3.5 units below the ground under the point.
    void _SetPosition(const CVector& position) override;
    // The outline goes to the held load only.
    void ShowContour(uint32_t color, float width) override;
    void HideContour() override;

    // The state's entry: its log line and action; MA_NOTICED without an animation goes straight
    // on to MA_CHARGING.
    void SetAttackState(int state);
    // About the vertical, by the turning speed at most; nothing for a direction straight behind.
    void TurnTowards(const CVector& direction, float dt);
    // The held load onto the load point; a vanished load is forgotten.
    void CarryLoad() { m_cycle.CarryLoad(0.0f); }
    // A load died in the grip: counted, no new load until the next charge, death at the count.
    void OnLoadDestroyed(const GameEvent& event);
    // The effect, the removal and the broken model in the arm's place.
    void Die();

    ObjId GetLoadId() const { return m_cycle.loadId; }
    int GetAttackState() const { return m_cycle.attackState; }
    const CVector& GetRestDirection() const { return m_restDirection; }
    int GetCurAttackAction() const { return m_cycle.curAttackAction; }
    int GetNumExplodedLoads() const { return m_cycle.numExplodedLoads; }
    bool IsCurLoadExploded() const { return m_cycle.curLoadExploded; }
    const BossMetalArmPrototypeInfo* GetArmPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    PhysicBody* ThrowingBody() const override;
    void TurnArm(const CVector& direction, float dt) override { TurnTowards(direction, dt); }
    // A new load takes the arm's outline.
    void OnLoadTaken(BossMetalArmLoad& load) override;
    bool HasAnimation() const;

    LoadThrowCycle m_cycle;
    float m_turningSpeed = 0.5f;
    CVector m_restDirection{0.0f, 0.0f, 0.0f};
};

}  // namespace ai
