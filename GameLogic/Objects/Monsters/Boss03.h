// Boss03 is a flying boss of four Boss03Part parts: the drop cab "CAB04", the
// body "MAIN" and the wings "WING01" and "WING02" (Boss03Part.h). It stays out
// of the physics and moves by placing itself: turns about the vertical (yaw)
// and its own lateral axis (pitch) and flights in a straight line, each under
// an acceleration and a rate limit (MoveTowardsWithAcceleration).
//
// Dormant until a script calls NoticePlayer; then, placing drones, its cab may
// be hurt and a seven-step programme runs: fly to a random drone place
// (TRACK_LEVEL, TURN, TILT, MOVE, UNTILT, FACE), open the cab, drop one drone
// of DronePrototypes into its drone team (a child "Team" of the prototype
// "settlementTeam"), close the cab 3 s later, fly to a random firing place,
// turn to the player while shooting, decide again; with a full team it only
// goes from firing place to firing place. Once the cab is gone the wings may be
// hurt and it flies its own copy of the PathNameForFlyingWithWings camera path
// over and over, aiming at the player; with both wings gone it is blown apart.
// In every active phase its guns attack the player's vehicle. Its Health
// changes only in the small-helicopter phase, which only a saved game leads
// into.
//
// Without a drone team, a wings path or a flying speed it places no drones,
// hovers, aims and shoots. The object element keeps
// "PathNameForFlyingWithWings", "DronePlaces" and "ShootPlaces" (their points
// lifted above the ground by the prototype's hovers); the runtime element its
// motion, phases, timers and own path. Objects come only from prototypes
// (Boss03PrototypeInfo.h).
#pragma once
#include "Engine/Cinematic/CameraPath.h"
#include "GameLogic/Objects/Base/AnimatedComplexPhysicObj.h"
#include "GameLogic/components/BoundedValue.h"

#include <optional>

namespace ai {

class Boss03Part;
class Boss03PrototypeInfo;
class Team;
struct Boss03Settings;

enum Boss03LiveStatus : int32_t {
    LIVE_DORMANT = 0,
    LIVE_PLACING_DRONES = 1,
    LIVE_FIGHTING_WITH_WINGS = 2,
    LIVE_SMALL_HELICOPTER = 3,
    LIVE_DEAD = 4,
};

enum Boss03PathTracking : int32_t {
    TRACK_IDLE = 0,
    TRACK_LEVEL = 1,
    TRACK_TURN = 2,
    TRACK_TILT = 3,
    TRACK_MOVE = 4,
    TRACK_UNTILT = 5,
    TRACK_FACE = 6,
};

enum Boss03DroneSpawning : int32_t {
    DRONE_DECIDING = 0,
    DRONE_FLYING_TO_SPAWN = 1,
    DRONE_START_PLACING = 2,
    DRONE_PLACING_NOW = 3,
    DRONE_END_PLACING = 4,
    DRONE_FLYING_TO_SHOOT = 5,
    DRONE_SHOOTING = 6,
};

class Boss03 : public AnimatedComplexPhysicObj {
public:
    explicit Boss03(const Boss03PrototypeInfo* prototype);
    Object* Clone() const override;

    void Update(float dt, int updateKind) override;
    void TakeDamage(const DamageInfo& damage) override;
    // The multi-part object's, then "hp" onto Health.
    bool ApplyModifier(const Modifier& modifier) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    bool AddChild(Obj* child) override;
    bool RemoveChild(Obj* child) override;
    // The parts, then the drone team.
    void OnCreate() override;
    // A child team of the prototype "settlementTeam" unless it has one, kept when empty.
    void CreateDroneTeam(bool forLoading);
    // The body, then the sum of the cab's and wings' prototype durabilities (not
    // in saved games).
    void Build() override;
    // The multi-part object's, then "MAIN" plays action 4.
    void PostBuild() override;
    // The parts placed, then the boss out of the physics again.
    void ReattachParts(bool keepGunAim) override;
    // The contour only on the parts that may be hurt now.
    void ShowContour(uint32_t color, float width) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    void NoticePlayer();
    void SetLiveStatus(int status);

    // Flight (Boss03Flight.cpp).
    bool TurnPitch(float dt, float target);
    bool TurnYaw(float dt, const CVector& direction);
    void AimAtPlayer(float dt);
    void SetMoveTarget(const CVector& destination, const CVector& direction);
    void TrackPath(float dt);
    void StartFlyPath();
    void FlyAlongPath(float dt);
    void SetDroneSpawningStatus(int status);
    void UpdatePlacingDrones(float dt);
    void SpawnDrone();
    bool StartPlacingDrone();

    // The part of the slot; null for none and, asserting, for a part of another
    // class.
    Boss03Part* GetBossPart(const CStr& slot) const;
    int GetLiveStatus() const { return m_liveStatus; }
    int GetDroneSpawningStatus() const { return m_droneSpawningStatus; }
    int GetPathTrackingStatus() const { return m_pathTrackingStatus; }
    float GetHealth() const { return m_health.GetValue(); }
    const CVector& GetCurLinearVelocity() const { return m_curLinearVelocity; }
    const CVector& GetCurRelAngularVelocity() const { return m_curRelAngularVelocity; }
    float GetDronePlacingTimeout() const { return m_dronePlacingTimeout; }
    float GetShootingTimeout() const { return m_shootingTimeout; }
    const CVector& GetDesiredDestination() const { return m_desiredDestination; }
    Team* GetDroneTeam() const { return m_droneTeam; }
    const tkx::Vector<CVector>& GetDronePlaces() const { return m_dronePlaces; }
    const tkx::Vector<CVector>& GetShootPlaces() const { return m_shootPlaces; }
    void SetPlaces(const tkx::Vector<CVector>& dronePlaces, const tkx::Vector<CVector>& shootPlaces);
    void SetPathNameForFlyingWithWings(const CStr& name) { m_pathNameForFlyingWithWings = name; }
    const CameraPath* GetCurrentFlyPath() const { return m_currentFlyPath ? &*m_currentFlyPath : nullptr; }
    float GetKeyPartsMaxDurability() const { return m_keyPartsMaxDurability; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const Boss03PrototypeInfo* GetBossPrototype() const;
    const Boss03Settings& Settings() const;
    void StayOutOfPhysics();
    bool RefusesHealthChange(const Modifier* modifier, float* proposed);
    void MakeDamageable(const char* slot) const;
    void SetMainAnimationStopped(bool stopped) const;
    void PlayCabAction(int action) const;
    int CabAction() const;
    void BlowApart();
    void HeadFor(const tkx::Vector<CVector>& places);
    bool TeamHasRoom() const;

    BoundedValue m_health;
    CVector m_curLinearVelocity{0.0f, 0.0f, 0.0f};
    CVector m_curRelAngularVelocity{0.0f, 0.0f, 0.0f};
    int32_t m_liveStatus = LIVE_DORMANT;
    int32_t m_droneSpawningStatus = DRONE_DECIDING;
    float m_dronePlacingTimeout = 0.0f;
    float m_shootingTimeout = 0.0f;
    int32_t m_pathTrackingStatus = TRACK_IDLE;
    CVector m_desiredDestination{0.0f, 0.0f, 0.0f};
    CVector m_desiredDirection{0.0f, 0.0f, 1.0f};
    Team* m_droneTeam = nullptr;
    CStr m_pathNameForFlyingWithWings;
    tkx::Vector<CVector> m_dronePlaces;
    tkx::Vector<CVector> m_shootPlaces;
    std::optional<CameraPath> m_currentFlyPath;
    float m_currentFlyTime = 0.0f;
    float m_keyPartsMaxDurability = 0.0f;
};

}  // namespace ai
