// The arm of Boss02 (Boss02.h), a boss arm (BossArm.h) that its boss also drives through scripted
// actions, its CustomState: moving (action 5, looped, while the boss walks), block (ActionForBlock:
// it takes the boss's container off the platform and sets it down where the action lets it go)
// and dying (ActionForDie: it takes the container again and throws it away with the swing of the
// arm). A custom state holds the arm's own cycle (ARM_CUSTOM) and keeps it turned to the owner's
// forward direction; the end of the block or of the dying throw sends GE_BOSS_ARM_ACTION_FINISHED
// to the owner. With its effects off (EffectsEnabled false) the actions play their animation
// alone, the effects held on those of action 9.
//
// The object XML has "EffectsEnabled" (written only when false); the saved state adds
// "CustomState" and "ContainerId". Objects come from prototypes only (Boss02ArmPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Monsters/BossArm.h"

namespace ai {

class Boss02ArmPrototypeInfo;
struct Boss02State;

enum Boss02ArmCustomState {
    ARM_CUSTOM_NONE = 0,
    ARM_CUSTOM_MOVING = 1,
    ARM_CUSTOM_BLOCK = 2,
    ARM_CUSTOM_DYING = 3,
};

class Boss02Arm : public BossArm {
public:
    explicit Boss02Arm(const Boss02ArmPrototypeInfo* prototype);

    // The boss arm's update; in a custom state the turn to the owner's front and the state's
    // handling of the container.
    void Update(float dt, int updateKind) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Any state but none holds the arm's cycle; each logs its line and plays its action.
    void SetCustomState(int state);
    void SetContainerForBlock(ObjId container);
    // The state's loads, then the attack.
    void StartState(const Boss02State& state);
    // No loads; idle, which drops a held load.
    void StopAttacking();
    void StartMoving() { SetCustomState(ARM_CUSTOM_MOVING); }
    void StartDying() { SetCustomState(ARM_CUSTOM_DYING); }
    // The arm shown at the end of its dying action, effects off, without the container.
    void FinishDying();

    int GetCustomState() const { return m_customState; }
    ObjId GetContainerId() const { return m_containerId; }
    bool AreEffectsEnabled() const { return m_effectsEnabled; }
    const Boss02ArmPrototypeInfo* GetBoss02ArmPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void PlayAction(int action);
    void DisableEffects();
    void MoveContainerForBlock(float dt);
    void ThrowContainerAway(float dt);
    // The container taken into the grip, deactivated.
    PhysicObj* TakeContainer();
    // Let go: no more death notice, the grip empty and the custom state over; the owner told.
    void FinishContainerAction();

    int32_t m_customState = ARM_CUSTOM_NONE;
    ObjId m_containerId = INVALID_ID;
    bool m_effectsEnabled = true;
};

}  // namespace ai
