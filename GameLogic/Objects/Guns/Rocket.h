// A Rocket is the homing shell of rocket launchers (RocketLauncher.h). It moves by its own
// update, out of the physics solver: its speed grows by Acceleration up to Velocity along its
// nose, the launcher's velocity it inherited stays for a second and then fades by 20 m/s a
// second, and with a target it turns toward it on arcs of MinTurningRadius. Its collision box
// is stretched every frame over the path it flew, so that it cannot pass through what lies
// between two frames. When FlyTime is over it becomes a falling physics body with its nose along
// its velocity.
//
// It loses its target for good when the target's GadgetAntiMissileRadius comes closer, when it
// swings back past about 143 degrees from its launch direction with the angle limit on, or on
// the second such swing without it. The shell handler (Colliders/ShellContact.h) explodes it on
// contact: Explode makes the prototype's blast wave at the rocket. Objects come from its
// prototypes only (RocketPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/components/RatedValue.h"

namespace ai {

class RocketPrototypeInfo;

class Rocket : public Shell {
public:
    // Out of the solver, updating, its geoms in no collision until its cells are active; the
    // node plays STAND2.
    explicit Rocket(const RocketPrototypeInfo* prototype);

    // The inherited velocity's direction and value; a velocity of 0.001 or less leaves none.
    void SetInitialVelocity(const CVector& velocity);
    void Update(float dt, int updateKind) override;
    // The prototype's blast wave at the rocket, with the rocket's gun as its source and its
    // belong; the rocket stays.
    void Explode();
    void ExplodeAt(const CVector&) override { Explode(); }
    // The push of a hit grows with the speed.
    float GetPushCoefficient() const override { return m_speed.GetValue(); }

    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    ObjId GetTargetId() const { return m_targetId; }
    void SetTargetId(ObjId id) { m_targetId = id; }
    const CVector& GetInitialDirection() const { return m_initialDirection; }
    void SetInitialDirection(const CVector& direction) { m_initialDirection = direction; }
    bool HasAngleLimit() const { return m_withAngleLimit; }
    void SetAngleLimit(bool on) { m_withAngleLimit = on; }
    float GetSpeed() const { return m_speed.GetValue(); }
    float GetFlightTime() const { return m_flightTime.GetValue(); }
    const CVector& GetInheritedDirection() const { return m_inheritedDirection; }
    float GetInheritedSpeed() const { return m_inheritedSpeed; }
    int GetTurnBackCount() const { return m_turnBackCount; }
    // Whether the powered flight is over.
    bool IsSpent() const { return m_flightTime.GetValue() >= m_flightTime.GetMax(); }
    const RocketPrototypeInfo* GetRocketPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // Turns toward the target on an arc; the seconds the turn took (0 without a turn).
    float HomeOnTarget(const CVector& direction, float dt);
    // The box from the old position to the point, then the rocket there.
    void SweepTo(const CVector& point);
    // Drops the target on a swing back from the launch direction.
    void CheckTurnBack(const CVector& before, const CVector& after);

    ObjId m_targetId = INVALID_ID;
    RatedValue m_speed;
    RatedValue m_flightTime;
    float m_minTurningRadius;
    CVector m_initialDirection{0.0f, 0.0f, 0.0f};
    CVector m_inheritedDirection{0.0f, 0.0f, 0.0f};
    float m_inheritedSpeed = 0.0f;
    bool m_withAngleLimit = true;
    int32_t m_turnBackCount = 0;
};

}  // namespace ai
