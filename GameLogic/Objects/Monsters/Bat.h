// A Bat is a small flying monster of a bat cloud (BatCloud.h). Launched by its cloud it swoops at
// the local player's vehicle (phase 0, approach), makes one straight firing pass with the gun in
// its "GUN" slot once within DistanceToOpenFire horizontally (phase 1), and past the vehicle
// climbs away ever faster (phase 2) until it is DistanceToHide from the vehicle. It flies by its
// own integration, not by the physics. One hit from the player's vehicle kills it: its hide
// effect plays, it leaves a "RagDoll" corpse of its DeadModelName and goes back to the pool.
//
// A bat is active while it is on the update list; an inactive bat waits in its cloud's pool to
// be relaunched (Reset). The saved state of an active bat keeps its phase and flight values.
// Objects come only from "Bat" prototypes (BatPrototypeInfo.h).
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"

namespace ai {

class BatPrototypeInfo;
class Gun;

enum BatPhase { BAT_APPROACH = 0, BAT_FIRING_PASS = 1, BAT_FLYING_AWAY = 2 };

class Bat : public ComplexPhysicObj {
public:
    explicit Bat(const BatPrototypeInfo* prototype);

    // The flight by phase; nothing for a frame shorter than 0.0001 s.
    void Update(float dt, int updateKind) override;
    // An active bat dies from any damage whose source is the player's vehicle; nothing else hurts.
    void TakeDamage(const DamageInfo& damage) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // A fresh flight from where the bat stands, the gun refilled.
    void Reset();
    void SetHeightOverPlayer(float height) { m_heightOverPlayer = height; }
    void SetDistanceToHide(float distance) { m_distanceToHide = distance; }

    bool IsActive() const { return (GetFlags() & OF_ACTIVE) != 0; }
    int GetPhase() const { return m_phase; }
    const CVector& GetFlyDir() const { return m_flyDir; }
    float GetFlightSpeed() const { return m_linearVelocity; }
    float GetHeightOverPlayer() const { return m_heightOverPlayer; }
    float GetDistanceToHide() const { return m_distanceToHide; }
    const CVector& GetPrevPos() const { return m_prevPos; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const BatPrototypeInfo* GetBatPrototype() const;
    Gun* GetGun() const;
    void Approach(float dt, const PhysicObj* vehicle);
    void FlyAway(float dt, const PhysicObj* vehicle);
    void PlaceAt(const CVector& position, const CVector& facing);
    void LeaveCorpse();

    int m_phase = BAT_APPROACH;
    CVector m_flyDir{0.0f, 0.0f, 0.0f};
    float m_linearVelocity = 0.0f;
    CVector m_flyingAwayOrigin{0.0f, 0.0f, 0.0f};
    float m_heightOverPlayer = 5.0f;
    float m_distanceToHide = 20.0f;
    CVector m_prevPos{0.0f, 0.0f, 0.0f};
};

}  // namespace ai
