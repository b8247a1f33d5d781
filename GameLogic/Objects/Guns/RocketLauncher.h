// A RocketLauncher is the gun of homing rockets (Rocket.h): each shot launches one rocket of its
// shell prototype from the fire point along the fire direction at the gun's target (none: the
// rocket flies straight), with the carrier's velocity and belong, removed after 100 s at the
// latest. Since rockets home, the launcher counts as aimed at any point and fires while its
// turret is within its stops plus a quarter turn. In a network game the server makes the
// rockets (Gun.h): a client asks it for those of the local player's vehicle. Objects come from
// its prototypes only (RocketLauncherPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

class Rocket;
class RocketLauncherPrototypeInfo;

class RocketLauncher : public Gun {
public:
    explicit RocketLauncher(const RocketLauncherPrototypeInfo* prototype);

    // Counts the shot and launches one rocket; a shell prototype that makes no rocket fires
    // nothing.
    void Fire() override;
    bool IsAimedAt(const CVector&, float) const override { return true; }
    bool AsksServerForShells() const override { return true; }
    // Gun's test with the margin of a quarter turn.
    bool IsWithinStopAngles() const override;
    // The prototype's lock time, else the global LockTimeout.
    float GetLockTime() const;
    const RocketLauncherPrototypeInfo* GetRocketLauncherPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // A new rocket of the shell prototype, given this gun; null when none is made.
    Rocket* MakeRocket() const;
};

}  // namespace ai
