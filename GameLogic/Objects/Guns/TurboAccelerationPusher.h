// A TurboAccelerationPusher is a gun whose shot acts on its own vehicle (the first vehicle among
// its parents). A booster (tap type 0) sets the vehicle's turbo time and factor at each shot while
// the trigger is held, starts the player's turbo post effect and plays its effect once on the
// chassis; releasing the trigger ends the turbo at once. A jumper (tap type 1) gives the vehicle
// an upward jolt of AccelerationValue metres a second at each shot, with its effect on the ground
// below. Other tap types only count the shots. The gun's firing cycle (charge, recharge,
// interval) decides when a shot happens; it counts as aimed at any point.
//
// The part's node plays only what the pusher asks for (requests of other code are swallowed):
// a booster MOVE1 then a looping MOVE2 while it runs, STAND2 then STAND1 when the turbo ends; a
// jumper MOVE1 at each shot. A ConnectedTurboAccelerationPusher is a booster that uses
// EnergyPerLaunch charge units a shot and copies its remaining charge to a linked gun, so that a
// pair drains one supply; the upgrade system links the pair (SetLinkedGun). Objects come from
// their prototypes only (TurboAccelerationPusherPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

class TurboAccelerationPusherPrototypeInfo;
class ConnectedTurboAccelerationPusherPrototypeInfo;

class TurboAccelerationPusher : public Gun {
public:
    static constexpr int kRestAction = 0;      // STAND1
    static constexpr int kStopAction = 1;      // STAND2
    static constexpr int kWorkAction = 2;      // MOVE1
    static constexpr float kGroundEffectLift = 0.5f;

    explicit TurboAccelerationPusher(const TurboAccelerationPusherPrototypeInfo* prototype);

    // The gun's update; a booster whose turbo ran out plays STAND2.
    void Update(float dt, int updateKind) override;
    // Only the action the pusher prepared plays, once.
    void SetNodeAction(int action, bool force) override;
    bool IsAimedAt(const CVector&, float) const override { return true; }
    // The gun's trigger; a booster plays MOVE1 at a first shot, and released ends a running turbo
    // with STAND2.
    bool SetFiring(bool on) override;
    // Counts the shot, then the booster's turbo or the jumper's jolt.
    void Fire() override;

    const TurboAccelerationPusherPrototypeInfo* GetTurboPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The action played at once, forced.
    void PlayAction(int action);

private:
    void Jump(Vehicle& vehicle, const TurboAccelerationPusherPrototypeInfo& prototype);
    void Boost(Vehicle& vehicle, const TurboAccelerationPusherPrototypeInfo& prototype);

    int32_t m_pendingAction = -1;
};

class ConnectedTurboAccelerationPusher : public TurboAccelerationPusher {
public:
    explicit ConnectedTurboAccelerationPusher(const ConnectedTurboAccelerationPusherPrototypeInfo* prototype);

    // The gun's runtime state, then "LinkedGunId" when linked (read when present).
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // The turbo's shot, then the linked gun, while it is a gun, gets this gun's charge.
    void Fire() override;
    unsigned GetShellsPerShot() const override;
    // The id when an object has it, else -1.
    virtual void SetLinkedGun(ObjId id);

    ObjId GetLinkedGunId() const { return m_linkedGunId; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    ObjId m_linkedGunId = INVALID_ID;
};

}  // namespace ai
