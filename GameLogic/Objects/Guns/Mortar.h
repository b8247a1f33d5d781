// A Mortar is the gun that throws shells (MortarShell.h) on ballistic arcs. It aims by solving
// for the launch elevation that takes a shell of its fixed muzzle speed, pulled down by the
// global Gravity, through the target point: of the two arcs the flatter one when the barrel's
// pitch stops allow it, else the steeper one. A point out of reach leaves the aim along the
// current fire direction. In a network game the server makes the shells (Gun.h): a client asks
// it for those of the local player's vehicle. Objects come from its prototypes only
// (MortarPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

class MortarPrototypeInfo;

class Mortar : public Gun {
public:
    explicit Mortar(const MortarPrototypeInfo* prototype);

    // The unit launch direction from p through q at the muzzle speed; the fallback when no arc
    // reaches q (or gravity is too weak to bend one).
    CVector SolveLaunchDirection(const CVector& p, const CVector& q, const CVector& fallback, float speed) const;
    // How far from the target the shell of this yaw and elevation is at the time.
    float MissDistance(const CVector& p, const CVector& target, float yaw, float time, float elevation) const;
    // Aims along the solved direction from the barrel.
    void AimAt(const CVector& point, float dt) override;
    bool IsAimedAt(const CVector& point, float tolerance) const override;
    // Counts the shot and launches one shell from the fire point along the fire direction.
    void Fire() override;
    bool AsksServerForShells() const override { return true; }

    float GetInitialVelocity() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // The aim point 1000 along the solved direction from the barrel.
    CVector BallisticAimPoint(const CVector& point) const;
    // The elevation of the arc whose squared flight time is the root; kNoElevation when none.
    float ElevationOf(float squaredTime, const CVector& p, const CVector& q, float yaw, float speed) const;
};

}  // namespace ai
