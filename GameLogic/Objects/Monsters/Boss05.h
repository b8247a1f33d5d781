// The ship boss, Boss05: a truck that drives itself around a closed loop through the points of
// an external path (PathName), keeping ahead of the player's vehicle, while its basket goes
// through the fight cycle: guns taken out, ShootTime of shooting at the player, guns taken away,
// a half turn of the basket in BasketRotatingTime, guns out again. The first hit on its CABIN
// during a turn counts and plays the next of the prototype's radio samples; NumHitsToDie counted
// hits kill it at the next update. Scripts wake it (Activate), start its drive (StartMoving) and
// may force the phases. It is made deactivated, out of the physics and without collision;
// driven by the player it is a plain vehicle. The runtime element keeps the phase, the basket
// turn and the drive. Objects come only from prototypes (Boss05PrototypeInfo.h).
#pragma once
#include "Engine/Cinematic/CameraPath.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

struct Boss05Settings;
class Boss05PrototypeInfo;

enum Boss05LiveStatus {
    BOSS05_INACTIVE = 0,
    BOSS05_SHOOTING = 1,
    BOSS05_ROTATING_BASKET = 2,
    BOSS05_TAKING_OUT_GUNS = 3,
    BOSS05_TAKING_AWAY_GUNS = 4,
};

class Boss05 : public Vehicle {
public:
    explicit Boss05(const Boss05PrototypeInfo* prototype);
    Object* Clone() const override;

    void Update(float dt, int updateKind) override;
    // The vehicle's damage; a CABIN hit while the basket turns counts once per turn.
    void TakeDamage(const DamageInfo& damage) override;
    // On the ground, with the base points of the path, unless a network client.
    void Build() override;
    void PostBuild() override;
    // The parts placed; unless the player drives it, the boss out of the physics again.
    void ReattachParts(bool keepGunAim) override;
    // The contour on the cabin's node only.
    void ShowContour(uint32_t color, float width) override;
    void HideContour() override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // PathName (89), then the vehicle's (Boss05Data.cpp).
    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    static void RegisterProperties();

    // The script methods.
    // "Activate" for scripts; PhysicObj::Activate stays the physics' one.
    void ActivateBoss();
    void RotateBasket();
    void StartMoving();
    void TakeOutGuns();
    void TakeAwayGuns();

    int GetLiveStatus() const { return m_liveStatus; }
    int GetHitPointsLeft() const { return m_hitPointsLeft; }
    float GetCurBasketAngle() const { return m_curBasketAngle; }
    float GetCurSpeed() const { return m_curSpeed; }
    bool IsMovingAlongPath() const { return m_isMovingAlongPath; }
    bool IsAcceleratingFirstTime() const { return m_acceleratingFirstTime; }
    const tkx::Vector<CVector>& GetBasePoints() const { return m_basePoints; }
    const CStr& GetPathName() const { return m_pathName; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const Boss05PrototypeInfo* GetBossPrototype() const;
    const Boss05Settings& Settings() const;
    bool IsNetworkClient() const;
    // Out of the physics and the contacts, the body state active, relinked to the cells.
    void TakeOutOfPhysics();
    void SetLiveStatus(int status);
    void SetBasketAction(int action) const;
    void StepBasket();
    void TurnBasketGuns(float turn);
    void MoveAlongPath(float dt);
    void ControlSpeed(float dt);
    void BuildMovePath(bool fromEnd);
    void BuildBasePoints();
    void PostHitSample() const;

    int m_liveStatus = BOSS05_INACTIVE;
    float m_desiredBasketAngle = 0.0f;
    float m_rotateBasketTimeout = 0.0f;
    bool m_wasHitWhileRotating = false;
    int m_hitPointsLeft = 0;
    tkx::Vector<CVector> m_basePoints;
    CameraPath m_currentMovePath;
    CStr m_pathName;
    bool m_isMovingAlongPath = false;
    float m_moveAlongPathTime = 0.0f;
    float m_springTimeForRotation = 0.0f;
    float m_curSpeed = 0.0f;
    bool m_acceleratingFirstTime = false;
    float m_curBasketAngle = 0.0f;
    float m_shootTimeout = 0.0f;
};

}  // namespace ai
