// A ThunderboltLauncher is a side weapon that needs no aim: when it may fire it gathers the
// enemies within its action distance of its vehicle that stand on its own side of the vehicle's
// centre plane (left or right; on the plane is neither), and each shot makes one thunderbolt
// (Thunderbolt.h) from its muzzle to all of them. A shot with no one gathered spends its charge
// unit and makes nothing. Objects come from its prototypes only
// (ThunderboltLauncherPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

class ThunderboltLauncherPrototypeInfo;

class ThunderboltLauncher : public Gun {
public:
    explicit ThunderboltLauncher(const ThunderboltLauncherPrototypeInfo* prototype);

    // The gun's conditions; then, with enemies in range, true, the targets gathered from them.
    bool CanFire() const override;
    // Counts the shot; a thunderbolt for the gathered targets.
    void Fire() override;

    const tkx::Vector<ObjId>& GetTargets() const { return m_targets; }
    float GetActionDistance() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // The firing check gathers them.
    mutable tkx::Vector<ObjId> m_targets;
};

}  // namespace ai
