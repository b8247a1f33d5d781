// The rocket carrier keeps between MinRadiusToStop and MaxRadiusToStop of its target
// (ChaseTacticsBand) and fires volleys from there. Entering that stop band starts a lock-on of
// TimeForLockUp; then a volley of TimeToKeepFire starts. A volley that ends inside the band is
// followed by the next without a new lock-on; one that ends outside it waits for the band again.
// Outside the start-moving limits (closer than MinRadiusToStartMoving or farther than
// MaxRadiusToStartMoving) the vehicle may not fire, once a running lock-on has finished.
// Its state is saved as "MayStop", "MustMove", "CanFire", "TimeBeforeFire" and "TimeToKeepFire".
#pragma once
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleRocketsPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float maxRadiusToStop = 3.0f;
    float minRadiusToStop = 2.0f;
    float maxRadiusToStartMoving = 1.0f;
    float minRadiusToStartMoving = 4.0f;
    float timeForLockUp = 3.0f;
    float timeToKeepFire = 5.0f;
};

class VehicleRoleRockets : public VehicleRoleSimpleMotion {
public:
    using VehicleRoleSimpleMotion::Update;

    explicit VehicleRoleRockets(const VehicleRoleRocketsPrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;
    // The simple-motion update, then the lock-on and volley timing.
    bool Update(float dt) override;
    // Requested while CanFire is set and MustMove clear.
    void Fire(Vehicle* vehicle, float dt) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    bool MayStop() const { return m_mayStop; }
    bool MustMove() const { return m_mustMove; }
    bool CanFire() const { return m_canFire; }
    float GetTimeBeforeFire() const { return m_timeBeforeFire; }
    float GetTimeToKeepFire() const { return m_timeToKeepFire; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // One step of the state with the squared distance to the target.
    void Advance(float distanceSq, float dt);

    float m_timeBeforeFire = 0.0f;
    float m_timeToKeepFire = 0.0f;
    bool m_mayStop = false;
    bool m_mustMove = true;
    bool m_canFire = false;
};

}  // namespace ai
