// A Sprout is a flag on a mast, mounted in a gun slot but never shooting (its Fire only counts the
// shot). While the air flows past its vehicle faster than 4 m/s (the vehicle's velocity less the
// world's wind) the flag plays its fluttering animation, faster with the speed, and turns on its
// mast toward the flow, keeping the fraction ai_flag_inertia of its offset each 20 ms; below that
// it hangs (DEATH1, then STAND1). The flag also trails the vehicle's turning by
// ai_flag_memory_time of its angular velocity. The model's actions follow each other: STAND1 and
// MOVE2 loop, MOVE1 goes into MOVE2, DEATH1 into STAND1. Objects come from its prototypes only
// (SproutPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

class SproutPrototypeInfo;

class Sprout : public Gun {
public:
    static constexpr float kFlowingSpeed = 4.0f;
    static constexpr int kHangingAction = 0;    // STAND1
    static constexpr int kFlutterAction = 2;    // MOVE1
    static constexpr int kFlutterLoopAction = 3;  // MOVE2
    static constexpr int kFallAction = 8;       // DEATH1

    explicit Sprout(const SproutPrototypeInfo* prototype);

    // The gun's update, then the flag's flutter and heading.
    void Update(float dt, int updateKind) override;
    // The gun's, then the model's follow-up actions and the flag's direction from the node.
    void PostBuild() override;
    bool IsAimedAt(const CVector&, float) const override { return true; }
    void Fire() override { CountShot(); }
    // A flag has no barrels.
    void CreateBarrels() override {}

    // The animation rate of the flutter at a relative air speed: 1 - 10 a + a speed within
    // [1, 10], a being ai_flag_animation_acceleration.
    static float FlutterRate(float airSpeed);
    // The heading kept from the current one toward the target: the target plus the inertia
    // factor times the current one's offset, when that lies between the two the shorter way;
    // else the target. In [0, 2 pi).
    static float NextHeading(float target, float current, float offset, float inertia);

    const CVector& GetFlagDirection() const { return m_flagDirection; }
    const CVector& GetAirFlowDirection() const { return m_airFlowDirection; }
    bool IsFlowing() const { return m_flowing; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void UpdateFlutter(float airSpeed);

    CVector m_flagDirection{0.0f, 0.0f, 0.0f};
    CVector m_airFlowDirection{0.0f, 0.0f, 0.0f};
    bool m_flowing = true;
};

}  // namespace ai
