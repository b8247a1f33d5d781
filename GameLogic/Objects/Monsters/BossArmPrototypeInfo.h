// The prototype record of boss arms (BossArm.h), a vehicle part's record with: TurningSpeed (0.5
// radians a second), FrameToPickUpLoad (the charge frame after which a load is taken),
// AttackActions (one "Attack" child per attack: its model Action and the FrameToReleaseLoad
// after which the load is thrown), CriticalNumExplodedLoads (1: the loads that must die in the
// grip before the arm tells its owner) and LoadPointForLoad (the model node that holds the load).
// The second pass makes every attack continue with the charge (action 1), which stops at its end.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

namespace ai {

// The charge: every attack continues with it, and it has no follow-up.
constexpr int kBossArmChargeAction = 1;

struct BossArmAttack {
    int32_t frameToReleaseLoad = 0;
    int32_t action = 0;
};

class BossArmPrototypeInfo : public VehiclePartPrototypeInfo {
public:
    BossArmPrototypeInfo() { m_isUpdating = true; }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The part's pass, then the actions' continuations and the load point of the model.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetTurningSpeed() const { return m_turningSpeed; }
    int GetFrameToPickUpLoad() const { return m_frameToPickUpLoad; }
    int GetLoadPointIndex() const { return m_loadPointIndex; }
    int GetCriticalNumExplodedLoads() const { return m_criticalNumExplodedLoads; }
    const tkx::Vector<BossArmAttack>& GetAttacks() const { return m_attacks; }

protected:
    // The model the second pass works on; null when it is not registered.
    tkx::AnimatedModel* PartModel() const;

private:
    float m_turningSpeed = 0.5f;
    int32_t m_frameToPickUpLoad = 0;
    int32_t m_loadPointIndex = -1;
    int32_t m_criticalNumExplodedLoads = 1;
    tkx::Vector<BossArmAttack> m_attacks;
};

}  // namespace ai
