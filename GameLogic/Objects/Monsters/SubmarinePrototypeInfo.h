// The prototype record of submarines (Submarine.h): a dummy's record of objects that update, with
// MaxLinearVelocity (km/h, kept in m/s), LinearAcceleration (m/s²), PlatformOpenFps (2, the frame
// rate of the platform's action 1) and VehicleMaxSpeed (72 km/h, kept in m/s: the speed limit of
// the boarding vehicle). Its second pass makes the model's actions 0 and 1 stop at their end and
// takes the platform offset from the model's node "LP_PART01"; a model without that node logs
// "Error: LoadPoint not found: LP_PART01 for <model>" and leaves the offset at zero.
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/DummyObjectPrototypeInfo.h"

namespace ai {

class SubmarinePrototypeInfo : public DummyObjectPrototypeInfo {
public:
    SubmarinePrototypeInfo() { m_isUpdating = true; }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetMaxLinearVelocity() const { return m_maxLinearVelocity; }
    float GetLinearAcceleration() const { return m_linearAcceleration; }
    int GetPlatformOpenFps() const { return m_platformOpenFps; }
    float GetVehicleMaxSpeed() const { return m_vehicleMaxSpeed; }
    const CVector& GetPlatformOffset() const { return m_platformOffset; }

private:
    float m_maxLinearVelocity = 0.0f;
    float m_linearAcceleration = 0.0f;
    int32_t m_platformOpenFps = 2;
    float m_vehicleMaxSpeed = 20.0f;
    CVector m_platformOffset{0.0f, 0.0f, 0.0f};
};

}  // namespace ai
