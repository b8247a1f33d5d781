// The prototype record of bats (Bat.h): a multi-part object's record (the body in "MAIN", the gun
// in "GUN") with MaxLinearVelocity and LinearAcceleration (0: the bat never gets going),
// DistanceToOpenFire (the horizontal distance of the firing pass), HideEffect (played where a bat
// dies) and DeadModelName (the model of its rag doll).
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"

namespace ai {

class BatPrototypeInfo : public ComplexPhysicObjPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetMaxLinearVelocity() const { return m_maxLinearVelocity; }
    float GetLinearAcceleration() const { return m_linearAcceleration; }
    float GetDistanceToOpenFire() const { return m_distanceToOpenFire; }
    const CStr& GetHideEffect() const { return m_hideEffect; }
    const CStr& GetDeadModelName() const { return m_deadModelName; }

private:
    float m_maxLinearVelocity = 0.0f;
    float m_linearAcceleration = 0.0f;
    float m_distanceToOpenFire = 0.0f;
    CStr m_hideEffect;
    CStr m_deadModelName;
};

}  // namespace ai
