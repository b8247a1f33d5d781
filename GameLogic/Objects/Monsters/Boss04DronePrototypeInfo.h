// The prototype record of the drones of Boss04 (Boss04Drone.h): the multi-part object's record
// and MaxLinearVelocity, the speed along the drone's path in units a second (0 by default: the
// drone hovers).
#pragma once
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"

namespace ai {

class Boss04DronePrototypeInfo : public ComplexPhysicObjPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetMaxLinearVelocity() const { return m_maxLinearVelocity; }

private:
    float m_maxLinearVelocity = 0.0f;
};

}  // namespace ai
