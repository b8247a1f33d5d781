// The prototype record of Boss03 (Boss03.h): the animated multi-part object's
// record, then DronePrototypes (names separated by "(), ;\t", resolved to ids
// once every prototype is loaded, an unknown one asserting and kept as -1),
// MaxDrones (1), MaxHealth (1), the turn limits MaxHorizAngularVelocity,
// HorizAngularAcceleration, MaxVertAngularVelocity and VertAngularAcceleration
// (radians a second and a second squared, 0), MaxLinearVelocity and
// LinearAcceleration (0), PathTrackTiltAngle (degrees, kept in radians, 0),
// MaxShootingTime (1 s), DefaultHover and HoverForPlacingDrones (10, the
// heights of the firing and drone places above the ground). The second pass
// loops the "MAIN" model's actions 1 and 4, ends the "CAB04" model's actions 2
// and 3 on their last frames and reads the cab's "LP_LOAD01" as the drones'
// drop point (logged when missing).
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "GameLogic/Objects/Base/AnimatedComplexPhysicObj.h"

namespace ai {

struct Boss03Settings {
    int32_t maxDrones = 1;
    float maxHealth = 1.0f;
    float maxHorizAngularVelocity = 0.0f;
    float horizAngularAcceleration = 0.0f;
    float maxVertAngularVelocity = 0.0f;
    float vertAngularAcceleration = 0.0f;
    float maxLinearVelocity = 0.0f;
    float linearAcceleration = 0.0f;
    float pathTrackTiltAngle = 0.0f;
    float maxShootingTime = 1.0f;
    float defaultHover = 10.0f;
    float hoverForPlacingDrones = 10.0f;
};

class Boss03PrototypeInfo : public AnimatedComplexPhysicObjPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    int ResolveParent() override;
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const Boss03Settings& GetSettings() const { return m_settings; }
    const tkx::Vector<int32_t>& GetDronePrototypeIds() const { return m_dronePrototypeIds; }
    const CVector& GetDroneSpawningOffset() const { return m_droneSpawningOffset; }
    const Quaternion& GetDroneSpawningRotation() const { return m_droneSpawningRotation; }

private:
    Boss03Settings m_settings;
    tkx::Vector<CStr> m_dronePrototypeNames;
    tkx::Vector<int32_t> m_dronePrototypeIds;
    CVector m_droneSpawningOffset{0.0f, 0.0f, 0.0f};
    Quaternion m_droneSpawningRotation{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace ai
