// The role of a boss that can't be hurt while its guards stand: the unbroken BreakableObjects
// inside the sphere of the Location named BreakableLocation (any distance without one). In phase
// 1 it is invincible (god mode, KeepRole) and fires from where it stands; a damage attempt with
// a source fades it out over FadeTimeWhenHit (phase 2) and brings it back at a point of the
// ExternalPathForSpawnPoints path at least 40 from it and from its target, with the
// DisappearEffect where it vanished. Once the last guard breaks it becomes vulnerable (phase 3)
// and drives around ExternalPathForMoveAlong (BossPathFollower.h), firing.
//
// The role hears its vehicle's GE_DAMAGE_ATTEMPT and each guard's GE_BREAKABLE_BROKEN; the guards
// are found again at the build step, after a load too. Saved as "ToxoPhase", "Subscribed",
// "NewPosition", the path follower's keys and "FadeTimeout". Scripts call MakeInvincible and
// LogIds.
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Roles/BossPathFollower.h"
#include "GameLogic/Roles/VehicleRole.h"
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"

namespace ai {

class VehicleRoleBossToxoPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    CStr spawnPointsPath;
    CStr moveAlongPath;
    CStr disappearEffect;
    CStr breakableLocation;
    float fadeTimeWhenHit = 0.0f;
};

enum ToxoPhase : int {
    TOXO_NOT_STARTED = 0,
    TOXO_INVINCIBLE = 1,
    TOXO_FADING = 2,
    TOXO_VULNERABLE = 3,
};

class VehicleRoleBossToxo : public VehicleRole {
public:
    using VehicleRole::Update;

    explicit VehicleRoleBossToxo(const VehicleRoleBossToxoPrototypeInfo* prototype);

    // GE_DAMAGE_ATTEMPT and GE_BREAKABLE_BROKEN; nothing else is handled.
    bool ProcessEvent(const GameEvent& event) override;
    // The guards in the location, each subscribed to; the two paths.
    void Build() override;
    // The phase's step; always false (the base check is not made).
    bool Update(float dt) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Phase 1 from any phase: the vehicle's KeepRole and god mode set.
    void MakeInvincible();
    // "LogIds: " and each guard's id followed by a blank, on the console.
    void LogIds() const;
    void SetPhase(int phase);

    int GetPhase() const { return m_phase; }
    const tkx::Vector<ObjId>& GetGuards() const { return m_guards; }
    const CVector& GetNewPosition() const { return m_newPosition; }
    float GetFadeTimeout() const { return m_fadeTimeout; }
    bool IsSubscribed() const { return m_subscribed; }
    const BossPathFollower& GetPathFollower() const { return m_path; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const VehicleRoleBossToxoPrototypeInfo& Prototype() const;
    void FindGuards();
    void OnDamageAttempt(const GameEvent& event);
    void OnGuardBroken(ObjId guard);
    void Fade(Vehicle* vehicle, float dt);
    CVector PickNewPosition();

    int m_phase = TOXO_NOT_STARTED;
    tkx::Vector<ObjId> m_guards;
    bool m_subscribed = false;
    // Copies of the level's paths; none without the level's paths.
    bool m_hasSpawnPoints = false;
    PathPoints m_spawnPoints;
    CVector m_newPosition{0.0f, 0.0f, 0.0f};
    bool m_hasMovePath = false;
    PathPoints m_movePath;
    BossPathFollower m_path;
    float m_fadeTimeout = 0.0f;
};

}  // namespace ai
