// The radar boss, Boss06, runs a fight without a body of its own. Throwing (StartThrowing):
// every ThrowingInterval a vehicle of a random ThrowingPrototypes prototype appears above a
// random throw location, rises for TimeBeforeThrow from HeightToAppear to HeightToThrow and is
// thrown at the player's vehicle on a ballistic arc; a thrown vehicle hit by the player's
// vehicle is destroyed. Mind shifting (StartMindShifting with the body, Boss06Body2.h): the
// body's shifting gun fires at the player's vehicle and the player's steering and throttle are
// exchanged while its radar is vulnerable; each fifth of the radar's durability lost gives
// TimeToPoison seconds of the poison gun (controls normal, radar safe), then mind shifting again.
// At the radar's least durability the body and the boss are removed.
//
// Losing the player's vehicle sends the boss idle; the controls stay as they are (the level's
// unload puts them back). The runtime element keeps the phase and its timers, the rising and
// thrown vehicles, the throw locations and the body's parts. GetHealthForBar and
// GetMaxHealthForBar answer the radar's durability for the boss health bar. Objects come only
// from prototypes (Boss06PrototypeInfo.h).
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/Obj.h"

namespace ai {

struct Boss06Settings;
class Boss06PrototypeInfo;
class PhysicObj;
class VehiclePart;

enum Boss06Phase {
    BOSS06_IDLE = 0,
    BOSS06_THROWING = 1,
    BOSS06_MIND_SHIFTING = 2,
    BOSS06_POISONING = 3,
    BOSS06_DEFEATED = 4,
};

class Boss06 : public Obj {
public:
    explicit Boss06(const Boss06PrototypeInfo* prototype);
    Object* Clone() const override;

    // The throw locations from the prototype's names, while idle.
    void Build() override;
    void Update(float dt, int updateKind) override;
    // GE_DAMAGE_ATTEMPT of a thrown vehicle (1); every other event 0, without Obj's handling.
    bool ProcessEvent(const GameEvent& event) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    void StartThrowing() { m_phase = BOSS06_THROWING; }
    // A body that is no Boss06Body2 asserts; one with its three parts starts mind shifting. The
    // vehicles rising or thrown are destroyed in any case.
    void StartMindShifting(Obj* body);
    void RemoveThrowingLocation(const CStr& locationName);

    // The radar's durability and maximum in mind shifting and poisoning, 100 otherwise; 0 and
    // 100 without the radar.
    float GetHealthForBar() const;
    float GetMaxHealthForBar() const;

    // The launch angle that lands a throw of the prototype's speed at the distance and height
    // difference, by bisection between -pi/4 and pi/4.
    float FindThrowAngle(float distance, float heightDifference) const;

    int GetPhase() const { return m_phase; }
    float GetTimeOut() const { return m_timeOut; }
    ObjId GetVehicleToBeThrown() const { return m_vehicleToBeThrown; }
    const tkx::Vector<ObjId>& GetThrownVehicles() const { return m_thrownVehicles; }
    const tkx::Vector<ObjId>& GetThrowLocationIds() const { return m_throwLocationIds; }
    float GetRadarDurabilityEnd() const { return m_radarDurabilityEnd; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const Boss06Settings& Settings() const;
    const Boss06PrototypeInfo* GetBossPrototype() const;
    VehiclePart* Radar() const;
    void SetPhase(int phase);
    void SetBodyRadarVulnerable(bool vulnerable) const;
    void UpdateThrowing(float dt);
    void SpawnVehicle();
    void LiftVehicle(float dt);
    void ThrowVehicle(PhysicObj& vehicle) const;
    void UpdateMindShifting(float dt);
    void UpdatePoisoning(float dt);
    void Finish();
    void DestroyThrownVehicles();
    void OnDamageAttempt(const GameEvent& event);

    int m_phase = BOSS06_IDLE;
    float m_timeOut = 0.0f;
    ObjId m_vehicleToBeThrown = INVALID_ID;
    tkx::Vector<ObjId> m_thrownVehicles;
    float m_timeFromThrowingStart = 0.0f;
    tkx::Vector<ObjId> m_throwLocationIds;
    ObjId m_throwLocation = INVALID_ID;
    ObjId m_radarId = INVALID_ID;
    ObjId m_poisonGunId = INVALID_ID;
    ObjId m_mindShiftGunId = INVALID_ID;
    ObjId m_dummyId = INVALID_ID;
    float m_radarDurabilityEnd = 0.0f;
};

}  // namespace ai
