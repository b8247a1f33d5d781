// The drone that Boss04 launches (Boss04.h). It flies its own copy of a named path of the level's
// camera paths (BossFlyPath.h) from where it was launched at its prototype's MaxLinearVelocity and
// starts the path again from where it is at each end; all the while it faces the player's vehicle
// and its guns aim and fire at it. A drone without a path (none given, a name the level lacks or
// a speed of 0) hovers where it is and still turns and fires. Its body flies without gravity and
// is held still between its placements. Under custom control (the script
// method SetCustomControl) it neither moves, turns nor fires. Once its "MAIN" part has no
// durability left its parts take their last skin, "MAIN" breaks off and the drone is removed.
//
// Damage takes durability off the named part and, for a drone in the physics world, shows the
// hit on the part's model unless it is water. The saved state keeps the path's name, the time
// along it, the control flag and the own path. Objects come only from prototypes
// (Boss04DronePrototypeInfo.h) and take no children.
#pragma once
#include "Engine/Cinematic/CameraPath.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"

#include <optional>

namespace ai {

class Boss04DronePrototypeInfo;

class Boss04Drone : public ComplexPhysicObj {
public:
    explicit Boss04Drone(const Boss04DronePrototypeInfo* prototype);
    Object* Clone() const override;

    // The multi-part object's; the drone's body then flies without gravity.
    void PostBuild() override;
    void Update(float dt, int updateKind) override;
    void TakeDamage(const DamageInfo& damage) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    void SetFlyPath(const CStr& name);
    // A fresh own copy of the named path from the drone's position, flown from its start.
    void RestartFlyPath();
    void SetCustomControl(bool customControl) { m_customControl = customControl; }

    const CStr& GetFlyPathName() const { return m_flyPathName; }
    const CameraPath* GetCurrentFlyPath() const { return m_currentFlyPath ? &*m_currentFlyPath : nullptr; }
    float GetCurrentFlyTime() const { return m_currentFlyTime; }
    bool IsUnderCustomControl() const { return m_customControl; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const Boss04DronePrototypeInfo* GetDronePrototype() const;
    void Die(VehiclePart& main);
    void FlyAlongPath(float dt);
    void TurnToPlayer(const PhysicObj& vehicle);

    CStr m_flyPathName;
    std::optional<CameraPath> m_currentFlyPath;
    float m_currentFlyTime = 0.0f;
    bool m_customControl = false;
};

}  // namespace ai
