// The prototype record of boss arms (BossArm.h), a vehicle part's record with the cycle's
// record (LoadThrowCycle.h: TurningSpeed, 0.5 radians a second, FrameToPickUpLoad, AttackActions
// and LoadPointForLoad) and CriticalNumExplodedLoads (1: the loads that must die in the grip
// before the arm tells its owner).
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Monsters/LoadThrowCycle.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

namespace ai {

class BossArmPrototypeInfo : public VehiclePartPrototypeInfo {
public:
    BossArmPrototypeInfo() { m_isUpdating = true; }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The part's pass, then the actions' continuations and the load point of the model.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const LoadThrowRecord& GetThrowRecord() const { return m_throw; }
    float GetTurningSpeed() const { return m_throw.turningSpeed; }
    int GetFrameToPickUpLoad() const { return m_throw.frameToPickUpLoad; }
    int GetLoadPointIndex() const { return m_throw.loadPointIndex; }
    int GetCriticalNumExplodedLoads() const { return m_criticalNumExplodedLoads; }
    const tkx::Vector<ArmAttack>& GetAttacks() const { return m_throw.attacks; }

protected:
    // The model the second pass works on; null when it is not registered.
    tkx::AnimatedModel* PartModel() const;

private:
    LoadThrowRecord m_throw;
    int32_t m_criticalNumExplodedLoads = 1;
};

}  // namespace ai
