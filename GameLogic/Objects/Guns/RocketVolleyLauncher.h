// A RocketVolleyLauncher fires a volley on one pull of the trigger: it picks up to one target a
// barrel (no more than the charge holds) among the carrier's enemies within ActionDist, nearest
// first and, when the barrels outnumber the enemies, the rest drawn at random among them, and
// fires one rocket at each, one a firing interval, barrel after barrel. Its fire action runs for
// the whole volley. A volley without enemies ends at once; a running volley takes no new targets
// and goes on when the trigger is released. The targets still to be fired at are saved with the
// game. Objects come from its prototypes only (RocketVolleyLauncherPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/RocketLauncher.h"

namespace ai {

class RocketVolleyLauncherPrototypeInfo;

class RocketVolleyLauncher : public RocketLauncher {
public:
    explicit RocketVolleyLauncher(const RocketVolleyLauncherPrototypeInfo* prototype);

    // Starts a volley when none runs (on, and the gun operational), then fires what it may.
    // False when off or not operational.
    bool SetFiring(bool on) override;
    // The gun's update, then the volley's next rocket.
    void Update(float dt, int updateKind) override;
    // The volley ends with the gun's firing state.
    void RemoveFromUpdateList() override;
    bool ControlsFiringAnimation() const override { return true; }
    bool IsFiringAnimationOn() const override { return m_isVolleyFiring; }
    // The gun's runtime attributes, then "IsVolleyFiring" and one "HadToLaunch" child a pending
    // target ("Id"); a loaded volley keeps at most a target a barrel.
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Fires at the pending targets in order; a target fired at leaves the list.
    void ProcessVolley();
    bool IsVolleyFiring() const { return m_isVolleyFiring; }
    const ObjIds& GetPendingTargets() const { return m_pendingTargets; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // The carrier's enemies within the action distance, nearest to the gun first.
    ObjIds FindEnemies() const;
    void PickTargets(const ObjIds& enemies);

    ObjIds m_pendingTargets;
    bool m_isVolleyFiring = false;
};

}  // namespace ai
