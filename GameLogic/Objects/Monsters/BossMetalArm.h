// The metal arm boss: a crane sunk 3.5 units into the ground that wakes when the player's vehicle
// comes within 100 units and then repeats its cycle while the player is hostile: charging (it
// turns back to its rest direction, plays STAND2 and creates a load of its prototype's list on
// the model's load point) and attacking (it turns to the vehicle, plays a random attack and
// throws the load at it at 50 units a second, in explode mode). Loads that die in its grip count;
// at NumExplodedLoadsToDie the arm dies into a broken model of its own. Scripts kill it with "Die".
//
// The arm is not simulated. Its target outline goes to the load it holds, never to itself. The
// saved state keeps "LoadId", "AttackState", "CurAttackAction", "NumExplodedLoads" and
// "CurLoadExploded".
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

namespace ai {

class BossMetalArmLoad;
class BossMetalArmPrototypeInfo;

enum MetalArmState { MA_IDLE = 0, MA_NOTICED = 1, MA_CHARGING = 2, MA_ATTACKING = 3 };

class BossMetalArm : public SimplePhysicObj {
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
    void CarryLoad();
    // A load died in the grip: counted, no new load until the next charge, death at the count.
    void OnLoadDestroyed(const GameEvent& event);
    // The effect, the removal and the broken model in the arm's place.
    void Die();

    ObjId GetLoadId() const { return m_loadId; }
    int GetAttackState() const { return m_attackState; }
    const CVector& GetRestDirection() const { return m_restDirection; }
    int GetCurAttackAction() const { return m_curAttackAction; }
    int GetNumExplodedLoads() const { return m_numExplodedLoads; }
    bool IsCurLoadExploded() const { return m_curLoadExploded; }
    const BossMetalArmPrototypeInfo* GetArmPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    BossMetalArmLoad* HeldLoad() const;
    void PickUpLoad();
    void ThrowLoad(const CVector& target);
    // The body's action while it plays; -1 once an animation stopped on its last frame.
    int PlayingAction() const;
    int AnimationFrame() const;
    bool HasAnimation() const;

    ObjId m_loadId = INVALID_ID;
    float m_turningSpeed = 0.5f;
    int32_t m_attackState = MA_IDLE;
    CVector m_restDirection{0.0f, 0.0f, 0.0f};
    int32_t m_curAttackAction = -1;
    int32_t m_numExplodedLoads = 0;
    bool m_curLoadExploded = false;
};

}  // namespace ai
