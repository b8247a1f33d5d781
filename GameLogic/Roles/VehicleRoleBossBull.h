// The role of a boss that cruises along the nearest of its paths (PathNames), where the player's
// damage counts only DmgCoeffAlongPath times (phase 1), and after MoveAlongPathTime, once it sees
// its target farther than 100, stops for WaitBeforeRamTime (phase 2), turns to face the target
// and rams it at MaxSpeedRamming with a turbo (phase 3): it drives at a point 200 beyond where the
// target stood, turned toward the target at MaxRamTurnSpeed, and goes back to its path when it
// reaches the point or touches the target. A ram that hits the landscape (GE_DAMAGED_FROM_LANDSCAPE)
// leaves it stuck for WaitOnStuckTime (phase 4) while the player's damage counts DmgCoeffOnStuck
// times. From its first ram on, its ramming coefficient is AdditionalDamageOnRam. Without a
// player vehicle it idles (phase 0).
//
// Saved as "BullPhase", "TimeOut", "ExtPathIndex", the path follower's keys (BossPathFollower.h)
// and "Subscribed"; the paths are looked up again at the build step.
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Roles/BossPathFollower.h"
#include "GameLogic/Roles/VehicleRole.h"
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"

namespace ai {

class PhysicObj;

class VehicleRoleBossBullPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    // Turbo values above 3 become 3; the ram turn speed is read in degrees, clamped to 0..90.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float moveAlongPathTime = 30.0f;
    float waitBeforeRamTime = 5.0f;
    float waitOnStuckTime = 10.0f;
    tkx::Vector<CStr> pathNames;
    float maxSpeedAlongPath = 50.0f;
    float maxSpeedRamming = 500.0f;
    float turboAccelerationTime = 3.0f;
    float turboAccelerationValue = 2.0f;
    // Radians a second: 20 degrees unless the data gives it.
    float maxRamTurnSpeed = 20.0f * 0.017453292f;
    float dmgCoeffAlongPath = 0.1f;
    float dmgCoeffOnStuck = 10.0f;
    float additionalDamageOnRam = 100.0f;
    float minRamDistance = 100.0f;
};

enum BullPhase : int {
    BULL_IDLE = 0,
    BULL_ON_PATH = 1,
    BULL_WAITING = 2,
    BULL_RAMMING = 3,
    BULL_STUCK = 4,
};

class VehicleRoleBossBull : public VehicleRole {
public:
    using VehicleRole::Update;

    explicit VehicleRoleBossBull(const VehicleRoleBossBullPrototypeInfo* prototype);

    // GE_DAMAGED_FROM_LANDSCAPE; nothing else is handled.
    bool ProcessEvent(const GameEvent& event) override;
    // The paths of PathNames with their centres; a loaded boss takes its path again.
    void Build() override;
    bool Update(float dt) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Nothing when the phase is current.
    void SetPhase(int phase);
    // Nothing in the way of the ray from 20 above the boss to the target, or the target first.
    bool CanSeeTarget() const;

    int GetPhase() const { return m_phase; }
    float GetTimeOut() const { return m_timeOut; }
    int GetExtPathIndex() const { return m_extPathIndex; }
    bool IsSubscribed() const { return m_subscribed; }
    const BossPathFollower& GetPathFollower() const { return m_path; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    struct PathRecord {
        float centreX;
        float centreZ;
        PathPoints points;
    };

    const VehicleRoleBossBullPrototypeInfo& Prototype() const;
    const PathPoints* CurrentPath() const;
    void StartPath(Vehicle& vehicle);
    void OnStuck();
    void StepOnPath(Vehicle& vehicle, const CVector& target, float dt);
    void StepWaiting(Vehicle& vehicle, const CVector& target, float dt);
    void StepRamming(Vehicle& vehicle, const PhysicObj& target, float dt);
    void StartRam(Vehicle& vehicle);

    tkx::Vector<PathRecord> m_paths;
    int m_phase = BULL_IDLE;
    float m_timeOut = 0.0f;
    int m_extPathIndex = -1;
    BossPathFollower m_path;
    bool m_subscribed = false;
};

}  // namespace ai
