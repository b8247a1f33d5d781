// The prototype record of physic units (PhysicUnit.h): a simple object's record of the model body
// type with WalkSpeed (units per second), TurnSpeed (degrees per second, kept in radians) and
// MaxStandTime (seconds), each 1 by default.
#pragma once
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

class PhysicUnitPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    PhysicUnitPrototypeInfo() { SetBodyType(BODY_MODEL); }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetWalkSpeed() const { return m_walkSpeed; }
    float GetTurnSpeed() const { return m_turnSpeed; }
    float GetMaxStandTime() const { return m_maxStandTime; }

private:
    float m_walkSpeed = 1.0f;
    float m_turnSpeed = 0.017453292f;
    float m_maxStandTime = 1.0f;
};

}  // namespace ai
