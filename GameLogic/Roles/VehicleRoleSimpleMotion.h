// The base of the ordinary combat roles: the role steers its vehicle by a chase tactic
// (ChaseTactics.h) that its kind makes (CreateChaseTactics) with the role's target and the
// vehicle as chaser. Each frame, while the attack goes on, the tactic's point becomes the
// vehicle's destination and the kind decides about firing (VehicleRole::Fire).
//
// A new target drops the tactic and arms NeedCreateChaseTactics; the next update makes a fresh
// tactic and initialises it. A saved role keeps its tactic in a "ChaseTactics" child of its
// runtime element (and NeedCreateChaseTactics when set); loading rebuilds the tactic of the
// role's kind from it, and the build step that follows initialises it, so a loaded role goes on
// with the same manoeuvre.
#pragma once
#include "GameLogic/Roles/VehicleRole.h"

#include <memory>

namespace ai {

class ChaseTactics;

class VehicleRoleSimpleMotion : public VehicleRole {
public:
    using VehicleRole::Update;

    explicit VehicleRoleSimpleMotion(const VehicleRolePrototypeInfo* prototype);
    ~VehicleRoleSimpleMotion() override = 0;

    // The kind's tactic against the role's target, chased by the given vehicle.
    virtual std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) = 0;

    bool Update(float dt) override;
    void SetTarget(Obj* target) override;
    // A loaded tactic is initialised.
    void Build() override;
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // With NeedCreateChaseTactics set and no tactic: the tactic made, initialised, the flag off.
    void EnsureChaseTactics(const Vehicle& vehicle);
    // The tactic's point after adding dt to its chase time; the origin without a tactic.
    CVector& GetPointToMove(CVector& point, float dt);

    ChaseTactics* GetChaseTactics() const { return m_tactics.get(); }
    bool IsChaseTacticsNeeded() const { return m_needCreateChaseTactics; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    std::unique_ptr<ChaseTactics> m_tactics;
    bool m_needCreateChaseTactics = false;
};

}  // namespace ai
